/*
 * Checks the map drawing and cursor code. It covers the six-by-four world grid of lettered sector
 * boxes with an optional ORBIT box below, the four-by-four sub-sector grid, highlighting of a box
 * with its shared edges, cursor marks, and the functions that step a cursor by arrow key. Expected
 * frames are written as ASCII legends, which Frame turns into console bytes before they are
 * compared with what Cells reads back. Each test resets game state before and after, draws onto
 * the headless console, and then checks characters and attributes.
 */
#include "operations/map_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"

namespace {

using test_support::Cells;
using test_support::SectorAt;

// Golden frames are written with one ASCII stand-in per frame byte.
std::string Frame(std::string_view legend) {
  // Every legend character becomes exactly one byte, so a legend's length equals the number of
  // console cells it covers. Characters not listed, such as letters, spaces and '|', pass through
  // unchanged.
  std::string bytes;
  for (char c : legend) {
    switch (c) {
      case '[': bytes += '\xC9'; break;
      case ']': bytes += '\xBB'; break;
      case '{': bytes += '\xC8'; break;
      case '}': bytes += '\xBC'; break;
      case '=': bytes += '\xCD'; break;
      case 't': bytes += '\xCB'; break;
      case 'w': bytes += '\xCA'; break;
      case '!': bytes += '\xBA'; break;
      case 'l': bytes += '\xCC'; break;
      case '<': bytes += '\xB5'; break;
      case '>': bytes += '\xC6'; break;
      case 'r': bytes += '\xB9'; break;
      case '+': bytes += '\xE8'; break;
      case '*': bytes += '\x0F'; break;
      case 'v': bytes += '\xD0'; break;
      case '^': bytes += '\xD2'; break;
      case '(': bytes += '\xD6'; break;
      case ')': bytes += '\xB7'; break;
      case '/': bytes += '\xD3'; break;
      case '\\': bytes += '\xBD'; break;
      default: bytes += c;
    }
  }
  return bytes;
}

class MapGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(5); }
  void TearDown() override { ResetGameStateForTest(5); }

  // Row i of the legend is compared with the console from (x, y + i), across as many cells as that
  // legend row has.
  void ExpectRows(int x, int y, const std::vector<std::string_view>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = y + static_cast<int>(i);
      EXPECT_EQ(Cells(x, row, static_cast<int>(rows[i].size())), Frame(rows[i])) << "row " << row;
    }
  }

  // The colours of a sector box's frame cells, the letter's apart.
  std::vector<std::uint16_t> BoxFrameColours(int x, int y) const {
    // A sector box is 9 columns by 5 rows. The top and bottom rows give 18 attributes and the
    // three middle rows give 6 side cells, 24 in all; the letter inside is never read.
    std::vector<std::uint16_t> colours;
    for (int dx = 0; dx <= 8; ++dx) {
      colours.push_back(console.At(x + dx, y).attr);
      colours.push_back(console.At(x + dx, y + 4).attr);
    }
    for (int dy = 1; dy <= 3; ++dy) {
      colours.push_back(console.At(x, y + dy).attr);
      colours.push_back(console.At(x + 8, y + dy).attr);
    }
    return colours;
  }

  platform::HeadlessConsole console;
};

