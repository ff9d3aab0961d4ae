/*
 * Draws the Ion Cannon feed window and the blast on the map grid from named pictures and
 * hand-placed cells. Every window piece draws at a fixed offset from the feed origin. All pictures
 * come from one data file, which is parsed on the first draw and kept for the rest of the run.
 * Pictures cover only their own cells and leave the rest as they were, so what the window finally
 * shows depends on the order of the calls: frame or starfield, then ground, then beam or static.
 */
#include "lore/live_feed.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/draw.h"
#include "console/picture.h"

namespace {

constexpr int kWidth = 31;
constexpr int kHeight = 17;
constexpr std::uint8_t kFrameChar = 176;
constexpr std::uint16_t kFrameColour = 14;
constexpr std::uint16_t kBlankColour = 15;
constexpr int kGroundRow = 10;

const Picture& FeedPicture(std::string_view name) {
  // The function-local static is built once, on the first call. If loading throws, the static
  // stays unbuilt and the next call tries again.
  static const auto pictures = LoadPictures("lore/data/live_feed.txt");
  const auto it = pictures.find(name);
  // A name with no picture is treated as a program fault, so it throws instead of drawing nothing.
  if (it == pictures.end()) throw std::runtime_error("no live-feed picture " + std::string(name));
  return it->second;
}

void Draw(std::string_view name, int x, int y) { DrawPicture(FeedPicture(name), x, y); }

void DrawSideBars(int x, int y, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) {
    PutCharAt(kFrameChar, x, y + row, kFrameColour);
    // The right bar lands at x + 30, so the two bars and the 29 cells between them fill exactly
    // the 31 columns.
    PutCharAt(kFrameChar, x + kWidth - 1, y + row, kFrameColour);
  }
}

void DrawTopAndBottom(int x, int y) {
  const std::string edge(kWidth, static_cast<char>(kFrameChar));
  PrintAt(edge, x, y, kFrameColour);
  // The bottom edge is row y + 16, the last of the 17 rows, so the side bars run over rows 1 to
  // 15.
  PrintAt(edge, x, y + kHeight - 1, kFrameColour);
}

// This is 29 blanks, the width between the side bars, and it is always printed from x + 1.
const std::string kInside(kWidth - 2, ' ');

// The blast's rings around the tile's middle: each stage adds one.
struct BlastCell {
  int dx;
  int dy;
};
constexpr std::array<std::uint8_t, 4> kBlastChars = {219, 178, 177, 176};
// Ring r holds cell offsets from the tile's top-left cell, and stage n draws rings 0 to n - 1,
// each in its own character from kBlastChars. The four rings share no cell, so a later ring never
// overwrites an earlier one. Together they cover 24 cells, within columns 1 to 7 and rows 0 to 3
// of the tile.
const std::array<std::vector<BlastCell>, 4> kBlastRings = {{
    {{4, 1}, {4, 2}},
    {{4, 0}, {3, 1}, {5, 1}, {3, 2}, {5, 2}, {4, 3}},
    {{3, 0}, {5, 0}, {2, 1}, {6, 1}, {2, 2}, {6, 2}, {3, 3}, {5, 3}},
    {{2, 0}, {6, 0}, {1, 1}, {7, 1}, {1, 2}, {7, 2}, {2, 3}, {6, 3}},
}};
constexpr std::uint16_t kBlastColour = 112;

void DrawBlast(int x, int y, int stages) {
  // The stages index both arrays, so they must stay between 0 and 4. The exported stage functions
  // pass only 1 to 4.
  for (int ring = 0; ring < stages; ++ring) {
    for (const BlastCell& cell : kBlastRings[static_cast<std::size_t>(ring)]) {
      PutCharAt(kBlastChars[static_cast<std::size_t>(ring)], x + cell.dx, y + cell.dy, kBlastColour);
    }
  }
}

}  // namespace

void DrawFeedStarfield(int x, int y) {
  DrawTopAndBottom(x, y);
  PrintAt(kInside, x + 1, y + 1, kBlankColour);
  // The stars start at row 2. Rows 1, 8 and 9 are blanked around them, and nothing from row 10
  // down is touched, so the ground picture survives.
  Draw("stars", x + 1, y + 2);
  PrintAt(kInside, x + 1, y + 8, kBlankColour);
  PrintAt(kInside, x + 1, y + 9, kBlankColour);
  DrawSideBars(x, y, 1, kHeight - 2);
}

void DrawFeedFrame(int x, int y) {
  DrawTopAndBottom(x, y);
  PrintAt(kInside, x + 1, y + 1, kBlankColour);
  // Only the first six cells of row 2 are cleared here; the rest of the inside keeps what it
  // showed.
  PrintAt(std::string(6, ' '), x + 1, y + 2, kBlankColour);
  DrawSideBars(x, y, 1, kHeight - 2);
}

void ClearFeedWindow(int x, int y) {
  const std::string blank(kWidth, ' ');
  for (int row = 0; row < kHeight; ++row) PrintAt(blank, x, y + row, kFrameColour);
  PrintAt(std::string(40, ' '), 3, 22, 12);
  // The row just under the window, y + 17, is cleared as well, after the fixed message row.
  PrintAt(blank, x, y + kHeight, kFrameColour);
}

void DrawFeedFarmLand(int x, int y) { Draw("farm_land", x + 1, y + kGroundRow); }
// The city is drawn one row above kGroundRow; the other landscapes start on that row.
void DrawFeedCity(int x, int y) { Draw("city", x + 1, y + kGroundRow - 1); }
void DrawFeedMilitaryBase(int x, int y) { Draw("military_base", x + 1, y + kGroundRow); }
void DrawFeedMountains(int x, int y) { Draw("mountains", x + 1, y + kGroundRow); }
void DrawFeedDesert(int x, int y) { Draw("desert", x + 1, y + kGroundRow); }
void DrawFeedRubble(int x, int y) { Draw("rubble", x + 1, y + kGroundRow); }
void DrawFeedWasteland(int x, int y) { Draw("wasteland", x + 1, y + kGroundRow); }

void DrawBeamCore(int x, int y) {
  PutCharAt(176, x + 13, y + 1, 19);
  PutCharAt(177, x + 14, y + 1, 59);
  PutCharAt(176, x + 15, y + 1, 19);
}

void EraseBeamCore(int x, int y) { PrintAt("    ", x + 13, y + 1, kBlankColour); }

// Each beam frame has its own offset because the pictures differ in size. Frame 3 starts one row
// higher, at y + 10.
void DrawBeamFrame1(int x, int y) { Draw("beam_frame1", x + 4, y + 11); }
void DrawBeamFrame2(int x, int y) { Draw("beam_frame2", x + 2, y + 11); }
void DrawBeamFrame3(int x, int y) { Draw("beam_frame3", x + 1, y + 10); }
void DrawBeamAftermath(int x, int y) { Draw("beam_aftermath", x + 1, y + kGroundRow); }

void DrawStaticNoise1(int x, int y) { Draw("static1", x + 1, y + 1); }
void DrawStaticNoise2(int x, int y) { Draw("static2", x + 1, y + 1); }
void DrawStaticNoise3(int x, int y) { Draw("static3", x + 1, y + 1); }

void DrawBlastStage1(int x, int y) { DrawBlast(x, y, 1); }
void DrawBlastStage2(int x, int y) { DrawBlast(x, y, 2); }
void DrawBlastStage3(int x, int y) { DrawBlast(x, y, 3); }
void DrawBlastStage4(int x, int y) { DrawBlast(x, y, 4); }
