/*
 * Draws sub-sector terrain at two sizes. Full tiles are 9 by 4 pictures loaded once from a text
 * file, except nuclear wasteland, which is re-coloured at random on each draw. Mini-map cells are
 * one or two characters taken from a fixed table. The painter array in DrawTerrainTile and the
 * kMiniMapSymbols table are both indexed by land type, in the same order. DrawSectorTiles draws
 * every cell of a sector, DrawSectorMiniMap squeezes the 4 by 4 grid into three rows, and
 * DrawWorldMiniMaps places each sector's mini-map inside its box.
 */
#include "operations/terrain.h"

#include <array>
#include <string_view>

#include "console/draw.h"
#include "operations/map_grid.h"
#include "console/picture.h"
#include "platform/random.h"
#include "world/world_map.h"

namespace {

// Tile size, used only by the generated wasteland tile.
constexpr int kTileWidth = 9;
constexpr int kTileHeight = 4;

void DrawTile(std::string_view name, int x, int y) {
  // Static, so the picture file is read on the first call only and shared by every later draw.
  static const auto tiles = LoadPictures("operations/data/terrain_tiles.txt");
  // The result of find is used directly, so every name passed must be a key of the loaded
  // pictures.
  DrawPicture(tiles.find(name)->second, x, y);
}

struct Symbol {
  std::uint8_t ch;
  std::uint16_t attr;
};

// Two characters per land type, the first alone in a narrow cell.
constexpr std::array<std::array<Symbol, 2>, kLandTypeCount> kMiniMapSymbols = {{
    {{{178, 32}, {177, 32}}},    // farm land
    {{{206, 128}, {187, 128}}},  // city
    {{{240, 96}, {240, 96}}},    // military base
    {{{127, 135}, {30, 135}}},   // mountains
    {{{19, 104}, {19, 104}}},    // desert
    {{{64, 32}, {21, 38}}},      // crop circle
    {{{176, 8}, {177, 8}}},      // rubble
    {{{176, 10}, {177, 10}}},    // nuclear wasteland
    {{{227, 104}, {239, 104}}},  // ruins: a broken pillar and an arch
}};

constexpr std::uint16_t kUnexploredColour = 15;

// A mini-map cell: which sub-sector it shows (-1 for none) and its place.
void DrawMiniMapSubSector(const Sector& sector, int index, bool wide, int x, int y) {
  // -1 paints blanks, two wide or one, in kUnexploredColour.
  if (index < 0) {
    PrintAt(wide ? "  " : " ", x, y, kUnexploredColour);
    return;
  }
  DrawMiniMapCell(sector.GetSubSector(index, -1).GetLandType(), wide, x, y);
}

}  // namespace

void DrawTileFarmLand(int x, int y) { DrawTile("farm_land", x, y); }
void DrawTileCity(int x, int y) { DrawTile("city", x, y); }
void DrawTileMilitaryBase(int x, int y) { DrawTile("military_base", x, y); }
void DrawTileMountains(int x, int y) { DrawTile("mountains", x, y); }
void DrawTileDesert(int x, int y) { DrawTile("desert", x, y); }
void DrawTileFarmLand2(int x, int y) { DrawTile("crop_circle", x, y); }
void DrawTileRubble(int x, int y) { DrawTile("rubble", x, y); }
void DrawTileRuins(int x, int y) { DrawTile("ruins", x, y); }
void DrawTileUnexplored(int x, int y) { DrawTile("unexplored", x, y); }

// Every call picks a fresh random attribute for each of the 36 characters, so the tile looks
// different on each redraw.
void DrawTileWasteland(int x, int y) {
  static constexpr std::array<std::uint16_t, 7> kGlow = {112, 96, 118, 106, 112, 96, 118};
  for (int dy = 0; dy < kTileHeight; ++dy) {
    for (int dx = 0; dx < kTileWidth; ++dx) {
      // RandomInRange(7) gives 1 to 7, and minus 1 makes it an index from 0 to 6.
      PutCharAt(178, x + dx, y + dy, kGlow[static_cast<std::size_t>(RandomInRange(7) - 1)]);
    }
  }
}

