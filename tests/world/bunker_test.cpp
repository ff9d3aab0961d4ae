/*
 * Tests Bunker: the daily building step, food use, stock totals, Reset and the save section.
 * Building reports the messages it posts through the global message list, which the fixture clears
 * before and after each test. Every bunker here gets its crew from BunkerWithCrew, where all
 * members share the same maintenance and performance.
 */
#include "world/bunker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

// A crew whose members all have the same maintenance and performance.
Bunker BunkerWithCrew(int members, int maintenance, int performance) {
  Bunker bunker;
  bunker.SetSectorLetter('Q');
  for (int i = 0; i < members; ++i) {
    CrewMember member;
    member.SetMaintenance(maintenance);
    member.SetPerformance(performance);
    bunker.GetCrew().PushFront(member);
  }
  return bunker;
}

// Building posts low-materials warnings to the shared message list, so the list is cleared around
// each test to keep counts from leaking between tests.
class BunkerTest : public ::testing::Test {
 protected:
  void SetUp() override { GetMessageList().Clear(); }
  void TearDown() override { GetMessageList().Clear(); }
};

// A day with enough materials costs 50 per point of progress, so 4 points cost 200. With too few
// materials the day makes half the points. BuildTurn returns the days still needed at that day's
// rate: from 4 points at 4 a day, 96 left gives 24, and from 2 points at 2 a day, 98 left gives
// 49. A warning follows whenever materials are short or end at 0, except when one day is left.
// Reaching 100 makes the bunker visible.
TEST_F(BunkerTest, BuildTurnSpendsMaterialsAndCountsTheDays) {
  struct Case {
    int materials;
    int progress;  // before the day (reached by earlier days of the same crew)
    int performance;
    int materialsAfter;
    int progressAfter;
    int daysLeft;
    bool visible;
    bool warned;
  };
  // Four crew of maintenance 5 and performance 50 make 4 points a day.
  const std::vector<Case> table = {
      {200, 0, 50, 0, 4, 24, false, true},     // all materials spent
      {150, 0, 50, 0, 2, 49, false, true},     // too few: half the work
      {1000, 0, 50, 800, 4, 24, false, false},
      {1000, 96, 50, 800, 100, 0, true, false},
      {0, 88, 50, 0, 90, 5, false, true},
      {1000, 88, 50, 800, 92, 2, false, false},
      {0, 96, 50, 0, 98, 1, false, false},     // ready tomorrow: no warning
      {0, 0, 0, 0, 0, Bunker::kNoProgressDays, false, true},  // no one can work
  };
  for (const Case& c : table) {
    GetMessageList().Clear();
    Bunker bunker = BunkerWithCrew(4, 5, c.performance);
    // The trailing AddMaterials(-200) takes back this extra 200, so the bunker holds exactly
    // c.materials when the tested day begins.
    bunker.AddMaterials(c.materials + 200);  // one earlier day's cost
    // Earlier progress at the same rate: 4 points, 200 materials a day.
    if (c.performance > 0) {
      // Each earlier day is given its 200 before it builds, so c.progress / 4 full days reach the
      // wanted progress. With performance 0 the loop is skipped, because that crew makes no
      // progress.
      for (int day = 0; day < c.progress / 4; ++day) {
        bunker.AddMaterials(200);
        bunker.BuildTurn();
      }
    }
    bunker.AddMaterials(-200);
    GetMessageList().Clear();
    ASSERT_EQ(bunker.GetProgress(), c.progress);
    ASSERT_EQ(bunker.GetMaterials(), c.materials);

    // The message list was cleared just above, so only this day's warning is counted.
    EXPECT_EQ(bunker.BuildTurn(), c.daysLeft) << c.materials << " " << c.progress;
    EXPECT_EQ(bunker.GetMaterials(), c.materialsAfter);
    EXPECT_EQ(bunker.GetProgress(), c.progressAfter);
    EXPECT_EQ(bunker.IsVisible(), c.visible);
    ASSERT_EQ(GetMessageList().GetCount(), c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_EQ(GetMessageList().At(0)->text,
                "Bunker in sector Q is low on materials. Send more so the crew can build faster.");
      EXPECT_EQ(GetMessageList().At(0)->type, 4);
    }
  }
}

// A thousand crew of maintenance 100000 finish the bunker in a single turn. BuildTurn returns 0
// days left and the bunker becomes visible.
TEST_F(BunkerTest, HugeAbilitiesDoNotOverflow) {
  Bunker bunker = BunkerWithCrew(1000, 100000, 100);
  EXPECT_EQ(bunker.BuildTurn(), 0);
  EXPECT_TRUE(bunker.IsVisible());
}

