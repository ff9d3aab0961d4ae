/*
 * Tests the research assignment helpers: the turns and allocation texts, which techs are listed or
 * counted as completed, allocation steps that keep the offered total within 100, and debug
 * completion. The fixture resets the global mothership, buildables, tech table and message list
 * around each test, because completing a tech changes all of them. Tech looks a tech up by id in
 * the global table, and Ids joins tech ids with commas so whole lists can be compared as one
 * string.
 */
#include "research/tech_assignments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "research/buildables.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

class TechAssignments : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    GetMothership() = Mothership{};
    GetBuildables() = Buildables{};
    GetAllTechs() = AllTechs{};
    GetMessageList().Clear();
  }
  static TechBase& Tech(const char* id) { return *GetAllTechs().FindTech(id); }
  static std::string Ids(const std::vector<TechBase*>& techs) {
    std::string out;
    for (const TechBase* tech : techs) out += (out.empty() ? "" : ",") + tech->GetId();
    return out;
  }
};

}  // namespace

TEST_F(TechAssignments, TurnsField) {
  struct Case {
    std::int32_t points, allocation, remaining;
    const char* text;
  };
  // Worked cases: 100 points at 50% is 50 a day, so 500 takes 10; 20 points at 5% is one a day, so
  // 50000 is capped at 9999; in the last case points times allocation exceeds the 32-bit range,
  // yet the field still reads 1.
  const Case cases[] = {
      {0, 50, 500, "N/A "},     // no researchers
      {20, 0, 500, "N/A "},     // no allocation
      {20, 50, 0, "N/A "},      // nothing left
      {100, 50, 500, "10  "},   // 50 points a day
      {20, 50, 5, "1   "},      // a quotient of 0 still takes a day
      {20, 5, 50000, "9999"},   // one point a day, capped
      {10, 5, 100, "100 "},     // a share below one point counts as one
      {2000000000, 100, 1000000, "1   "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResearchTurnsText(c.points, c.allocation, c.remaining), c.text)
        << c.points << " " << c.allocation << " " << c.remaining;
  }
  // The allocation text is right-aligned in four characters and followed by a percent sign.
  EXPECT_EQ(AllocationText(25), "  25%");
  EXPECT_EQ(AllocationText(100), " 100%");
}

TEST_F(TechAssignments, ListsTheTechsOnOfferButNeverTheTwoUnopened) {
  // 52 of the 54 table entries are listed, and a fresh table offers only the five roots.
  EXPECT_EQ(ListedTechIndexes().size(), 52u);
  EXPECT_EQ(Ids(CollectAvailableTechs(GetAllTechs())), "A1,B1,C1,D1,F1");
  // Even opened by hand, DB and DC stay off the lists.
  Tech("DB").ReleasePrerequisite();
  Tech("DC").SetProgress(100);
  EXPECT_EQ(Ids(CollectAvailableTechs(GetAllTechs())), "A1,B1,C1,D1,F1");
  EXPECT_TRUE(CollectCompletedTechs(GetAllTechs()).empty());
}

TEST_F(TechAssignments, AllocationStepsKeepTheOfferedSumWithin100) {
  std::vector<TechBase*> offered = CollectAvailableTechs(GetAllTechs());
  TechBase& a1 = Tech("A1");
  TechBase& b1 = Tech("B1");
  // A1 holds 95, so B1 can reach only 5 before the offered sum hits 100; two steps down then stop
  // at 0.
  a1.AddAllocation(95);
  StepTechAllocation(offered, b1, true);
  EXPECT_EQ(b1.GetAllocation(), 5);
  StepTechAllocation(offered, b1, true);  // the sum is 100 now
  EXPECT_EQ(b1.GetAllocation(), 5);
  StepTechAllocation(offered, b1, false);
  StepTechAllocation(offered, b1, false);
  EXPECT_EQ(b1.GetAllocation(), 0);

  // A finished tech keeps its allocation but no longer counts.
  CompleteTechNow(GetAllTechs(), a1);
  // Collected again, the offered list no longer holds A1, so B1 rises from 0 to 5 while A1 still
  // keeps its 95.
  offered = CollectAvailableTechs(GetAllTechs());
  StepTechAllocation(offered, b1, true);
  EXPECT_EQ(b1.GetAllocation(), 5);
  EXPECT_EQ(a1.GetAllocation(), 95);
}

TEST_F(TechAssignments, DebugCompletionAppliesAtOnce) {
  // Completing A1 posts one type 3 message, raises the cargo capacity to 9999999 and puts A2 in
  // A1's place on the list.
  CompleteTechNow(GetAllTechs(), Tech("A1"));
  EXPECT_EQ(test_support::Messages(),
            (test_support::Posted{{"CARGO EXPANSION has been completely researched.", 3}}));
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 9999999);
  EXPECT_EQ(Ids(CollectAvailableTechs(GetAllTechs())), "A2,B1,C1,D1,F1");

  // Its plans reach the engineers the same moment.
  CompleteTechNow(GetAllTechs(), Tech("A2"));
  EXPECT_TRUE(GetBuildables().Get(BuildableIndex::Incinerator).IsAvailable());
}

TEST_F(TechAssignments, CompletedListWithItsOwnOpensTable) {
  // Although marked in another order, the entries come back in table order: A3, B1, B7, E7.
  for (const char* id : {"B1", "B7", "A3", "E7"}) Tech(id).SetProgress(100);
  const std::vector<CompletedTech> completed = CollectCompletedTechs(GetAllTechs());
  ASSERT_EQ(completed.size(), 4u);
  struct Case {
    const char* id;
    const char* title;
    std::array<std::string, 4> opens;
  };
  // opens is a list of names padded with empty strings to four entries; it does not follow
  // GetUnlocks, since E7's unlocks run EA, EB, EC, E8 while its list starts with the E8 name.
  const Case cases[] = {
      {"A3", "Incinerator to Energy", {"Nothing", "", "", ""}},
      {"B1", "ENGINE FACTOR #2", {"Engine factor #3", "Barge Ship", "", ""}},  // the tree opens B5 instead
      {"B7", "Small Craft Engines", {"Saucer Engine Upgrade", "Bomber Engine Upgrade", "Fighter Engine Upgrade", ""}},
      {"E7", "Aircraft weapon systems",
       {"MOTHERSHIP WEAPONS!", "Bomber Payload Capacity", "Fighter Weapon systems", "New Bomb Research"}},
  };
  for (std::size_t i = 0; i < completed.size(); ++i) {
    EXPECT_EQ(completed[i].title, cases[i].title);
    EXPECT_EQ(completed[i].opens, cases[i].opens) << cases[i].title;
    EXPECT_EQ(completed[i].finishText, Tech(cases[i].id).GetFinishText());
  }
}
