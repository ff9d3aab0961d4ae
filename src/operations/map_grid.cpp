/*
 * Draws the two text-cell grids of the map screens (the world map of sector boxes, with an
 * optional cell below it, and one sector's grid of sub-sectors) and moves a cursor over them. A
 * GridShape fixes each grid's box size, and DrawGridBox picks every frame piece from the box's
 * column and row, so neighbouring boxes overwrite their shared edges with the same characters.
 * Highlighting always repaints the old cell in the frame colour before the new one in the selected
 * colour, so the selected frame ends on top. The Next functions compute a move with wrap-around,
 * and the Move functions repaint and only then store the new cell.
 */
#include "operations/map_grid.h"

#include <string>

#include "console/draw.h"
#include "world/world_map.h"

namespace {

// A grid of boxes that share their edges; a box is step + 1 cells each way.
struct GridShape {
  int columns;
  int rows;
  // Distance between neighbouring boxes' corners. For the world map, box c's left line is at 8 * c
  // and its right line at 8 * c + 8, which is also the next box's left line.
  int stepX;
  int stepY;
  std::uint8_t crossing;  // where inner lines cross
};

// The two grids differ only in box size and inner crossing; the outer border pieces are fixed in
// HorizontalLine and VerticalPiece.
constexpr GridShape kWorldShape{WorldMap::kColumns, WorldMap::kRows, 8, 4, 232};
constexpr GridShape kSubSectorShape{Sector::kGridSize, Sector::kGridSize, 10, 5, 15};

enum class Edge { kTop, kInner, kBottom };

// The line along the top or bottom of the box in `column`.
std::string HorizontalLine(const GridShape& shape, int column, Edge edge) {
  const bool first = column == 0;
  const bool last = column == shape.columns - 1;
  const std::size_t width = static_cast<std::size_t>(shape.stepX) + 1;
  // An inner line is drawn both as the bottom of the box above and as the top of the box below,
  // and both calls build the same string. In the first column the left end joins the outer border
  // and the cell next to it takes its own piece. The last column mirrors this, and other ends take
  // the shape's crossing.
  if (edge == Edge::kInner) {
    std::string line(width, '-');
    line.front() = static_cast<char>(first ? 0xCC : shape.crossing);
    line.back() = static_cast<char>(last ? 0xB9 : shape.crossing);
    if (first) line[1] = '\xB5';
    if (last) line[width - 2] = '\xC6';
    return line;
  }
  // Top and bottom lines of the outer border: corners at the first and last column, and junction
  // pieces at inner ends, where the neighbouring box's corner lies.
  std::string line(width, '\xCD');
  const bool top = edge == Edge::kTop;
  line.front() = first ? (top ? '\xC9' : '\xC8') : (top ? '\xCB' : '\xCA');
  line.back() = last ? (top ? '\xBB' : '\xBC') : (top ? '\xCB' : '\xCA');
  return line;
}

// The character of vertical line `line` (0 the left border) at `dy` rows
// below the top of a box in `row`.
std::uint8_t VerticalPiece(const GridShape& shape, int line, int row, int dy) {
  if (line == 0 || line == shape.columns) return 186;
  // Inner lines take an end piece just below the top border and just above the bottom border. For
  // the world map (stepY 4) that is dy 1 in the top row and dy 3 in the bottom row.
  if (row == 0 && dy == 1) return 208;
  if (row == shape.rows - 1 && dy == shape.stepY - 1) return 210;
  return '|';
}

// The frame of the box at (column, row), its top-left corner at (x, y).
void DrawGridBox(const GridShape& shape, int column, int row, int x, int y, std::uint16_t colour) {
  PrintAt(HorizontalLine(shape, column, row == 0 ? Edge::kTop : Edge::kInner), x, y, colour);
  // Sides fill dy 1 to stepY - 1, since rows 0 and stepY belong to the horizontal lines. The box
  // in `column` draws vertical lines `column` and `column` + 1.
  for (int dy = 1; dy < shape.stepY; ++dy) {
    PutCharAt(VerticalPiece(shape, column, row, dy), x, y + dy, colour);
    PutCharAt(VerticalPiece(shape, column + 1, row, dy), x + shape.stepX, y + dy, colour);
  }
  const Edge bottom = row == shape.rows - 1 ? Edge::kBottom : Edge::kInner;
  PrintAt(HorizontalLine(shape, column, bottom), x, y + shape.stepY, colour);
}

// Sectors count from 1 and sub-sectors from 0; painters and cursor moves test these before
// indexing.
bool IsSector(int cell) { return cell >= 1 && cell <= WorldMap::kSectors; }
bool IsSubSector(int cell) { return cell >= 0 && cell < Sector::kCells; }

// The cells that border the cell below the grid.
bool BordersBelowCell(int cell) { return cell == 3 || cell == 4 || cell == 21 || cell == 22; }

// Two world-map columns across. With four rows of stepY 4, Y + 16 is the grid's bottom line and Y
// + 17 is this cell's top row. The cell spans x to x + 16.
GridPoint BelowCellCorner(int X, int Y) { return {X + 16, Y + 17}; }

// The cell below the grid: corners and sides, the top and bottom rows between
// them left alone.
void DrawBelowCell(int x, int y, std::uint16_t frameColour, std::string_view label) {
  // The label goes on the middle row, starting one column inside the left side; the frame pieces
  // are drawn after it.
  PrintAt(label, x + 1, y + 1, 15);
  PutCharAt(214, x, y, frameColour);
  PutCharAt(183, x + 16, y, frameColour);
  PutCharAt(186, x, y + 1, frameColour);
  PutCharAt(186, x + 16, y + 1, frameColour);
  PutCharAt(211, x, y + 2, frameColour);
  PutCharAt(189, x + 16, y + 2, frameColour);
}

void HighlightBelowNeighbours(int X, int Y, int newCell, int oldCell, BelowGrid below) {
  HighlightCells(
      [&](int cell, std::uint16_t frame) {
        // Every call uses the same corner. Cells other than OrbitCell and the four bordering
        // sectors are ignored, so a move elsewhere repaints nothing here.
        const GridPoint corner = BelowCellCorner(X, Y);
        if (cell == OrbitCell) {
          if (below == BelowGrid::kDock) {
            DrawDockCell(corner.x, corner.y, frame);
          } else {
            DrawOrbitBox(corner.x, corner.y, frame);
          }
        } else if (BordersBelowCell(cell)) {
          const GridPoint box = SectorBoxCorner(X, Y, cell);
          const std::uint16_t letter = below == BelowGrid::kDock ? SectorLetterColour(cell) : kMapLetterColour;
          DrawSectorBox(cell, box.x, box.y, frame, letter);
        }
      },
      newCell, oldCell);
}

}  // namespace

