/*
 * Tests the engineering orders: listing buildable projects in a fixed order, estimating and
 * formatting build turns, stepping allocations, debug completion, switching shields and the
 * two-part report chosen from built upgrades. Most tests work on the global mothership, buildables
 * table and message list. The fixture resets all three before and after every test so that no
 * state carries over between tests. Built states are set by loading a save line into an entry
 * instead of calling a setter, so these tests also rely on the buildable save format.
 */
#include "research/engineering_orders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "savefile/save_stream.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using Index = BuildableIndex;

class EngineeringOrders : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Reassigns default-constructed globals and clears the messages; tests that read the message
  // list rely on it being empty at the start.
  static void Reset() {
    GetMothership() = Mothership{};
    GetBuildables() = Buildables{};
    GetMessageList().Clear();
  }
};

// Puts an entry into the built state by loading a one-entry save line into it, with the entry's
// own cost written at the cost position; later tests treat any entry passed here as built.
void MarkBuilt(Buildables& table, Index index) {
  BuildableStuff& entry = table.Get(index);
  const std::string line =
      "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
  SaveReader in(line);
  LoadBuildableStuff(in, entry);
}

// Joins the row names with commas and no spaces, giving an empty string for no rows; the list
// expectations are written in this form.
std::string Names(const std::vector<BuildRow>& rows) {
  std::string out;
  for (const BuildRow& row : rows) out += (out.empty() ? "" : ",") + row.name;
  return out;
}

}  // namespace

TEST_F(EngineeringOrders, RowsInTheListOrder) {
  Buildables& table = GetBuildables();
  // With nothing offered, only the four craft appear.
  EXPECT_EQ(Names(CollectAvailableProjects(table)), "Capsule,Fighter,Saucer,Bomber");
  // These are offered in an order unlike the listing, so the expectation shows that rows follow
  // the list's own fixed order and not the order of the Offer calls.
  for (Index index : {Index::IonCannon, Index::GroundWeapons, Index::ShieldUpgrade, Index::Incinerator,
                      Index::LongRangeCapsule}) {
    table.Get(index).Offer();
  }
  table.Get(Index::Fighter).SetAllocation(25);
  const std::vector<BuildRow> rows = CollectAvailableProjects(table);
  EXPECT_EQ(Names(rows),
            "Capsule,Fighter,Saucer,Bomber,Incinerator,Long range Capsule,Sheild Upgrade,Ground Weapons,ION CANNON");
  // Allocation text is right-aligned in four characters, and turns left stays -1 on the freshly
  // reset ship.
  EXPECT_EQ(rows[1].allocationText, "  25");
  EXPECT_EQ(rows[1].turnsLeft, -1);
}

TEST_F(EngineeringOrders, Estimates) {
  struct Case {
    std::int32_t capability, allocation, remaining, turns;
  };
  const Case cases[] = {
      {0, 50, 1000, -1},   // no maintenance crew
      {10, 0, 1000, -1},   // no allocation
      {2, 5, 1000, -1},    // a share that rounds to nothing
      {10, 5, 1000, 333},  // 3 points a day
      {66, 15, 5000, 72},
  };
  // The stream output prints the capability of a failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(EstimateBuildTurns(c.capability, c.allocation, c.remaining), c.turns) << c.capability;
  }
  struct TextCase {
    std::int32_t allocation, turns;
    const char* text;
  };
  // Four digits at most, as on the research screen: longer estimates show 9999.
  for (TextCase c : {TextCase{0, 20, "N/A "}, TextCase{5, -1, "N/A "}, TextCase{5, 333, "333 "},
                     TextCase{5, 0, "0   "}, TextCase{5, 9999, "9999"}, TextCase{5, 10000, "9999"},
                     TextCase{5, 123456, "9999"}}) {
    // A zero allocation shows N/A even with a positive estimate, and so does -1; other values are
    // left-aligned in four characters, so 0 gives "0   ".
    EXPECT_EQ(BuildTurnsText({Index::Fighter, "Fighter", "", c.allocation, c.turns}), c.text) << c.turns;
  }
}

TEST_F(EngineeringOrders, AllocationStepsWithinTheListedHundred) {
  Buildables& table = GetBuildables();
  // All four craft at 25 make the listed sum exactly 100.
  for (Index index : {Index::Capsule, Index::Fighter, Index::Saucer, Index::Bomber}) table.Get(index).SetAllocation(25);
  // A built upgrade's allocation no longer counts.
  MarkBuilt(table, Index::Incinerator);
  table.Get(Index::Incinerator).SetAllocation(50);

  // Incinerator is built, so its 50 stays out of the sum; Capsule cannot rise above 25 while the
  // listed total is already 100.
  std::vector<BuildRow> rows = CollectAvailableProjects(table);
  StepBuildAllocation(table, rows, rows[0], true, 10);
  EXPECT_EQ(table.Get(Index::Capsule).GetAllocation(), 25);
  // Stepping down moves the allocation by 5, from 25 to 20, and refreshes the stored turns
  // estimate using the capability passed in.
  StepBuildAllocation(table, rows, rows[1], false, 10);
  EXPECT_EQ(table.Get(Index::Fighter).GetAllocation(), 20);
  EXPECT_EQ(table.Get(Index::Fighter).GetTurnsLeft(), 2000 / 14);

  // Rows are collected again after each change; the sum is now 95, so Capsule can take 5 more to
  // reach 30, and with capability 0 its estimate is -1.
  rows = CollectAvailableProjects(table);
  StepBuildAllocation(table, rows, rows[0], true, 0);
  EXPECT_EQ(table.Get(Index::Capsule).GetAllocation(), 30);
  EXPECT_EQ(table.Get(Index::Capsule).GetTurnsLeft(), -1);

  // Stepping down from 0 leaves the allocation at 0.
  table.Get(Index::Saucer).SetAllocation(0);
  rows = CollectAvailableProjects(table);
  StepBuildAllocation(table, rows, rows[2], false, 10);
  EXPECT_EQ(table.Get(Index::Saucer).GetAllocation(), 0);
}

