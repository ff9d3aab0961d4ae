/*
 * Drives the ground campaign status screen on a headless console and checks what it draws: the
 * side panel at column 51, the sector boxes placed by BoxX and BoxY, a highlight that arrow keys
 * move with wrapping, and a Space key that reveals a sector only in debug mode. Each test either
 * builds a GroundCampaignStatus, calls Open and feeds it keys with Key, or scripts presses and
 * runs RunGroundCampaignStatus. The fixture resets game state and clears debug mode before and
 * after each test, so research and exploration from one test never reach the next.
 */
#include "operations/campaign_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/run_flags.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/world_map.h"

namespace {

using platform::KeyForSpecial;
using platform::SpecialKey;
using test_support::Cells;
using test_support::SectorAt;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

platform::KeyRecord Key(SpecialKey key) { return KeyForSpecial(key); }
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

// Where sector n's letter and the top-left corner of its box stand.
int BoxX(int n) { return 2 + 8 * ((n - 1) % 6); }
// Six boxes to a row, 8 columns apart and 4 rows apart: sector 8 is at x 2 + 8×1 = 10, y 1 + 4×1 =
// 5, and sector 20 is at x 10, y 13.
int BoxY(int n) { return 1 + 4 * ((n - 1) / 6); }

class CampaignStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(4);
    SetDebugMode(false);
  }
  void TearDown() override {
    ResetGameStateForTest(4);
    SetDebugMode(false);
  }
  platform::HeadlessConsole console;
};

TEST_F(CampaignStatusTest, EnemyTotalsAppearWithTheirResearch) {
  struct Case {
    std::vector<const char*> done;
    bool civilians;
    bool troops;
  };
  for (const Case& c : std::vector<Case>{{{}, false, false}, {{"D3"}, true, false}, {{"D8"}, false, true},
                                        {{"D3", "D8"}, true, true}}) {
    // SetUp runs again for each case so that techs completed in one case do not carry into the
    // next.
    SetUp();
    GroundCampaignStatus screen;
    screen.Open();
    // The techs are completed after Open, so the first draw cannot show them; the blank row 9
    // confirms that the panel has not been refreshed yet.
    for (const char* tech : c.done) test_support::CompleteTech(tech);
    EXPECT_EQ(Cells(51, 1, 13), "Bunker Craft:");
    EXPECT_EQ(Cells(51, 7, 13), "Materials   :");
    EXPECT_EQ(Cells(51, 8, 13), "Sector: I    ");
    EXPECT_EQ(Cells(51, 9, 13), std::string(13, ' '));
    // The panel reads the research again on the next key.
    screen.Key(Key(SpecialKey::Right));
    // D3 alone adds the civilian and building rows, D8 alone adds the troop and craft rows, and
    // both together add all four.
    EXPECT_EQ(Cells(51, 8, 9), "Sector: L");
    EXPECT_EQ(Cells(51, 9, 13), c.civilians ? "Enemy Civs. :" : std::string(13, ' '));
    EXPECT_EQ(Cells(51, 10, 13), c.civilians ? "Enemy Bldgs.:" : std::string(13, ' '));
    EXPECT_EQ(Cells(51, 11, 13), c.troops ? "Enemy Troops:" : std::string(13, ' '));
    EXPECT_EQ(Cells(51, 12, 13), c.troops ? "Enemy Craft :" : std::string(13, ' '));
  }
}

