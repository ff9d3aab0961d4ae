#pragma once
#include <cstdint>

class SubSector;

// Terrain tiles: 9x4 pictures of a sub-sector's land, the inside of a cell
// of the sub-sector grid, with (x, y) the tile's top-left cell.
void DrawTileFarmLand(int x, int y);
void DrawTileCity(int x, int y);
void DrawTileMilitaryBase(int x, int y);
void DrawTileMountains(int x, int y);
void DrawTileDesert(int x, int y);
void DrawTileFarmLand2(int x, int y);  // with a crop circle
void DrawTileRubble(int x, int y);
// Fresh noise every time: one draw of RandomInRange(7) per cell, row by row.
void DrawTileWasteland(int x, int y);
void DrawTileRuins(int x, int y);
void DrawTileUnexplored(int x, int y);

// The tile a sub-sector shows: unexplored, or its land's; an unknown land
// type draws nothing.
void DrawTerrainTile(const SubSector& cell, int x, int y);
// The 16 tiles of a sector in a sub-sector grid drawn at (x, y).
void DrawSectorTiles(int sector, int x, int y);

// 1 to n, from the game's one generator.
int RandomInRange(int n);

// One mini-map symbol: the first character at (x, y), the second at (x + 1, y)
// for a wide cell.
void DrawMiniMapCell(std::int32_t landType, bool wide, int x, int y);
// A sector's explored land in the 7x3 inside of its world-map box, from
// (x, y); the letter's cell in the middle is left alone.
void DrawSectorMiniMap(int sector, int x, int y);
// The mini-maps of all 24 sectors for a world map drawn at (X, Y).
void DrawWorldMiniMaps(int X, int Y);
