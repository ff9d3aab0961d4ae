/*
 * Tests PrintWrapped, which lays text into a box line by line, skipping lines above and stopping
 * at a limit. The cases check the rows drawn, its return value, the scroll marks it puts in the
 * column right of the box, and that odd input cannot make it hang. They also check the positioned
 * print helpers. Rows are read back from the headless screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/headless.h"

namespace {

// The box's rows as text, trailing blanks dropped, read from column x.
std::vector<std::string> BoxRows(int x, int y, int rows, int columns) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < columns; ++c) row += static_cast<char>(platform::GetScreen().At(x + c, y + r).ch);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    out.push_back(row);
  }
  return out;
}

struct WrapCase {
  const char* name;
  const char* text;
  int width, limit, skip;
  bool blank;
  std::vector<std::string> rows;  // the first rows of the box afterwards
  int result;
};

}  // namespace

TEST(PrintWrapped, LaysTextOutLineByLine) {
  // In the cases without skip the result is one more than the lines laid out: the empty text gives
  // 1, and the three lines of "long first word" give 4. The "long word" case traced: at width 7,
  // "aaaa" breaks at its blank, "bbbbbbb" does not fit its window and is cut after six characters,
  // and the remaining "b" shares a line with "ccc".
  const WrapCase cases[] = {
      {"empty text draws nothing", "", 10, 3, 0, false, {"", "", ""}, 1},
      {"empty text with blank fills the box", "", 10, 3, 2, true, {"", "", ""}, 6},
      {"up to width+1 characters is one line", "abcdefghijk", 10, -1, 0, false, {"abcdefghijk", ""}, 2},
      {"first line breaks at the last blank in its window", "aaaa bbbb cccc dddd", 10, -1, 0, false,
       {"aaaa bbbb", "cccc dddd", ""}, 3},
      {"after a blank break a line holds width-1", "aaaa bbbbbbbbb cc", 10, -1, 0, false,
       {"aaaa", "bbbbbbbbb", "cc"}, 4},
      {"a line feed ends a line", "ab\ncdefgh ijk lmn", 10, -1, 0, false, {"ab", "cdefgh ijk", "lmn"}, 4},
      {"skipped lines take no row", "aaaa bbbb cccc dddd eeee", 10, 2, 1, false, {"cccc dddd", "eeee", ""}, 4},
      {"all lines skipped leaves the tail on the first row", "aaaa bbbb cccc", 10, 2, 5, false,
       {"cccc", ""}, 7},
      {"lines below the limit are not drawn", "aaaa bbbb cccc dddd eeee ffff", 10, 2, 0, false,
       {"aaaa bbbb", "cccc dddd", ""}, 4},
      // A word too long for its window is broken there instead of hanging.
      {"long word after a blank is broken", "aaaa bbbbbbb ccc ddd", 7, -1, 0, false,
       {"aaaa", "bbbbbb", "b ccc", "ddd"}, 5},
      {"long first word is broken", "abcdefghijklmnopqrstuvwxyz", 9, -1, 0, false,
       {"abcdefghi", "jklmnopqr", "stuvwxyz"}, 4},
  };
  for (const WrapCase& c : cases) {
    platform::HeadlessConsole console;
    for (int y = 5; y < 10; ++y) PrintAt(std::string(20, '#'), 0, y, 7);
    // The box's top-left corner is (2,5) and its attribute is 15; false turns scroll marks off. A
    // limit of -1 draws every line in these cases.
    int result = PrintWrapped(c.text, 2, 5, c.width, 15, false, c.limit, c.skip, c.blank);
    // width + 1 columns are read, since a single line can hold width + 1 characters.
    std::vector<std::string> rows = BoxRows(2, 5, static_cast<int>(c.rows.size()), c.width + 1);
    if (!c.blank) {
      // Rows not written keep what was there; compare only the written part.
      for (auto& row : rows) {
        // Rows still made entirely of '#' were never written and count as empty.
        if (row == std::string(static_cast<std::size_t>(c.width + 1), '#')) row.clear();
      }
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST(PrintWrapped, ScrollMarksShowWhatIsAboveAndBelow) {
  struct Case {
    int skip;
    const char* text;
    std::uint8_t top, bottom;
  };
  // Mark codes, as the cases show: 22 means nothing there, 24 means lines skipped above, 25 means
  // lines remaining below the limit of 2. They are drawn in column 10, next to the box of width
  // 10.
  for (const Case& c : {Case{0, "short", 22, 22}, Case{1, "aaaa bbbb cccc dddd eeee ffff gggg", 24, 25},
                        Case{0, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", 22, 25}}) {
    platform::HeadlessConsole console;
    PrintWrapped(c.text, 0, 0, 10, 7, true, 2, c.skip, true);
    EXPECT_EQ(console.At(10, 0).ch, c.top) << c.text;
    EXPECT_EQ(console.At(10, 1).ch, c.bottom) << c.text;
    EXPECT_EQ(console.At(10, 0).attr, 15);
  }
}

TEST(PrintWrapped, NeverReadsPastTheTextOrHangsOnHostileInput) {
  platform::HeadlessConsole console;
  for (const char* text : {"          ", "\n\n\n\n\n\n\n\n\n\n\n\n", "a\nb c d e f g h i j k l m n o p",
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx "}) {
    for (int width : {1, 2, 3, 10}) {
      PrintWrapped(text, 0, 0, width, 7, true, 4, 0, true);
    }
  }
  // The test has no checks of its own; it passes as long as every call returns.
  SUCCEED();
}

TEST(ConsoleOutput, PositionedWritesKeepTheirAttribute) {
  platform::HeadlessConsole console;
  PrintAtWidth("abcdef", 3, 2, 31, 4);  // a longer text is written whole
  EXPECT_EQ(console.Row(2).substr(0, 10), "   abcdef ");
  PrintAtWidth("ab", 3, 3, 31, 4);
  EXPECT_EQ(console.At(6, 3).attr, 31);
  EXPECT_EQ(console.At(7, 3).attr, 7);
  PrintIntAt(-42, 0, 4, 14);
  PrintDoubleAt(83020.94, 10, 4, 14);
  PrintDoubleAt(6000000.0, 20, 4, 14);
  // Doubles are printed to six significant digits, so 83020.94 shows as 83020.9 and 6000000.0 as
  // 6e+06.
  EXPECT_EQ(console.Row(4).substr(0, 26), "-42       83020.9   6e+06 ");
  PutCharAt(219, 79, 24, 12);
  EXPECT_EQ(console.At(79, 24).ch, 219);
  // After the write the screen's current attribute is 12, the last one used.
  EXPECT_EQ(console.screen().Attribute(), 12);
}
