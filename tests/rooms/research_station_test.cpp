/*
 * Drives the research station's screens with scripted keys and checks both what they draw and what
 * they do to the research records. Each test builds a headless console, queues keys on it, runs a
 * screen until the script runs dry, then reads screen cells through Cells and the techs through
 * GetAllTechs. The screens are not handed the console, so one must exist before each run. The
 * fixture resets the game with seed 5 and clears debug mode before each test and again after it.
 */
#include "rooms/research_station.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/run_flags.h"
#include "platform/headless.h"
#include "research/daily_research.h"
#include "research/tech_assignments.h"
#include "research/techs.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

class ResearchDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(5);
    SetDebugMode(false);
  }
  // Debug mode is a global switch, so clearing it here keeps Enter from completing techs in a
  // later test.
  void TearDown() override { SetDebugMode(false); }

  // Researchers of research 50 and performance 100: 100 points a day for
  // three of them.
  static void Researchers(int count) {
    CrewQueue& crew = GetMothership().GetCrewList();
    for (int i = 0; i < count; ++i) ASSERT_TRUE(crew.AddNew(kRacePovolnian, false));
    for (CrewMember& member : crew) {
      member.SetJob(kJobResearch);
      member.SetResearch(50);
      member.SetPerformance(100);
    }
  }
  static TechBase& Tech(const char* id) { return *GetAllTechs().FindTech(id); }

  // Runs the screen until the script runs out in it.
  template <typename Screen>
  static void RunUntilScriptEnds(Screen screen) {
    // The screens loop until they leave. When the queued keys are used up, the console throws
    // ScriptExhausted, which hands control back to the test with the last frame still on screen.
    EXPECT_THROW(screen(), platform::ScriptExhausted);
  }
};

// Scans the five button rows (y = 4, 8, 12, 16, 20) at column 43 for attribute 241, and returns
// the one button carrying it, 0 if none does and -1 if more than one does.
int SelectedButton(const platform::HeadlessConsole& console) {
  int selected = 0;
  for (int button = 1; button <= 5; ++button) {
    if (console.At(43, 4 * button).attr == 241) selected = selected == 0 ? button : -1;
  }
  return selected;
}

}  // namespace

TEST_F(ResearchDeckTest, MenuWrapsAndLeaves) {
  struct Case {
    std::vector<SpecialKey> arrows;
    int selected;
  };
  // Up from button 1 wraps to 5, Up then Down comes back to 1, and three Downs from 1 land on 4.
  const Case cases[] = {
      {{}, 1},
      {{SpecialKey::Up}, 5},
      {{SpecialKey::Up, SpecialKey::Down}, 1},
      {{SpecialKey::Down, SpecialKey::Down, SpecialKey::Down}, 4},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole keys;
    for (SpecialKey arrow : c.arrows) keys.Press(arrow);
    RunUntilScriptEnds(RunResearchStationMenu);
    EXPECT_EQ(SelectedButton(keys), c.selected) << c.arrows.size();
    EXPECT_EQ(Cells(43, 16, 27), "  Biology Reports          ");
  }
  // Biology Reports does nothing; Return to Main Deck and Escape leave.
  {
    platform::HeadlessConsole console;
    // Up twice goes from 1 to 5 to 4, and Enter on button 4 stays in the menu. Down then moves to
    // 5 and Enter there returns, so the call ends normally with every key used.
    console.Press(SpecialKey::Up).Press(SpecialKey::Up).Type("\r").Press(SpecialKey::Down).Type("\r");
    RunResearchStationMenu();
    EXPECT_TRUE(console.ScriptDone());
  }
  platform::HeadlessConsole escape;
  escape.Type("\x1B");
  RunResearchStationMenu();
  EXPECT_TRUE(escape.ScriptDone());
}

