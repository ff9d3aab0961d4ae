/*
 * Tests the living quarters screens: the main menu, job columns, work schedule, crew sorting,
 * automatic job assignment and coffee with Emerson. Crew lists are built by writing a text record
 * for each member and loading it through SaveReader and LoadCrewMember. Each screen then runs on a
 * headless console from scripted keys. The results are read back as comma-joined names, digit
 * strings of jobs, the work schedule, and screen cells with their attributes. Most screens loop
 * until their keys run out, so they are run through a helper that expects ScriptExhausted.
 */
#include "rooms/living_quarters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "savefile/save_stream.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

// Aggregate initialisers follow this declaration order (military, research, navigation,
// maintenance), which differs from the field order in the save record below.
struct Member {
  const char* name;
  std::int32_t job;
  std::int32_t military = 1, research = 1, navigation = 1, maintenance = 1, performance = 50, race = kRaceGrekkp;
};

// The mothership's crew, in this order.
void Crew(const std::vector<Member>& members) {
  CrewQueue& crew = GetMothership().GetCrewList();
  // Members are pushed to the front from last to first, so the list ends up in the given order.
  crew.Clear();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    std::ostringstream line;
    // Record fields are written as race, job, maintenance, military, research, navigation, a
    // literal 0, then performance.
    line << "CREW " << it->name << ' ' << it->race << ' ' << it->job << ' ' << it->maintenance << ' ' << it->military
         << ' ' << it->research << ' ' << it->navigation << " 0 " << it->performance << " CREW_END";
    const std::string text = line.str();
    SaveReader in(text);
    CrewMember member;
    LoadCrewMember(in, member);
    ASSERT_TRUE(crew.PushFront(member));
  }
}

std::string Names() {
  std::string out;
  for (const CrewMember& m : GetMothership().GetCrewList()) out += (out.empty() ? "" : ",") + m.GetName();
  return out;
}

std::string Jobs() {
  std::string out;
  // Jobs are joined as single digits with no separator, so "3371" means four members with jobs 3,
  // 3, 7 and 1.
  for (const CrewMember& m : GetMothership().GetCrewList()) out += std::to_string(m.GetJob());
  return out;
}

class LivingQuartersTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(11); }
  // Runs a screen that loops on input and expects it to throw once the scripted keys are used up.
  template <typename Screen>
  static void RunUntilScriptEnds(Screen screen) {
    EXPECT_THROW(screen(), platform::ScriptExhausted);
  }
};

}  // namespace

// Up from the first item wraps to the last one on row 20. Enter on the first item with no crew
// shows a refusal, and the highlight stays on row 4. Down then Escape leaves the menu so that it
// returns normally.
TEST_F(LivingQuartersTest, MenuWrapsAndRefusesJobsWithoutCrew) {
  {
    platform::HeadlessConsole console;
    console.Press(SpecialKey::Up);
    RunUntilScriptEnds(RunLivingQuartersMenu);
    EXPECT_EQ(console.At(43, 20).attr, 241);
    EXPECT_EQ(console.At(43, 4).attr, 31);
    EXPECT_EQ(Cells(43, 16, 29), "  Have Coffee with Emerson \xB2\xB2");
  }
  {
    platform::HeadlessConsole console;
    console.Type("\r");
    RunUntilScriptEnds(RunLivingQuartersMenu);
    EXPECT_EQ(Cells(4, 12, 25), "There are no crewmembers!");
    EXPECT_EQ(console.At(43, 4).attr, 241);
  }
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Down).Type("\x1B");
  RunLivingQuartersMenu();
  EXPECT_TRUE(console.ScriptDone());
}

