/*
 * Checks the fixed officer table and the bounded LeaderQueue holding officers by id. InitById
 * fills a Leader from the table row for an id, PushId appends such a leader, and SaveLeaderQueue
 * and LoadLeaderQueue write and read the queue as LEADER save lines. The load tests confirm that a
 * damaged section throws SaveFormatError and leaves the existing queue as it was.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "crew/leader.h"
#include "platform/random.h"
#include "savefile/save_stream.h"

namespace {

std::string Saved(const LeaderQueue& list) {
  std::ostringstream out;
  SaveLeaderQueue(out, list);
  return out.str();
}

// The six ids 0, 1, 2, 3, 5 and 6; id 4 is added only in the save test.
LeaderQueue NewGameOfficers() {
  LeaderQueue list;
  for (std::int32_t id : {0, 1, 2, 3, 5, 6}) EXPECT_TRUE(list.PushId(id));
  return list;
}

}  // namespace

TEST(Leader, OfficerTable) {
  struct Row {
    const char* name;
    bool female;
    int navigation, maintenance, research, military;
  };
  const Row rows[kLeaderCount] = {
      {"Carolla", true, 6, 6, 6, 6},         {"Emerson", false, 6, 6, 6, 6}, {"Pinsky", false, 10, 8, 1, 5},
      {"Scruggs", false, 1, 10, 5, 8},       {"Blobby the Blob", false, 1, 1, 1, 1},
      {"Hyde", false, 1, 1, 5, 8},           {"Kryptal", true, 8, 5, 1, 10},
      {"Nozawa", true, 3, 3, 4, 4},          {"Dr. Dobbs", true, 10, 1, 10, 1},
  };
  for (std::int32_t id = 0; id < kLeaderCount; ++id) {
    const Row& row = rows[id];
    Leader leader;
    leader.InitById(id);
    EXPECT_EQ(leader.GetId(), id);
    EXPECT_EQ(leader.GetName(), row.name);
    EXPECT_EQ(leader.GetFemale(), row.female) << id;
    EXPECT_EQ(leader.GetNavigation(), row.navigation) << id;
    EXPECT_EQ(leader.GetMaintenance(), row.maintenance) << id;
    EXPECT_EQ(leader.GetResearch(), row.research) << id;
    EXPECT_EQ(leader.GetMilitary(), row.military) << id;
    EXPECT_EQ(leader.GetPerformance(), 100);
  }
}

TEST(Leader, PerformanceAndAbilities) {
  Leader leader;
  leader.InitById(kLeaderPinsky);
  // Performance stays within 0 to 100: -130 from 100 stops at 0, and 40 plus 90 stops at 100.
  leader.AddPerformance(-130);
  EXPECT_EQ(leader.GetPerformance(), 0);
  leader.AddPerformance(40);
  EXPECT_EQ(leader.GetPerformance(), 40);
  leader.AddPerformance(90);
  EXPECT_EQ(leader.GetPerformance(), 100);

  // Five raises of one point each: maintenance 8 to 9, military 5 to 6, research 1 to 2, and
  // navigation 10 to 12 from two of the draws.
  platform::ScriptRandom({0, 1, 2, 3, 6});
  for (int i = 0; i < 5; ++i) leader.RaiseRandomAbility();
  EXPECT_FALSE(platform::RandomScriptPending());
  EXPECT_EQ(leader.GetMaintenance(), 9);
  EXPECT_EQ(leader.GetMilitary(), 6);
  EXPECT_EQ(leader.GetNavigation(), 12);  // past 10: nothing caps it
  EXPECT_EQ(leader.GetResearch(), 2);
}

TEST(LeaderQueue, NewGameListAndLookups) {
  LeaderQueue list = NewGameOfficers();
  ASSERT_EQ(list.GetCount(), 6);
  std::vector<std::string> names;
  for (const Leader& leader : list) names.push_back(leader.GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Carolla", "Emerson", "Pinsky", "Scruggs", "Hyde", "Kryptal"}));
  EXPECT_FALSE(list.ContainsId(kLeaderDobbs));
  EXPECT_TRUE(list.PushId(kLeaderDobbs));
  EXPECT_TRUE(list.ContainsId(kLeaderDobbs));
  EXPECT_EQ(list.At(6)->GetName(), "Dr. Dobbs");
  EXPECT_EQ(list.At(7), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
  EXPECT_FALSE(list.PushId(9));
  EXPECT_FALSE(list.PushId(-1));

  LeaderQueue full;
  // Ids repeat through i % 9, so duplicates are accepted; the queue refuses the 101st push at 100
  // members.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(full.PushId(i % 9));
  EXPECT_TRUE(full.IsFull());
  EXPECT_FALSE(full.PushId(0));
  EXPECT_EQ(full.GetCount(), 100);
  full.Clear();
  EXPECT_EQ(full.GetCount(), 0);
  EXPECT_EQ(full.At(0), nullptr);
}

TEST(LeaderQueue, SaveLinesRoundTrip) {
  LeaderQueue list = NewGameOfficers();
  list.PushId(kLeaderBlobby);
  list.At(2)->AddPerformance(-13);
  const std::string text = Saved(list);
  // After the name come id, maintenance, military, research, navigation, the female flag and
  // performance; spaces are written as '^', and Pinsky's 87 is 100 - 13.
  EXPECT_EQ(text,
            "LEADER_QUEUE 7\n"
            "LEADER Carolla 0 6 6 6 6 1 100 LEADER_END\n"
            "LEADER Emerson 1 6 6 6 6 0 100 LEADER_END\n"
            "LEADER Pinsky 2 8 5 1 10 0 87 LEADER_END\n"
            "LEADER Scruggs 3 10 8 5 1 0 100 LEADER_END\n"
            "LEADER Hyde 5 1 8 5 1 0 100 LEADER_END\n"
            "LEADER Kryptal 6 5 10 1 8 1 100 LEADER_END\n"
            "LEADER Blobby^the^Blob 4 1 1 1 1 0 100 LEADER_END\n"
            "LEADER_QUEUE_END\n");
  LeaderQueue loaded;
  SaveReader in(text);
  LoadLeaderQueue(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.At(6)->GetName(), "Blobby the Blob");
  EXPECT_EQ(Saved(loaded), text);
  // The reloaded queue compares equal to the original as well as saving identically.
  EXPECT_EQ(loaded, list);
}

TEST(LeaderQueue, DamagedSectionIsRefusedAndLeavesTheList) {
  std::string hundredAndOne = "LEADER_QUEUE 101\n";
  for (int i = 0; i < 101; ++i) hundredAndOne += "LEADER Hyde 5 1 8 5 1 0 100 LEADER_END\n";
  hundredAndOne += "LEADER_QUEUE_END\n";
  // Each text breaks one rule: 101 leaders for 100 slots, id 9 or -1, a 20-byte name, female flag
  // 3, performance -1, a negative count, fewer leaders than counted, or a section cut off. The
  // queue is compared through its saved text before and after.
  for (const std::string& text : std::vector<std::string>{
           hundredAndOne,
           "LEADER_QUEUE 1\nLEADER Hyde 9 1 8 5 1 0 100 LEADER_END\nLEADER_QUEUE_END\n",      // id
           "LEADER_QUEUE 1\nLEADER Hyde -1 1 8 5 1 0 100 LEADER_END\nLEADER_QUEUE_END\n",
           "LEADER_QUEUE 1\nLEADER HydeHydeHydeHydeHyde 5 1 8 5 1 0 100 LEADER_END\nLEADER_QUEUE_END\n",
           "LEADER_QUEUE 1\nLEADER Hyde 5 1 8 5 1 3 100 LEADER_END\nLEADER_QUEUE_END\n",      // female
           "LEADER_QUEUE 1\nLEADER Hyde 5 1 8 5 1 0 -1 LEADER_END\nLEADER_QUEUE_END\n",
           "LEADER_QUEUE -1\nLEADER_QUEUE_END\n",
           "LEADER_QUEUE 2\nLEADER Hyde 5 1 8 5 1 0 100 LEADER_END\nLEADER_QUEUE_END\n",    // truncated
           "LEADER_QUEUE 1\nLEADER Hyde 5 1 8",
           "LEADER_QUEUE",
       }) {
    LeaderQueue list = NewGameOfficers();
    const std::string before = Saved(list);
    SaveReader in(text);
    EXPECT_THROW(LoadLeaderQueue(in, list), SaveFormatError) << text.substr(0, 60);
    EXPECT_EQ(Saved(list), before);
  }
}