TEST_F(MapGridTest, WorldMapIsOneCleanGridWithLettersAndOrbitBox) {
  // Boxes step by 8 columns and 4 rows, sharing their edges, so the grid at (2, 1) spans columns 2
  // to 50 and rows 1 to 17. The checks expect the frame in the 2 and the letters in the 15 passed
  // here.
  DrawWorldMap(2, 1, 2, true, 15);
  ExpectRows(2, 1, {
      "[=======t=======t=======t=======t=======t=======]",
      "!       v       v       v       v       v       !",
      "!   I   |   L   |   V   |   O   |   U   |   C   !",
      "!       |       |       |       |       |       !",
      "l<------+-------+-------+-------+-------+------>r",
      "!       |       |       |       |       |       !",
      "!   M   |   A   |   T   |   B   |   H   |   P   !",
      "!       |       |       |       |       |       !",
      "l<------+-------+-------+-------+-------+------>r",
      "!       |       |       |       |       |       !",
      "!   Q   |   J   |   W   |   R   |   N   |   F   !",
      "!       |       |       |       |       |       !",
      "l<------+-------+-------+-------+-------+------>r",
      "!       |       |       |       |       |       !",
      "!   E   |   X   |   D   |   G   |   S   |   K   !",
      "!       ^       ^       ^       ^       ^       !",
      "{=======w=======w=======w=======w=======w=======}",
  });
  // The ORBIT box has only sides, at columns 18 and 34. That places it under the third and fourth
  // columns of the top row, V and O.
  ExpectRows(18, 18, {"(", "!", "/"});
  ExpectRows(34, 18, {")", "!", "\\"});
  EXPECT_EQ(Cells(19, 19, 15), " O  R  B  I  T ");
  EXPECT_EQ(Cells(19, 18, 15), std::string(15, ' '));  // no top or bottom line
  EXPECT_EQ(console.At(2, 1).attr, 2);
  EXPECT_EQ(console.At(50, 17).attr, 2);
  EXPECT_EQ(console.At(6, 3).attr, 15);   // I
  EXPECT_EQ(console.At(18, 19).attr, 2);  // ORBIT side
  EXPECT_EQ(console.At(20, 19).attr, 15); // its label
}

// Without the ORBIT box, rows 18 and 19 stay fully blank.
TEST_F(MapGridTest, WorldMapWithoutOrbitLeavesBelowTheGridAlone) {
  DrawWorldMap(2, 1, 2, false, 15);
  EXPECT_EQ(console.Row(18), std::string(80, ' '));
  EXPECT_EQ(console.Row(19), std::string(80, ' '));
}

TEST_F(MapGridTest, SubSectorGridIsOneCleanGrid) {
  // Sub-sector boxes are 10 columns by 5 rows, so the grid at (2, 1) ends at the corner (42, 21).
  DrawSubSectorGrid(2, 1, 2);
  const std::string_view open = "!         v         v         v         !";
  const std::string_view inside = "!         |         |         |         !";
  const std::string_view line = "l<--------*---------*---------*-------->r";
  const std::string_view last = "!         ^         ^         ^         !";
  ExpectRows(2, 1, {"[=========t=========t=========t=========]", open, inside, inside, inside, line,
                    inside, inside, inside, inside, line, inside, inside, inside, inside, line,
                    inside, inside, inside, last, "{=========w=========w=========w=========}"});
  EXPECT_EQ(console.At(42, 21).attr, 2);
}

// Marking sector 2's bunker visible turns L's letter to 14 instead of 15 once L is highlighted.
TEST_F(MapGridTest, SelectedBoxTakesItsSharedEdgesAndLettersShowFinishedBunkers) {
  SectorAt(2).GetBunker().SetVisible(true);
  DrawWorldMap(2, 1, 2, false, 15);
  HighlightSector(2, 1, 2, 1);  // sector L after I
  // L's box starts at 2 + 8 = 10, and all 24 of its frame cells take 12.
  for (std::uint16_t c : BoxFrameColours(10, 1)) EXPECT_EQ(c, 12);
  // I keeps 2 but for the edge it shares with L.
  EXPECT_EQ(console.At(2, 2).attr, 2);
  EXPECT_EQ(console.At(10, 2).attr, 12);
  EXPECT_EQ(console.At(14, 3).attr, 14);  // L's bunker is finished
  EXPECT_EQ(console.At(6, 3).attr, 15);

  HighlightSector(2, 1, 3, 2);  // on to V: the edge L-V stays 12
  EXPECT_EQ(console.At(18, 2).attr, 12);
  // L's left edge goes back to 2 when L is left. The L-V edge at column 18 stays 12 because it is
  // now part of V's box.
  EXPECT_EQ(console.At(10, 2).attr, 2);
  EXPECT_EQ(console.At(14, 3).attr, 14);

  // Numbers outside the map repaint nothing for their side.
  HighlightSector(2, 1, 0, 25);
  HighlightSubSector(2, 1, -1, 16);
  EXPECT_EQ(console.At(18, 2).attr, 12);
  // ClippedCount stays 0, meaning no write landed outside the screen.
  EXPECT_EQ(platform::GetScreen().ClippedCount(), 0);
}