// Research is the first column, maintenance the second and the other column the third. Moving left
// from research wraps to the other column. Tracing the appended case: Down picks Bob and Left
// carries him to the other column. Enter drops him at the end of the list with job 1, giving
// "Ann,Cy,Dee,Bob" and "3711". Dee's 0 always shows as 1 afterwards.
TEST_F(LivingQuartersTest, JobMovesBetweenColumns) {
  struct Case {
    const char* what;
    std::vector<platform::KeyRecord> keys;
    const char* order;
    const char* jobs;
  };
  using platform::KeyForSpecial;
  const auto enter = *platform::KeyForChar('\r');
  const auto left = KeyForSpecial(SpecialKey::Left);
  const auto right = KeyForSpecial(SpecialKey::Right);
  const auto up = KeyForSpecial(SpecialKey::Up);
  const auto down = KeyForSpecial(SpecialKey::Down);
  const std::vector<Case> cases = {
      // The other column's idle members are picked as gunners on every pass.
      {"nothing carried", {}, "Ann,Bob,Cy,Dee", "3371"},
      {"left and right only change the column", {right, left, left}, "Ann,Bob,Cy,Dee", "3371"},
      {"the first researcher to maintenance", {enter, right, enter}, "Ann,Bob,Cy,Dee", "7371"},
      {"the second researcher to other, appended", {down, enter, left, enter}, "Ann,Cy,Dee,Bob", "3711"},
      {"carried along and back", {enter, right, right, left, enter}, "Ann,Bob,Cy,Dee", "7371"},
      {"down the column", {enter, down, enter}, "Bob,Ann,Cy,Dee", "3371"},
      {"up at the top does nothing", {enter, up, enter}, "Ann,Bob,Cy,Dee", "3371"},
      {"the lone maintainer out and back", {right, enter, right, left, enter}, "Cy,Ann,Bob,Dee", "7331"},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(11);
    Crew({{"Ann", 3}, {"Bob", 3}, {"Cy", 7}, {"Dee", 0}});
    platform::HeadlessConsole console;
    for (const platform::KeyRecord& key : c.keys) console.Burst({key});
    RunUntilScriptEnds(RunAssignCrewJobsScreen);
    EXPECT_EQ(Names(), c.order) << c.what;
    EXPECT_EQ(Jobs(), c.jobs) << c.what;
  }
}

// Down then Enter picks up Bob. His row is drawn in the tab colour 225 across the column, from
// column 4 through 25, and his card appears on row 19.
TEST_F(LivingQuartersTest, JobScreenShowsColumnsCardAndTheCarriedName) {
  Crew({{"Ann", 3}, {"Bob", 3}, {"Cy", 7}, {"Dee", 0}});
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Down).Type("\r");
  RunUntilScriptEnds(RunAssignCrewJobsScreen);
  EXPECT_EQ(Cells(4, 2, 13), "  RESEARCH   ");
  EXPECT_EQ(console.At(4, 2).attr, 225);
  EXPECT_EQ(console.At(28, 2).attr, 15);
  EXPECT_EQ(Cells(4, 4, 3), "Ann");
  EXPECT_EQ(Cells(28, 4, 2), "Cy");
  EXPECT_EQ(Cells(52, 4, 3), "Dee");
  // Bob picked up: his name in the tab colour, his card below.
  EXPECT_EQ(Cells(4, 5, 3), "Bob");
  EXPECT_EQ(console.At(4, 5).attr, 225);
  EXPECT_EQ(console.At(25, 5).attr, 225);
  EXPECT_EQ(Cells(10, 19, 3), "Bob");

  // Columns without members stay bare: no rows, no scroll bar.
  Crew({{"Ann", 3}});
  platform::HeadlessConsole lone;
  lone.Press(SpecialKey::Down);
  RunUntilScriptEnds(RunAssignCrewJobsScreen);
  EXPECT_EQ(Cells(26, 17, 1), "\xFE");  // the research column's thumb
  EXPECT_EQ(Cells(50, 4, 1) + Cells(50, 17, 1) + Cells(75, 4, 1) + Cells(75, 17, 1), "    ");
}

