/*
 * Tests the bounded crew list CrewQueue: capacity, removal, sorting by each key, insertion of
 * newly generated members, swapping and moving, automatic job assignment, drafting gunners,
 * aircraft crew order, and the saved-game section. Members are built by writing a CREW save line
 * and reading it back with LoadCrewMember, so every test member passes through the same loader as
 * a saved game. Lists are compared through comma-joined names and digit strings of jobs. Save
 * tests write a list with SaveCrewQueue and read it back with LoadCrewQueue, and damaged sections
 * must throw SaveFormatError without touching the list.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "crew/crew_queue.h"
#include "platform/random.h"
#include "savefile/save_stream.h"
#include "world/mothership.h"

namespace {

// Fields for one test member; the defaults of abilities 1, performance 50, job 0 and race 2 let
// cases name only what they vary. Abilities are listed here as military, research, navigation,
// maintenance, which differs from their order in the save line.
struct Stats {
  const char* name;
  int military = 1, research = 1, navigation = 1, maintenance = 1, performance = 50, job = 0, race = 2;
};

// The line carries name, race, job, maintenance, military, research, navigation, a literal 0 and
// performance. Going through the loader turns each '^' in a name into a space, which the
// name-order and save tests rely on.
CrewMember Member(const Stats& s) {
  std::ostringstream line;
  line << "CREW " << s.name << ' ' << s.race << ' ' << s.job << ' ' << s.maintenance << ' ' << s.military << ' '
       << s.research << ' ' << s.navigation << " 0 " << s.performance << " CREW_END";
  const std::string text = line.str();
  SaveReader in(text);
  CrewMember m;
  LoadCrewMember(in, m);
  return m;
}

// A list holding the members in this order.
CrewQueue ListOf(const std::vector<Stats>& stats, std::int32_t capacity = 250) {
  CrewQueue list(capacity);
  // Pushing from the back with PushFront leaves the list in vector order; every push must succeed,
  // so a vector longer than the capacity fails the test here.
  for (auto it = stats.rbegin(); it != stats.rend(); ++it) EXPECT_TRUE(list.PushFront(Member(*it)));
  return list;
}

std::string Names(const CrewQueue& list) {
  std::string out;
  for (const CrewMember& m : list) out += (out.empty() ? "" : ",") + m.GetName();
  return out;
}

// Job numbers are joined with no separator, one digit per member.
std::string Jobs(const CrewQueue& list) {
  std::string out;
  for (const CrewMember& m : list) out += std::to_string(m.GetJob());
  return out;
}

std::string Saved(const CrewQueue& list) {
  std::ostringstream out;
  SaveCrewQueue(out, list);
  return out.str();
}

}  // namespace

TEST(CrewQueue, CapacityRefusesAndBoundsAreChecked) {
  CrewQueue list = ListOf({{"A"}, {"B"}}, 2);
  EXPECT_TRUE(list.IsFull());
  EXPECT_FALSE(list.PushFront(Member({"C"})));
  long before = platform::RandomDrawCount();
  EXPECT_FALSE(list.AddNew(kRacePovolnian, false));
  EXPECT_EQ(platform::RandomDrawCount(), before);  // a full list makes nobody
  EXPECT_EQ(Names(list), "A,B");
  EXPECT_EQ(list.At(2), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);

  // As these four calls show, the result follows whether members remain afterwards, not whether
  // one went: true with one left even for an outside index, false once the list is empty and on an
  // empty list.
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(Names(list), "B");
  EXPECT_TRUE(list.Remove(5));  // outside the list: nothing goes
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_FALSE(list.Remove(0));
  EXPECT_FALSE(list.Remove(0));
  EXPECT_EQ(list.GetCount(), 0);

  // SetMax(0) makes even an empty list full; raising the cap again leaves the default name key in
  // place.
  list.SetMax(0);
  EXPECT_TRUE(list.IsFull());
  list.SetMax(1000);
  EXPECT_EQ(list.GetSortKey(), kSortName);

  // A copy is a separate list.
  CrewQueue copy = ListOf({{"A"}, {"B"}});
  // Changing the copy's first member must leave the original's job idle, so the two lists share no
  // members.
  CrewQueue other = copy;
  other.At(0)->SetJob(kJobResearch);
  EXPECT_EQ(copy.At(0)->GetJob(), kJobIdle);
}

// Every key sorts highest first and keeps equal members in their order.
TEST(CrewQueue, SortKeysWithTies) {
  struct Case {
    std::int32_t key;
    const char* sorted;
  };
  // Each member is best at one thing; B and D tie on everything but name.
  const std::vector<Stats> members = {
      {"B", 2, 2, 2, 2, 20, 0, 2}, {"Mil", 9, 1, 1, 1, 10, 0, 1}, {"D", 2, 2, 2, 2, 20, 0, 2},
      {"Res", 1, 9, 1, 1, 10, 0, 1}, {"Nav", 1, 1, 9, 1, 10, 0, 1}, {"Mai", 1, 1, 1, 9, 10, 0, 1},
      {"Per", 1, 1, 1, 1, 90, 0, 1}, {"Rac", 1, 1, 1, 1, 10, 0, 14},
  };
  // Key 9 matches no listed sort: it orders by name like kSortName, yet GetSortKey reports 9.
  // Under kSortRace, Rac's race 14 leads, B and D at race 2 follow, and the race-1 members keep
  // their list order.
  for (const Case& c : {Case{kSortMilitary, "Mil,B,D,Res,Nav,Mai,Per,Rac"},
                        Case{kSortResearch, "Res,B,D,Mil,Nav,Mai,Per,Rac"},
                        Case{kSortNavigation, "Nav,B,D,Mil,Res,Mai,Per,Rac"},
                        Case{kSortMaintenance, "Mai,B,D,Mil,Res,Nav,Per,Rac"},
                        Case{kSortPerformance, "Per,B,D,Mil,Res,Nav,Mai,Rac"},
                        Case{kSortRace, "Rac,B,D,Mil,Res,Nav,Mai,Per"}, Case{kSortName, "B,D,Mai,Mil,Nav,Per,Rac,Res"},
                        Case{9, "B,D,Mai,Mil,Nav,Per,Rac,Res"}}) {
    CrewQueue list = ListOf(members);
    list.Sort(c.key);
    EXPECT_EQ(Names(list), c.sorted) << c.key;
    EXPECT_EQ(list.GetSortKey(), c.key);
  }
  // Ties keep their order the other way round too.
  CrewQueue list = ListOf({{"D", 2}, {"B", 2}, {"A", 1}});
  // D and B both have military 2, so D stays ahead of B although B comes first by name.
  list.Sort(kSortMilitary);
  EXPECT_EQ(Names(list), "D,B,A");
}

TEST(CrewQueue, NameOrderIgnoresCaseAndPutsANameBeforeItsExtensions) {
  // Case is ignored and a name comes before longer names that start with it, so "abe" precedes
  // "ABE Z", which precedes "Abel"; the two names holding bytes above 0x7F sort after every plain
  // ASCII name.
  CrewQueue list = ListOf({{"bo"}, {"Abel"}, {"abe"}, {"\xC9mile"}, {"ABE^Z"}, {"\x80"}, {"Zed"}});
  list.Sort(kSortName);
  EXPECT_EQ(Names(list), "abe,ABE Z,Abel,bo,Zed,\x80,\xC9mile");
}

TEST(CrewQueue, AddNewLandsInSortOrder) {
  CrewQueue list(250);
  platform::ScriptRandom({0, 0, 0, 0, 0, 0});  // a Mako: spreads, then "Ab" + "akum"
  EXPECT_TRUE(list.AddNew(kRaceMako, true));
  EXPECT_EQ(Names(list), "Abakum");
  // The new member takes the sex passed to AddNew.
  EXPECT_TRUE(list.At(0)->GetGender());

  list = ListOf({{"Aaron"}, {"abakum"}, {"Zed"}});
  list.Sort(kSortName);
  platform::ScriptRandom({0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(list.AddNew(kRaceMako, false));
  EXPECT_EQ(Names(list), "Aaron,abakum,Abakum,Zed");  // after its equal

  // By military: a Mako (military 5) goes behind the 5s, before the 4.
  list = ListOf({{"Six", 6}, {"Five", 5}, {"Four", 4}});
  list.Sort(kSortMilitary);
  platform::ScriptRandom({0, 0, 0, 0, 0, 0});
  list.AddNew(kRaceMako, false);
  EXPECT_EQ(Names(list), "Six,Five,Abakum,Four");
  // The last AddNew used all six scripted draws.
  EXPECT_FALSE(platform::RandomScriptPending());
}

TEST(CrewQueue, SwapAndMove) {
  CrewQueue list = ListOf({{"A"}, {"B"}, {"C"}, {"D"}});
  list.Swap(0, 3);
  EXPECT_EQ(Names(list), "D,B,C,A");
  list.Swap(0, 4);  // outside the list: nothing
  EXPECT_EQ(Names(list), "D,B,C,A");

  struct Case {
    std::int32_t from, to;
    const char* order;
  };
  // Move takes the member at from and places it in front of the member that stood at to before the
  // move, or at the end when to is at or past the count. Example: 0 to 2 puts A in front of C,
  // giving B,A,C,D; 1 to 2 puts B in front of C, where it already was. An out-of-range from
  // changes nothing.
  for (const Case& c : {Case{2, 0, "C,A,B,D"}, Case{0, 4, "B,C,D,A"}, Case{0, 9, "B,C,D,A"}, Case{1, 2, "A,B,C,D"},
                        Case{0, 2, "B,A,C,D"}, Case{3, 1, "A,D,B,C"}, Case{1, 1, "A,B,C,D"}, Case{4, 0, "A,B,C,D"},
                        Case{-1, 0, "A,B,C,D"}}) {
    CrewQueue moved = ListOf({{"A"}, {"B"}, {"C"}, {"D"}});
    moved.Move(c.from, c.to);
    EXPECT_EQ(Names(moved), c.order) << c.from << "->" << c.to;
  }
}

TEST(CrewQueue, AutoAssignWithTwelve) {
  // research 5 maintenance 5 ties to research; the old key comes back unsorted.
  std::vector<Stats> stats;
  for (int i = 0; i < 10; ++i) stats.push_back({"Gun", 10 + i});
  stats.push_back({"Fixer", 2, 3, 1, 8});
  stats.push_back({"Tie", 3, 5, 1, 5});
  CrewQueue list = ListOf(stats);
  list.Sort(kSortName);
  // Jobs come out as 1 for each of the ten gunners, 3 for Tie and 7 for Fixer, and the gunners
  // lead with military 19 first.
  list.AutoAssignJobs();
  EXPECT_EQ(list.GetSortKey(), kSortName);
  EXPECT_EQ(list.At(0)->GetMilitary(), 19);
  EXPECT_EQ(Names(list), "Gun,Gun,Gun,Gun,Gun,Gun,Gun,Gun,Gun,Gun,Tie,Fixer");
  EXPECT_EQ(Jobs(list), "111111111137");
}

TEST(CrewQueue, AutoAssignWithFewMembers) {
  struct Case {
    std::vector<Stats> members;
    const char* names;
    const char* jobs;
  };
  // One member researches; with two, the better researcher researches and the other maintains
  // however weak. The last case starts R,M,G and ends M,R,G, so assignment can reorder members.
  const Case cases[] = {
      {{}, "", ""},
      {{{"Solo", 5, 5, 5, 5}}, "Solo", "3"},
      {{{"A", 1, 9, 1, 9}, {"B", 3, 1, 1, 1}}, "A,B", "37"},
      // The best researcher is also the best maintainer: the second-best
      // maintainer maintains, the third mans a gun.
      {{{"Brain", 1, 9, 1, 9}, {"Hands", 2, 1, 1, 5}, {"Gunner", 9, 1, 1, 1}}, "Brain,Hands,Gunner", "371"},
      {{{"R", 1, 9, 1, 1}, {"M", 1, 1, 1, 9}, {"G", 9, 1, 1, 1}}, "M,R,G", "731"},
  };
  for (const Case& c : cases) {
    CrewQueue list = ListOf(c.members);
    list.Sort(kSortRace);
    list.AutoAssignJobs();
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(Jobs(list), c.jobs) << c.names;
    EXPECT_EQ(list.GetSortKey(), kSortRace);
  }
}

TEST(CrewQueue, PickMilitaryManTheGuns) {
  // Twelve idle members of products 12 x 50 down to 1 x 50, plus a researcher
  // and a special member who are never drafted.
  std::vector<Stats> stats;
  // Odd military starts idle (job 0) and even military as a gunner (job 1), so the pick must both
  // draft and release. With products 50 to 600, ten posts keep military 3 to 12 on the guns,
  // return military 1 and 2 to job 0, and leave jobs 2 and 3 as they were.
  for (int m = 1; m <= 12; ++m) stats.push_back({"X", m, 1, 1, 1, 50, m % 2 ? 0 : 1});
  stats.push_back({"Researcher", 99, 1, 1, 1, 100, 3});
  stats.push_back({"Special", 99, 1, 1, 1, 100, 2});
  CrewQueue list = ListOf(stats);
  list.PickMilitary(10);
  EXPECT_EQ(Jobs(list), "00111111111132");

  struct Case {
    std::vector<Stats> members;
    std::int32_t posts;
    const char* jobs;
  };
  const Case cases[] = {
      // Equal products: the earliest chosen gives way, and only to a stronger one.
      {{{"A", 2}, {"B", 2}, {"C", 2}, {"D", 3}}, 2, "0101"},
      {{{"A", 2}, {"B", 2}, {"C", 2}}, 2, "110"},
      // Products of 32000 and more still find the weakest.
      {{{"A", 400, 1, 1, 1, 100}, {"B", 500, 1, 1, 1, 100}, {"C", 600, 1, 1, 1, 100}}, 2, "011"},
      {{{"A", 0}, {"B", 5}, {"C", 5}}, 1, "010"},
      {{{"A", 5, 1, 1, 1, 50, 1}, {"B", 5}}, 0, "00"},
      {{}, 10, ""},
  };
  for (const Case& c : cases) {
    CrewQueue picked = ListOf(c.members);
    picked.PickMilitary(c.posts);
    EXPECT_EQ(Jobs(picked), c.jobs);
  }

  // Without a count, the mothership's gun posts.
  GetMothership() = Mothership{};
  GetMothership().SetGunPosts(1);
  CrewQueue ship = ListOf({{"A", 2}, {"B", 3}});
  ship.PickMilitary(GetMothership().GetGunPosts());
  EXPECT_EQ(Jobs(ship), "01");
  GetMothership() = Mothership{};
}

TEST(CrewQueue, AircraftCrewOrderAndExtras) {
  CrewQueue crew = ListOf({{"P", 1, 1, 1, 1, 10}, {"G", 8, 1, 1, 1, 50}, {"N", 1, 1, 9, 1, 50},
                           {"N2", 1, 1, 9, 1, 50}, {"G2", 8, 1, 1, 1, 50}});
  // The best navigator moves to the front and the best military member second, ties going to the
  // earlier one (N over N2, G over G2); the rest keep their order.
  crew.SortForAircraft();
  EXPECT_EQ(Names(crew), "N,G,P,N2,G2");
  CrewQueue one = ListOf({{"Solo"}});
  one.SortForAircraft();
  EXPECT_EQ(Names(one), "Solo");

  CrewQueue base = ListOf({{"Old"}});
  // Every member past the first two leaves; they land at the front of base in their crew order,
  // ahead of Old.
  crew.MoveExtrasTo(base);
  EXPECT_EQ(Names(crew), "N,G");
  EXPECT_EQ(Names(base), "P,N2,G2,Old");
  crew.MoveExtrasTo(base);  // two members: nobody moves
  EXPECT_EQ(Names(crew), "N,G");

  CrewQueue full = ListOf({{"X"}}, 2);
  CrewQueue seats = ListOf({{"A"}, {"B"}, {"C"}, {"D"}});
  // With one free seat in full, only D moves: extras are taken from the back, so A, B and C stay.
  seats.MoveExtrasTo(full);
  EXPECT_EQ(Names(full), "D,X");
  EXPECT_EQ(Names(seats), "A,B,C");

  seats.SetAllJobs(kJobMaintenance);
  EXPECT_EQ(Jobs(seats), "777");
}

TEST(CrewQueue, SaveWritesLastFirstAndLoadsBack) {
  // Stats order per member: name, military, research, navigation, maintenance, performance, job,
  // race.
  CrewQueue list = ListOf({{"A^a", 1, 2, 3, 4, 50, 3, 1}, {"B", 5, 6, 7, 8, 0, 0, 14}, {"C", 9, 9, 9, 9, 100, 7, 9}});
  list.Sort(kSortPerformance);
  // Sorting by performance gives C (100), A (50), B (0); the two swaps restore A,B,C while the key
  // stays kSortPerformance, so the saved key and order disagree.
  list.Swap(0, 1);
  list.Swap(1, 2);  // back to A, B, C with key 4
  const std::string text = Saved(list);
  // The header holds the member count and sort key; members are written from last to first in the
  // CREW layout Member builds, with spaces written back as '^'.
  EXPECT_EQ(text,
            "CREW_QUEUE 3 4\n"
            "CREW C 9 7 9 9 9 9 0 100 CREW_END\n"
            "CREW B 14 0 8 5 6 7 0 0 CREW_END\n"
            "CREW A^a 1 3 4 1 2 3 0 50 CREW_END\n"
            "CREW_QUEUE_END\n");
  CrewQueue loaded(250);
  SaveReader in(text);
  LoadCrewQueue(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Names(loaded), "A a,B,C");
  EXPECT_EQ(loaded.GetSortKey(), kSortPerformance);
  EXPECT_EQ(Saved(loaded), text);
  // B was written with race 14 and performance 0.
  EXPECT_TRUE(loaded.At(1)->IsPerformanceFixed());  // a Human stays at 0
  EXPECT_FALSE(loaded.At(0)->IsPerformanceFixed());

  // Loading a zero-count section into a list of three empties it but keeps its capacity of 250.
  SaveReader empty("CREW_QUEUE 0 6\nCREW_QUEUE_END\n");
  LoadCrewQueue(empty, loaded);
  EXPECT_EQ(loaded.GetCount(), 0);
  EXPECT_EQ(loaded.GetMax(), 250);
}

TEST(CrewQueue, DamagedSectionIsRefusedAndLeavesTheList) {
  const std::string member = "CREW Ab 2 0 1 1 1 1 0 50 CREW_END\n";
  // Each text is damaged one way: too many members for capacity 2, a negative count, a non-numeric
  // key, fewer members than counted, a 20-byte name, a member cut off, or a header cut off.
  // Loading must throw and leave both members and key untouched.
  for (const std::string& text : std::vector<std::string>{
           "CREW_QUEUE 3 6\n" + member + member + member + "CREW_QUEUE_END\n",  // more than the two seats
           "CREW_QUEUE -1 6\nCREW_QUEUE_END\n",
           "CREW_QUEUE 1 x\n" + member + "CREW_QUEUE_END\n",
           "CREW_QUEUE 2 6\n" + member + "CREW_QUEUE_END\n",
           "CREW_QUEUE 1 6\nCREW Abcdefghijklmnopqrst 2 0 1 1 1 1 0 50 CREW_END\nCREW_QUEUE_END\n",
           "CREW_QUEUE 1 6\nCREW Ab 2 0 1 1 1 1 0 50",
           "CREW_QUEUE 1",
       }) {
    CrewQueue list = ListOf({{"Keep", 3}}, 2);
    SaveReader in(text);
    EXPECT_THROW(LoadCrewQueue(in, list), SaveFormatError) << text.substr(0, 40);
    EXPECT_EQ(Names(list), "Keep");
    EXPECT_EQ(list.GetSortKey(), kSortName);
  }
}