// Example with six columns: sector 9 has index 8, column 2 and row 1, so its corner is (X + 16, Y
// + 4).
GridPoint SectorBoxCorner(int X, int Y, int sector) {
  return {X + kWorldShape.stepX * ((sector - 1) % WorldMap::kColumns),
          Y + kWorldShape.stepY * ((sector - 1) / WorldMap::kColumns)};
}

std::uint16_t SectorLetterColour(int sector) {
  if (!IsSector(sector)) return kMapLetterColour;
  return GetWorldMap().GetSector(sector, -1).GetBunker().IsVisible() ? kMapBunkerLetterColour : kMapLetterColour;
}

void DrawSectorBox(int sector, int x, int y, std::uint16_t frameColour, std::uint16_t letterColour) {
  if (!IsSector(sector)) return;
  const int index = sector - 1;
  // The zero-based index gives both the grid position and the letter. The letter goes at (x + 4, y
  // + 2), the middle of an 8 by 4 world box.
  DrawGridBox(kWorldShape, index % WorldMap::kColumns, index / WorldMap::kColumns, x, y, frameColour);
  PutCharAt(static_cast<std::uint8_t>(WorldMap::kLetters[static_cast<std::size_t>(index)]), x + 4, y + 2,
            letterColour);
}

void DrawWorldMap(int X, int Y, std::uint16_t frameColour, bool withOrbit, std::uint16_t letterColour) {
  for (int n = 1; n <= WorldMap::kSectors; ++n) {
    const GridPoint box = SectorBoxCorner(X, Y, n);
    DrawSectorBox(n, box.x, box.y, frameColour, letterColour);
  }
  if (withOrbit) {
    const GridPoint corner = BelowCellCorner(X, Y);
    DrawOrbitBox(corner.x, corner.y, frameColour);
  }
}

void DrawOrbitBox(int x, int y, std::uint16_t frameColour) { DrawBelowCell(x, y, frameColour, " O  R  B  I  T "); }

