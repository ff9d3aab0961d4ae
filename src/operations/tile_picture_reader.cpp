/*
 * Turns a keyed data file into pictures: ReadEntries cuts the lines into [key] entries with "name
 * = value" and "name <<<" block fields, ToPicture reads an entry's settings and grids into runs of
 * same-coloured text, and ReadKeyedPictures gathers them by key. Every fault throws
 * std::runtime_error "path:line: what". A line holding only blanks is not skipped here, and a
 * one-line field splits at the first " = ".
 */
#include "operations/tile_picture_reader.h"

#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/data.h"

namespace {

struct Field {
  std::string name;
  std::string value;
  int line;
};

struct Entry {
  std::string key;
  int line;
  std::vector<Field> fields;
};

[[noreturn]] void Fail(std::string_view path, int line, const std::string& what) {
  throw std::runtime_error(std::string(path) + ":" + std::to_string(line) + ": " + what);
}

// Line numbers count from 1 over every line, comments included. A block's lines, up to one that is
// exactly ">>>", are joined with '\n', and i jumps to that closing line so the loop resumes after
// it.
std::vector<Entry> ReadEntries(std::string_view path) {
  std::vector<std::string_view> lines = platform::DataFileLines(path);
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Strips the brackets; the key itself is not checked here.
      entries.push_back({std::string(line.substr(1, line.size() - 2)), number, {}});
      continue;
    }
    if (entries.empty()) Fail(path, number, "a field before any [key]");
    const std::size_t block = line.find(" <<<");
    if (block != std::string_view::npos && block + 4 == line.size()) {
      std::string value;
      std::size_t j = i + 1;
      for (; j < lines.size() && lines[j] != ">>>"; ++j) {
        if (j > i + 1) value += '\n';
        value += lines[j];
      }
      if (j == lines.size()) Fail(path, number, "a block without its >>>");
      entries.back().fields.push_back({std::string(line.substr(0, block)), value, number});
      i = j;
      continue;
    }
    const std::size_t eq = line.find(" = ");
    if (eq == std::string_view::npos) Fail(path, number, "expected: name = value");
    entries.back().fields.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 3)), number});
  }
  return entries;
}

// Default colour keys: '1' to '9' give 1 to 9 and 'A' to 'F' give 10 to 15; any other key needs a
// colour field.
std::optional<std::uint16_t> StandardColour(char key) {
  if (key >= '1' && key <= '9') return static_cast<std::uint16_t>(key - '0');
  if (key >= 'A' && key <= 'F') return static_cast<std::uint16_t>(key - 'A' + 10);
  return std::nullopt;
}

// Later size, attr, art or colours fields replace earlier ones, and fields with other names are
// ignored.
Picture ToPicture(std::string_view path, const Entry& entry) {
  Picture picture;
  std::array<std::optional<std::uint8_t>, 256> glyphOf{};
  std::array<std::optional<std::uint16_t>, 256> colourOf{};
  for (int c = 0; c < 256; ++c) colourOf[static_cast<std::size_t>(c)] = StandardColour(static_cast<char>(c));
  std::optional<std::uint16_t> attr;
  const Field* art = nullptr;
  const Field* colours = nullptr;
  for (const Field& field : entry.fields) {
    std::istringstream words(field.value);
    if (field.name == "size") {
      if (!(words >> picture.width >> picture.height) || picture.width < 1 || picture.height < 1) {
        Fail(path, field.line, "bad size");
      }
    } else if (field.name == "glyph" || field.name == "colour") {
      char key = 0;
      int value = -1;
      // The key is read as the first non-blank character, so a blank can't be remapped.
      if (!(words >> key >> value) || value < 1 || value > 255) Fail(path, field.line, "bad " + field.name);
      if (field.name == "glyph") {
        glyphOf[static_cast<unsigned char>(key)] = static_cast<std::uint8_t>(value);
      } else {
        colourOf[static_cast<unsigned char>(key)] = static_cast<std::uint16_t>(value);
      }
    } else if (field.name == "attr") {
      int value = -1;
      if (!(words >> value) || value < 0 || value > 255) Fail(path, field.line, "bad attr");
      attr = static_cast<std::uint16_t>(value);
    } else if (field.name == "art") {
      art = &field;
    } else if (field.name == "colours") {
      colours = &field;
    }
  }
  // Exactly one of colours and attr is required: both missing or both given fails.
  if (art == nullptr || (colours == nullptr) == !attr) Fail(path, entry.line, "needs art and colours or attr");

  // Each row must be width cells between two '|' marks, as "|abc|" for width 3, and there must be
  // height rows.
  auto grid = [&](const Field& field) {
    std::vector<std::string_view> rows = platform::SplitLines(field.value);
    if (rows.size() != static_cast<std::size_t>(picture.height)) Fail(path, field.line, "wrong number of rows");
    for (std::string_view& row : rows) {
      if (row.size() != static_cast<std::size_t>(picture.width) + 2 || row.front() != '|' || row.back() != '|') {
        Fail(path, field.line, "a row must be |, the width's cells, |");
      }
      row = row.substr(1, static_cast<std::size_t>(picture.width));
    }
    return rows;
  };
  const std::vector<std::string_view> artRows = grid(*art);
  // Without a colours block the art doubles as the colour grid: blank art cells stay undrawn and
  // all others take attr.
  const std::vector<std::string_view> colourRows = colours != nullptr ? grid(*colours) : artRows;

  for (int y = 0; y < picture.height; ++y) {
    PictureRun run;
    bool open = false;
    auto flush = [&] {
      if (open) picture.runs.push_back(run);
      open = false;
    };
    for (int x = 0; x < picture.width; ++x) {
      const auto glyph = static_cast<unsigned char>(artRows[y][x]);
      const auto key = static_cast<unsigned char>(colourRows[y][x]);
      std::optional<std::uint16_t> cellAttr;
      // A blank colour key is a transparent cell: nothing is drawn there and any open run ends.
      if (key != ' ') {
        cellAttr = colours != nullptr ? colourOf[key] : attr;
        if (!cellAttr) Fail(path, colours->line, std::string("unknown colour key ") + static_cast<char>(key));
      }
      // Drawn cells of one attribute in a row form one run: with attr 7 the art row "|ab c|" gives
      // (0, y, 7, "ab") and (3, y, 7, "c").
      if (!cellAttr || (open && run.attr != *cellAttr)) flush();
      if (!cellAttr) continue;
      if (!open) {
        run = PictureRun{x, y, *cellAttr, {}};
        open = true;
      }
      run.text.push_back(static_cast<char>(glyphOf[glyph] ? *glyphOf[glyph] : glyph));
    }
    flush();
  }
  return picture;
}

}  // namespace

std::map<std::string, Picture, std::less<>> ReadKeyedPictures(std::string_view path) {
  std::map<std::string, Picture, std::less<>> pictures;
  for (const Entry& entry : ReadEntries(path)) {
    // A repeated key fails at the later entry's line.
    if (!pictures.emplace(entry.key, ToPicture(path, entry)).second) Fail(path, entry.line, "key given twice");
  }
  return pictures;
}