// Down, Down, Enter opens the schedule screen from the menu. The schedule runs 0 to 4 and wraps: 4
// then Down gives 0, and 0 then Up gives 4. An out-of-range 9 starts at 4. An out-of-range -2
// starts at 0, and Down then makes it 1.
TEST_F(LivingQuartersTest, ScheduleSetByEnterOrEscape) {
  struct Case {
    std::int32_t before;
    std::vector<SpecialKey> arrows;
    bool escape;
    std::int32_t after;
  };
  const Case cases[] = {
      {2, {}, false, 2},
      {2, {SpecialKey::Down, SpecialKey::Down}, true, 4},  // Escape keeps the highlighted one
      {4, {SpecialKey::Down}, false, 0},
      {0, {SpecialKey::Up}, true, 4},
      {9, {}, false, 4},  // a damaged schedule is taken as the nearest
      {-2, {SpecialKey::Down}, false, 1},
  };
  for (const Case& c : cases) {
    GetMothership().SetWorkSchedule(c.before);
    platform::HeadlessConsole console;
    console.Press(SpecialKey::Down).Press(SpecialKey::Down).Type("\r");
    for (SpecialKey arrow : c.arrows) console.Press(arrow);
    console.Type(c.escape ? "\x1B" : "\r");
    RunUntilScriptEnds(RunLivingQuartersMenu);
    EXPECT_EQ(GetMothership().GetWorkSchedule(), c.after) << c.before;
  }
  // The highlighted item in light red, the others white.
  GetMothership().SetWorkSchedule(1);
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Down);
  RunUntilScriptEnds([] { RunWorkScheduleScreen(2); });
  EXPECT_EQ(Cells(22, 7, 16), "2) Slacker Mode ");
  EXPECT_EQ(console.At(22, 8).attr, 12);
  EXPECT_EQ(console.At(22, 7).attr, 15);
}

// The aggregates give Dell top military, Bram top research, Axel top navigation and Cato top
// maintenance. Item 2 sorts by performance from highest: 90, 40, 30, 20, 10. Item 3 sorts by
// maintenance, and the tied Dell, Bram and Axel keep their order. Item 7 assigns jobs, items 8 and
// 9 set every job to 3 or 7, and items 0 and 8 onward leave the order as given.
TEST_F(LivingQuartersTest, EachSortMenuItem) {
  const std::vector<Member> members = {
      {"Dell", 0, 9, 1, 1, 1, 10, kRaceMako},      {"Bram", 0, 1, 9, 1, 1, 20, kRaceMududu},
      {"Axel", 0, 1, 1, 9, 1, 30, kRaceUberfleck}, {"Cato", 0, 1, 1, 1, 9, 40, kRaceGrekkp},
      {"Emma", 0, 2, 2, 2, 2, 90, kRacePovolnian},
  };
  struct Case {
    int item;
    const char* order;
    const char* jobs;
  };
  const Case cases[] = {
      {0, "Axel,Bram,Cato,Dell,Emma", "00000"}, {1, "Bram,Axel,Dell,Cato,Emma", "00000"},
      {2, "Emma,Cato,Axel,Bram,Dell", "00000"}, {3, "Cato,Emma,Dell,Bram,Axel", "00000"},
      {4, "Dell,Emma,Bram,Axel,Cato", "00000"}, {5, "Axel,Emma,Dell,Bram,Cato", "00000"},
      {6, "Bram,Emma,Dell,Axel,Cato", "00000"}, {7, "Cato,Emma,Bram,Dell,Axel", "71311"},
      {8, "Dell,Bram,Axel,Cato,Emma", "33333"}, {9, "Dell,Bram,Axel,Cato,Emma", "77777"},
  };
  for (const Case& c : cases) {
    Crew(members);
    platform::HeadlessConsole console;
    for (int i = 0; i < c.item; ++i) console.Press(SpecialKey::Down);
    console.Type("\r");
    RunSortCrewScreen();
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(console.At(22, 6 + c.item).attr, 12) << c.item;
    EXPECT_EQ(Names(), c.order) << c.item;
    EXPECT_EQ(Jobs(), c.jobs) << c.item;
  }
  // Escape leaves the crew as it was; Up from the first wraps to the last.
  Crew(members);
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Up);
  RunUntilScriptEnds(RunSortCrewScreen);
  // Item 9, the last item, is on row 15, which is 6 plus its index.
  EXPECT_EQ(Cells(22, 15, 32), "Assign All Crew to Maintainance ");
  EXPECT_EQ(console.At(22, 15).attr, 12);
}

