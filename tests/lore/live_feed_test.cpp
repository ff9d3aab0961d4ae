/*
 * Tests the live-feed drawing routines on a headless 80x25 console. Before each draw, the screen
 * is painted with a sentinel cell, and the test then looks at which cells the routine changed.
 * ExpectDrawnWithin scans the whole screen against an inclusive Area: any changed cell outside it
 * fails, and when asked, so does any unchanged cell inside it. Colours gathers the attributes
 * found in an area. Every draw is preceded by a fresh fill, so one routine's cells never count
 * toward the next check. Window routines get the origin (kX, kY), and their cells are checked
 * relative to it.
 */
#include "lore/live_feed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/headless.h"
#include "support/support.h"

namespace {

using test_support::Cells;

// Window origin passed to every window routine. The frame and starfield stay within kX..kX + 30
// and kY..kY + 16.
constexpr int kX = 45;
constexpr int kY = 5;
// A cell still equal to this pair after a draw counts as untouched.
constexpr platform::Cell kSentinel{'#', 0x5A};

// Skips the bottom-right cell (79, 24). Every full-screen scan below skips the same cell, so it is
// never compared.
void FillWithSentinel() {
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (x == 79 && y == 24) continue;
      PutCharAt(kSentinel.ch, x, y, kSentinel.attr);
    }
  }
}

// Both bounds are inclusive, so {11, 6, 17, 9} covers 7 columns by 4 rows.
struct Area {
  int left, top, right, bottom;  // inclusive, screen cells
  bool Has(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class LiveFeedTest : public ::testing::Test {
 protected:
  // A routine that wrote exactly '#' with attribute 0x5A would go unseen here.
  bool Changed(int x, int y) const { return console.At(x, y) != kSentinel; }
  // Every cell inside `area` drawn (when `all`) and none outside it.
  void ExpectDrawnWithin(const Area& area, bool all, const std::string& what) const {
    // An ASSERT failure returns only from this helper. One misplaced draw is reported once, and
    // the calling test carries on.
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (x == 79 && y == 24) continue;
        if (!area.Has(x, y)) {
          ASSERT_FALSE(Changed(x, y)) << what << " drew outside at " << x << "," << y;
        } else if (all) {
          ASSERT_TRUE(Changed(x, y)) << what << " left " << x << "," << y;
        }
      }
    }
  }
  // Untouched cells add the sentinel's own attribute to the set. Callers must remove it or allow
  // for it.
  std::set<std::uint16_t> Colours(const Area& area) const {
    std::set<std::uint16_t> colours;
    for (int y = area.top; y <= area.bottom; ++y) {
      for (int x = area.left; x <= area.right; ++x) colours.insert(console.At(x, y).attr);
    }
    return colours;
  }
  platform::HeadlessConsole console;
};

TEST_F(LiveFeedTest, EachBlastStageAddsItsRing) {
  using Draw = void (*)(int, int);
  // Stage n draws rings 1 through n. Each stage is checked on its own freshly filled screen, so a
  // stage must draw every inner ring itself.
  const std::vector<Draw> stages = {DrawBlastStage1, DrawBlastStage2, DrawBlastStage3, DrawBlastStage4};
  // The diamond by stage: the ring number of each of the 7x4 cells from
  // column 1, 0 for cells no stage draws.
  const std::vector<std::string> rings = {"0432340", "4321234", "4321234", "0432340"};
  const std::string chars = "\xDB\xB2\xB1\xB0";
  for (int stage = 1; stage <= 4; ++stage) {
    FillWithSentinel();
    // With origin (10, 6) the diamond starts one column to the right, so table column dx maps to
    // screen x 10 + dx.
    stages[static_cast<std::size_t>(stage - 1)](10, 6);
    int drawn = 0;
    for (int dy = 0; dy < 4; ++dy) {
      for (int dx = 1; dx <= 7; ++dx) {
        // For example, at stage 2, dx 4 and dy 1 read '1' and expect the first byte of chars. At
        // the same stage, dx 1 and dy 1 read '4', and that cell must stay the sentinel.
        const int ring = rings[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx - 1)] - '0';
        const platform::Cell& cell = console.At(10 + dx, 6 + dy);
        if (ring >= 1 && ring <= stage) {
          ++drawn;
          // Ring r always uses the r-th byte of chars, whatever the stage. An outer stage
          // therefore leaves the inner rings' characters unchanged.
          EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(chars[static_cast<std::size_t>(ring - 1)])) << stage;
          EXPECT_EQ(cell.attr, 112) << stage;
        } else {
          EXPECT_EQ(cell, kSentinel) << stage << " " << dx << "," << dy;
        }
      }
    }
    // Counted from the ring table: 2 cells of ring 1, then 6, 8 and 8 more, giving 2, 8, 16 and
    // 24.
    const std::vector<int> kDrawn = {2, 8, 16, 24};
    EXPECT_EQ(drawn, kDrawn[static_cast<std::size_t>(stage - 1)]);
    // The diamond's bounding box. No stage may touch a cell outside it.
    ExpectDrawnWithin({11, 6, 17, 9}, false, "blast");
  }
}