// The label is one column wider than the box's inside; the right side is
// drawn after it so the frame stays whole.
void DrawDockCell(int x, int y, std::uint16_t frameColour) {
  DrawBelowCell(x, y, frameColour, " D   O   C   K  ");
}

// The new cell is painted last, so the selected colour stays on any edge the two cells share. When
// both arguments are the same cell, it ends selected.
void HighlightCells(const std::function<void(int, std::uint16_t)>& paint, int newCell, int oldCell) {
  paint(oldCell, kMapFrameColour);
  paint(newCell, kMapSelectedColour);
}

void HighlightSector(int X, int Y, int newSector, int oldSector) {
  HighlightCells(
      [&](int sector, std::uint16_t frame) {
        const GridPoint box = SectorBoxCorner(X, Y, sector);
        DrawSectorBox(sector, box.x, box.y, frame, SectorLetterColour(sector));
      },
      newSector, oldSector);
}

void DrawSectorBoxes(int X, int Y, int selected) {
  for (int n = 1; n <= WorldMap::kSectors; ++n) {
    const GridPoint box = SectorBoxCorner(X, Y, n);
    DrawSectorBox(n, box.x, box.y, kMapFrameColour, SectorLetterColour(n));
  }
  // Old cell 0 is not a sector, so only the selected box is repainted.
  HighlightSector(X, Y, selected, 0);
}

void HighlightOrbitNeighbours(int X, int Y, int newCell, int oldCell) {
  HighlightBelowNeighbours(X, Y, newCell, oldCell, BelowGrid::kOrbit);
}

void HighlightDockNeighbours(int X, int Y, int newCell, int oldCell) {
  HighlightBelowNeighbours(X, Y, newCell, oldCell, BelowGrid::kDock);
}

void DrawSubSectorCell(int cell, int x, int y, std::uint16_t colour) {
  if (!IsSubSector(cell)) return;
  // Example with a side of 4: cell 6 is column 2, row 1, drawn at (x + 20, y + 5).
  const int column = cell % Sector::kGridSize;
  const int row = cell / Sector::kGridSize;
  DrawGridBox(kSubSectorShape, column, row, x + kSubSectorShape.stepX * column, y + kSubSectorShape.stepY * row,
              colour);
}

void DrawSubSectorGrid(int x, int y, std::uint16_t colour) {
  for (int k = 0; k < Sector::kCells; ++k) DrawSubSectorCell(k, x, y, colour);
}

void HighlightSubSector(int x, int y, int newCell, int oldCell) {
  HighlightCells([&](int cell, std::uint16_t frame) { DrawSubSectorCell(cell, x, y, frame); }, newCell, oldCell);
}

GridPoint SubSectorTileCorner(int x, int y, int cell) {
  // The + 1 steps inside the frame's top-left corner. The tile fills the stepX - 1 by stepY - 1
  // cells inside, which is 9 by 4.
  return {x + kSubSectorShape.stepX * (cell % Sector::kGridSize) + 1,
          y + kSubSectorShape.stepY * (cell / Sector::kGridSize) + 1};
}

void DrawSectorCursor(int x, int y, std::uint16_t colour) {
  // Four marks around the letter DrawSectorBox puts at (x + 4, y + 2): above, left, right and
  // below.
  PutCharAt(30, x + 4, y + 1, colour);
  PutCharAt(17, x + 3, y + 2, colour);
  PutCharAt(16, x + 5, y + 2, colour);
  PutCharAt(31, x + 4, y + 3, colour);
}

void DrawOrbitCursor(int X, int Y, std::uint16_t colour) {
  // X + 18, 21, 24, 27 and 30 are the columns of the five ORBIT letters (the label starts at X +
  // 17 with a space). Y + 17 and Y + 19 are the cell's top and bottom rows, which DrawBelowCell
  // leaves free.
  for (int i = 0; i < 5; ++i) {
    PutCharAt(30, X + 18 + 3 * i, Y + 17, colour);
    PutCharAt(31, X + 18 + 3 * i, Y + 19, colour);
  }
}

void DrawMapCursor(int X, int Y, int cell, std::uint16_t colour) {
  // Cell 0 counts as orbit as well.
  if (cell == 0 || cell == OrbitCell) {
    DrawOrbitCursor(X, Y, colour);
  } else if (IsSector(cell)) {
    const GridPoint box = SectorBoxCorner(X, Y, cell);
    DrawSectorCursor(box.x, box.y, colour);
  }
}

