/*
 * Tests RunListBox by scripting keys into a HeadlessConsole, running the box over numbered rows,
 * and then checking three things: the entry it returns, the ListBoxState (topIndex, cursorRow) it
 * leaves behind, and the cells it drew. Table-driven cases cover navigation, the return codes of
 * Normal and Step modes, DrawOnly drawing, the scroll bar in the column just right of the rows,
 * and empty or shrunken lists. Each case gets a fresh console, and ScriptDone confirms the box
 * read every scripted key.
 */
#include "console/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

using platform::HeadlessConsole;
using platform::SpecialKey;

// Entry i reads "Row i", so the text on the box's first line shows which entry is at the top.
std::vector<ListRow> NumberedRows(int count) {
  std::vector<ListRow> rows;
  for (int i = 0; i < count; ++i) rows.emplace_back("Row " + std::to_string(i));
  return rows;
}

// Keys by letter: u d Up/Down, U D Page Up/Down, l r Left/Right, e Enter,
// x Escape, anything else types itself.
void Script(HeadlessConsole& console, std::string_view keys) {
  // Keys are queued in string order, and RunListBox reads them in that order; Enter is byte 13 and
  // Escape byte 27.
  for (char k : keys) {
    switch (k) {
      case 'u': console.Press(SpecialKey::Up); break;
      case 'd': console.Press(SpecialKey::Down); break;
      case 'U': console.Press(SpecialKey::PageUp); break;
      case 'D': console.Press(SpecialKey::PageDown); break;
      case 'l': console.Press(SpecialKey::Left); break;
      case 'r': console.Press(SpecialKey::Right); break;
      case 'e': console.Press(std::uint8_t{13}); break;
      case 'x': console.Press(std::uint8_t{27}); break;
      default: console.Press(static_cast<std::uint8_t>(k)); break;
    }
  }
}

std::string PadRight(std::string text, int width) {
  // resize pads with blanks or cuts to width, matching a box row that is always filled across its
  // whole width.
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// The box sits at column 4, row 4, 16 columns wide; the scroll bar is drawn in column 20, right
// after the rows.
constexpr int kX = 4;
constexpr int kY = 4;
constexpr int kWidth = 16;
constexpr int kBarX = kX + kWidth;

struct NavigationCase {
  const char* name;
  int count;
  int visible;
  // Given as {topIndex, cursorRow}; the entry under the cursor is their sum.
  ListBoxState start;
  std::string keys;  // Enter is added
  int index;
  int top;
  int cursor;
};

// First case traced: nine downs bring the cursor to row 9, three more scroll the top to 3 (entry
// 12), and page down adds 10 to the top, giving top 13, row 9, entry 22. In the second case a
// second page down cannot push the top past 30 - 10 = 20, so the cursor lands on row 0 of that
// last page, entry 20. With 1000 rows in 14, the last top is 986.
TEST(ListBoxTest, NavigationTable) {
  const NavigationCase cases[] = {
      {"twelve downs then page down", 30, 10, {0, 0}, std::string(12, 'd') + "D", 22, 13, 9},
      {"page down on the last page goes to its first row", 30, 10, {0, 0}, std::string(12, 'd') + "DD", 20, 20, 0},
      {"up on the first entry does not wrap", 30, 10, {0, 0}, "u", 0, 0, 0},
      {"down on the last entry does not wrap", 30, 10, {20, 9}, "d", 29, 20, 9},
      {"up from the top row scrolls", 30, 10, {5, 0}, "u", 4, 4, 0},
      {"down from the bottom row scrolls", 30, 10, {5, 9}, "d", 15, 6, 9},
      {"page down from the top", 30, 10, {0, 4}, "D", 14, 10, 4},
      {"page up keeps the row", 30, 10, {12, 4}, "U", 6, 2, 4},
      {"page up near the top stops at the first entry", 30, 10, {5, 3}, "U", 0, 0, 0},
      {"page up partly past the top", 30, 10, {5, 8}, "U", 3, 0, 3},
      {"short list: page down to the last entry", 3, 10, {0, 0}, "D", 2, 0, 2},
      {"short list: page up to the first entry", 3, 10, {0, 2}, "U", 0, 0, 0},
      {"short list: down stops at its end", 3, 10, {0, 0}, "dddd", 2, 0, 2},
      {"list exactly filling the box", 10, 10, {0, 0}, std::string(12, 'd'), 9, 0, 9},
      {"1000 rows: downs all the way", 1000, 14, {0, 0}, std::string(1005, 'd'), 999, 986, 13},
      {"1000 rows: page downs to the end", 1000, 14, {0, 0}, std::string(75, 'D'), 986, 986, 0},
      {"1000 rows: page up from the end", 1000, 14, {986, 13}, "U", 985, 972, 13},
      {"1000 rows: up from the middle", 1000, 14, {500, 0}, "uu", 498, 498, 0},
      {"keys of no meaning change nothing", 30, 10, {3, 3}, "aZ l r", 6, 3, 3},
  };
  for (const NavigationCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole console;
    // Enter is appended so that Normal mode ends and returns the entry; in every case here that
    // entry is top + row, for example 13 + 9 = 22.
    Script(console, c.keys + "e");
    std::vector<ListRow> rows = NumberedRows(c.count);
    ListBoxState state = c.start;
    EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, c.visible, c.count, false, state, ListBoxMode::Normal), c.index);
    EXPECT_EQ(state.topIndex, c.top);
    EXPECT_EQ(state.cursorRow, c.cursor);
    EXPECT_TRUE(console.ScriptDone());
    // The chosen row stays highlighted, the rows shown start at the top.
    EXPECT_EQ(console.At(kX, kY + c.cursor).attr, 241);
    // The first drawn row names the entry at the top, confirming that the drawing follows the
    // returned topIndex.
    EXPECT_EQ(console.Row(kY).substr(kX, kWidth), PadRight("Row " + std::to_string(c.top), kWidth));
  }
}

