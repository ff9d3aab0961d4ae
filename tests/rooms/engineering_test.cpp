/*
 * Tests the engineering deck: its menu and shields button, the build screen's allocation keys,
 * time estimates, scrolling and debug build, and the paging of Scruggs's report. Game state is
 * reset before every test and again for each table case, and debug mode is cleared on both sides
 * of a test because it changes what Enter does on the build screen. Screens run against a headless
 * console with scripted keys; RunUntilScriptEnds expects a screen that never receives a leaving
 * key to end by throwing ScriptExhausted, after which its cells are read. Engineers puts
 * maintenance crew aboard, and MarkBuilt loads a save record into a buildable entry.
 */
#include "rooms/engineering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "core/deck_rooms.h"
#include "savefile/save_stream.h"
#include "platform/headless.h"
#include "research/buildables.h"
#include "research/engineering_orders.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;
using Index = BuildableIndex;

class EngineeringDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(9);
    // Debug mode changes what Enter does on the build screen, so every test starts with it off.
    SetDebugMode(false);
  }
  void TearDown() override { SetDebugMode(false); }

  // Maintenance crew of maintenance 10 and performance 150: ten points each.
  static void Engineers(int count) {
    CrewQueue& crew = GetMothership().GetCrewList();
    // A failing ASSERT here returns only from this helper, not from the calling test.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(crew.AddNew(kRacePovolnian, false));
    // Every crew member aboard, not only the new ones, is given the job and the stats.
    for (CrewMember& member : crew) {
      member.SetJob(kJobMaintenance);
      member.SetMaintenance(10);
      member.SetPerformance(150);
    }
  }
  static BuildableStuff& Entry(Index index) { return GetBuildables().Get(index); }
  static void MarkBuilt(Index index) {
    // A single save record that carries the entry's own cost; its other fields are fixed, and
    // loading it is how these tests mark an entry built.
    const std::string line =
        "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(Entry(index).GetCost()) + " 0 BUILDABLE_STUFF_END";
    SaveReader in(line);
    LoadBuildableStuff(in, Entry(index));
  }
  template <typename Screen>
  static void RunUntilScriptEnds(Screen screen) {
    EXPECT_THROW(screen(), platform::ScriptExhausted);
  }
};

}  // namespace

TEST_F(EngineeringDeckTest, ShieldsButtonSwitchesAndCharges) {
  struct Case {
    std::uint32_t fuel;
    int presses;
    std::int32_t fuelAfter;
    const char* label;
    bool gameOver;
  };
  // Switching the shields on costs 50 fuel and switching them off is free: 51 becomes 1, and 500
  // becomes 450 after on and off, then 400 after a third press. With exactly 50 the charge leaves
  // 0 fuel and the game ends.
  const Case cases[] = {
      {51, 1, 1, " Shields (Current:ON)      ", false},
      {500, 2, 450, " Shields (Current:OFF)     ", false},
      {500, 3, 400, " Shields (Current:ON)      ", false},
      {50, 1, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    GetMothership().SetFuel(c.fuel);
    platform::HeadlessConsole console;
    // Two Downs from the first button reach Shields on row 16; each "\r" is one Enter.
    console.Press(SpecialKey::Down).Press(SpecialKey::Down);
    for (int i = 0; i < c.presses; ++i) console.Type("\r");
    if (c.gameOver) {
      console.Type("x");  // the fuel ending waits for a key, then the menu is gone
      // The room is entered through the deck's room table, and it returns once the ending has had
      // its key.
      DeckRooms()[kRoomEngineering].screen();
      EXPECT_TRUE(console.ScriptDone());
      EXPECT_EQ(console.Row(24).substr(0, 27), "<Press Any Key To End Game>");
    } else {
      RunUntilScriptEnds(RunEngineeringMenu);
      EXPECT_EQ(Cells(43, 16, 27), c.label) << c.fuel;
      EXPECT_EQ(console.At(43, 16).attr, 241);
      std::string shown = std::to_string(c.fuelAfter);
      // Fuel is shown at column 12 of row 24 in a three-column field padded with blanks.
      shown.resize(3, ' ');
      EXPECT_EQ(Cells(12, 24, 3), shown) << c.fuel;
    }
    EXPECT_EQ(GetMothership().GetFuel(), c.fuelAfter) << c.fuel;
    EXPECT_EQ(IsGameOver(), c.gameOver) << c.fuel;
  }
}

TEST_F(EngineeringDeckTest, MenuRowsAndLeaving) {
  {
    platform::HeadlessConsole console;
    // Up from the first button wraps to Return on row 20, so that row carries the highlight and
    // the first row does not.
    console.Press(SpecialKey::Up);
    RunUntilScriptEnds(RunEngineeringMenu);
    const char* labels[] = {"  Engineering Assignments  ", "  Chat with Scruggs        ",
                            " Shields (Current:OFF)     ", "  Return to Main Deck      "};
    const int rows[] = {4, 12, 16, 20};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Cells(43, rows[i], 27), labels[i]);
    EXPECT_EQ(console.At(43, 20).attr, 241);
    EXPECT_EQ(console.At(43, 4).attr, 31);
    EXPECT_EQ(Cells(43, 8, 5), "     ");  // no button on row 8
  }
  platform::HeadlessConsole console;
  // Enter on Return leaves the menu, so the call returns and every key has been used.
  console.Press(SpecialKey::Up).Type("\r");
  RunEngineeringMenu();
  EXPECT_TRUE(console.ScriptDone());
}

