/*
 * Checks the painters that draw a sub-sector as a 9-by-4 tile of screen cells, the dispatch that
 * picks a painter from a cell's land type, and the mini-map that shows a sector with one or two
 * cells per sub-sector. Tiles are compared byte for byte, against the sets of characters and
 * attributes they may use, or under a scripted random sequence for the wasteland, whose colours
 * come from one random draw per cell. Blank clears the screen to attribute 7 so CellsTouched can
 * count what a painter wrote.
 */
#include "operations/terrain.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/draw.h"
#include "operations/map_grid.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "campaign/campaign.h"

namespace {

using test_support::Cell;
using test_support::Cells;

// The tile's top-left corner, placed away from the edges so the ring of cells around it can be
// checked.
constexpr int kTileX = 13;
constexpr int kTileY = 7;

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(5); }
  void TearDown() override { ResetGameStateForTest(5); }

  // The attributes of one tile row.
  std::vector<std::uint16_t> Colours(int x, int y, int n) const {
    std::vector<std::uint16_t> colours;
    for (int i = 0; i < n; ++i) colours.push_back(console.At(x + i, y).attr);
    return colours;
  }

  // The tile's four rows of nine characters, each ended by a newline.
  std::string Tile() const {
    std::string bytes;
    for (int dy = 0; dy < 4; ++dy) bytes += Cells(kTileX, kTileY + dy, 9) + "\n";
    return bytes;
  }

  static void Blank() {
    platform::GetScreen().SetAttribute(7);
    platform::GetScreen().Clear();
  }

  // Cells of the screen that differ from a blank in attribute 7.
  int CellsTouched() const {
    int touched = 0;
    for (int y = 0; y < 25; ++y) {
      // A default Cell is what Blank leaves, so any cell that differs counts as written.
      for (int x = 0; x < 80; ++x) touched += !(console.At(x, y) == platform::Cell{});
    }
    return touched;
  }

  platform::HeadlessConsole console;
};

// The rubble's top and bottom rows match, as do its two middle rows; the unexplored tile uses
// attribute 14 in all 36 cells.
TEST_F(TerrainTest, RubbleAndUnexploredTilesAreExact) {
  DrawTileRubble(kTileX, kTileY);
  const std::string rim = " \xB1\xB0\xB1\xB2\xB1\xB0\xB1 ";
  const std::string core = "\xB1\xB0\xB1\xB2\xDB\xB2\xB1\xB0\xB1";
  EXPECT_EQ(Tile(), rim + "\n" + core + "\n" + core + "\n" + rim + "\n");
  using Row = std::vector<std::uint16_t>;
  const Row rimColours = {104, 104, 112, 112, 112, 112, 112, 104, 104};
  const Row coreColours = {104, 112, 112, 112, 112, 112, 112, 112, 104};
  EXPECT_EQ(Colours(kTileX, kTileY, 9), rimColours);
  EXPECT_EQ(Colours(kTileX, kTileY + 1, 9), coreColours);
  EXPECT_EQ(Colours(kTileX, kTileY + 2, 9), coreColours);
  EXPECT_EQ(Colours(kTileX, kTileY + 3, 9), rimColours);

  DrawTileUnexplored(kTileX, kTileY);
  EXPECT_EQ(Tile(), "  \xDC\xDF\xDF\xDF\xDC  \n"
                    " \xDF     \xDB \n"
                    "    \xDC\xDF\xDF  \n"
                    "    \xDC    \n");
  for (int dy = 0; dy < 4; ++dy) EXPECT_EQ(Colours(kTileX, kTileY + dy, 9), Row(9, 14)) << dy;
}

