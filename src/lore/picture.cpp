/*
 * Parses the picture text format into runs of one colour and draws them. ParsePictures walks the
 * lines with one shared index i through each block: its header, optional glyph and colour lines,
 * the art grid, the colour grid and end. For every cell the colour grid picks an attribute, and
 * the art character, mapped through any glyph line, picks the byte. BuildRuns then joins
 * neighbouring covered cells of equal attribute, so DrawPicture makes one call per run. Any
 * malformed line throws through Fail with its 1-based line number.
 */
#include "lore/picture.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "console/draw.h"
#include "platform/data.h"

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("picture file line " + std::to_string(line) + ": " + what);
}

// Only spaces separate words; a tab stays inside a word. Runs of blanks give no empty words, so "
// a  b " yields {a, b}.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && line[p] == ' ') ++p;
    std::size_t start = p;
    while (p < line.size() && line[p] != ' ') ++p;
    if (p > start) words.push_back(line.substr(start, p - start));
  }
  return words;
}

std::optional<int> Number(std::string_view word, int max) {
  // Allowing at most four digits keeps the value at or below 9999, so it cannot overflow before
  // the max check. "0012" is read as 12, and a sign is rejected.
  if (word.empty() || word.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

std::optional<std::uint16_t> StandardColour(char key) {
  // There is no key for '0', so a colour-grid key for attribute 0 needs its own colour line. For
  // example, 'C' or 'c' gives 12.
  if (key >= '1' && key <= '9') return static_cast<std::uint16_t>(key - '0');
  if (key >= 'A' && key <= 'F') return static_cast<std::uint16_t>(key - 'A' + 10);
  if (key >= 'a' && key <= 'f') return static_cast<std::uint16_t>(key - 'a' + 10);
  return std::nullopt;
}

// Splits each row into runs of covered cells of one colour.
void BuildRuns(Picture& picture, const std::vector<std::string>& glyphs,
               const std::vector<std::vector<std::optional<std::uint16_t>>>& colours) {
  for (int y = 0; y < picture.height; ++y) {
    int x = 0;
    while (x < picture.width) {
      // An uncovered cell, nullopt, is skipped and ends any run. For example, the colour row "11
      // 2" gives a two-cell run at x 0 and a one-cell run at x 3.
      std::optional<std::uint16_t> attr = colours[y][x];
      if (!attr) {
        ++x;
        continue;
      }
      PictureRun run{x, y, *attr, {}};
      // This compares optionals, so the run continues only while the next cell is covered and has
      // the same attribute.
      while (x < picture.width && colours[y][x] == attr) {
        run.text.push_back(glyphs[y][x]);
        ++x;
      }
      picture.runs.push_back(std::move(run));
    }
  }
}

}  // namespace

std::map<std::string, Picture, std::less<>> ParsePictures(std::string_view file) {
  // The transparent std::less<> lets lookups use a string_view, as FeedPicture does, without
  // building a std::string.
  std::map<std::string, Picture, std::less<>> pictures;
  std::vector<std::string_view> lines = platform::SplitLines(file);
  std::size_t i = 0;
  // lineNo reads i at the moment it is called, so each failure reports the line being looked at
  // then.
  auto lineNo = [&] { return static_cast<int>(i) + 1; };

  // The grid lines of one block: `height` lines of |...| with `width` cells.
  auto readGrid = [&](const Picture& picture) {
    std::vector<std::string_view> rows;
    for (int y = 0; y < picture.height; ++y, ++i) {
      if (i >= lines.size()) Fail(lineNo(), "picture ends early");
      std::string_view row = lines[i];
      // A row must be exactly width + 2 characters, with both bars included. With width 3, "|abc|"
      // is the only valid shape.
      if (row.size() != static_cast<std::size_t>(picture.width) + 2 || row.front() != '|' || row.back() != '|') {
        Fail(lineNo(), "a grid row must be |, " + std::to_string(picture.width) + " cells, |");
      }
      rows.push_back(row.substr(1, picture.width));
    }
    return rows;
  };

  while (i < lines.size()) {
    std::vector<std::string_view> words = Words(lines[i]);
    // Between pictures, blank lines and lines whose first word starts with '#' are skipped.
    if (words.empty() || words[0].front() == '#') {
      ++i;
      continue;
    }
    if (words[0] != "picture" || words.size() != 4) Fail(lineNo(), "expected: picture <name> <width> <height>");
    std::string name(words[1]);
    Picture picture;
    std::optional<int> width = Number(words[2], 80);
    std::optional<int> height = Number(words[3], 25);
    // The size must be 1 to 80 wide and 1 to 25 high. A zero in either is rejected by this check.
    if (!width || !height || *width == 0 || *height == 0) Fail(lineNo(), "bad picture size");
    // A repeated name is rejected as soon as its header is read.
    if (pictures.count(name) != 0) Fail(lineNo(), "picture " + name + " given twice");
    picture.width = *width;
    picture.height = *height;
    ++i;

    // Both tables are rebuilt for each picture, so glyph and colour lines apply only to the
    // picture they follow. colourOf starts from the standard keys, and a colour line may override
    // one of them.
    std::array<std::optional<std::uint8_t>, 256> glyphOf{};
    std::array<std::optional<std::uint16_t>, 256> colourOf{};
    for (int c = 0; c < 256; ++c) colourOf[c] = StandardColour(static_cast<char>(c));

    for (; i < lines.size(); ++i) {
      words = Words(lines[i]);
      if (words.empty() || words[0].front() == '#') continue;
      // The first line that is neither glyph nor colour ends the options. It must then be exactly
      // "art", with no surrounding blanks.
      if (words[0] != "glyph" && words[0] != "colour") break;
      if (words.size() != 3 || words[1].size() != 1) Fail(lineNo(), "expected: glyph|colour <char> <value>");
      auto key = static_cast<unsigned char>(words[1][0]);
      if (words[0] == "glyph") {
        std::optional<int> byte = Number(words[2], 255);
        if (!byte || *byte == 0) Fail(lineNo(), "bad glyph byte");
        glyphOf[key] = static_cast<std::uint8_t>(*byte);
      } else {
        std::optional<int> attr = Number(words[2], 255);
        // A blank cannot be a colour key because a blank in the colour grid marks an uncovered
        // cell.
        if (!attr || key == ' ') Fail(lineNo(), "bad colour");
        colourOf[key] = static_cast<std::uint16_t>(*attr);
      }
    }

    if (i >= lines.size() || lines[i] != "art") Fail(lineNo(), "expected: art");
    ++i;
    std::vector<std::string_view> art = readGrid(picture);
    if (i >= lines.size() || lines[i] != "colours") Fail(lineNo(), "expected: colours");
    ++i;
    // colourStart is kept so that cell errors name the colour grid's own line: row y is file line
    // colourStart + y + 1.
    const std::size_t colourStart = i;
    std::vector<std::string_view> colourRows = readGrid(picture);
    if (i >= lines.size() || lines[i] != "end") Fail(lineNo(), "expected: end");
    ++i;

    std::vector<std::string> glyphs(picture.height);
    std::vector<std::vector<std::optional<std::uint16_t>>> colours(picture.height);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        auto key = static_cast<unsigned char>(colourRows[y][x]);
        auto glyph = static_cast<unsigned char>(art[y][x]);
        std::optional<std::uint16_t> attr;
        // A blank colour cell must have blank art. A coloured cell may hold blank art, which
        // paints a blank in that colour.
        if (key != ' ') {
          attr = colourOf[key];
          if (!attr) Fail(static_cast<int>(colourStart) + y + 1, std::string("unknown colour key ") + char(key));
        } else if (glyph != ' ') {
          Fail(static_cast<int>(colourStart) + y + 1, "art under a blank colour cell");
        }
        // The check is on the grid character before mapping, so bytes outside printable ASCII can
        // enter only through glyph lines. For example, after "glyph x 200", each x in the art
        // stores byte 200.
        if (glyph < 32 || glyph > 126) Fail(static_cast<int>(colourStart) + y + 1, "art must be printable ASCII");
        glyphs[y].push_back(static_cast<char>(glyphOf[glyph] ? *glyphOf[glyph] : glyph));
        colours[y].push_back(attr);
      }
    }
    BuildRuns(picture, glyphs, colours);
    pictures.emplace(std::move(name), std::move(picture));
  }
  return pictures;
}

void DrawPicture(const Picture& picture, int x, int y) {
  for (const PictureRun& run : picture.runs) {
    // A run of one cell goes through PutCharAt, and longer runs go through PrintAt.
    if (run.text.size() == 1) {
      PutCharAt(static_cast<std::uint8_t>(run.text[0]), x + run.dx, y + run.dy, run.attr);
    } else {
      PrintAt(run.text, x + run.dx, y + run.dy, run.attr);
    }
  }
}