// Five crew eat 5 food a day. A stock of 3 stops at 0 and a stock of 12 drops to 7. Materials may
// go negative, but fuel stops at INT32_MAX instead of wrapping.
TEST_F(BunkerTest, CrewEatsAndStockStopsAtZero) {
  Bunker bunker = BunkerWithCrew(5, 1, 50);
  bunker.AddFood(3);
  bunker.ConsumeFood();
  EXPECT_EQ(bunker.GetFood(), 0);
  bunker.AddFood(12);
  bunker.ConsumeFood();
  EXPECT_EQ(bunker.GetFood(), 7);
  bunker.AddMaterials(-7);  // a bomber's run is paid even without materials
  EXPECT_EQ(bunker.GetMaterials(), -7);
  bunker.AddFuel(INT32_MAX);
  bunker.AddFuel(INT32_MAX);
  EXPECT_EQ(bunker.GetFuel(), INT32_MAX);
}

// Reset brings every field back to a default Bunker's values except the crew. That puts the sector
// letter at '?' and the sub-sector index at -1.
TEST_F(BunkerTest, ResetKeepsTheLists) {
  Bunker bunker = BunkerWithCrew(2, 1, 50);
  bunker.AddFood(5);
  bunker.SetSubSectorIndex(3);
  bunker.SetVisible(true);
  bunker.SetStance(kStanceAggressive);
  bunker.SetFighterOrders(kStanceDefensive);
  bunker.SetBomberOrders(kBomberAggressive);
  bunker.SetSaucerOrders(kSaucerAbductCows);
  bunker.SetBombOrder(kBombOrderPlasma);
  bunker.ToggleGatherResource();
  bunker.Reset();
  Bunker expected;
  expected.GetCrew() = bunker.GetCrew();
  EXPECT_EQ(bunker, expected);
  EXPECT_EQ(bunker.GetCrew().GetCount(), 2);
  EXPECT_EQ(bunker.GetSectorLetter(), '?');
  EXPECT_EQ(bunker.GetSubSectorIndex(), -1);
}

// Cargo used is food, fuel and materials plus 2000 per bomb, so 10 + 20 + 30 + 2000 = 2060.
// Docking used is the sum of the craft sizes, 100000 + 30000.
TEST_F(BunkerTest, TotalsCountStocksBombsAndCraft) {
  Bunker bunker;
  bunker.AddFood(10);
  bunker.AddFuel(20);
  bunker.AddMaterials(30);
  bunker.GetBombs().Push(kBombFlak, 5000);
  EXPECT_EQ(bunker.GetCargoUsed(), 2060);
  bunker.GetAircraft().AddNew(kHulkBomber, 6000000, 4);
  bunker.GetAircraft().AddNew(kStealthFighter, 6000000, 4);
  EXPECT_EQ(bunker.GetDockingUsed(), 130000);
}

TEST_F(BunkerTest, SectionRoundTripsAndCutsProgress) {
  Bunker bunker = BunkerWithCrew(3, 4, 60);
  bunker.AddMaterials(1000);
  bunker.AddFood(77);
  bunker.SetSubSectorIndex(9);
  // Three crew of maintenance 4 and performance 60 make 2.88 points a day, which costs 144
  // materials. Five days use 720 of the 1000, leaving the 280 that appears in the saved line.
  for (int day = 0; day < 5; ++day) bunker.BuildTurn();  // 2.88 a day
  EXPECT_EQ(bunker.GetProgress(), 14);                    // 14.4
  bunker.SetFighterOrders(kStanceAggressive);
  bunker.SetBombOrder(kBombOrderNerveGas);
  bunker.ToggleGatherResource();
  bunker.GetAircraft().AddNew(kSaucerTransport, 6000000, 12);

  std::ostringstream out;
  SaveBunker(out, bunker);
  const std::string text = out.str();
  // Progress 14.4 is written as the whole number 14. The line also holds the food of 77, the 40000
  // the saucer takes up, and the sub-sector index 9.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1)),
            "BUNKER 0 357\n77 0 280 40000 14 1 9 1 2 0 2 2");

  Bunker loaded;
  loaded.SetSectorLetter('Q');
  SaveReader in(text);
  LoadBunker(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.GetProgress(), 14);
  EXPECT_EQ(loaded.GetCrew(), bunker.GetCrew());
  EXPECT_EQ(loaded.GetAircraft(), bunker.GetAircraft());
  EXPECT_EQ(loaded.GetFighterOrders(), kStanceAggressive);
  EXPECT_EQ(loaded.GetBombOrder(), kBombOrderNerveGas);
  EXPECT_TRUE(loaded.IsGatheringResources());
  std::ostringstream again;
  SaveBunker(again, loaded);
  // Saving the loaded bunker again gives the same text.
  EXPECT_EQ(again.str(), text);
}

}  // namespace