TEST_F(EngineeringOrders, DebugCompletionBuildsOnlyWithMaterials) {
  Buildables& table = GetBuildables();
  table.Get(Index::Incinerator).Offer();
  // With no materials the call zeroes the remaining work but does not build; with 100 materials it
  // builds, Incinerator leaves the list, and one message of type 4 is posted.
  GetMothership().SetMaterials(0);
  CompleteBuildNow(table, Index::Incinerator);
  EXPECT_FALSE(table.Get(Index::Incinerator).IsBuilt());
  EXPECT_EQ(table.Get(Index::Incinerator).GetRemaining(), 0);

  GetMothership().SetMaterials(100);
  CompleteBuildNow(table, Index::Incinerator);
  EXPECT_TRUE(table.Get(Index::Incinerator).IsBuilt());
  EXPECT_EQ(Names(CollectAvailableProjects(table)), "Capsule,Fighter,Saucer,Bomber");
  EXPECT_EQ(test_support::Messages(), (test_support::Posted{{"The incinerator has been built.", 4}}));
}

TEST_F(EngineeringOrders, ShieldsCostFuelWhenSwitchedOn) {
  struct Case {
    std::uint32_t fuel;
    int switches;
    std::int32_t fuelAfter;
    bool on;
    bool emptied;
  };
  // Each switch to on costs 50 fuel and switching off costs nothing; 51 leaves 1, while 50 or less
  // ends at 0 and reports the tank emptied.
  const Case cases[] = {
      {51, 1, 1, true, false},     {50, 1, 0, true, true},       {10, 1, 0, true, true},
      {500, 2, 450, false, false},  // off again costs nothing
      {500, 3, 400, true, false},   // on, off, on: 50 each time on
  };
  for (const Case& c : cases) {
    Mothership ship;
    ship.SetFuel(c.fuel);
    bool emptied = false;
    // emptied keeps only the result of the last switch.
    for (int i = 0; i < c.switches; ++i) emptied = SwitchShields(ship);
    EXPECT_EQ(ship.GetFuel(), c.fuelAfter) << c.fuel << " " << c.switches;
    EXPECT_EQ(ship.AreShieldsOn(), c.on) << c.fuel << " " << c.switches;
    EXPECT_EQ(emptied, c.emptied) << c.fuel << " " << c.switches;
  }
}

TEST_F(EngineeringOrders, ScruggsReportTakesTheLastChoiceThatHolds) {
  struct Case {
    std::vector<Index> built;
    const char* engine;
    const char* closing;
  };
  // Worked cases: EngineUpgrade2 with 3 gives engine_3 and Incinerator alone gives incinerator,
  // while IncineratorToEnergy with LongRangeCapsule keeps closing_none until SaucerStealthEngine
  // is built as well.
  const std::vector<Case> cases = {
      {{}, "engine_none", "closing_none"},
      {{Index::EngineUpgrade2, Index::EngineUpgrade3}, "engine_3", "closing_none"},
      {{Index::EngineUpgrade5, Index::IonCannon}, "engine_5", "ion_cannon"},
      {{Index::Incinerator}, "engine_none", "incinerator"},
      {{Index::IncineratorToEnergy, Index::LongRangeCapsule}, "engine_none", "closing_none"},
      {{Index::IncineratorToEnergy, Index::LongRangeCapsule, Index::SaucerStealthEngine}, "engine_none",
       "incinerator_energy"},
      {{Index::Incinerator, Index::GroundWeapons, Index::ShieldUpgrade, Index::MoreMothershipGuns}, "engine_none",
       "ground_weapons"},
      {{Index::GroundWeapons, Index::Incinerator, Index::IncineratorToEnergy, Index::LongRangeCapsule,
        Index::MoreMothershipGuns, Index::EngineUpgrade5, Index::SaucerStealthEngine, Index::ShieldUpgrade,
        Index::IonCannon},
       "engine_5", "all_done"},
  };
  for (const Case& c : cases) {
    // Each case builds its own local table, not the global one, so the cases cannot affect each
    // other.
    Buildables table;
    for (Index index : c.built) MarkBuilt(table, index);
    const std::vector<std::string_view> parts = ScruggsReportParts(table);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], c.engine) << c.closing;
    EXPECT_EQ(parts[1], c.closing) << c.engine;
  }
}