TEST_F(EngineeringDeckTest, BuildKeysAndEstimates) {
  struct Case {
    const char* what;
    std::vector<SpecialKey> keys;
    std::int32_t capsule, fighter;
    const char* turns;
    std::int32_t remaining = 0;  // the Capsule's points left; 0 keeps its cost
  };
  // Each Right adds 5 to the highlighted entry's allocation, and Left stops at 0. A Capsule
  // allocation of 10 estimates 142 turns and one of 15 estimates 100. When 100000 points remain,
  // the estimate no longer fits four digits and shows 9999.
  const std::vector<Case> cases = {
      {"right twice on Capsule", {SpecialKey::Right, SpecialKey::Right}, 10, 0, "142 "},
      {"three rights", {SpecialKey::Right, SpecialKey::Right, SpecialKey::Right}, 15, 0, "100 "},
      {"left at 0 stays", {SpecialKey::Down, SpecialKey::Left}, 0, 0, "N/A "},
      {"more days than four digits hold", {SpecialKey::Right}, 5, 0, "9999", 100000},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    Engineers(1);  // capability 10: 7 points a day for 10 %
    // Only a nonzero remaining overrides the Capsule's points; zero keeps its cost.
    if (c.remaining != 0) Entry(Index::Capsule).SetRemaining(c.remaining);
    platform::HeadlessConsole console;
    for (SpecialKey key : c.keys) console.Press(key);
    RunUntilScriptEnds(RunBuildScreen);
    EXPECT_EQ(Entry(Index::Capsule).GetAllocation(), c.capsule) << c.what;
    EXPECT_EQ(Entry(Index::Fighter).GetAllocation(), c.fighter) << c.what;
    EXPECT_EQ(Cells(72, 21, 4), c.turns) << c.what;
    EXPECT_EQ(Cells(5, 20, 30), "Total building capablility: 10") << c.what;
    EXPECT_EQ(Cells(44, 20, 32), "Total available projects:     4 ") << c.what;
    EXPECT_EQ(Cells(4, 4, 7), "Capsule");
    EXPECT_EQ(Cells(40, 4, 12), "1000        ");
  }
}

TEST_F(EngineeringDeckTest, ScrolledMaterialsStandBesideTheirNames) {
  struct Case {
    const char* what;
    // Debug Enter on the last row: the list shrinks under the scroll, and the
    // script ends on the very next drawing, the one that read a stale top row.
    bool buildLast;
    int top;         // the first row shown once the list has settled
  };
  const Case cases[] = {
      {"scrolled by one", false, 1},
      {"last row built while scrolled", true, 0},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    SetDebugMode(c.buildLast);
    // Offering every buildable leaves 16 projects available.
    for (int i = 0; i < Buildables::kCount; ++i) Entry(static_cast<Index>(i)).Offer();
    const std::vector<BuildRow> before = CollectAvailableProjects(GetBuildables());
    ASSERT_EQ(before.size(), 16U);  // one more than the list shows
    platform::HeadlessConsole console;
    // Fifteen Downs from the top land on the sixteenth project, which scrolls the list by one row.
    for (int i = 0; i < 15; ++i) console.Press(SpecialKey::Down);
    // In debug mode Enter builds that last project, so the list falls back to 15 rows and the top
    // returns to row 0.
    if (c.buildLast) console.Type("\r");
    RunUntilScriptEnds(RunBuildScreen);
    const std::vector<BuildRow> rows = CollectAvailableProjects(GetBuildables());
    ASSERT_EQ(rows.size(), c.buildLast ? 15U : 16U) << c.what;
    const std::size_t top = static_cast<std::size_t>(c.top);
    ASSERT_EQ(Cells(4, 4, static_cast<int>(rows[top].name.size())), rows[top].name) << c.what;
    for (int i = 0; i < 15; ++i) {
      const BuildRow& row = rows[static_cast<std::size_t>(i) + top];
      std::string materials = std::to_string(Entry(row.index).GetMaterialsLeft());
      materials.resize(12, ' ');
      EXPECT_EQ(Cells(4, 4 + i, static_cast<int>(row.name.size())), row.name) << c.what << ": " << i;
      // Each row's materials at column 40, padded to 12, must belong to the name on the same row.
      EXPECT_EQ(Cells(40, 4 + i, 12), materials) << c.what << ": " << row.name;
    }
    // Row 19, just below the fifteen list rows, holds a divider with no digits.
    EXPECT_EQ(Cells(40, 19, 12).find_first_of("0123456789"), std::string::npos) << c.what;  // the divider
  }
}