struct ReturnCase {
  const char* name;
  ListBoxMode mode;
  bool allowLeftRight;
  std::string keys;
  int result;
  int cursorAfter;
  int rowAttribute;  // of the row highlighted before the keys; 0: not checked
};

TEST(ListBoxTest, ReturnCodes) {
  const ReturnCase cases[] = {
      {"escape leaves and unhighlights", ListBoxMode::Normal, false, "x", kListEscape, 2, 15},
      {"left leaves when allowed", ListBoxMode::Normal, true, "l", kListLeft, 2, 15},
      {"right leaves when allowed", ListBoxMode::Normal, true, "r", kListRight, 2, 15},
      {"left and right ignored otherwise", ListBoxMode::Normal, false, "lrx", kListEscape, 2, 15},
      {"enter keeps the highlight", ListBoxMode::Normal, false, "e", 5, 2, 241},
      {"step: enter has its own code", ListBoxMode::Step, false, "e", kListStepEnter, 2, 241},
      {"step: a move returns the new entry", ListBoxMode::Step, false, "d", 6, 3, 0},
      {"step: any other key returns the entry", ListBoxMode::Step, false, "q", 5, 2, 0},
      {"step: left without leave is a key like any", ListBoxMode::Step, false, "l", 5, 2, 0},
      {"step: right when allowed", ListBoxMode::Step, true, "r", kListRight, 2, 15},
      {"step: escape", ListBoxMode::Step, true, "x", kListEscape, 2, 15},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole console;
    Script(console, c.keys);
    std::vector<ListRow> rows = NumberedRows(30);
    // Top 3, row 2: entry 5; no case scrolls, so topIndex stays 3.
    ListBoxState state{3, 2};
    // In Step mode a single key ends the call: a move returns the new entry (down gives 6, row 3),
    // Enter returns kListStepEnter, and an unhandled key returns the current entry unchanged.
    EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, 10, 30, c.allowLeftRight, state, c.mode), c.result);
    EXPECT_EQ(state.topIndex, 3);
    EXPECT_EQ(state.cursorRow, c.cursorAfter);
    EXPECT_TRUE(console.ScriptDone());
    if (c.rowAttribute != 0) {
      EXPECT_EQ(console.At(kX, kY + 2).attr, c.rowAttribute);
    }
    // After any of these runs the bar's top cell has attribute 14, while DrawOnly runs leave 15
    // there.
    EXPECT_EQ(console.At(kBarX, kY).attr, 14);
  }
}