// Orbit and dock highlighting both move the mark between the box below and sector 3 above it. Only
// the dock variant redraws the label and shows V's bunker letter in 14.
TEST_F(MapGridTest, OrbitAndDockNeighboursDifferInLabelAndLetters) {
  SectorAt(3).GetBunker().SetVisible(true);
  DrawWorldMap(2, 1, 2, true, 15);
  HighlightOrbitNeighbours(2, 1, OrbitCell, 3);
  EXPECT_EQ(console.At(18, 18).attr, 12);
  EXPECT_EQ(Cells(19, 19, 15), " O  R  B  I  T ");
  EXPECT_EQ(console.At(22, 3).attr, 15);  // V, bunker or not
  EXPECT_EQ(console.At(18, 2).attr, 2);

  HighlightDockNeighbours(2, 1, 3, OrbitCell);
  EXPECT_EQ(console.At(18, 18).attr, 2);
  // The dock label spans 17 cells with both sides included, and its side at column 34 is drawn
  // after the label.
  EXPECT_EQ(Cells(18, 19, 17), "\xBA D   O   C   K \xBA");
  EXPECT_EQ(console.At(34, 19).attr, 2);  // the side stands after the label
  EXPECT_EQ(console.At(20, 19).attr, 15);
  EXPECT_EQ(console.At(22, 3).attr, 14);
  EXPECT_EQ(console.At(18, 2).attr, 12);

  // Sectors away from the cell below are not theirs to paint.
  HighlightOrbitNeighbours(2, 1, 5, 9);
  HighlightDockNeighbours(2, 1, 5, 9);
  EXPECT_EQ(console.At(34, 2).attr, 2);
}

TEST_F(MapGridTest, CursorMarksSurroundTheLetterOrTheOrbitLabel) {
  // With the map at x = 15, cell 8 sits in row 1, column 1, so its box is at (15 + 8, 1 + 4) =
  // (23, 5) and its letter at +4, +2. The marks take the 13 passed here, and the letter keeps 15.
  DrawWorldMap(15, 1, 2, true, 15);
  DrawMapCursor(15, 1, 8, 13);  // A: box at (23, 5), letter at (27, 7)
  EXPECT_EQ(Cells(27, 6, 1), "\x1E");
  EXPECT_EQ(Cells(26, 7, 3), "\x11" "A" "\x10");
  EXPECT_EQ(Cells(27, 8, 1), "\x1F");
  EXPECT_EQ(console.At(26, 7).attr, 13);
  EXPECT_EQ(console.At(27, 7).attr, 15);

  // Cell 0 and OrbitCell both mark the ORBIT label, with one pair of marks above and below each of
  // its five letters, 3 columns apart.
  for (int cell : {0, OrbitCell}) {
    DrawMapCursor(15, 1, cell, 14);
    for (int i = 0; i < 5; ++i) {
      const int x = 33 + 3 * i;
      EXPECT_EQ(Cells(x, 18, 1), "\x1E") << cell << " " << i;
      EXPECT_EQ(Cells(x, 20, 1), "\x1F");
      EXPECT_NE(console.At(x, 19).ch, ' ');  // a letter of the label between them
    }
    // Redrawing the orbit marks with 0 clears them before the next pass.
    DrawOrbitCursor(15, 1, 0);
    EXPECT_EQ(console.At(33, 18).attr, 0);
  }

  const std::string before = platform::GetScreen().Text();
  // Out-of-range cells draw nothing: the screen text is unchanged and nothing is clipped.
  for (int cell : {-7, 25, 406, 1000}) DrawMapCursor(15, 1, cell, 14);
  EXPECT_EQ(platform::GetScreen().Text(), before);
  EXPECT_EQ(platform::GetScreen().ClippedCount(), 0);
}

