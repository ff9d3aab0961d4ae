/*
 * Tests the table of buildable items: its starting rows, engineering points from maintenance crew,
 * the daily spending of points and mothership materials in UpdateTurn, what completing each
 * upgrade or craft does, and the save and load format. Every test starts from a fresh global
 * Buildables, Mothership, message list and tech table, reset in SetUp and again in TearDown; tests
 * with case tables call SetUp again for each case. UpdateTurn is the step most tests drive: it
 * uses the crew's engineering points, takes materials from the mothership, completes entries,
 * docks craft and posts news to the message list.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "crew/crew_member.h"
#include "crew/crew_queue.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/aircraft.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using Index = BuildableIndex;

class BuildablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetBuildables() = Buildables{};
    GetMothership() = Mothership{};
    GetMessageList().Clear();
    GetAllTechs() = AllTechs{};
  }
  // Resetting after each test keeps the global records empty for tests that run later.
  void TearDown() override { SetUp(); }

  // Engineers whose points come to maintenance x performance / 150 each.
  static void AddEngineers(int count, int maintenance, int performance, int job = kJobMaintenance) {
    for (int i = 0; i < count; ++i) {
      CrewMember member;
      member.SetMaintenance(maintenance);
      member.SetPerformance(performance);
      member.SetJob(job);
      // A failed push stops the test, because a missing engineer would change every point total
      // after it.
      ASSERT_TRUE(GetMothership().GetCrewList().PushFront(member));
    }
  }

  // Returns a reference into the global table so that tests can change an entry in place.
  static BuildableStuff& Entry(Index index) { return GetBuildables().Get(index); }

  static std::vector<std::pair<std::string, int>> Messages() {
    std::vector<std::pair<std::string, int>> list;
    for (int i = 0; i < GetMessageList().GetCount(); ++i)
      list.emplace_back(GetMessageList().At(i)->text, GetMessageList().At(i)->type);
    return list;
  }
};

// Serialises a table to text so that tests can compare save output and feed it back to the loader.
std::string Saved(const Buildables& table) {
  std::ostringstream out;
  SaveBuildables(out, table);
  return out.str();
}

}  // namespace

// Only the four craft start on offer and counted as built; every row starts with remaining work
// and materials both equal to its cost, no allocation, progress 0 and -1 turns left.
TEST_F(BuildablesTest, TableAtStart) {
  struct Row {
    Index index;
    const char* name;
    int cost;
    bool craft;
  };
  for (const Row& r : {
           Row{Index::Incinerator, "Incinerator", 5000, false},
           Row{Index::IncineratorToEnergy, "Incinerator to Energy", 2000, false},
           Row{Index::EngineUpgrade2, "Mothership Engine Upgrade #2", 10000, false},
           Row{Index::EngineUpgrade3, "Mothership Engine Upgrade #3", 10000, false},
           Row{Index::EngineUpgrade4, "Mothership Engine Upgrade #4", 10000, false},
           Row{Index::EngineUpgrade5, "Mothership Engine Upgrade #5", 10000, false},
           Row{Index::SaucerStealthEngine, "Saucer Stealth Engine", 5000, false},
           Row{Index::LongRangeCapsule, "Long range Capsule", 1000, false},
           Row{Index::Fighter, "Fighter", 2000, true},
           Row{Index::Saucer, "Saucer", 4000, true},
           Row{Index::Bomber, "Bomber", 8000, true},
           Row{Index::Capsule, "Capsule", 1000, true},
           Row{Index::GroundWeapons, "Ground Weapons", 5000, false},
           Row{Index::ShieldUpgrade, "Sheild Upgrade", 10000, false},
           Row{Index::MoreMothershipGuns, "More Mothership Guns", 600, false},
           Row{Index::IonCannon, "ION CANNON", 15000, false},
       }) {
    const BuildableStuff& entry = Entry(r.index);
    // Names are compared exactly, spelling and case included.
    EXPECT_EQ(entry.GetName(), r.name);
    EXPECT_EQ(entry.GetCost(), r.cost) << r.name;
    EXPECT_EQ(entry.GetRemaining(), r.cost) << r.name;
    EXPECT_EQ(entry.GetMaterialsLeft(), r.cost) << r.name;
    EXPECT_EQ(entry.IsAvailable(), r.craft) << r.name;
    EXPECT_EQ(entry.IsBuilt(), r.craft) << r.name;
    EXPECT_EQ(entry.GetAllocation(), 0);
    EXPECT_EQ(entry.GetTurnsLeft(), -1);
    EXPECT_EQ(entry.GetProgress(), 0);
  }
}

TEST_F(BuildablesTest, EngineeringPointsCountOnlyMaintenanceCrew) {
  EXPECT_EQ(ComputeEngineeringPoints(), 0);
  AddEngineers(10, 10, 100);
  EXPECT_EQ(ComputeEngineeringPoints(), 66);  // 10000 / 150
  AddEngineers(5, 50, 100, kJobResearch);
  // Research crew add nothing, and the extra maintenance engineer adds 3 x 50 = 150 to the first
  // 10 x 10 x 100 = 10000.
  AddEngineers(1, 3, 50);
  EXPECT_EQ(ComputeEngineeringPoints(), 67);  // 10150 / 150
}

TEST_F(BuildablesTest, DailyShareOfPointsAndMaterials) {
  // Each case sets the crew, the Incinerator's allocation and remaining work, runs one turn, then
  // checks the entry, its materials still needed and the ship's stock, which starts at 5000 as the
  // no-allocation case shows.
  struct Case {
    const char* what;
    int engineers, maintenance;  // performance 100
    int allocation;
    int remainingBefore;
    bool built;
    int remainingAfter, materialsLeftAfter, shipMaterialsAfter;
  };
  for (const Case& c : {
           // 66 points x 7 x 15 % = 69.3: remaining falls by 70, materials by 69
           Case{"share with a fraction", 10, 10, 15, 5000, false, 4930, 4931, 4931},
           // 50 x 7 x 70 / 100 is exactly 245 in this order of operations
           Case{"whole share", 1, 75, 70, 5000, false, 4755, 4755, 4755},
           Case{"no allocation", 10, 10, 0, 5000, false, 5000, 5000, 5000},
           // a built upgrade keeps falling, cut toward zero, and pays nothing
           Case{"built upgrade", 10, 10, 15, 30, true, -39, 4931, 5000},
       }) {
    SetUp();
    AddEngineers(c.engineers, c.maintenance, 100);
    BuildableStuff& entry = Entry(Index::Incinerator);
    if (c.built) {
      entry.SetAvailable(true);
      entry.SetRemaining(0);
      GetBuildables().UpdateTurn();  // no allocation yet: only completes it
      GetMessageList().Clear();
    }
    entry.SetAvailable(!c.built);
    entry.SetAllocation(c.allocation);
    entry.SetRemaining(c.remainingBefore);
    GetBuildables().UpdateTurn();
    EXPECT_EQ(entry.GetRemaining(), c.remainingAfter) << c.what;
    EXPECT_EQ(entry.GetMaterialsLeft(), c.materialsLeftAfter) << c.what;
    EXPECT_EQ(GetMothership().GetMaterials(), c.shipMaterialsAfter) << c.what;
    // Progress is the part of the 5000 cost done, e.g. (5000 - 4930) / 5000 x 100 = 1.4; the built
    // case's -39 gives about 100.8.
    EXPECT_DOUBLE_EQ(entry.GetProgress(), (5000.0 - c.remainingAfter) / 5000 * 100) << c.what;
    // No case posts news: partial progress is silent, and the built entry's completion message was
    // cleared above.
    EXPECT_EQ(GetMessageList().GetCount(), 0) << c.what;
  }
}

TEST_F(BuildablesTest, NoMaterialsNoBuilding) {
  AddEngineers(10, 10, 100);
  Entry(Index::Fighter).SetAllocation(50);
  Entry(Index::Fighter).SetRemaining(0);
  GetMothership().SetMaterials(0);
  // With an empty stock the turn must leave the whole table untouched, even the Fighter whose
  // remaining work is already 0, so nothing completes and nothing docks.
  const Buildables before = GetBuildables();
  GetBuildables().UpdateTurn();
  EXPECT_EQ(GetBuildables(), before);
  EXPECT_EQ(GetMothership().GetMaterials(), 0);
  EXPECT_EQ(GetMessageList().GetCount(), 0);
  EXPECT_EQ(GetMothership().GetAircraftList().GetCount(), 0);
}

TEST_F(BuildablesTest, MaterialsRunningOutStopNoProgress) {
  AddEngineers(10, 10, 100);  // 66 points
  GetMothership().SetMaterials(100);
  Entry(Index::Incinerator).SetAvailable(true);
  Entry(Index::Incinerator).SetAllocation(15);  // pays 69, first in line: 31 left
  Entry(Index::Saucer).SetAllocation(5);        // pays 23: 8 left
  Entry(Index::Capsule).SetAllocation(15);      // would pay 69: the stock is emptied
  GetBuildables().UpdateTurn();
  EXPECT_EQ(GetMothership().GetMaterials(), 0);
  EXPECT_EQ(Entry(Index::Incinerator).GetRemaining(), 4930);
  // The Capsule still advances its full 70 points although only 8 materials remained, so a
  // shortfall does not cut progress.
  EXPECT_EQ(Entry(Index::Capsule).GetRemaining(), 930);
  EXPECT_EQ(Entry(Index::Saucer).GetRemaining(), 3976);  // 23.1 rounds the points up
  EXPECT_EQ(Entry(Index::Saucer).GetMaterialsLeft(), 3977);
}

TEST_F(BuildablesTest, UpgradesCompleteWithTheirEffectsAndNews) {
  struct Case {
    Index index;
    const char* message;
    int type;
  };
  for (const Case& c : {
           Case{Index::Incinerator, "The incinerator has been built.", 4},
           Case{Index::IncineratorToEnergy, "The incinerator to energy has been built.", 4},
           Case{Index::EngineUpgrade2, "Mothership engine factor 2 has been built.", 4},
           Case{Index::EngineUpgrade3, "Mothership engine factor 3 has been built.", 4},
           Case{Index::EngineUpgrade4, "Mothership engine factor 4 has been built.", 4},
           Case{Index::EngineUpgrade5, "Mothership engine factor 5 has been built.", 4},
           Case{Index::SaucerStealthEngine,
                "HAHA, shhhhhh! Our saucers can now go on their missions with even less dection adding to their "
                "success.",
                4},
           Case{Index::LongRangeCapsule, "Long range capsules finished building.", 4},
           Case{Index::GroundWeapons, "Ground Weapons have been build.", 4},
           Case{Index::ShieldUpgrade, "Finally, we now have a better shield to defend our mothership with.", 4},
           Case{Index::MoreMothershipGuns, "Hurray, we now have more guns to defend our mothership.", 4},
           Case{Index::IonCannon,
                "BEHOLD! OUR GLORIOUS ION CANNON IS COMPLETE! NOW IT'S TIME FOR THE DESTRUCTION TO FLOW FORTH!", 5},
       }) {
    SetUp();
    // Engine upgrades #2 to #4 are put on offer first so that the check below can see which ones a
    // finished engine upgrade withdraws.
    for (Index engine : {Index::EngineUpgrade2, Index::EngineUpgrade3, Index::EngineUpgrade4})
      Entry(engine).SetAvailable(true);
    BuildableStuff& entry = Entry(c.index);
    entry.SetAvailable(true);
    // Remaining 0 with no allocation is enough for UpdateTurn to complete the entry.
    entry.SetRemaining(0);
    GetBuildables().UpdateTurn();
    EXPECT_TRUE(entry.IsBuilt()) << c.message;
    EXPECT_FALSE(entry.IsAvailable()) << c.message;
    // Completion marks the entry built, takes it off offer and resets its remaining work to its
    // full cost.
    EXPECT_EQ(entry.GetRemaining(), entry.GetCost()) << c.message;
    EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, int>>{{c.message, c.type}}));

    // Each engine upgrade withdraws the lower ones still on offer.
    const int level = static_cast<int>(c.index) - static_cast<int>(Index::EngineUpgrade2) + 2;
    if (level >= 2 && level <= 5) {
      for (int lower = 2; lower <= 4; ++lower) {
        Index other = static_cast<Index>(static_cast<int>(Index::EngineUpgrade2) + lower - 2);
        if (lower == level) continue;
        EXPECT_EQ(Entry(other).IsAvailable(), lower > level) << c.message << " " << lower;
      }
    }
    // Only More Mothership Guns changes the ship, raising its gun posts from 10 to 20.
    EXPECT_EQ(GetMothership().GetGunPosts(), c.index == Index::MoreMothershipGuns ? 20 : 10);
  }
}

TEST_F(BuildablesTest, IncineratorOffersItsEnergyUpgradeOnceA3IsDone) {
  // Built before A3: nothing more on offer.
  Entry(Index::Incinerator).SetAvailable(true);
  Entry(Index::Incinerator).SetRemaining(0);
  GetBuildables().UpdateTurn();
  // A3 is not done here, so building the Incinerator leaves its energy upgrade off offer.
  EXPECT_FALSE(Entry(Index::IncineratorToEnergy).IsAvailable());

  // Built after A3: offered at once.
  SetUp();
  GetAllTechs().FindTech("A3")->SetProgress(100);
  ASSERT_TRUE(IsTechCompleted("A3"));
  Entry(Index::Incinerator).SetAvailable(true);
  // Remaining -20 completes the entry just as 0 does.
  Entry(Index::Incinerator).SetRemaining(-20);
  GetBuildables().UpdateTurn();
  EXPECT_TRUE(Entry(Index::Incinerator).IsBuilt());
  EXPECT_TRUE(Entry(Index::IncineratorToEnergy).IsAvailable());
}

TEST_F(BuildablesTest, CraftAreProducedOneADayInTheirOrder) {
  for (Index craft : {Index::Capsule, Index::Saucer, Index::Bomber, Index::Fighter}) {
    // All four craft start past completion, with three turns on their counters.
    Entry(craft).SetRemaining(-5);
    Entry(craft).SetTurnsLeft(3);
  }
  GetBuildables().UpdateTurn();
  AirQueue& docked = GetMothership().GetAircraftList();
  // Only three craft reach the aircraft list; the Capsule goes into the ship's capsule count
  // instead, which rises from 2 to 3.
  ASSERT_EQ(docked.GetCount(), 3);
  // Docking order is Fighter, Bomber, Saucer, the same order in which the news below is posted.
  EXPECT_EQ(docked.GetAt(0)->GetType(), kStealthFighter);
  EXPECT_EQ(docked.GetAt(1)->GetType(), kHulkBomber);
  EXPECT_EQ(docked.GetAt(2)->GetType(), kSaucerTransport);
  for (const Aircraft& craft : docked) EXPECT_EQ(craft.GetLocation(), 0);
  EXPECT_EQ(GetMothership().GetCapsules(), 3);
  EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, int>>{
                            {"A Fighter has been build and is now ready for deployment in the docking bay.", 4},
                            {"A Bomber has been build and is now ready for deployment in the docking bay.", 4},
                            {"A Saucer has been built and is now ready for deployment in the docking bay.", 4},
                            {"A Capsule has been build and is now ready for deployment in the docking bay.", 4}}));
  for (Index craft : {Index::Capsule, Index::Saucer, Index::Bomber, Index::Fighter}) {
    const BuildableStuff& entry = Entry(craft);
    EXPECT_TRUE(entry.IsAvailable() && entry.IsBuilt());
    EXPECT_EQ(entry.GetRemaining(), entry.GetCost());
    EXPECT_EQ(entry.GetProgress(), 0);
    // Completing a craft resets its remaining work to cost, its progress to 0 and its turns left
    // to -1, while it stays on offer.
    EXPECT_EQ(entry.GetTurnsLeft(), -1);
  }

  // However many points, one Fighter a day; the excess is lost.
  SetUp();
  AddEngineers(3, 100, 100);  // 200 points: 1400 a day at 100 %
  Entry(Index::Fighter).SetAllocation(100);
  GetMothership().SetMaterials(1000000);
  GetBuildables().UpdateTurn();
  // 1400 of the Fighter's 2000 are done, which leaves 600 and 70 % progress.
  EXPECT_EQ(Entry(Index::Fighter).GetRemaining(), 600);
  EXPECT_NEAR(Entry(Index::Fighter).GetProgress(), 70, 1e-9);
  GetBuildables().UpdateTurn();
  EXPECT_EQ(GetMothership().GetAircraftList().GetCount(), 1);
  // The second turn's 1400 finishes it with 800 to spare, and the spare is dropped: the next
  // Fighter starts again at 2000.
  EXPECT_EQ(Entry(Index::Fighter).GetRemaining(), 2000);
  EXPECT_EQ(Entry(Index::Fighter).GetMaterialsLeft(), 2000);  // the next one needs its materials again
  // Materials were paid for both days' points, 1400 each, including the 800 that was dropped.
  EXPECT_EQ(GetMothership().GetMaterials(), 1000000 - 2800);
}

TEST_F(BuildablesTest, CraftFinishedWithTheBayFullIsNotDocked) {
  // The 2 capsules already on board plus 148 make 150, which fills the bay, as GetDockingUsed
  // shows.
  GetMothership().AddCapsules(148);  // 150 capsules fill the whole bay
  ASSERT_EQ(GetMothership().GetDockingUsed(), 6000000u);
  Entry(Index::Saucer).SetRemaining(0);
  Entry(Index::Capsule).SetRemaining(0);
  // The Saucer completes but is not docked, and its entry resets to 4000; the Capsule needs no bay
  // room and is counted.
  GetBuildables().UpdateTurn();
  EXPECT_EQ(GetMothership().GetAircraftList().GetCount(), 0);
  EXPECT_EQ(GetMothership().GetCapsules(), 151);  // capsules need no room
  EXPECT_EQ(Entry(Index::Saucer).GetRemaining(), 4000);
  EXPECT_EQ(Messages(),
            (std::vector<std::pair<std::string, int>>{
                {"A Saucer has been built, but it could not be docked because the docking bay is full.", 4},
                {"A Capsule has been build and is now ready for deployment in the docking bay.", 4}}));
}

TEST_F(BuildablesTest, SaveLinesInTheirFixedOrder) {
  // Each line holds available, built, allocation, turns left, progress, remaining, cost and
  // materials left, in that order. The rows are in storage order, not index order: the first one
  // is the 8000 Bomber and the last one the Capsule.
  EXPECT_EQ(Saved(GetBuildables()),
            "BUILDABLE\n"
            "BUILDABLE_STUFF 1 1 0 -1 0 8000 8000 8000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 1 1 0 -1 0 2000 2000 2000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 5000 5000 5000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 15000 15000 15000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 5000 5000 5000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 2000 2000 2000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 1000 1000 1000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 600 600 600 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 10000 10000 10000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 10000 10000 10000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 10000 10000 10000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 10000 10000 10000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 1 1 0 -1 0 4000 4000 4000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 5000 5000 5000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 0 0 0 -1 0 10000 10000 10000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_STUFF 1 1 0 -1 0 1000 1000 1000 BUILDABLE_STUFF_END\n"
            "BUILDABLE_END\n");
}

TEST_F(BuildablesTest, LoadRoundTripAndGunPosts) {
  AddEngineers(10, 10, 100);
  Entry(Index::MoreMothershipGuns).SetAvailable(true);
  Entry(Index::MoreMothershipGuns).SetAllocation(35);
  Entry(Index::EngineUpgrade2).SetAvailable(true);
  Entry(Index::EngineUpgrade2).SetAllocation(15);
  Entry(Index::Saucer).SetAllocation(50);
  Entry(Index::Saucer).SetTurnsLeft(12);
  // MoreMothershipGuns gets 66 x 7 x 35 % = 161.7, taken as 162 a day, so four days give 648 and
  // complete its 600.
  for (int day = 0; day < 4; ++day) GetBuildables().UpdateTurn();
  ASSERT_TRUE(Entry(Index::MoreMothershipGuns).IsBuilt());
  const Buildables built = GetBuildables();
  const std::string text = Saved(built);

  GetBuildables() = Buildables{};
  // The gun posts go back to 10 before the load, so the 20 afterwards must come from the loaded
  // built flag.
  GetMothership().SetGunPosts(10);
  SaveReader in(text);
  LoadBuildables(in, GetBuildables());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Saved(GetBuildables()), text);
  EXPECT_EQ(GetBuildables().Get(Index::EngineUpgrade2).GetRemaining(), built.Get(Index::EngineUpgrade2).GetRemaining());
  EXPECT_EQ(GetMothership().GetGunPosts(), 20);

  // A table without the upgrade puts the ship back to 10 guns.
  const std::string freshText = Saved(Buildables{});
  SaveReader fresh(freshText);
  LoadBuildables(fresh, GetBuildables());
  EXPECT_EQ(GetBuildables(), Buildables{});
  EXPECT_EQ(GetMothership().GetGunPosts(), 10);
}

// Each damaged text must throw SaveFormatError and leave both the table and the gun posts as they
// were, so a failed load changes nothing.
TEST_F(BuildablesTest, DamagedSectionIsRefusedAndLeavesTheTable) {
  const std::string good = Saved(Buildables{});
  // Replaces the first entry line of a fresh save with the given text and keeps the header and all
  // other lines.
  auto withFirstLine = [&](const std::string& line) {
    std::string text = good;
    std::size_t start = text.find('\n') + 1;
    std::size_t end = text.find('\n', start);
    return text.replace(start, end - start, line);
  };
  Entry(Index::Saucer).SetAllocation(25);
  GetMothership().SetGunPosts(20);
  const Buildables before = GetBuildables();
  for (const std::string& text : {
           // An empty text and a save cut in half are refused, like the bad fields below.
           std::string(),
           good.substr(0, good.size() / 2),
           withFirstLine("BUILDABLE_STUFF 1 1 105 -1 0 8000 8000 8000 BUILDABLE_STUFF_END"),  // allocation
           withFirstLine("BUILDABLE_STUFF 1 1 -5 -1 0 8000 8000 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 1 1 0 -2 0 8000 8000 8000 BUILDABLE_STUFF_END"),  // turns left
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 nan 8000 8000 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 -3 8000 8000 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 0 8000 0 8000 BUILDABLE_STUFF_END"),  // cost
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 0 8000 7999 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 1 2 0 -1 0 8000 8000 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 0 1 0 -1 0 8000 8000 8000 BUILDABLE_STUFF_END"),  // a craft off offer
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 0 3000000000 8000 8000 BUILDABLE_STUFF_END"),
           withFirstLine("BUILDABLE_STUFF 1 1 0 -1 0 8000 8000 x BUILDABLE_STUFF_END"),
       }) {
    SaveReader in(text);
    EXPECT_THROW(LoadBuildables(in, GetBuildables()), SaveFormatError) << text.substr(0, 80);
    EXPECT_EQ(GetBuildables(), before);
    EXPECT_EQ(GetMothership().GetGunPosts(), 20);
  }
}
