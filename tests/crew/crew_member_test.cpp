/*
 * Checks CrewMember creation, performance changes, ability raises and the one-line save format.
 * Creation is driven by scripted random draws: DrawsOf sets the script, counts the draws the call
 * makes and requires the whole script to be used, so each test fixes the exact number and order of
 * draws a race needs. The save tests write a line with SaveCrewMember and read it back with
 * LoadCrewMember through SaveReader, expecting a round trip to reproduce the line and a damaged
 * line to throw SaveFormatError without changing the member.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "crew/crew_member.h"
#include "platform/random.h"
#include "savefile/save_stream.h"

namespace {

// Runs `make` with the draws scripted and checks every scripted draw was used.
template <typename F>
long DrawsOf(const std::vector<int>& script, F make) {
  // Counting from the current total instead of from zero keeps draws made before the call out of
  // the result.
  platform::ScriptRandom(script);
  long before = platform::RandomDrawCount();
  make();
  EXPECT_FALSE(platform::RandomScriptPending());
  return platform::RandomDrawCount() - before;
}

std::string LineOf(const CrewMember& m) {
  std::ostringstream out;
  SaveCrewMember(out, m);
  return out.str();
}

CrewMember Loaded(const std::string& line) {
  CrewMember m;
  SaveReader in(line);
  LoadCrewMember(in, m);
  return m;
}

}  // namespace

// A default member is race Bad with four abilities summing to 4, performance 50 and the idle job.
TEST(CrewMember, DefaultMember) {
  CrewMember m;
  EXPECT_EQ(m.GetName(), "BAD");
  EXPECT_EQ(m.GetRace(), kRaceBad);
  EXPECT_FALSE(m.GetGender());
  EXPECT_EQ(m.GetPerformance(), 50);
  EXPECT_EQ(m.GetNavigation() + m.GetMaintenance() + m.GetResearch() + m.GetMilitary(), 4);
  EXPECT_EQ(m.GetJob(), kJobIdle);
  EXPECT_FALSE(m.IsPerformanceFixed());
}

// Every row of the race table, with the spreads drawn as 1, 0, 1, 0
// (maintenance, military, navigation, research) and the name draws all 0.
TEST(CrewMember, RaceTable) {
  struct Row {
    std::int32_t race;
    const char* name;
    int performance, maintenance, military, navigation, research;
    bool fixed;
    std::int32_t job;
    int nameDraws;
  };
  // Each row gives what the draws 1, 0, 1, 0 plus nameDraws zeros make; race 5 has no row because
  // it draws no spreads and is checked after the loop.
  const Row rows[] = {
      {0, "BAD", 0, 1, 1, 1, 1, false, 0, 0},
      {1, "Amphisbaena", 50, 8, 1, 6, 9, false, 3, 6},
      {2, "Abbonus", 50, 7, 6, 7, 6, false, 0, 3},
      {3, "Abakum", 50, 8, 5, 10, 1, false, 7, 2},
      {4, "Achim", 50, 10, 7, 2, 5, false, 7, 2},
      {6, "Aaron", 50, 6, 9, 8, 1, false, 0, 2},
      {7, "Clucktillian", 50, 2, 1, 10, 9, false, 3, 0},
      {8, "Abraham", 50, 9, 1, 2, 8, false, 3, 2},
      {9, "Akihito", 100, 4, 4, 4, 4, true, 0, 2},
      {10, "Rocky ", 50, 2, 9, 2, 1, true, 0, 1},
      {11, "Firflower", 50, 2, 5, 6, 1, false, 0, 3},
      {12, "Blob", 25, 2, 1, 2, 1, false, 0, 0},
      {13, "Aaron", 50, 5, 4, 5, 4, false, 0, 4},
      {14, "Aaron", 0, 5, 4, 5, 4, true, 0, 5},  // one more draw for the sex
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.race);
    std::vector<int> script = {1, 0, 1, 0};
    // The script is exactly as long as the draws the race needs, so a missing or extra draw fails
    // both the count and the pending check in DrawsOf.
    script.resize(4 + static_cast<std::size_t>(row.nameDraws), 0);
    CrewMember m;
    EXPECT_EQ(DrawsOf(script, [&] { m.CreateByRace(row.race, false); }), 4 + row.nameDraws);
    EXPECT_EQ(m.GetName(), row.name);
    EXPECT_EQ(m.GetRace(), row.race);
    EXPECT_EQ(m.GetPerformance(), row.performance);
    EXPECT_EQ(m.GetMaintenance(), row.maintenance);
    EXPECT_EQ(m.GetMilitary(), row.military);
    EXPECT_EQ(m.GetNavigation(), row.navigation);
    EXPECT_EQ(m.GetResearch(), row.research);
    EXPECT_EQ(m.IsPerformanceFixed(), row.fixed);
    EXPECT_EQ(m.GetJob(), row.job);
  }

  // A Woot Woot draws no spreads: its name's draws come first.
  CrewMember woot;
  EXPECT_EQ(DrawsOf({0, 0, 0, 0}, [&] { woot.CreateByRace(kRaceWootWoot, true); }), 4);
  EXPECT_EQ(woot.GetName(), "A-00");
  EXPECT_TRUE(woot.GetGender());
  // Packed as maintenance * 1000 + military * 100 + navigation * 10 + research, 9993 means 9, 9, 9
  // and 3.
  EXPECT_EQ(woot.GetMaintenance() * 1000 + woot.GetMilitary() * 100 + woot.GetNavigation() * 10 + woot.GetResearch(),
            9993);
  EXPECT_TRUE(woot.IsPerformanceFixed());

  // A code without a row is made as a Bad member, not read past the table.
  CrewMember odd;
  // 99 has no row, yet creation still makes four draws and leaves a Bad member.
  EXPECT_EQ(DrawsOf({0, 0, 0, 0}, [&] { odd.CreateByRace(99, false); }), 4);
  EXPECT_EQ(odd.GetRace(), kRaceBad);
  EXPECT_EQ(odd.GetName(), "BAD");
}

// The exact draw sequence of a new Povolnian: four spreads, then the six
// name draws, each reduced by its remainder.
TEST(CrewMember, PovolnianDrawSequence) {
  CrewMember m;
  // The spreads 3, 2, 32767, 4 give maintenance 8, military 1, navigation 6 and research 9, the
  // same as the 1, 0, 1, 0 of the race table's row for race 1.
  long draws = DrawsOf({3, 2, 32767, 4, 33, 48, 3, 4, 7, 9}, [&] { m.CreateByRace(kRacePovolnian, true); });
  EXPECT_EQ(draws, 10);
  EXPECT_EQ(m.GetName(), "Dr. Bachia Sr.");
  EXPECT_TRUE(m.GetGender());
  EXPECT_EQ(m.GetMaintenance(), 8);
  EXPECT_EQ(m.GetMilitary(), 1);
  EXPECT_EQ(m.GetNavigation(), 6);
  EXPECT_EQ(m.GetResearch(), 9);
  // The fields after the name are race, job, maintenance, military, research, navigation, female
  // and performance; blanks in the name are written as carets.
  EXPECT_EQ(LineOf(m), "CREW Dr.^Bachia^Sr. 1 3 8 1 9 6 1 50 CREW_END");
}

TEST(CrewMember, HumanSexComesFromItsOwnDraw) {
  CrewMember m;
  // spreads, sex draw 1, then a, b, c, d of the name
  EXPECT_EQ(DrawsOf({0, 0, 0, 0, 1, 0, 2, 0, 0}, [&] { m.CreateByRace(kRaceHuman, false); }), 9);
  // The sex draw 1 makes a woman although a man was asked for; below, the draw 2 makes a man
  // although a woman was asked for.
  EXPECT_TRUE(m.GetGender());
  EXPECT_EQ(m.GetName(), "Adrienne");

  CrewMember joke;
  EXPECT_EQ(DrawsOf({0, 0, 0, 0, 2, 0, 0, 30, 3}, [&] { joke.CreateByRace(kRaceHuman, true); }), 9);
  EXPECT_FALSE(joke.GetGender());
  EXPECT_EQ(joke.GetName(), "Amanda Hugginkiss");
}

TEST(CrewMember, AddPerformanceClampsAndFixedRacesNeverMove) {
  // Performance 90 + 30 clamps at 100, 50 - 70 clamps at 0, and adding INT32_MIN at 0 stays at 0.
  CrewMember m = Loaded("CREW Ab 2 0 1 1 1 1 0 90 CREW_END");
  m.AddPerformance(30);
  EXPECT_EQ(m.GetPerformance(), 100);
  m.SetPerformance(50);
  m.AddPerformance(-70);
  EXPECT_EQ(m.GetPerformance(), 0);
  m.AddPerformance(INT32_MIN);
  EXPECT_EQ(m.GetPerformance(), 0);

  // Fixed races, made new or loaded from a file.
  for (std::int32_t race : {kRaceWootWoot, kRaceDeorian, kRaceHampster, kRaceHuman}) {
    // Loading sets the fixed flag from the race as well, so 42 + 30 still reads 42.
    CrewMember loaded = Loaded("CREW X " + std::to_string(race) + " 0 1 1 1 1 0 42 CREW_END");
    EXPECT_TRUE(loaded.IsPerformanceFixed()) << race;
    loaded.AddPerformance(30);
    EXPECT_EQ(loaded.GetPerformance(), 42) << race;
  }
  // Nine zeros cover a Human's four spreads, sex draw and four name draws; its performance is
  // fixed at 0, so adding 20 leaves 0.
  platform::ScriptRandom(std::vector<int>(9, 0));
  CrewMember human;
  human.CreateByRace(kRaceHuman, false);
  human.AddPerformance(20);
  EXPECT_EQ(human.GetPerformance(), 0);
}

TEST(CrewMember, RaiseRandomAbilityHasNoCap) {
  CrewMember m = Loaded("CREW Ab 2 0 10 20 30 40 0 50 CREW_END");
  // One draw per raise, six in all; from maintenance 10, military 20, research 30 and navigation
  // 40, maintenance and research end two higher and military and navigation one higher.
  platform::ScriptRandom({0, 1, 2, 3, 4, 7});
  for (int i = 0; i < 6; ++i) m.RaiseRandomAbility();
  EXPECT_EQ(m.GetMaintenance(), 12);
  EXPECT_EQ(m.GetMilitary(), 21);
  EXPECT_EQ(m.GetNavigation(), 41);
  EXPECT_EQ(m.GetResearch(), 32);
  EXPECT_FALSE(platform::RandomScriptPending());
}

TEST(CrewMember, SaveLineRoundTrips) {
  // Each line must come back byte for byte, including the trailing caret of Rocky^ and a name that
  // starts with a digit.
  for (const char* line : {"CREW Dr.^Bachia^Sr. 1 3 8 1 9 6 1 50 CREW_END", "CREW Rocky^ 10 0 2 9 1 2 0 50 CREW_END",
                           "CREW Abakum 3 7 8 5 1 10 0 0 CREW_END", "CREW 0ABZ 5 1 9 9 3 9 1 100 CREW_END"}) {
    EXPECT_EQ(LineOf(Loaded(line)), line);
  }
  // A caret typed into a name comes back as a blank.
  CrewMember m;
  m.SetName("Al^Bo");
  EXPECT_EQ(Loaded(LineOf(m)).GetName(), "Al Bo");
  // Names are cut to the field.
  m.SetName("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(m.GetName(), "abcdefghijklmnopqrs");
}

TEST(CrewMember, DamagedLineIsRefusedAndLeavesTheMember) {
  const std::string good = "CREW Ab 2 0 1 1 1 1 0 90 CREW_END";
  // Refused: a 20-byte name, race 15 or -1, job 8, female 2, performance 101 or too large to read,
  // a non-numeric or negative ability, a line cut short, one without CREW_END, and an empty line.
  for (const char* line : {
           "CREW abcdefghijklmnopqrst 2 0 1 1 1 1 0 90 CREW_END",  // 20-byte name
           "CREW Ab 15 0 1 1 1 1 0 90 CREW_END",                   // race
           "CREW Ab -1 0 1 1 1 1 0 90 CREW_END",
           "CREW Ab 2 8 1 1 1 1 0 90 CREW_END",                    // job
           "CREW Ab 2 0 1 1 x 1 0 90 CREW_END",
           "CREW Ab 2 0 1 1 1 -4 0 90 CREW_END",
           "CREW Ab 2 0 1 1 1 1 2 90 CREW_END",                    // female
           "CREW Ab 2 0 1 1 1 1 0 101 CREW_END",                   // performance
           "CREW Ab 2 0 1 1 1 1 0 99999999999999999999 CREW_END",
           "CREW Ab 2 0 1 1 1",                                    // truncated
           "CREW Ab 2 0 1 1 1 1 0 90",
           "",
       }) {
    // Starts from a good member each time; comparing its saved line after the throw shows that a
    // refused line changes no field.
    CrewMember m = Loaded(good);
    SaveReader in(line);
    EXPECT_THROW(LoadCrewMember(in, m), SaveFormatError) << line;
    EXPECT_EQ(LineOf(m), good) << line;
  }
}
