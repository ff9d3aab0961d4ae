#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/keys.h"

// The two grids of the map screens: the world map of 24 sector boxes (6 by 4,
// with a cell below it for orbit or the docking bay) and the 4x4 grid of one
// sector's sub-sectors. The painters draw frames, letters and cursor marks;
// the mini-maps and terrain tiles fill the cells.

// The cursor code of the cell below the world map, under columns 2 and 3.
inline constexpr int OrbitCell = 407;

inline constexpr std::uint16_t kMapFrameColour = 2;
inline constexpr std::uint16_t kMapSelectedColour = 12;
inline constexpr std::uint16_t kMapLetterColour = 15;
inline constexpr std::uint16_t kMapBunkerLetterColour = 14;

struct GridPoint {
  int x = 0;
  int y = 0;
};

// Top-left corner of sector n's box for a map drawn at (X, Y).
GridPoint SectorBoxCorner(int X, int Y, int sector);
// The letter colour a sector gets where painters tell finished bunkers apart.
std::uint16_t SectorLetterColour(int sector);

// One sector box (frame and letter) with its top-left corner at (x, y); each
// piece takes the character of its place in the grid. Sectors outside 1 to 24
// draw nothing.
void DrawSectorBox(int sector, int x, int y, std::uint16_t frameColour, std::uint16_t letterColour);
// The 24 boxes in sector order, then the ORBIT box when asked.
void DrawWorldMap(int X, int Y, std::uint16_t frameColour, bool withOrbit, std::uint16_t letterColour);

// The cell below the grid, top-left at (x, y): corners and sides only, the
// label in colour 15.
void DrawOrbitBox(int x, int y, std::uint16_t frameColour);
void DrawDockCell(int x, int y, std::uint16_t frameColour);

// Repaints the old cell in the frame colour, then the new one selected, each
// with `paint` (cell, frame colour); the painter skips cells it does not know.
void HighlightCells(const std::function<void(int, std::uint16_t)>& paint, int newCell, int oldCell);

// Old sector box in 2, new in 12; letters 14 over a finished bunker, else 15.
void HighlightSector(int X, int Y, int newSector, int oldSector);
// The 24 boxes in 2 with those letters, then the selected sector (none when
// it is not 1 to 24) again in 12: drawn last, its whole frame shows over the
// edges it shares.
void DrawSectorBoxes(int X, int Y, int selected);

// What the cell below the world map means on a screen.
enum class BelowGrid { kNone, kOrbit, kDock };

// Moves into and out of the cell below the grid: it knows only sectors 3, 4,
// 21, 22 and OrbitCell. Around ORBIT every letter is 15; around DOCK the
// letters keep the bunker colours the pickers draw.
void HighlightOrbitNeighbours(int X, int Y, int newCell, int oldCell);
void HighlightDockNeighbours(int X, int Y, int newCell, int oldCell);

// One sub-sector cell's frame; (x, y) is the grid's origin. Cells outside 0
// to 15 draw nothing.
void DrawSubSectorCell(int cell, int x, int y, std::uint16_t colour);
void DrawSubSectorGrid(int x, int y, std::uint16_t colour);
void HighlightSubSector(int x, int y, int newCell, int oldCell);
// Top-left cell of sub-sector k's tile (the cell's interior).
GridPoint SubSectorTileCorner(int x, int y, int cell);

// Cursor marks around a sector letter ((x, y) the box's corner), above and
// below the ORBIT label ((X, Y) the map's origin), or for a map cell (0 and
// OrbitCell mean orbit; other values outside 1 to 24 draw nothing). Drawing a
// mark again in colour 0 removes it.
void DrawSectorCursor(int x, int y, std::uint16_t colour);
void DrawOrbitCursor(int X, int Y, std::uint16_t colour);
void DrawMapCursor(int X, int Y, int cell, std::uint16_t colour);

enum class MapMove { kLeft, kRight, kUp, kDown };
// The arrow keys; nothing for any other key.
std::optional<MapMove> MapMoveForKey(const platform::KeyRecord& key);

// The cursor on the world map: a sector 1 to 24, or OrbitCell where the map
// has a cell below it, with the column (of sectors 3/21 or 4/22) it was
// entered from.
struct WorldCursor {
  int cell = 1;
  bool rightColumn = false;
};

// The cell a move reaches: left and right wrap within the row, up and down
// wrap over the map; with a cell below the grid, up from 3 and 4 and down from
// 21 and 22 go to it, and it leads back by the remembered column.
WorldCursor NextWorldCell(WorldCursor cursor, MapMove move, BelowGrid below);
int NextSubSectorCell(int cell, MapMove move);

// A move, with the two cells repainted.
void MoveWorldCursor(int X, int Y, WorldCursor& cursor, MapMove move, BelowGrid below);
void MoveSubSectorCursor(int x, int y, int& cell, MapMove move);