std::optional<MapMove> MapMoveForKey(const platform::KeyRecord& key) {
  switch (key.vk) {
    case platform::vk::kLeft: return MapMove::kLeft;
    case platform::vk::kRight: return MapMove::kRight;
    case platform::vk::kUp: return MapMove::kUp;
    case platform::vk::kDown: return MapMove::kDown;
    default: return std::nullopt;
  }
}

WorldCursor NextWorldCell(WorldCursor cursor, MapMove move, BelowGrid below) {
  constexpr int kColumns = WorldMap::kColumns;
  constexpr int kSectors = WorldMap::kSectors;
  const int n = cursor.cell;
  const bool hasBelow = below != BelowGrid::kNone;
  // From the cell below only up and down move; left, right, or a map with no cell below leave the
  // cursor as it is. The remembered column picks the sector: up reaches 21 or 22, and down reaches
  // 3 or 4.
  if (n == OrbitCell) {
    if (!hasBelow) return cursor;
    if (move == MapMove::kUp) cursor.cell = cursor.rightColumn ? 22 : 21;
    if (move == MapMove::kDown) cursor.cell = cursor.rightColumn ? 4 : 3;
    return cursor;
  }
  if (!IsSector(n)) return cursor;
  switch (move) {
    // Left and right wrap inside the row. With six columns, left from 7 ((7 - 1) % 6 == 0) goes to
    // 12, and right from 12 goes to 7.
    case MapMove::kLeft: cursor.cell = (n - 1) % kColumns == 0 ? n + kColumns - 1 : n - 1; break;
    case MapMove::kRight: cursor.cell = n % kColumns == 0 ? n - kColumns + 1 : n + 1; break;
    case MapMove::kUp:
      // Up from 3 or 4 and down from 21 or 22 enter the cell below when there is one, recording
      // whether the right sector of the pair was the one left.
      if (hasBelow && (n == 3 || n == 4)) {
        cursor.rightColumn = n == 4;
        cursor.cell = OrbitCell;
      } else {
        // Otherwise up and down wrap over the whole map. With six columns and 24 sectors, up from
        // 2 goes to 2 - 6 + 24 = 20.
        cursor.cell = n - kColumns < 1 ? n - kColumns + kSectors : n - kColumns;
      }
      break;
    case MapMove::kDown:
      if (hasBelow && (n == 21 || n == 22)) {
        cursor.rightColumn = n == 22;
        cursor.cell = OrbitCell;
      } else {
        cursor.cell = n + kColumns > kSectors ? n + kColumns - kSectors : n + kColumns;
      }
      break;
  }
  return cursor;
}

int NextSubSectorCell(int cell, MapMove move) {
  constexpr int kSide = Sector::kGridSize;
  constexpr int kCells = Sector::kCells;
  if (!IsSubSector(cell)) return cell;
  switch (move) {
    // Example with a side of 4 and 16 cells: left from 0 goes to 3, up from 2 goes to 14, and down
    // from 13 goes to 1.
    case MapMove::kLeft: return cell % kSide == 0 ? cell + kSide - 1 : cell - 1;
    case MapMove::kRight: return cell % kSide == kSide - 1 ? cell - kSide + 1 : cell + 1;
    case MapMove::kUp: return cell - kSide < 0 ? cell - kSide + kCells : cell - kSide;
    case MapMove::kDown: return cell + kSide >= kCells ? cell + kSide - kCells : cell + kSide;
  }
  return cell;
}

void MoveWorldCursor(int X, int Y, WorldCursor& cursor, MapMove move, BelowGrid below) {
  const WorldCursor next = NextWorldCell(cursor, move, below);
  // The sector highlighter cannot draw the cell below, so any move that starts or ends there
  // repaints with that screen's neighbours painter.
  if (cursor.cell == OrbitCell || next.cell == OrbitCell) {
    if (below == BelowGrid::kDock) {
      HighlightDockNeighbours(X, Y, next.cell, cursor.cell);
    } else {
      HighlightOrbitNeighbours(X, Y, next.cell, cursor.cell);
    }
  } else {
    HighlightSector(X, Y, next.cell, cursor.cell);
  }
  // The cursor is stored only after painting, because the painter needs the old cell to repaint it
  // unselected.
  cursor = next;
}

void MoveSubSectorCursor(int x, int y, int& cell, MapMove move) {
  const int next = NextSubSectorCell(cell, move);
  HighlightSubSector(x, y, next, cell);
  cell = next;
}