// A key-up alone is no key press, not even in step mode.
TEST(ListBoxTest, StepModeWaitsForAKeyPress) {
  HeadlessConsole console;
  // A released Down is queued ahead of a pressed Down. The result, entry 1, shows that exactly one
  // move was made and that only the press counted.
  platform::KeyRecord release = platform::KeyForSpecial(SpecialKey::Down);
  release.keyDown = false;
  console.Raw(release);
  Script(console, "d");
  std::vector<ListRow> rows = NumberedRows(30);
  ListBoxState state;
  EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, 10, 30, false, state, ListBoxMode::Step), 1);
  EXPECT_TRUE(console.ScriptDone());
}

struct BarCase {
  int count;
  int visible;
  ListBoxState state;
  std::string bar;  // top to bottom: ^ up mark, v down mark, - no mark, . track, # thumb
};

// The thumb sits at entry x visible / count, cut to an integer. Entry 19 gives 190 / 30 = 6, and
// entries 27, 28 and 29 all give 9, the bottom cell. An up mark shows when the top is above entry
// 0 and a down mark when entries remain below the box; with 0 rows there is no thumb at all.
TEST(ListBoxTest, ScrollBarMarksAndThumb) {
  const BarCase cases[] = {
      {30, 10, {0, 0}, "#........v"},
      {30, 10, {3, 9}, "^...#....v"},  // entry 12: 12 x 10/30
      {30, 10, {19, 0}, "^.....#..v"},
      {30, 10, {20, 7}, "^........#"},  // entry 27 already on the bottom row
      {30, 10, {20, 8}, "^........#"},
      {30, 10, {20, 9}, "^........#"},  // the last entry
      {3, 10, {0, 0}, "#........-"},
      {3, 10, {0, 1}, "-..#.....-"},
      {3, 10, {0, 2}, "-........#"},
      {0, 10, {0, 0}, "-........-"},  // nothing to place a thumb on
      {0, 10, {4, 2}, "-........-"},
      {1, 1, {0, 0}, "#"},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " rows in " << c.visible << ", top " << c.state.topIndex
                                      << ", row " << c.state.cursorRow);
    HeadlessConsole console;
    std::vector<ListRow> rows = NumberedRows(c.count);
    ListBoxState state = c.state;
    // DrawOnly draws and returns kListEscape without reading any key.
    EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, c.visible, c.count, false, state, ListBoxMode::DrawOnly), kListEscape);
    std::string bar;
    for (int k = 0; k < c.visible; ++k) {
      const platform::Cell& cell = console.At(kBarX, kY + k);
      EXPECT_EQ(cell.attr, 15);
      // Each glyph code is turned into the letter used in the bar strings; '?' exposes any
      // unexpected glyph.
      switch (cell.ch) {
        case 24: bar += '^'; break;
        case 25: bar += 'v'; break;
        case 22: bar += '-'; break;
        case 176: bar += '.'; break;
        case 254: bar += '#'; break;
        default: bar += '?'; break;
      }
    }
    EXPECT_EQ(bar, c.bar);
  }
}

TEST(ListBoxTest, DrawOnlyShowsRowsWithoutHighlightAndLeavesTheKey) {
  HeadlessConsole console;
  Script(console, "d");
  std::vector<ListRow> rows = NumberedRows(12);
  // Top 2 and row 3 select entry 5; pulling the top back to 0 moves the cursor to row 5, so the
  // same entry stays selected.
  ListBoxState state{2, 3};
  EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, 14, 12, true, state, ListBoxMode::DrawOnly), kListEscape);
  EXPECT_EQ(state.topIndex, 0);  // a top that left blank rows below the list is pulled back
  EXPECT_EQ(state.cursorRow, 5);
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(console.At(kX, kY + k).attr, 15);
    EXPECT_EQ(console.Row(kY + k).substr(kX, kWidth), PadRight(k < 12 ? "Row " + std::to_string(k) : "", kWidth));
  }
  // The scripted Down is still waiting, and ReadKeyRecord returns it unchanged.
  EXPECT_FALSE(console.ScriptDone());
  EXPECT_EQ(platform::ReadKeyRecord(), platform::KeyForSpecial(SpecialKey::Down));
}

