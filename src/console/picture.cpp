/*
 * Turns a keyed data entry into a Picture and draws it on the screen. ParsePicture checks the
 * size, gathers the glyph and colour keys, and reads the art grid after converting it from UTF-8
 * to CP437. It then reads either a colour grid of the same shape or one attr, and gives each cell
 * a screen byte and an optional attribute. BuildRuns merges neighbouring cells of one colour in a
 * row into runs. Drawing replays those runs at the caller's position, in their own colours or all
 * in one given colour. The code after each entry.Fail relies on that call not returning.
 */
#include "console/picture.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "console/draw.h"
#include "platform/cp437.h"

namespace {

using platform::DataEntry;

// Accepts only a whole decimal string in 0..max, because from_chars must use up every character.
// For example "12x", "", "-3" and, with max 80, "81" all give nullopt.
std::optional<int> Number(std::string_view word, int max) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc{} || end != word.data() + word.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

// "<char> <number>" of a glyph or colour line.
std::pair<unsigned char, std::optional<int>> KeyAndNumber(std::string_view value, int max) {
  // Needs a key, a blank and at least one more character. "# 219" gives key '#' and 219, while
  // "#219" or "#" give key 0 and no number.
  if (value.size() < 3 || value[1] != ' ') return {0, std::nullopt};
  return {static_cast<unsigned char>(value[0]), Number(value.substr(2), max)};
}

// Maps '1'-'9' to 1-9 and A-F or a-f to 10-15, which is a foreground colour on black. '0' and
// every other key can only get a colour from a colour line.
std::optional<std::uint16_t> StandardColour(char key) {
  if (key >= '1' && key <= '9') return static_cast<std::uint16_t>(key - '0');
  if (key >= 'A' && key <= 'F') return static_cast<std::uint16_t>(key - 'A' + 10);
  if (key >= 'a' && key <= 'f') return static_cast<std::uint16_t>(key - 'a' + 10);
  return std::nullopt;
}

// The rows of a grid block: `height` rows of |...| with `width` cells, the
// art's UTF-8 turned into screen bytes.
std::vector<std::string> ReadGrid(const DataEntry& entry, std::string_view name, const Picture& picture,
                                  bool cp437) {
  const platform::DataField& field = entry.GetField(name);
  const std::vector<std::string_view> lines = platform::SplitLines(field.value);
  // A wrong row count is reported at the field's own line. Each row's errors are reported at
  // field.line + 1 + y, with the first row on the line after the field name.
  if (lines.size() != static_cast<std::size_t>(picture.height)) {
    entry.Fail(field.line, std::string(name) + " must have " + std::to_string(picture.height) + " rows");
  }
  std::vector<std::string> rows;
  for (std::size_t y = 0; y < lines.size(); ++y) {
    const int line = field.line + 1 + static_cast<int>(y);
    const std::string_view row = lines[y];
    // The bytes between the two bars are the cells. Art rows pass through Utf8ToCp437 first, so a
    // multi-byte UTF-8 character can stand for one cell.
    const bool barred = row.size() >= 2 && row.front() == '|' && row.back() == '|';
    std::string cells;
    if (barred) {
      const std::string_view inner = row.substr(1, row.size() - 2);
      try {
        cells = cp437 ? platform::Utf8ToCp437(inner) : std::string(inner);
      } catch (const std::invalid_argument& e) {
        entry.Fail(line, e.what());
      }
    }
    // The width is checked after conversion, so it counts the converted bytes rather than UTF-8
    // bytes. A row without bars gets the same error.
    if (!barred || cells.size() != static_cast<std::size_t>(picture.width)) {
      entry.Fail(line, "a grid row must be |, " + std::to_string(picture.width) + " cells, |");
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Splits each row into runs of covered cells of one colour.
void BuildRuns(Picture& picture, const std::vector<std::string>& glyphs,
               const std::vector<std::vector<std::optional<std::uint16_t>>>& colours) {
  // A run starts at the first covered cell and grows while each next cell has an equal attribute.
  // An uncovered cell ends the run and is skipped, so the screen under it is left unchanged. For
  // example, colours 1,1,none,2 give a two-byte run at dx 0 and a one-byte run at dx 3.
  for (int y = 0; y < picture.height; ++y) {
    int x = 0;
    while (x < picture.width) {
      std::optional<std::uint16_t> attr = colours[y][x];
      if (!attr) {
        ++x;
        continue;
      }
      PictureRun run{x, y, *attr, {}};
      while (x < picture.width && colours[y][x] == attr) {
        run.text.push_back(glyphs[y][x]);
        ++x;
      }
      picture.runs.push_back(std::move(run));
    }
  }
}

}  // namespace

Picture ParsePicture(const DataEntry& entry) {
  entry.AllowFields({"size", "glyph", "colour", "art", "colours", "attr"});
  Picture picture;
  const std::string& size = entry.Get("size");
  // For size "40 12" the blank is at index 2, giving width 40 (at most 80) and height 12 (at most
  // 25). Without a blank the height is nullopt, and a zero in either value also fails.
  const std::size_t blank = size.find(' ');
  const std::optional<int> width = Number(size.substr(0, blank), 80);
  const std::optional<int> height = blank == std::string::npos ? std::nullopt : Number(size.substr(blank + 1), 25);
  if (!width || !height || *width == 0 || *height == 0) entry.Fail("bad picture size '" + size + "'");
  picture.width = *width;
  picture.height = *height;

  // Both tables are indexed by a grid byte. colourOf starts with the standard keys and colour
  // lines then overwrite it, so a line can redefine 'A'. For both tables, a later line for the
  // same key wins.
  std::array<std::optional<std::uint8_t>, 256> glyphOf{};
  std::array<std::optional<std::uint16_t>, 256> colourOf{};
  for (int c = 0; c < 256; ++c) colourOf[c] = StandardColour(static_cast<char>(c));
  for (const platform::DataField& field : entry.fields) {
    if (field.name == "glyph") {
      auto [key, byte] = KeyAndNumber(field.value, 255);
      // A glyph byte of 0 is refused: glyph bytes must be 1-255.
      if (!byte || *byte == 0) entry.Fail(field.line, "expected: glyph = <char> <byte 1-255>");
      glyphOf[key] = static_cast<std::uint8_t>(*byte);
    } else if (field.name == "colour") {
      auto [key, attr] = KeyAndNumber(field.value, 255);
      // A blank key is refused because a blank in the colour grid marks a cell the picture leaves
      // alone.
      if (!attr || key == ' ') entry.Fail(field.line, "expected: colour = <char> <attribute 0-255>");
      colourOf[key] = static_cast<std::uint16_t>(*attr);
    }
  }

  const std::vector<std::string> art = ReadGrid(entry, "art", picture, true);
  const bool coloured = entry.Has("colours");
  std::vector<std::string> colourRows;
  std::optional<std::uint16_t> single;
  if (coloured) {
    if (entry.Has("attr")) entry.Fail("a picture takes a colour grid or one attr, not both");
    colourRows = ReadGrid(entry, "colours", picture, false);
  } else {
    const int attr = entry.GetInt("attr");
    if (attr < 0 || attr > 255) entry.Fail("attr must be 0-255");
    single = static_cast<std::uint16_t>(attr);
  }
  // This is the line of the colour grid's first row, used for per-cell errors; it is 0 and unused
  // without a grid.
  const int colourLine = coloured ? entry.GetField("colours").line + 1 : 0;

  std::vector<std::string> glyphs(picture.height);
  std::vector<std::vector<std::optional<std::uint16_t>>> colours(picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Without a colour grid, a blank art cell stays uncovered and any other cell takes the
      // single attr. With a grid, a non-blank key must be known, and a blank key requires a blank
      // art cell. A blank art cell under a key is still drawn, as a space in that colour.
      auto glyph = static_cast<unsigned char>(art[y][x]);
      std::optional<std::uint16_t> attr;
      if (!coloured) {
        if (glyph != ' ') attr = single;
      } else if (auto key = static_cast<unsigned char>(colourRows[y][x]); key != ' ') {
        attr = colourOf[key];
        if (!attr) entry.Fail(colourLine + y, std::string("unknown colour key ") + char(key));
      } else if (glyph != ' ') {
        entry.Fail(colourLine + y, "art under a blank colour cell");
      }
      // The substitution looks up the art byte after CP437 conversion, so "glyph = # 219" draws
      // byte 219 wherever # appears. Uncovered cells are stored too, so that indexes keep matching
      // x.
      glyphs[y].push_back(static_cast<char>(glyphOf[glyph] ? *glyphOf[glyph] : glyph));
      colours[y].push_back(attr);
    }
  }
  BuildRuns(picture, glyphs, colours);
  return picture;
}

std::map<std::string, Picture, std::less<>> LoadPictures(std::string_view path) {
  std::map<std::string, Picture, std::less<>> pictures;
  // emplace keeps the first picture parsed when two entries share a key.
  for (const DataEntry& entry : platform::LoadDataEntries(path)) pictures.emplace(entry.key, ParsePicture(entry));
  return pictures;
}

namespace {

// A one-byte run goes through PutCharAt and longer runs go through PrintAt. An override attribute
// replaces each run's colour but covers exactly the same cells.
void DrawRuns(const Picture& picture, int x, int y, std::optional<std::uint16_t> attribute) {
  for (const PictureRun& run : picture.runs) {
    const std::uint16_t attr = attribute.value_or(run.attr);
    if (run.text.size() == 1) {
      PutCharAt(static_cast<std::uint8_t>(run.text[0]), x + run.dx, y + run.dy, attr);
    } else {
      PrintAt(run.text, x + run.dx, y + run.dy, attr);
    }
  }
}

}  // namespace

void DrawPicture(const Picture& picture, int x, int y) { DrawRuns(picture, x, y, std::nullopt); }

void DrawPicture(const Picture& picture, int x, int y, std::uint16_t attribute) {
  DrawRuns(picture, x, y, attribute);
}