TEST_F(LiveFeedTest, StarfieldDrawsFrameAndSkyAndLeavesTheGround) {
  FillWithSentinel();
  DrawFeedStarfield(kX, kY);
  // Only containment is asserted, because rows 10–15 are meant to stay untouched.
  ExpectDrawnWithin({kX, kY, kX + 30, kY + 16}, false, "starfield");
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(console.At(kX + i, kY).ch, 176);
    // The bottom row is checked only by attribute, the top row only by character.
    EXPECT_EQ(console.At(kX + i, kY + 16).attr, 14);
  }
  for (int row = 1; row <= 15; ++row) {
    EXPECT_EQ(console.At(kX, kY + row).ch, 176);
    EXPECT_EQ(console.At(kX + 30, kY + row).ch, 176);
  }
  const std::vector<std::string> stars = {"      .            .         ", " .          .                ",
                                          "                       .     ", "  .        .                 ",
                                          "     .            .        . ", "         .            .      "};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(Cells(kX + 1, kY + 2 + static_cast<int>(i), 29), stars[i]);
    // Column kX + 7 holds a star on the first star row and a space on the others, so both kinds of
    // cell must carry attribute 15.
    EXPECT_EQ(console.At(kX + 7, kY + 2 + static_cast<int>(i)).attr, 15);
  }
  for (int row : {1, 8, 9}) EXPECT_EQ(Cells(kX + 1, kY + row, 29), std::string(29, ' '));
  // Rows 10–15 are exactly the ground Area the landscapes fill, so the starfield must not touch
  // them.
  for (int row = 10; row <= 15; ++row) {
    for (int x = kX + 1; x <= kX + 29; ++x) EXPECT_EQ(console.At(x, kY + row), kSentinel);
  }
}

TEST_F(LiveFeedTest, FrameAndClearTouchOnlyTheirCells) {
  FillWithSentinel();
  DrawFeedFrame(kX, kY);
  // The frame blanks all of row 1 but only the first six interior cells of row 2. It leaves (kX +
  // 7, kY + 2) and the rest of the interior as they were.
  EXPECT_EQ(Cells(kX + 1, kY + 1, 29), std::string(29, ' '));
  EXPECT_EQ(Cells(kX + 1, kY + 2, 6), std::string(6, ' '));
  EXPECT_EQ(console.At(kX + 7, kY + 2), kSentinel);
  EXPECT_EQ(console.At(kX + 15, kY + 8), kSentinel);
  EXPECT_EQ(console.At(kX + 30, kY + 15).ch, 176);
  ExpectDrawnWithin({kX, kY, kX + 30, kY + 16}, false, "frame");

  FillWithSentinel();
  ClearFeedWindow(kX, kY);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (x == 79 && y == 24) continue;
      // The clear reaches one row further than the frame (kY + 17) and also blanks row 22, columns
      // 3–42. Only characters are compared here, not attributes.
      const bool window = x >= kX && x <= kX + 30 && y >= kY && y <= kY + 17;
      const bool messages = y == 22 && x >= 3 && x <= 42;
      EXPECT_EQ(console.At(x, y).ch, window || messages ? ' ' : '#') << x << "," << y;
    }
  }

  FillWithSentinel();
  DrawBeamCore(kX, kY + 4);
  // Given y = kY + 4, the core lands one row lower, on row kY + 5, columns kX + 13 to kX + 15.
  EXPECT_EQ(Cells(kX + 13, kY + 5, 3), "\xB0\xB1\xB0");
  EXPECT_EQ(console.At(kX + 13, kY + 5).attr, 19);
  EXPECT_EQ(console.At(kX + 14, kY + 5).attr, 59);
  ExpectDrawnWithin({kX + 13, kY + 5, kX + 15, kY + 5}, true, "beam core");
  FillWithSentinel();
  EraseBeamCore(kX, kY + 4);
  // The erase covers one more column than the draw, kX + 16, and all four of its cells must
  // change.
  ExpectDrawnWithin({kX + 13, kY + 5, kX + 16, kY + 5}, true, "beam erase");
}