TEST(ListBoxTest, EmptyListNeverGivesANegativeEntry) {
  std::vector<ListRow> none;
  {
    HeadlessConsole console;
    // With no entries, neither moves nor Enter can select anything, so the script runs on to
    // Escape and the state comes back as {0, 0}.
    Script(console, "udUDeex");  // Enter does nothing; only Escape leaves
    ListBoxState state{7, 3};
    EXPECT_EQ(RunListBox(none, kX, kY, kWidth, 10, 0, false, state, ListBoxMode::Normal), kListEscape);
    EXPECT_EQ(state.topIndex, 0);
    EXPECT_EQ(state.cursorRow, 0);
    EXPECT_TRUE(console.ScriptDone());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(console.Row(kY + k).substr(kX, kWidth), std::string(kWidth, ' '));
  }
  const std::pair<char, int> stepKeys[] = {{'d', 0}, {'u', 0}, {'D', 0}, {'e', kListStepEnter}, {'x', kListEscape},
                                           {'l', kListLeft}};
  for (auto [key, result] : stepKeys) {
    SCOPED_TRACE(key);
    HeadlessConsole console;
    Script(console, std::string(1, key));
    // A negative start state is also brought back to {0, 0}. Step-mode moves return entry 0, and
    // Left leaves because allowLeftRight is true.
    ListBoxState state{-4, -1};
    EXPECT_EQ(RunListBox(none, kX, kY, kWidth, 10, 0, true, state, ListBoxMode::Step), result);
    EXPECT_EQ(state.topIndex, 0);
    EXPECT_EQ(state.cursorRow, 0);
  }
}

struct ShrinkCase {
  const char* name;
  int held;   // rows the caller holds
  int count;  // rows the caller says it has
  ListBoxState start;
  int index;
  int top;
  int cursor;
};

// A state kept from a longer list, or a count beyond the rows, never reads
// past the rows held.
TEST(ListBoxTest, ShrunkenListIsReadInsideItsRows) {
  // Traced "still longer than the box": only 15 of the 30 rows count, so entry 25 is cut to the
  // last one, 14, shown at top 15 - 10 = 5 and row 9. In "count beyond the rows held" the 5 rows
  // held win over the count of 30.
  const ShrinkCase cases[] = {
      {"shorter than the box", 5, 5, {20, 9}, 4, 0, 4},
      {"still longer than the box", 30, 15, {20, 5}, 14, 5, 9},
      {"top past the end", 30, 15, {14, 0}, 14, 5, 9},
      {"count beyond the rows held", 5, 30, {20, 9}, 4, 0, 4},
  };
  for (const ShrinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole console;
    Script(console, "e");
    std::vector<ListRow> rows = NumberedRows(c.held);
    ListBoxState state = c.start;
    EXPECT_EQ(RunListBox(rows, kX, kY, kWidth, 10, c.count, false, state, ListBoxMode::Normal), c.index);
    EXPECT_EQ(state.topIndex, c.top);
    EXPECT_EQ(state.cursorRow, c.cursor);
    EXPECT_EQ(console.At(kX, kY + c.cursor).attr, 241);
  }
}

TEST(ListBoxTest, RowKeepsEightyCharacters) {
  // ListRow keeps at most 80 characters of its text and cuts the rest.
  EXPECT_EQ(ListRow(std::string(100, 'a')).Text(), std::string(80, 'a'));
  EXPECT_EQ(ListRow("Navigator").Text(), "Navigator");
}

}  // namespace