TEST_F(EngineeringDeckTest, FullAllocationsBlockRight) {
  // Four allocations of 25 add up to 100.
  for (Index index : {Index::Capsule, Index::Fighter, Index::Saucer, Index::Bomber}) Entry(index).SetAllocation(25);
  platform::HeadlessConsole console;
  // The first Right on the Capsule is refused at 100; Down and Left take the Fighter to 20, and Up
  // and Right then take the Capsule to 30.
  console.Press(SpecialKey::Right).Press(SpecialKey::Down).Press(SpecialKey::Left).Press(SpecialKey::Up).Press(
      SpecialKey::Right);
  RunUntilScriptEnds(RunBuildScreen);
  EXPECT_EQ(Entry(Index::Capsule).GetAllocation(), 30);
  EXPECT_EQ(Entry(Index::Fighter).GetAllocation(), 20);
  // The Capsule's allocation is drawn right-aligned in four columns at column 65.
  EXPECT_EQ(Cells(65, 4, 4), "  30");
}

TEST_F(EngineeringDeckTest, DebugEnterBuildsTheHighlightedEntry) {
  Entry(Index::Incinerator).Offer();
  {
    platform::HeadlessConsole console;
    // Without debug mode, Enter on the entry PageDown reaches builds nothing.
    console.Press(SpecialKey::PageDown).Type("\r");
    RunUntilScriptEnds(RunBuildScreen);
    EXPECT_FALSE(Entry(Index::Incinerator).IsBuilt());
  }
  SetDebugMode(true);
  platform::HeadlessConsole console;
  // With debug mode on, Enter builds the entry and Up gives the screen one more key before the
  // script runs out.
  console.Press(SpecialKey::PageDown).Type("\r").Press(SpecialKey::Up);
  RunUntilScriptEnds(RunBuildScreen);
  EXPECT_TRUE(Entry(Index::Incinerator).IsBuilt());
  // The build posts exactly one message, with 4 as its second value.
  EXPECT_EQ(test_support::Messages(), (test_support::Posted{{"The incinerator has been built.", 4}}));
  // The list shrank: its old last row and materials are gone.
  EXPECT_EQ(Cells(4, 8, 11), std::string(11, ' '));
  EXPECT_EQ(Cells(40, 8, 12), std::string(12, ' '));
  EXPECT_EQ(Cells(44, 20, 32), "Total available projects:     4 ");
}

TEST_F(EngineeringDeckTest, ScruggsReportNeverWritesPastTheScreen) {
  struct Case {
    std::vector<Index> built;
    bool twoPages;
  };
  // With nothing built the report fits on one page; two or four built upgrades make it run to a
  // second page.
  const std::vector<Case> cases = {
      {{}, false},
      {{Index::EngineUpgrade5, Index::IonCannon}, true},  // 504 characters, seven lines
      {{Index::EngineUpgrade5, Index::GroundWeapons, Index::ShieldUpgrade, Index::MoreMothershipGuns}, true},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    for (Index index : c.built) MarkBuilt(index);
    const std::string report = ScruggsReport(GetBuildables());
    platform::HeadlessConsole console;
    // One key is scripted: a single-page report uses it up, and a two-page report spends it on the
    // first page.
    console.Type("x");
    if (c.twoPages) {
      // The first page waits for the key, the second for one more.
      RunUntilScriptEnds(ChatWithScruggs);
      const std::string second = console.Row(19);
      // Row 19 of the second page is not the report's start, yet its text is found inside the
      // report.
      EXPECT_NE(second.substr(1, 15), report.substr(0, 15));
      EXPECT_NE(report.find(second.substr(1, 20)), std::string::npos) << second;
    } else {
      ChatWithScruggs();
      EXPECT_TRUE(console.ScriptDone());
      EXPECT_EQ(Cells(1, 19, 15), report.substr(0, 15));
    }
    // The prompt sits at column 26 of row 24, with the 26 cells to its left blank.
    EXPECT_EQ(Cells(26, 24, 29), "<<PRESS ANY KEY TO CONTINUE>>");
    EXPECT_EQ(Cells(0, 24, 26), std::string(26, ' '));
  }
  ResetGameStateForTest(9);
  MarkBuilt(Index::EngineUpgrade5);
  MarkBuilt(Index::IonCannon);
  // Two upgrades give a report of 504 characters, and the scene is 632 characters.
  EXPECT_EQ(ScruggsReport(GetBuildables()).size(), 504u);
  EXPECT_EQ(ScruggsScene().size(), 632u);
}