// With nothing below the grid, cells run 1 to 24, six to a row. Left and Right wrap within the row
// (1 and 6, 13 and 18), and Up and Down wrap within the column of four (2 and 20, 3 up to 21).
TEST_F(MapGridTest, WorldCursorWithoutACellBelowWrapsRowsAndColumns) {
  struct Case {
    int from;
    MapMove move;
    int to;
  };
  const Case cases[] = {
      {1, MapMove::kLeft, 6},   {6, MapMove::kRight, 1},  {13, MapMove::kLeft, 18}, {24, MapMove::kRight, 19},
      {8, MapMove::kLeft, 7},   {8, MapMove::kRight, 9},  {2, MapMove::kUp, 20},    {20, MapMove::kDown, 2},
      {3, MapMove::kUp, 21},    {22, MapMove::kDown, 4},  {9, MapMove::kUp, 3},     {9, MapMove::kDown, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextWorldCell({c.from, false}, c.move, BelowGrid::kNone).cell, c.to) << c.from;
  }
  // Every move has its opposite.
  for (int n = 1; n <= 24; ++n) {
    auto go = [](int cell, MapMove move) { return NextWorldCell({cell, false}, move, BelowGrid::kNone).cell; };
    EXPECT_EQ(go(go(n, MapMove::kUp), MapMove::kDown), n);
    EXPECT_EQ(go(go(n, MapMove::kLeft), MapMove::kRight), n);
  }
}

// With an ORBIT or DOCK box below, cells 3 and 4 go Up into OrbitCell, and the next Up leaves by
// the column they came from, to 21 or 22. Cells 2 and 23 still wrap straight past the box.
TEST_F(MapGridTest, WorldCursorPassesThroughTheCellBelowByItsColumn) {
  for (BelowGrid below : {BelowGrid::kOrbit, BelowGrid::kDock}) {
    auto walk = [&](WorldCursor cursor, std::initializer_list<MapMove> moves) {
      for (MapMove move : moves) cursor = NextWorldCell(cursor, move, below);
      return cursor.cell;
    };
    EXPECT_EQ(walk({3}, {MapMove::kUp}), OrbitCell);
    EXPECT_EQ(walk({3}, {MapMove::kUp, MapMove::kUp}), 21);
    EXPECT_EQ(walk({4}, {MapMove::kUp, MapMove::kUp}), 22);
    EXPECT_EQ(walk({4}, {MapMove::kUp, MapMove::kDown}), 4);
    EXPECT_EQ(walk({22}, {MapMove::kDown, MapMove::kDown}), 4);
    EXPECT_EQ(walk({21}, {MapMove::kDown, MapMove::kLeft, MapMove::kRight, MapMove::kDown}), 3);
    EXPECT_EQ(walk({2}, {MapMove::kUp}), 20);
    EXPECT_EQ(walk({23}, {MapMove::kDown}), 5);
    // A fresh cursor on the cell remembers the left column.
    EXPECT_EQ(walk({OrbitCell}, {MapMove::kDown}), 3);
  }
  // Without a cell below, the code means nothing and stays put.
  EXPECT_EQ(NextWorldCell({OrbitCell}, MapMove::kUp, BelowGrid::kNone).cell, OrbitCell);
}