// Our own art: each tile covers its whole 9x4 cell (so a tile painted over
// another leaves nothing behind) and keeps to its land's characters and
// colours.
TEST_F(TerrainTest, EachTileFillsItsCellWithItsOwnCharactersAndColours) {
  struct Case {
    const char* name;
    void (*paint)(int, int);
    std::set<int> chars;
    std::set<int> colours;
  };
  const std::vector<Case> cases = {
      {"farm", DrawTileFarmLand, {' ', 176, 178, 179, 218, 217, 127}, {32, 36, 38}},
      {"city", DrawTileCity, {' ', 204, 205, 209, 207, 196, 182, 179, 186, 127, 176, 178}, {112, 120, 126, 127}},
      {"base", DrawTileMilitaryBase, {' ', 176, 250, '.', 179}, {96, 98, 111, 112, 120}},
      {"mountains", DrawTileMountains, {' ', 30, 176, 177, 178}, {127, 120, 7, 2, 114}},
      {"desert", DrawTileDesert, {' ', 176, 177, 178}, {110, 108, 96}},
      {"crop circle", DrawTileFarmLand2,
       {' ', 176, 178, 179, 218, 217, 127, 157, 158, 232, 237, 244, 245, 15}, {32, 36, 38}},
      {"ruins", DrawTileRuins, {' ', 176, 177, 219, 220, 223, 227, 239}, {103, 104}},
  };
  for (const Case& c : cases) {
    // A marked cell under every place of the tile, one free cell around it.
    for (int y = kTileY - 1; y <= kTileY + 4; ++y) PrintAt(std::string(11, 'x'), kTileX - 1, y, 1);
    // Before this paint, 'x' in attribute 1 fills the tile and a one-cell ring around it, so a
    // mark left inside means the painter skipped that cell.
    c.paint(kTileX, kTileY);
    std::set<int> chars;
    std::set<int> colours;
    for (int dy = 0; dy < 4; ++dy) {
      for (int dx = 0; dx < 9; ++dx) {
        const platform::Cell& cell = console.At(kTileX + dx, kTileY + dy);
        EXPECT_FALSE(cell.ch == 'x' && cell.attr == 1) << c.name << " leaves " << dx << "," << dy;
        chars.insert(cell.ch);
        colours.insert(cell.attr);
      }
    }
    // Only membership is checked: a painter may leave some of its allowed characters or colours
    // unused.
    for (int ch : chars) EXPECT_EQ(c.chars.count(ch), 1u) << c.name << " draws " << ch;
    for (int attr : colours) EXPECT_EQ(c.colours.count(attr), 1u) << c.name << " uses " << attr;
    // The ring outside the tile must keep its marks, so no painter writes beyond its 9×4 area.
    for (int dx = -1; dx <= 9; ++dx) {
      EXPECT_EQ(console.At(kTileX + dx, kTileY - 1).ch, 'x') << c.name;
      EXPECT_EQ(console.At(kTileX + dx, kTileY + 4).ch, 'x') << c.name;
    }
    EXPECT_EQ(console.At(kTileX - 1, kTileY).ch, 'x') << c.name;
    EXPECT_EQ(console.At(kTileX + 9, kTileY).ch, 'x') << c.name;
  }
}

// Each of the 36 cells takes one draw, left to right then top to bottom, so cell i gets draw i % 7
// and colour glow[i % 7]. The draw counter and the empty script show exactly 36 draws were used,
// and every cell holds the same character.
TEST_F(TerrainTest, WastelandTakesOneDrawPerCellRowByRow) {
  // Draws 0 to 6 give RandomInRange 1 to 7, each picking its colour.
  std::vector<int> draws;
  for (int i = 0; i < 36; ++i) draws.push_back(i % 7);
  platform::ScriptRandom(draws);
  platform::ResetRandomDrawCount();
  DrawTileWasteland(kTileX, kTileY);
  EXPECT_EQ(platform::RandomDrawCount(), 36);
  EXPECT_FALSE(platform::RandomScriptPending());
  const std::uint16_t glow[] = {112, 96, 118, 106, 112, 96, 118};
  for (int i = 0; i < 36; ++i) {
    const platform::Cell& cell = console.At(kTileX + i % 9, kTileY + i / 9);
    EXPECT_EQ(cell.ch, 178) << i;
    EXPECT_EQ(cell.attr, glow[i % 7]) << i;
  }

  // Two paints of the same tile differ.
  auto paint = [&] {
    DrawTileWasteland(kTileX, kTileY);
    std::vector<std::uint16_t> colours;
    for (int dy = 0; dy < 4; ++dy) {
      for (std::uint16_t c : Colours(kTileX, kTileY + dy, 9)) colours.push_back(c);
    }
    return colours;
  };
  // Unscripted, two paints in a row take different draws and so differ in colour.
  EXPECT_NE(paint(), paint());
}