TEST_F(CampaignStatusTest, FinishedBunkersShowYellowLetters) {
  SectorAt(2).GetBunker().SetVisible(true);
  SectorAt(8).GetBunker().SetVisible(true);
  GroundCampaignStatus screen;
  screen.Open();
  EXPECT_EQ(console.At(BoxX(2) + 4, BoxY(2) + 2).attr, 14);
  EXPECT_EQ(console.At(BoxX(3) + 4, BoxY(3) + 2).attr, 15);
  screen.Key(Key(SpecialKey::Right));  // onto sector 2
  EXPECT_EQ(screen.Highlighted(), 2);
  // The highlight colours the box corner while the bunker letter inside keeps its own attribute,
  // so the two marks never fight over a cell.
  EXPECT_EQ(console.At(BoxX(2), BoxY(2)).attr, 12);
  EXPECT_EQ(console.At(BoxX(2) + 4, BoxY(2) + 2).attr, 14);
  screen.Key(Key(SpecialKey::Down));
  EXPECT_EQ(console.At(BoxX(8) + 4, BoxY(8) + 2).attr, 14);
  EXPECT_EQ(console.At(BoxX(8) + 8, BoxY(8) + 2).attr, 12);
  EXPECT_EQ(console.At(BoxX(2) + 2, BoxY(2)).attr, 2);
  // Up from the top row wraps to the bottom.
  for (SpecialKey k : {SpecialKey::Up, SpecialKey::Up}) screen.Key(Key(k));
  // From sector 8, the first Up goes to 2 and the second wraps to the bottom of the same column,
  // which is sector 20.
  EXPECT_EQ(screen.Highlighted(), 20);
}

TEST_F(CampaignStatusTest, AfterTheBunkerScreenTheHighlightIsOnSectorOne) {
  // Two Downs and four Rights move the highlight from sector 1 to 17; Enter opens that sector's
  // bunker screen and Escape leaves it.
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(SpecialKey::Right).Press(SpecialKey::Right);
  console.Press(SpecialKey::Right).Press(SpecialKey::Right).Press(kEnter).Press(kEscape);
  // The run asks for one more key than the script holds, so it ends with ScriptExhausted while the
  // screen is still drawn for inspection.
  EXPECT_THROW(RunGroundCampaignStatus(0), platform::ScriptExhausted);
  EXPECT_EQ(console.At(BoxX(1), BoxY(1)).attr, 12);
  // Sector 17 shows only its plain frame, so after the bunker screen the highlight went back to
  // sector 1 and did not stay where Enter was pressed.
  EXPECT_EQ(console.At(BoxX(17) + 2, BoxY(17)).attr, 2);
  EXPECT_EQ(Cells(51, 8, 9), "Sector: I");
  EXPECT_EQ(console.At(1, 0).attr, 48);  // the frame, without the hint
  EXPECT_EQ(console.Row(0).find("Escape"), std::string::npos);

  console.Press(kEscape);
  RunGroundCampaignStatus(0);
  EXPECT_TRUE(console.ScriptDone());
}

TEST_F(CampaignStatusTest, SpaceRevealsTheSectorOnlyInDebugMode) {
  auto explored = [](int sector) {
    int n = 0;
    for (int k = 0; k < 16; ++k) n += SectorAt(sector).GetSubSector(k, -1).IsExplored() ? 1 : 0;
    return n;
  };
  for (bool debug : {false, true}) {
    SetUp();
    SetDebugMode(debug);
    GroundCampaignStatus screen;
    screen.Open();
    const std::string before = Cells(BoxX(4) + 1, BoxY(4) + 1, 7);
    // Three Rights go from sector 1 to 4, and Space is handled in both modes, but only debug mode
    // explores all 16 cells and redraws the box.
    for (SpecialKey k : {SpecialKey::Right, SpecialKey::Right, SpecialKey::Right}) screen.Key(Key(k));
    EXPECT_TRUE(screen.Key(Key(' ')));
    EXPECT_EQ(explored(4), debug ? 16 : 0);
    EXPECT_EQ(explored(3), 0);
    EXPECT_EQ(screen.Highlighted(), 4);
    EXPECT_EQ(console.At(BoxX(4), BoxY(4)).attr, 12);
    EXPECT_EQ(Cells(BoxX(4) + 1, BoxY(4) + 1, 7) != before, debug);
  }
}

}  // namespace