// Sub-sector cells run 0 to 15, four to a row. Left and Right wrap within a row (0 and 3, 8 and
// 11), and Up and Down wrap within a column (0 and 12; 5 moves to 1 or 9).
TEST_F(MapGridTest, SubSectorCursorWrapsWithinRowsAndColumns) {
  struct Case {
    int from;
    MapMove move;
    int to;
  };
  const Case cases[] = {
      {0, MapMove::kLeft, 3},   {3, MapMove::kRight, 0}, {8, MapMove::kLeft, 11}, {15, MapMove::kRight, 12},
      {0, MapMove::kUp, 12},    {12, MapMove::kDown, 0}, {5, MapMove::kUp, 1},    {5, MapMove::kDown, 9},
      {6, MapMove::kLeft, 5},   {6, MapMove::kRight, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(NextSubSectorCell(c.from, c.move), c.to) << c.from;
}

// MoveWorldCursor updates the cursor and repaints both the cell it leaves and the cell it reaches.
// From cell 3, Up lights the ORBIT side at (31, 19) and returns V's left side to 2.
TEST_F(MapGridTest, CursorMovesRepaintTheCellsTheyLeaveAndReach) {
  DrawWorldMap(15, 1, 2, true, 15);
  WorldCursor cursor{3};
  HighlightSector(15, 1, 3, 3);
  MoveWorldCursor(15, 1, cursor, MapMove::kUp, BelowGrid::kOrbit);
  EXPECT_EQ(cursor.cell, OrbitCell);
  EXPECT_EQ(console.At(31, 19).attr, 12);
  EXPECT_EQ(console.At(31, 2).attr, 2);  // V's left side
  MoveWorldCursor(15, 1, cursor, MapMove::kUp, BelowGrid::kOrbit);
  // Cell 21 is in the bottom row, so its box starts at row 1 + 12 = 13 and its left side at column
  // 31 is checked at row 14.
  EXPECT_EQ(cursor.cell, 21);
  EXPECT_EQ(console.At(31, 19).attr, 2);
  EXPECT_EQ(console.At(31, 14).attr, 12);
  MoveWorldCursor(15, 1, cursor, MapMove::kRight, BelowGrid::kOrbit);
  // Cell 22's right edge is at 15 + 24 + 8 = 47, while the shared edge at 31 returns to 2.
  EXPECT_EQ(cursor.cell, 22);
  EXPECT_EQ(console.At(47, 14).attr, 12);
  EXPECT_EQ(console.At(31, 14).attr, 2);

  DrawSubSectorGrid(2, 1, 2);
  int cell = 0;
  // 0 wraps Up to 12, whose box spans rows 16 to 21 and columns 2 to 12. Its left side and
  // bottom-right corner take 12, while cell 0's side returns to 2.
  MoveSubSectorCursor(2, 1, cell, MapMove::kUp);
  EXPECT_EQ(cell, 12);
  EXPECT_EQ(console.At(2, 17).attr, 12);
  EXPECT_EQ(console.At(12, 21).attr, 12);
  EXPECT_EQ(console.At(2, 2).attr, 2);
}

TEST_F(MapGridTest, ArrowKeysAloneAreMapMoves) {
  using platform::KeyForSpecial;
  using platform::SpecialKey;
  // Only the four arrows give a move; PageUp and a plain character give an empty result.
  EXPECT_EQ(MapMoveForKey(KeyForSpecial(SpecialKey::Left)), MapMove::kLeft);
  EXPECT_EQ(MapMoveForKey(KeyForSpecial(SpecialKey::Right)), MapMove::kRight);
  EXPECT_EQ(MapMoveForKey(KeyForSpecial(SpecialKey::Up)), MapMove::kUp);
  EXPECT_EQ(MapMoveForKey(KeyForSpecial(SpecialKey::Down)), MapMove::kDown);
  EXPECT_FALSE(MapMoveForKey(KeyForSpecial(SpecialKey::PageUp)));
  EXPECT_FALSE(MapMoveForKey(*platform::KeyForChar('&')));
}

}  // namespace