void DrawTerrainTile(const SubSector& cell, int x, int y) {
  // An unexplored cell shows the unexplored tile whatever its land type.
  if (!cell.IsExplored()) {
    DrawTileUnexplored(x, y);
    return;
  }
  using Painter = void (*)(int, int);
  static constexpr std::array<Painter, kLandTypeCount> kPainters = {
      DrawTileFarmLand, DrawTileCity,      DrawTileMilitaryBase, DrawTileMountains, DrawTileDesert,
      DrawTileFarmLand2, DrawTileRubble,   DrawTileWasteland,    DrawTileRuins,
  };
  const std::int32_t land = cell.GetLandType();
  // A land type outside the table draws nothing, which leaves the old screen contents in place.
  if (land >= 0 && land < kLandTypeCount) kPainters[static_cast<std::size_t>(land)](x, y);
}

void DrawSectorTiles(int sector, int x, int y) {
  const Sector& cells = GetWorldMap().GetSector(sector, -1);
  for (int k = 0; k < Sector::kCells; ++k) {
    const GridPoint tile = SubSectorTileCorner(x, y, k);
    DrawTerrainTile(cells.GetSubSector(k, -1), tile.x, tile.y);
  }
}

// The result runs from 1 to n, so n must be positive; a modulo by zero is undefined.
int RandomInRange(int n) { return platform::Random() % n + 1; }

void DrawMiniMapCell(std::int32_t landType, bool wide, int x, int y) {
  // An invalid land type prints this fixed text in attribute 14 instead of a symbol.
  if (landType < 0 || landType >= kLandTypeCount) {
    PrintAt("sUX0Rz! U'v3 3nC0un73R3d 4N 3Rr0R !!111", x, y, 14);
    return;
  }
  const auto& symbol = kMiniMapSymbols[static_cast<std::size_t>(landType)];
  PutCharAt(symbol[0].ch, x, y, symbol[0].attr);
  // A narrow cell shows only the first character.
  if (wide) PutCharAt(symbol[1].ch, x + 1, y, symbol[1].attr);
}

void DrawSectorMiniMap(int sector, int x, int y) {
  const Sector& cells = GetWorldMap().GetSector(sector, -1);
  // Unexplored cells map to -1, which DrawMiniMapSubSector paints as blanks.
  auto shown = [&](int index) { return cells.GetSubSector(index, -1).IsExplored() ? index : -1; };
  // Columns of the four cells of a row: wide, wide, wide, narrow; in the
  // middle row the second is narrow too, leaving the letter's column free.
  static constexpr std::array<int, 4> kColumn = {0, 2, 4, 6};
  // The top row shows cells 0 to 3. Only the last cell is narrow, at x + 6.
  for (int c = 0; c < Sector::kGridSize; ++c) DrawMiniMapSubSector(cells, shown(c), c != 3, x + kColumn[c], y);
  // The middle row shows grid row 1, or row 2 where row 1 is unexplored.
  for (int c = 0; c < Sector::kGridSize; ++c) {
    // Worked example: for c = 1, if cell 5 is unexplored and cell 9 is explored, the middle row
    // shows cell 9's land. If both are unexplored, it shows a blank.
    const int middle = shown(4 + c) >= 0 ? 4 + c : shown(8 + c);
    DrawMiniMapSubSector(cells, middle, c == 0 || c == 2, x + kColumn[c], y + 1);
  }
  for (int c = 0; c < Sector::kGridSize; ++c) {
    // The bottom row shows cells 12 to 15, laid out like the top row.
    DrawMiniMapSubSector(cells, shown(12 + c), c != 3, x + kColumn[c], y + 2);
  }
}

void DrawWorldMiniMaps(int X, int Y) {
  for (int n = 1; n <= WorldMap::kSectors; ++n) {
    const GridPoint box = SectorBoxCorner(X, Y, n);
    // The mini-map starts one column and one row in from the box corner.
    DrawSectorMiniMap(n, box.x + 1, box.y + 1);
  }
}
