/*
 * Checks the 80x25 text Screen: how Write treats the five control bytes, how it wraps at the right
 * edge without scrolling, how it clips and counts writes outside the grid, how Clear uses the
 * current attribute, and how RowText can hide cells drawn in their background colour. The Bytes
 * helper reads raw cell characters, while RowText and Text return rendered text.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"

using platform::Screen;

namespace {
// Gathers n raw cell bytes rightward from (x, y) without any glyph conversion, so control bytes
// compare as themselves.
std::string Bytes(const Screen& screen, int x, int y, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>(screen.At(x + i, y).ch);
  return out;
}
}  // namespace

TEST(Screen, ProcessedOutputControlsMoveTheCursor) {
  struct Case {
    const char* text;
    int x, y;            // where writing starts
    int endX, endY;      // cursor afterwards
    const char* row;     // bytes from column 0 of the start row
  };
  const Case cases[] = {
      {"ab\bc", 0, 0, 2, 0, "ac"},       // BS steps back without erasing
      {"a\tb", 0, 0, 9, 0, "a       b"},  // TAB to the next multiple of 8
      {"ab\ncd", 0, 0, 2, 1, "ab"},      // LF: column 0 of the next row
      {"abc\rX", 0, 0, 1, 0, "Xbc"},     // CR: column 0
      {"a\ab", 0, 0, 2, 0, "ab"},        // BEL ignored
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.SetCursor(c.x, c.y);
    screen.Write(c.text);
    // Only the bytes listed in row are checked, from column 0 of the start row; in the LF case the
    // next row is not inspected.
    EXPECT_EQ(Bytes(screen, 0, c.y, static_cast<int>(std::string(c.row).size())), c.row) << c.text;
    EXPECT_EQ(screen.CursorX(), c.endX) << c.text;
    EXPECT_EQ(screen.CursorY(), c.endY) << c.text;
  }
}

TEST(Screen, ControlBytesOtherThanTheFiveAreGlyphs) {
  Screen screen;
  screen.SetCursor(0, 0);
  screen.Write("\x16\x18\x19\x01\x7F");
  // These bytes are stored in the cells unchanged; only RowText renders them as glyphs, three
  // UTF-8 bytes each for the first three.
  EXPECT_EQ(Bytes(screen, 0, 0, 5), "\x16\x18\x19\x01\x7F");
  EXPECT_EQ(screen.RowText(0).substr(0, 9), "\xE2\x96\xAC\xE2\x86\x91\xE2\x86\x93");  // ▬↑↓
}

TEST(Screen, TextWrapsAtTheEdgeAndNeverScrolls) {
  Screen screen;
  screen.SetCursor(78, 3);
  // Columns 78 and 79 take 'a' and 'b', and 'c' wraps to column 0 of row 4.
  screen.Write("abc");
  EXPECT_EQ(Bytes(screen, 78, 3, 2), "ab");
  EXPECT_EQ(screen.At(0, 4).ch, 'c');

  screen.SetCursor(78, 24);
  // On the last row the wrap would leave the grid, so 'z' is clipped and ClippedCount becomes 1.
  screen.Write("xyz");
  EXPECT_EQ(Bytes(screen, 78, 24, 2), "xy");
  EXPECT_EQ(screen.At(0, 0).ch, ' ');  // nothing scrolled up, nothing wrapped to the top
  EXPECT_EQ(screen.At(0, 4).ch, 'c');
  EXPECT_EQ(screen.ClippedCount(), 1);
}

TEST(Screen, PositionsOutsideTheScreenAreClipped) {
  Screen screen;
  // Each start lies outside the grid on one side, so each of the four writes is clipped and
  // counted.
  for (auto [x, y] : {std::pair{-1, 0}, {80, 0}, {0, 25}, {5, -3}}) {
    screen.SetCursor(x, y);
    screen.Write("q");
  }
  EXPECT_EQ(screen.ClippedCount(), 4);
  EXPECT_EQ(screen.Text().find('q'), std::string::npos);
}

TEST(Screen, ClearFillsWithTheCurrentAttributeAndHomesTheCursor) {
  Screen screen;
  screen.SetCursor(10, 10);
  screen.Write("x");
  screen.SetAttribute(31);
  screen.Clear();
  // Clear paints every cell with a space in attribute 31, which also wipes the earlier 'x'.
  EXPECT_EQ(screen.At(10, 10), (platform::Cell{' ', 31}));
  EXPECT_EQ(screen.At(79, 24), (platform::Cell{' ', 31}));
  EXPECT_EQ(screen.CursorX(), 0);
  EXPECT_EQ(screen.CursorY(), 0);
}

TEST(Screen, VisibleTextHidesCellsDrawnInTheirBackgroundColour) {
  Screen screen;
  screen.SetAttribute(0);
  screen.SetCursor(0, 0);
  screen.Write("secret");
  screen.SetAttribute(15);
  screen.Write("!");
  EXPECT_EQ(screen.RowText(0).substr(0, 7), "secret!");
  // Passing true blanks the text drawn in attribute 0, while the '!' in attribute 15 stays
  // visible.
  EXPECT_EQ(screen.RowText(0, true).substr(0, 7), "      !");
}