TEST_F(ResearchDeckTest, AssignmentSpendsTheOpeningPointsOnTheNextDay) {
  Researchers(3);
  // Right twice on A1: 10 % of 100 points.
  auto console = std::make_unique<platform::HeadlessConsole>();
  console->Press(SpecialKey::Right).Press(SpecialKey::Right);
  // Each Right adds 5 percentage points, so two give A1 10 %, which at 100 points a day is 10
  // points.
  RunUntilScriptEnds(RunResearchAssignments);
  EXPECT_EQ(Cells(5, 20, 31), "Total Research Capablility: 100");
  EXPECT_EQ(Cells(45, 20, 30), "Total available assignments: 5");
  EXPECT_EQ(Cells(4, 4, 15), "CARGO EXPANSION");
  EXPECT_EQ(Cells(34, 4, 5), "  10%");
  EXPECT_EQ(Cells(34, 9, 5), "     ");  // below the five techs: no bar either
  EXPECT_EQ(Cells(72, 21, 4), "50  ");  // 490 left at 10 a day, drawn before the second step
  EXPECT_EQ(Tech("A1").GetAllocation(), 10);
  EXPECT_EQ(GetAllTechs().GetResearchPoints(), 100);
  console.reset();

  // The points found on opening are what the day spends.
  RunDailyResearch();
  EXPECT_EQ(Tech("A1").GetRemaining(), 490);
  platform::HeadlessConsole next;
  RunUntilScriptEnds(RunResearchAssignments);
  // The 10 points spent left 490, so A1 needed 500. 10 of 500 is 2 %, and 490 left at 10 a day is
  // 49 turns.
  EXPECT_EQ(Cells(5, 21, 22), "Percent Completed: 2  ");
  EXPECT_EQ(Cells(72, 21, 4), "49  ");
}

TEST_F(ResearchDeckTest, AllocationKeysAndTurnsOnEachRow) {
  Researchers(3);
  Tech("A1").AddAllocation(95);
  struct Case {
    const char* what;
    std::vector<SpecialKey> keys;
    int a1, b1;
    const char* turns;  // of the highlighted row once the keys are taken
  };
  // A1 at 90 % gets 90 points a day, and 500 over 90 shows as 5 turns. B1 at 5 % shows 100 turns,
  // and a row at 0 % shows N/A. In the first case the second Right is refused because A1 and B1
  // already sum to 100.
  const std::vector<Case> cases = {
      {"right on B1 until the sum is 100", {SpecialKey::Down, SpecialKey::Right, SpecialKey::Right}, 95, 5, "100 "},
      {"left on A1", {SpecialKey::Left}, 90, 0, "5   "},
      {"left at 0 stays 0", {SpecialKey::Down, SpecialKey::Left}, 95, 0, "N/A "},
  };
  for (const Case& c : cases) {
    // AddAllocation adds its argument, so A1 is brought back to 95 by the difference and B1 is
    // pushed down by 100 before every case.
    Tech("A1").AddAllocation(95 - Tech("A1").GetAllocation());
    Tech("B1").AddAllocation(-100);
    platform::HeadlessConsole keys;
    for (SpecialKey key : c.keys) keys.Press(key);
    RunUntilScriptEnds(RunResearchAssignments);
    EXPECT_EQ(Tech("A1").GetAllocation(), c.a1) << c.what;
    EXPECT_EQ(Tech("B1").GetAllocation(), c.b1) << c.what;
    EXPECT_EQ(Cells(72, 21, 4), c.turns) << c.what;
  }
}

TEST_F(ResearchDeckTest, EnterCompletesTheHighlightedTechOnlyInDebugMode) {
  {
    platform::HeadlessConsole console;
    console.Press(SpecialKey::Down).Type("\r");
    RunUntilScriptEnds(RunResearchAssignments);
    EXPECT_FALSE(Tech("B1").IsCompleted());
  }

  // With debug on, the same Down and Enter finish B1 at once and post its completion message with
  // type 3.
  SetDebugMode(true);
  platform::HeadlessConsole keys;
  keys.Press(SpecialKey::Down).Type("\r");
  RunUntilScriptEnds(RunResearchAssignments);
  EXPECT_TRUE(Tech("B1").IsCompleted());
  EXPECT_EQ(test_support::Messages(), (test_support::Posted{{"ENGINE FACTOR #2 has been completely researched.", 3}}));
  // Its successors are on the list at once, and the list is back at its top.
  EXPECT_EQ(Cells(4, 4, 15), "CARGO EXPANSION");
  EXPECT_EQ(keys.At(4, 4).attr, 241);
  EXPECT_EQ(Cells(4, 5, 16), "Engine factor #3");
}