// Every landscape and the aftermath cover the whole ground area, and only
// it, in their own colours; the city is given the row above.
TEST_F(LiveFeedTest, LandscapesFillTheGroundInTheirColours) {
  struct Case {
    const char* name;
    void (*draw)(int, int);
    // Added to kY before the call. The city gets 1, which moves its origin one row down.
    int yShift;
    std::set<std::uint16_t> mainColours;
  };
  const std::vector<Case> cases = {
      {"farm", DrawFeedFarmLand, 0, {6, 4, 135}},
      {"city", DrawFeedCity, 1, {120, 4, 8, 126}},
      {"military base", DrawFeedMilitaryBase, 0, {6, 120, 135}},
      {"mountains", DrawFeedMountains, 0, {7, 46, 15}},
      {"desert", DrawFeedDesert, 0, {2, 110}},
      {"rubble", DrawFeedRubble, 0, {8, 135}},
      {"wasteland", DrawFeedWasteland, 0, {135, 8, 2, 42}},
      {"aftermath", DrawBeamAftermath, 0, {8, 14, 4, 15}},
  };
  // Interior columns 1–29 of rows 10–15. This is the same area the starfield leaves untouched.
  const Area ground{kX + 1, kY + 10, kX + 29, kY + 15};
  for (const Case& c : cases) {
    FillWithSentinel();
    c.draw(kX, kY + c.yShift);
    ExpectDrawnWithin(ground, true, c.name);
    const std::set<std::uint16_t> used = Colours(ground);
    // Each listed colour must appear in the ground. Colours not listed are allowed as well.
    for (std::uint16_t colour : c.mainColours) EXPECT_TRUE(used.count(colour)) << c.name << " lacks " << colour;
  }
}

TEST_F(LiveFeedTest, StrikeDomesStayInTheirColumns) {
  struct Case {
    const char* name;
    void (*draw)(int, int);
    Area area;
    std::set<std::uint16_t> fills;
  };
  const std::vector<Case> cases = {
      {"small", DrawBeamFrame1, {kX + 4, kY + 11, kX + 25, kY + 15}, {59, 19, 1}},
      {"wider", DrawBeamFrame2, {kX + 2, kY + 11, kX + 27, kY + 15}, {59, 19, 1}},
      {"widest", DrawBeamFrame3, {kX + 1, kY + 10, kX + 29, kY + 15}, {59, 27, 19, 1}},
  };
  for (const Case& c : cases) {
    FillWithSentinel();
    c.draw(kX, kY);
    ExpectDrawnWithin(c.area, false, c.name);
    std::set<std::uint16_t> used = Colours(c.area);
    // Domes leave some cells inside their area undrawn, so the sentinel attribute is removed
    // before comparing.
    used.erase(kSentinel.attr);
    std::set<std::uint16_t> expected = c.fills;
    expected.insert(15);  // the outline
    // This is set equality: besides the fills and the outline, no other attribute may appear in
    // the area.
    EXPECT_EQ(used, expected) << c.name;
    // The dome reaches both of its edge columns on the bottom row.
    EXPECT_EQ(console.At(c.area.left, c.area.bottom).ch, 178) << c.name;
    EXPECT_EQ(console.At(c.area.right, c.area.bottom).ch, 178) << c.name;
  }
}

TEST_F(LiveFeedTest, StaticFramesAreSnowThatDiffers) {
  using Draw = void (*)(int, int);
  std::vector<std::string> frames;
  for (Draw draw : std::vector<Draw>{DrawStaticNoise1, DrawStaticNoise2, DrawStaticNoise3}) {
    FillWithSentinel();
    draw(kX, kY);
    ExpectDrawnWithin({kX + 1, kY + 1, kX + 29, kY + 15}, true, "static");
    std::string frame;
    for (int row = 1; row <= 15; ++row) {
      const std::string line = Cells(kX + 1, kY + row, 29);
      for (int x = kX + 1; x <= kX + 29; ++x) {
        EXPECT_EQ(console.At(x, kY + row).attr, 15);
        // Every interior cell must hold one of the three listed bytes, so nothing else is drawn in
        // the snow.
        EXPECT_TRUE(std::string("\xB0\xB1\xB2").find(static_cast<char>(console.At(x, kY + row).ch)) !=
                    std::string::npos);
      }
      frame += line;
    }
    // Only these two rows are compared: row 15 must repeat row 5.
    EXPECT_EQ(Cells(kX + 1, kY + 15, 29), Cells(kX + 1, kY + 5, 29));
    frames.push_back(frame);
  }
  // All three pairs are compared, so no two of the frames may be identical.
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
  EXPECT_NE(frames[0], frames[2]);
}

}  // namespace
