/*
 * Tests the daily research cycle: research points from the research crew and officers, how
 * DistributeResearchPoints spends each project's allocation, what finishing each project releases
 * and puts on offer in the buildables table, and how far a whole campaign can go. Every test
 * starts from a fresh global mothership, buildables table, tech table and message list. Finish
 * does what the end of day does, setting progress to 100 and calling UpdateTech, whose effects
 * must apply only once, even across a save and load. RunDailyResearch spends the points last
 * computed, not those of the current crew.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crew/crew_queue.h"
#include "crew/leader.h"
#include "research/buildables.h"
#include "research/daily_research.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using Index = BuildableIndex;

// Fresh world records around each test; the research table is the test's own
// unless it says otherwise.
class DailyResearch : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // SetUp and TearDown both call this, so every test starts and ends with the same empty world.
  static void Reset() {
    GetMothership() = Mothership{};
    GetBuildables() = Buildables{};
    GetAllTechs() = AllTechs{};
    GetMessageList().Clear();
  }
};

struct Researcher {
  std::int32_t job, research, performance;
};

// Replaces the crew: AddNew makes one member per entry, then the loop copies job, research and
// performance onto them in list order.
void Crew(const std::vector<Researcher>& crew) {
  CrewQueue& list = GetMothership().GetCrewList();
  list.Clear();
  for (std::size_t i = 0; i < crew.size(); ++i) ASSERT_TRUE(list.AddNew(kRacePovolnian, false));
  int i = 0;
  for (CrewMember& member : list) {
    member.SetJob(crew[static_cast<std::size_t>(i)].job);
    member.SetResearch(crew[static_cast<std::size_t>(i)].research);
    member.SetPerformance(crew[static_cast<std::size_t>(i)].performance);
    ++i;
  }
}

// Finishes a project and applies what it does, as the end of day would.
void Finish(AllTechs& table, std::string_view id) {
  const int index = TechIndex(id);
  // Progress 100 marks the project completed, and UpdateTech then applies its effects.
  table.GetTech(index).SetProgress(100);
  table.UpdateTech(index);
}

std::set<Index> Offered() {
  std::set<Index> offered;
  for (int i = 0; i < Buildables::kCount; ++i) {
    const BuildableStuff& entry = GetBuildables().At(i);
    // Craft are left out because they are on offer from the start.
    if (entry.IsAvailable() && !entry.IsCraft()) offered.insert(static_cast<Index>(i));
  }
  return offered;
}

void MarkBuilt(Index index) {
  BuildableStuff& entry = GetBuildables().Get(index);
  // Loads a save line with built 1, remaining 0 and materials 0, so the entry becomes built
  // through the loader rather than through a turn; the cost field must match the entry's own cost.
  std::string line = "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
  SaveReader in(line);
  LoadBuildableStuff(in, entry);
  ASSERT_TRUE(entry.IsBuilt());
}

// Completes every project on offer until nothing more opens.
int ResearchEverything(AllTechs& table) {
  // Passes repeat until one finishes nothing new, because a project finished late in a pass can
  // open one that comes earlier in the order.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = 0; i < AllTechs::kTechCount; ++i) {
      if (table.GetTech(i).UpdateAvailable()) {
        Finish(table, table.GetTech(i).GetId());
        changed = true;
      }
    }
  }
  int completed = 0;
  for (int i = 0; i < AllTechs::kTechCount; ++i) completed += table.GetTech(i).IsCompleted() ? 1 : 0;
  return completed;
}

}  // namespace

TEST_F(DailyResearch, PointsComeFromTheResearchCrewAndDrDobbs) {
  struct Case {
    const char* what;
    std::vector<Researcher> crew;
    bool dobbs;
    std::int32_t points;
  };
  const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
  // Points are the sum of research x performance over the research crew, divided by 150: for three
  // researchers, 3 x 5 x 50 = 750, and 750 / 150 = 5.
  const std::vector<Case> cases = {
      {"no crew", {}, true, 0},
      {"three researchers", {{kJobResearch, 5, 50}, {kJobResearch, 5, 50}, {kJobResearch, 5, 50}}, false, 5},
      {"doubled by Dr. Dobbs", {{kJobResearch, 5, 50}, {kJobResearch, 5, 50}, {kJobResearch, 5, 50}}, true, 10},
      {"other jobs do not count",
       {{kJobResearch, 10, 100}, {kJobMaintenance, 90, 100}, {kJobMilitary, 90, 100}, {kJobIdle, 90, 100}},
       false,
       6},
      {"the sum is divided, not each share", {{kJobResearch, 1, 100}, {kJobResearch, 1, 50}}, false, 1},
      {"more than the points can hold", {{kJobResearch, huge, 100}, {kJobResearch, huge, 100}}, true, huge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetMothership() = Mothership{};
    Crew(c.crew);
    LeaderQueue& officers = GetMothership().GetLeaderList();
    ASSERT_TRUE(officers.PushId(5));  // Hyde's own research does not count
    if (c.dobbs) {
      // Officer 8 is the one whose presence doubles the total in the Dr. Dobbs cases.
      ASSERT_TRUE(officers.PushId(8));
    }
    AllTechs table;
    // The compute call also stores the total for GetResearchPoints, and the huge case is held at
    // the int32 maximum.
    EXPECT_EQ(table.ComputeResearchPoints(), c.points);
    EXPECT_EQ(table.GetResearchPoints(), c.points);
  }
}

TEST_F(DailyResearch, PointsStayAsLastComputed) {
  AllTechs& table = GetAllTechs();
  Crew({{kJobResearch, 30, 100}, {kJobResearch, 30, 100}});
  table.FindTech("A1")->AddAllocation(100);

  // Before the research screen has ever been opened the day brings nothing.
  RunDailyResearch();
  EXPECT_EQ(table.FindTech("A1")->GetRemaining(), 500);

  // 2 x 30 x 100 = 6000, and 6000 / 150 = 40, which is now stored.
  EXPECT_EQ(table.ComputeResearchPoints(), 40);
  for (CrewMember& member : GetMothership().GetCrewList()) member.SetJob(kJobIdle);
  // At 100 %, the stored 40 takes A1 from 500 to 460, although nobody is on research any more.
  RunDailyResearch();
  EXPECT_EQ(table.FindTech("A1")->GetRemaining(), 460);  // the jobs changed, the points did not
}

TEST_F(DailyResearch, EachProjectSpendsItsOwnShare) {
  AllTechs table;
  table.SetResearchPoints(10);
  struct Case {
    const char* id;
    std::int32_t allocation, remaining;
  };
  const std::vector<Case> cases = {
      {"A1", 25, 498},  // 250 / 100, cut
      {"B1", 5, 500},   // a share of 0.5 is nothing
      {"C1", 100, 490}, {"D1", 0, 500}, {"E1", 0, 700},
      {"F1", 70, 1493},  // the shares are not a pool: 25 + 5 + 100 + 70
  };
  // Each share is points x allocation / 100, cut toward zero: F1 gets 10 x 70 / 100 = 7, so 1500
  // becomes 1493.
  for (const Case& c : cases) table.FindTech(c.id)->AddAllocation(c.allocation);
  table.DistributeResearchPoints();
  for (const Case& c : cases) EXPECT_EQ(table.FindTech(c.id)->GetRemaining(), c.remaining) << c.id;

  // A finished project that keeps its allocation only runs its points down.
  table.FindTech("C1")->SetProgress(100);
  GetMessageList().Clear();
  table.DistributeResearchPoints();
  // C1 spends another 10, going from 490 to 480; its progress stays 100 and no second news message
  // is posted.
  EXPECT_EQ(table.FindTech("C1")->GetRemaining(), 480);
  EXPECT_EQ(table.FindTech("C1")->GetProgress(), 100);
  EXPECT_EQ(GetMessageList().GetCount(), 0);

  // The widest day does not overflow the share.
  table.SetResearchPoints(std::numeric_limits<std::int32_t>::max());
  table.DistributeResearchPoints();
  EXPECT_TRUE(table.FindTech("A1")->IsCompleted());
  // F1's 70 % of the maximum day takes its remaining work far below zero.
  EXPECT_LT(table.FindTech("F1")->GetRemaining(), 0);
}

TEST_F(DailyResearch, EachProjectReleasesItsSuccessorsAndOffersItsPlans) {
  struct Row {
    const char* id;
    std::vector<std::string> released;
    std::set<Index> offered;
  };
  const std::map<std::string, Row> rows = [] {
    std::vector<Row> list = {
        {"A1", {"A2"}, {}},
        {"A2", {"A3"}, {Index::Incinerator}},
        {"B1", {"B2", "B5"}, {Index::EngineUpgrade2}},  // not B6
        {"B2", {"B3", "B7"}, {Index::EngineUpgrade3}},
        {"B3", {"B4", "B9"}, {Index::EngineUpgrade4}},
        {"B4", {"BA"}, {Index::EngineUpgrade5}},  // not B8
        {"B5", {}, {Index::LongRangeCapsule}},
        {"B9", {}, {Index::SaucerStealthEngine}},
        {"BA", {}, {Index::EngineUpgrade5}},
        {"C1", {"C2"}, {}},
        {"C2", {"C3"}, {}},
        {"C3", {"C4"}, {}},
        {"D1", {"D2"}, {}},
        {"D2", {"D3", "D6"}, {}},
        {"D3", {"D4"}, {}},
        {"D6", {"D7"}, {}},
        {"D7", {"D8"}, {}},
        {"D9", {"DA", "DB", "DC"}, {}},
        {"E1", {"E2", "E3"}, {}},
        {"E2", {"E7"}, {Index::GroundWeapons}},
        {"E3", {"E4"}, {}},
        {"E7", {"E8", "EA", "EB", "EC"}, {}},
        {"E8", {"B8", "E9", "ED", "F5"}, {}},
        {"E9", {}, {Index::MoreMothershipGuns}},
        {"EC", {"EE", "EF", "EG"}, {}},
        {"ED", {}, {Index::ShieldUpgrade}},
        {"F1", {"F2", "F4"}, {}},  // not F3
        {"F2", {"F5"}, {}},
        {"F5", {"C4"}, {Index::IonCannon}},
        // B7, D4, D8 and E4 name successors that their slots never release.
    };
    std::map<std::string, Row> byId;
    for (Row& row : list) byId[row.id] = row;
    return byId;
  }();

  // Each tech slot is finished alone, on a fresh table, buildables and ship.
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    GetBuildables() = Buildables{};
    GetMothership() = Mothership{};
    AllTechs table;
    const std::string id = table.GetTech(i).GetId();
    SCOPED_TRACE(id);
    auto found = rows.find(id);
    const Row none{"", {}, {}};
    const Row& row = found == rows.end() ? none : found->second;

    // The copy keeps each project's prerequisite count so that the releases can be measured.
    const AllTechs before = table;
    Finish(table, id);
    EXPECT_TRUE(table.GetTech(i).GetEffectsApplied());
    std::vector<std::string> released;
    for (int k = 0; k < AllTechs::kTechCount; ++k) {
      const int drop = before.GetTech(k).GetPrerequisitesLeft() - table.GetTech(k).GetPrerequisitesLeft();
      if (drop == 1) released.push_back(table.GetTech(k).GetId());
      // A successor's count may drop only by one; anything else would mean a double release or a
      // count going back up.
      EXPECT_TRUE(drop == 0 || drop == 1);
    }
    EXPECT_EQ(released, row.released);
    EXPECT_EQ(Offered(), row.offered);
    // Only A1 changes the ship, raising cargo capacity from 5000000 to 9999999.
    EXPECT_EQ(GetMothership().GetCargoCapacity(), id == "A1" ? 9999999 : 5000000);

    // Applied once only.
    const AllTechs after = table;
    // A second UpdateTech on a finished project must change nothing.
    table.UpdateTech(i);
    EXPECT_EQ(table, after);
  }
}

TEST_F(DailyResearch, EnginePlansReplaceTheLowerOnes) {
  AllTechs table;
  Finish(table, "B1");
  Finish(table, "B2");
  Finish(table, "B3");
  // After B3 only #4 is on offer, because each engine project withdrew the one before it.
  EXPECT_EQ(Offered(), (std::set<Index>{Index::EngineUpgrade4}));

  // #2 half built and #3 back on the list: the last engine project takes
  // them off, their progress kept.
  GetBuildables().Get(Index::EngineUpgrade2).Offer();
  GetBuildables().Get(Index::EngineUpgrade2).SetRemaining(5000);
  GetBuildables().Get(Index::EngineUpgrade3).Offer();
  Finish(table, "B4");
  EXPECT_EQ(Offered(), (std::set<Index>{Index::EngineUpgrade5}));
  EXPECT_EQ(GetBuildables().Get(Index::EngineUpgrade2).GetRemaining(), 5000);

  // Engine factor 6 does not offer again an upgrade already built.
  MarkBuilt(Index::EngineUpgrade5);
  Finish(table, "BA");
  EXPECT_EQ(Offered(), (std::set<Index>{}));
}

TEST_F(DailyResearch, IncineratorToEnergyWaitsForTheIncinerator) {
  AllTechs early;
  Finish(early, "A3");
  // Without a built Incinerator, finishing A3 offers nothing.
  EXPECT_EQ(Offered(), (std::set<Index>{}));

  GetBuildables() = Buildables{};
  MarkBuilt(Index::Incinerator);
  AllTechs late;
  Finish(late, "A3");
  EXPECT_EQ(Offered(), (std::set<Index>{Index::IncineratorToEnergy}));
}

TEST_F(DailyResearch, ProjectFinishedTodayTakesEffectToday) {
  AllTechs& table = GetAllTechs();
  // 500 points at 100 % spend all of A1's 500, so it completes and takes effect on the same day.
  table.SetResearchPoints(500);
  table.FindTech("A1")->AddAllocation(100);
  RunDailyResearch();
  EXPECT_TRUE(table.FindTech("A1")->IsCompleted());
  EXPECT_TRUE(table.FindTech("A2")->IsAvailable());
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 9999999);
  ASSERT_EQ(GetMessageList().GetCount(), 1);
  EXPECT_EQ(GetMessageList().At(0)->text, "CARGO EXPANSION has been completely researched.");

  // The next day the allocation keeps running; nothing happens again.
  GetMothership().SetCargoCapacity(5000000);
  RunDailyResearch();
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 5000000);
  EXPECT_EQ(table.FindTech("A2")->GetPrerequisitesLeft(), 0);
  EXPECT_EQ(GetMessageList().GetCount(), 1);
}

TEST_F(DailyResearch, LoadedEffectsAreNotAppliedAgain) {
  AllTechs played;
  Finish(played, "A1");
  std::ostringstream out;
  SaveAllTechs(out, played);

  GetMothership() = Mothership{};
  AllTechs& table = GetAllTechs();
  const std::string text = out.str();
  SaveReader in(text);
  // The loaded record keeps A1's effects as already applied, so the day does not raise cargo
  // again, while A2 stays released.
  LoadAllTechs(in, table);
  RunDailyResearch();
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 5000000);
  EXPECT_EQ(table.FindTech("A2")->GetPrerequisitesLeft(), 0);
}

TEST_F(DailyResearch, WhatACampaignCanReach) {
  AllTechs table;
  table.FindTech("E1")->ReleasePrerequisite();  // the first artifact found
  EXPECT_EQ(ResearchEverything(table), 40);
  std::set<std::string> never;
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    if (!table.GetTech(i).IsCompleted()) never.insert(table.GetTech(i).GetId());
  }
  EXPECT_EQ(never, (std::set<std::string>{"B6", "B8", "BB", "BC", "BD", "D5", "D9", "DA", "DB", "DC", "E5", "E6",
                                          "F3", "F6"}));
  // B8 still has two prerequisites outstanding after everything else has been done.
  EXPECT_EQ(table.FindTech("B8")->GetPrerequisitesLeft(), 2);

  // The warhead's first find is one release; a second campaign's finds open it.
  table.FindTech("B8")->ReleasePrerequisite();
  // After one release, one prerequisite is still outstanding, so B8 is not yet available.
  EXPECT_FALSE(table.FindTech("B8")->UpdateAvailable());
  table.FindTech("B8")->ReleasePrerequisite();
  // The second release opens B8, which becomes the one new completion.
  EXPECT_EQ(ResearchEverything(table), 41);
}

TEST_F(DailyResearch, TwoParentsOpenTheIonProjects) {
  AllTechs table;
  // C4 and F5 each need two parents: C4 needs C3 and F5, and F5 needs F2 and E8.
  for (const char* id : {"C1", "C2", "C3"}) Finish(table, id);
  EXPECT_FALSE(table.FindTech("C4")->IsAvailable());
  for (const char* id : {"F1", "F2"}) Finish(table, id);
  EXPECT_FALSE(table.FindTech("F5")->IsAvailable());

  table.FindTech("E1")->ReleasePrerequisite();
  for (const char* id : {"E1", "E2", "E7"}) Finish(table, id);
  EXPECT_FALSE(table.FindTech("F5")->IsAvailable());
  Finish(table, "E8");
  EXPECT_TRUE(table.FindTech("F5")->IsAvailable());
  EXPECT_FALSE(table.FindTech("C4")->IsAvailable());
  Finish(table, "F5");
  EXPECT_TRUE(table.FindTech("C4")->IsAvailable());
}