// The painters follow land-type order, so painters[land] is what DrawTerrainTile must draw once
// the cell is explored; before that, each land type shows the unexplored tile. Seeding with 9
// before each paint gives the wasteland the same draws on both sides.
TEST_F(TerrainTest, ASubSectorShowsTheTileOfItsLandOnceExplored) {
  // The tile's cells as a painter leaves them on a clear screen, with the
  // wasteland's draws made the same each time.
  auto shown = [&](const std::function<void()>& paint) {
    Blank();
    platform::SeedRandom(9);
    paint();
    std::vector<platform::Cell> cells;
    for (int dy = 0; dy < 4; ++dy) {
      for (int dx = 0; dx < 9; ++dx) cells.push_back(console.At(kTileX + dx, kTileY + dy));
    }
    return cells;
  };
  const std::vector<void (*)(int, int)> painters = {
      DrawTileFarmLand,  DrawTileCity,   DrawTileMilitaryBase, DrawTileMountains, DrawTileDesert,
      DrawTileFarmLand2, DrawTileRubble, DrawTileWasteland,    DrawTileRuins,
  };
  const auto unexplored = shown([] { DrawTileUnexplored(kTileX, kTileY); });
  for (std::int32_t land = 0; land < kLandTypeCount; ++land) {
    SubSector cell;
    cell.SetLandType(land);
    EXPECT_EQ(shown([&] { DrawTerrainTile(cell, kTileX, kTileY); }), unexplored) << land;
    cell.SetExplored();
    EXPECT_EQ(shown([&] { DrawTerrainTile(cell, kTileX, kTileY); }),
              shown([&] { painters[static_cast<std::size_t>(land)](kTileX, kTileY); }))
        << land;
  }

  // A land type no map holds draws nothing.
  Blank();
  // Land 99 is outside the list, so the whole screen must stay blank.
  SubSector odd;
  odd.SetLandType(99);
  odd.SetExplored();
  DrawTerrainTile(odd, kTileX, kTileY);
  EXPECT_EQ(CellsTouched(), 0);
}

// Sub-sector tiles stand in a 4×4 grid ten columns and five rows apart: cell 0's tile starts at
// (3, 2) and cell 15's at (33, 17), whose last row is row 20. The frame cells at (2, 1), (42, 21)
// and (12, 2) must keep what the grid drew.
TEST_F(TerrainTest, SectorTilesStandInsideTheirGridCells) {
  Cell(5, 0).SetExplored();
  Cell(5, 0).SetLandType(kLandRubble);
  DrawSubSectorGrid(2, 1, 2);
  DrawSectorTiles(5, 2, 1);
  EXPECT_EQ(Cells(3, 2, 9), " \xB1\xB0\xB1\xB2\xB1\xB0\xB1 ");  // cell 0, rubble
  EXPECT_EQ(Cells(33, 20, 9), "    \xDC    ");  // cell 15, unexplored
  EXPECT_EQ(Cells(2, 1, 1), "\xC9");  // frames untouched
  EXPECT_EQ(Cells(42, 21, 1), "\xBC");
  EXPECT_EQ(Cells(12, 2, 1), "\xD0");
}

// A wide mini-map cell writes two cells and a narrow one only the first; each land type has its
// own characters and attributes, and type 99 writes a fixed error text in attribute 14 instead.
TEST_F(TerrainTest, MiniMapSymbolsForEveryLandType) {
  struct Case {
    std::int32_t land;
    std::uint8_t first;
    std::uint16_t firstAttr;
    std::uint8_t second;
    std::uint16_t secondAttr;
  };
  const Case cases[] = {
      {0, 178, 32, 177, 32},  {1, 206, 128, 187, 128}, {2, 240, 96, 240, 96},  {3, 127, 135, 30, 135},
      {4, 19, 104, 19, 104},  {5, 64, 32, 21, 38},     {6, 176, 8, 177, 8},    {7, 176, 10, 177, 10},
      {8, 227, 104, 239, 104},  // ruins: a symbol of their own, inside the cell
  };
  for (const Case& c : cases) {
    Blank();
    DrawMiniMapCell(c.land, true, 20, 5);
    EXPECT_EQ(console.At(20, 5), (platform::Cell{c.first, c.firstAttr})) << c.land;
    EXPECT_EQ(console.At(21, 5), (platform::Cell{c.second, c.secondAttr})) << c.land;
    EXPECT_EQ(CellsTouched(), 2) << c.land;

    Blank();
    DrawMiniMapCell(c.land, false, 20, 5);
    EXPECT_EQ(console.At(20, 5), (platform::Cell{c.first, c.firstAttr})) << c.land;
    EXPECT_EQ(CellsTouched(), 1) << c.land;
  }

  Blank();
  DrawMiniMapCell(99, false, 20, 5);
  EXPECT_EQ(Cells(20, 5, 39), "sUX0Rz! U'v3 3nC0un73R3d 4N 3Rr0R !!111");
  EXPECT_EQ(console.At(20, 5).attr, 14);
}