// Down and Enter open the sort screen, and seven Downs reach the assigning item. An empty crew
// gets no jobs and a lone member becomes a researcher. With 250 members, 10 become gunners and the
// rest split 120 and 120.
TEST_F(LivingQuartersTest, AutoAssignFromTheMenuOnEmptyLoneAndFullCrews) {
  struct Case {
    int size;
    int gunners, researchers, maintainers;
  };
  for (Case c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}, Case{250, 10, 120, 120}}) {
    std::vector<Member> members;
    // The names are all built before any c_str pointer is taken, so later appends cannot move the
    // strings these pointers refer to.
    std::vector<std::string> names;
    for (int i = 0; i < c.size; ++i) names.push_back("M" + std::to_string(i));
    for (int i = 0; i < c.size; ++i) {
      members.push_back({names[static_cast<std::size_t>(i)].c_str(), 0, 1000 - i, i % 2 == 0 ? 9 : 1, 1, 5, 50});
    }
    Crew(members);
    platform::HeadlessConsole console;
    console.Press(SpecialKey::Down).Type("\r");
    for (int i = 0; i < 7; ++i) console.Press(SpecialKey::Down);
    console.Type("\r");
    RunUntilScriptEnds(RunLivingQuartersMenu);
    int gunners = 0, researchers = 0, maintainers = 0;
    for (const CrewMember& m : GetMothership().GetCrewList()) {
      gunners += m.GetJob() == kJobMilitary;
      researchers += m.GetJob() == kJobResearch;
      maintainers += m.GetJob() == kJobMaintenance;
    }
    EXPECT_EQ(gunners, c.gunners) << c.size;
    EXPECT_EQ(researchers, c.researchers) << c.size;
    EXPECT_EQ(maintainers, c.maintainers) << c.size;
  }
}

TEST_F(LivingQuartersTest, EmersonsQuoteByMorale) {
  struct Case {
    std::int32_t schedule;
    std::int32_t morale;
    bool telepathy;
    int row;
    const char* start;  // "" when no quote is shown
  };
  const Case cases[] = {
      {2, 100, false, 19, "Emerson says, \"Word on the street is the morale is at an all-time high."},
      {2, 91, false, 19, "Emerson says, \"Word on the street is the morale"},
      {2, 90, false, 19, "Emerson says, \"Word on the street is the crew is really excited"},
      {2, 61, false, 19, "Emerson says, \"Word on the street is the crew is enthused"},
      {2, 10, false, 19, "Emerson says, \"Word on the street is the crew members are talking"},
      {2, 1, true, 19, "Emerson says (telepathically), \"Word on the street is the crew members"},
      {2, 0, false, 19, ""},
      {3, 150, false, 19, ""},  // a damaged morale gives no quote
      {0, 50, true, 20, "\"Emerson says, Word on the street is....WOO-HOOO!!"},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(11);
    if (c.telepathy) test_support::CompleteTech("F4");
    GetMothership().SetWorkSchedule(c.schedule);
    // The adjustment assumes morale starts at 100 after the reset, so morale 61 is reached by
    // adding -39.
    GetMothership().AdjustMorale(c.morale - 100);
    platform::HeadlessConsole console;
    // One key dismisses the press-any-key prompt so the screen returns.
    console.Type("x");
    HaveCoffeeWithEmerson();
    EXPECT_TRUE(console.ScriptDone());
    // Drops the row's first column and compares the remaining 79 cells. An empty start means those
    // cells must all be blank.
    const std::string row = console.Row(c.row).substr(1);
    if (*c.start == '\0') {
      EXPECT_EQ(row, std::string(79, ' ')) << c.morale;
    } else {
      EXPECT_EQ(row.substr(0, std::string(c.start).size()), c.start) << c.morale;
      EXPECT_EQ(console.At(1, c.row).attr, 14);
    }
    // Schedule 0 opens with a different first line, and its quote appears one row lower, on row
    // 20.
    EXPECT_EQ(Cells(1, 1, 12), c.schedule == 0 ? "Loud music b" : "You walk int") << c.schedule;
    EXPECT_EQ(Cells(26, 24, 29), "<<PRESS ANY KEY TO CONTINUE>>");
  }
}