TEST_F(ResearchDeckTest, AnEmptyListChangesNothing) {
  SetDebugMode(true);
  // Setting progress to 100 finishes each available listed tech, which leaves the assignment list
  // empty. The messages this posts are cleared next.
  for (int index : ListedTechIndexes()) {
    TechBase& tech = GetAllTechs().GetTech(index);
    if (tech.IsAvailable()) tech.SetProgress(100);
  }
  GetMessageList().Clear();
  // A full copy of the tech records, compared at the end to show that Right, Left and Enter on the
  // empty list changed none of them.
  const AllTechs before = GetAllTechs();
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Right).Press(SpecialKey::Left).Type("\r");
  RunUntilScriptEnds(RunResearchAssignments);
  EXPECT_EQ(Cells(4, 4, 14), "List is empty.");
  EXPECT_EQ(Cells(72, 21, 4), "N/A ");
  EXPECT_EQ(Cells(24, 21, 3), "   ");
  EXPECT_EQ(Cells(40, 4, 3), "N/A");
  EXPECT_EQ(Cells(34, 4, 5), "     ");
  EXPECT_EQ(Cells(34, 18, 5), "     ");
  EXPECT_EQ(GetAllTechs(), before);
}

TEST_F(ResearchDeckTest, CompletedListShowsReportsAndWhatEachOpens) {
  {
    platform::HeadlessConsole empty;
    RunUntilScriptEnds(RunCompletedResearch);
    EXPECT_EQ(Cells(4, 4, 13), "List is empty");
    EXPECT_EQ(Cells(40, 4, 10), std::string(10, ' '));
  }

  // These are completed in the order E7 then B1, yet the no-key case shows B1 listed first.
  test_support::CompleteTech("E7");
  test_support::CompleteTech("B1");
  const std::vector<std::string> e7 = {"MOTHERSHIP WEAPONS!", "Bomber Payload Capacity", "Fighter Weapon systems",
                                       "New Bomb Research"};
  struct Case {
    std::vector<SpecialKey> keys;
    std::vector<std::string> opens;
    const char* id;
  };
  const Case cases[] = {
      {{}, {"Engine factor #3", "Barge Ship", "", ""}, "B1"},
      {{SpecialKey::Down}, e7, "E7"},
      {{SpecialKey::Down, SpecialKey::Down}, e7, "E7"},
      // E7's longer rows are cleared by B1's.
      {{SpecialKey::Down, SpecialKey::Up}, {"Engine factor #3", "Barge Ship", "", ""}, "B1"},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole keys;
    for (SpecialKey key : c.keys) keys.Press(key);
    RunUntilScriptEnds(RunCompletedResearch);
    for (int row = 0; row < 4; ++row) {
      std::string expected = c.opens[static_cast<std::size_t>(row)];
      // Padding to 35 makes any trailing text from an earlier, longer row fail the comparison.
      expected.resize(35, ' ');
      EXPECT_EQ(Cells(40, 4 + row, 35), expected) << c.id << " row " << row;
    }
    const std::string& report = Tech(c.id).GetFinishText();
    EXPECT_EQ(Cells(4, 15, 10), report.substr(0, 10)) << c.id;
  }
}

TEST_F(ResearchDeckTest, ChatWithHydeShowsHimAndWaits) {
  platform::HeadlessConsole console;
  console.Type("x");
  ChatWithHyde();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(Cells(1, 1, 33), "As you walk into the research bay");
  EXPECT_EQ(Cells(1, 19, 12), "Hyde says, \"");
  EXPECT_EQ(console.At(1, 19).attr, 14);
  EXPECT_EQ(Cells(26, 24, 29), "<<PRESS ANY KEY TO CONTINUE>>");
  EXPECT_NE(Cells(40, 0, 40), std::string(40, ' '));  // the portrait
}