TEST_F(TerrainTest, MiniMapShowsExploredLandAndLeavesTheLetterAlone) {
  const std::string blanks(7, ' ');
  // Sector 8's box starts at (10, 5); its 7×3 inside from (11, 6) holds the sector letter at (14,
  // 7), and an unexplored sector leaves the rest blank in attribute 15.
  DrawWorldMap(2, 1, 2, false, 15);
  // Sector 8 (A), box at (10, 5), mini-map from (11, 6), letter at (14, 7).
  auto rows = [&] { return std::vector<std::string>{Cells(11, 6, 7), Cells(11, 7, 7), Cells(11, 8, 7)}; };
  DrawSectorMiniMap(8, 11, 6);
  EXPECT_EQ(rows(), (std::vector<std::string>{blanks, "   A   ", blanks}));
  EXPECT_EQ(console.At(11, 6).attr, 15);

  // Each land type in turn at a narrow and a wide place.
  const std::pair<int, int> placeOf[] = {{0, 0}, {3, 6}, {12, 0}, {15, 6}, {6, 4}};
  // Each pair is a cell index and its column: cells 0 and 12 are drawn wide at column 0 of the top
  // and bottom rows, 3 and 15 narrow at column 6, and cell 6 wide at column 4 of the middle row,
  // right of the letter.
  for (auto [index, dx] : placeOf) {
    Cell(8, index).SetExplored();
    Cell(8, index).SetLandType(kLandCity);
  }
  DrawSectorMiniMap(8, 11, 6);
  EXPECT_EQ(rows(), (std::vector<std::string>{"\xCE\xBB    \xCE", "   A\xCE\xBB ", "\xCE\xBB    \xCE"}));

  // The middle row prefers grid row 1 and falls back on row 2.
  Cell(8, 9).SetExplored();
  // Cell 4 is desert but unexplored, so column 0 of the middle row falls back to cell 8's base,
  // and column 2 shows cell 9's mountains. Once cell 4 is explored the desert takes columns 0 and
  // 1, while column 2 still falls back to cell 9 because cell 5 above it is unexplored.
  Cell(8, 9).SetLandType(kLandMountains);
  Cell(8, 4).SetLandType(kLandDesert);
  Cell(8, 8).SetExplored();
  Cell(8, 8).SetLandType(kLandMilitaryBase);
  DrawSectorMiniMap(8, 11, 6);
  EXPECT_EQ(Cells(11, 7, 7), "\xF0\xF0\x7F" "A\xCE\xBB ");
  Cell(8, 4).SetExplored();
  DrawSectorMiniMap(8, 11, 6);
  EXPECT_EQ(Cells(11, 7, 7), "\x13\x13\x7F" "A\xCE\xBB ");
  EXPECT_EQ(console.At(14, 7).attr, 15);  // the letter keeps its colour

  // The whole map: every box's mini-map at its inside.
  Blank();
  // DrawWorldMiniMaps fills every box DrawWorldMap drew, here including sector 24's ruins in cell
  // 15.
  Cell(24, 15).SetExplored();
  Cell(24, 15).SetLandType(kLandRuins);
  DrawWorldMap(2, 1, 2, false, 15);
  DrawWorldMiniMaps(2, 1);
  EXPECT_EQ(Cells(11, 7, 7), "\x13\x13\x7F" "A\xCE\xBB ");
  EXPECT_EQ(Cells(42, 16, 9), "\xD2      \xE3\xBA");  // K, ruins in cell 15
}

}  // namespace
