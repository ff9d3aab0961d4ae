/*
 * Tests the daily resolution of aircraft missions: transfers between the mothership and bunkers,
 * scouting, cow and human abductions, and bunker construction. AddCraft places a craft at a
 * location, where 0 is the mothership, with a type, mission, destination and crew. Random draws
 * come from a script. Tests check the draw count, and TearDown requires the script to be used up,
 * so no step draws more than the test expects. Posted messages are read back as (text, type)
 * pairs.
 */
#include "core/missions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "platform/random.h"
#include "research/techs.h"
#include "support/support.h"

namespace {

using test_support::AddCraft;
using test_support::BaseAircraft;
using test_support::CompleteTech;
using test_support::Messages;
using test_support::Names;
using test_support::Posted;
using test_support::SectorAt;

// Builds a crew member with only the stats these tests look at. Everything else keeps the
// CrewMember defaults.
CrewMember Member(const std::string& name, int navigation = 1, int performance = 50, int maintenance = 1) {
  CrewMember member;
  member.SetName(name);
  member.SetNavigation(navigation);
  member.SetPerformance(performance);
  member.SetMaintenance(maintenance);
  return member;
}

class MissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed 7 and a zeroed draw counter, so the counts checked in each test start at 0.
    ResetGameStateForTest(7);
    platform::ResetRandomDrawCount();
  }
  void TearDown() override { EXPECT_FALSE(platform::RandomScriptPending()); }

};

// Ten crew on a transport bound for base 3: the first two stay aboard and the rest join the
// bunker's crew. The fighter with one crew member arrives too. A barge already at its destination
// 0 keeps its travel orders. A barge bound for 30, which has no base, stays on the ship with its
// orders.
TEST_F(MissionsTest, TransferLeavesNavigatorAndGunnerAboardAndCrewAtTheNewBase) {
  std::vector<CrewMember> crew;
  for (int i = 0; i < 10; ++i) crew.push_back(Member("M" + std::to_string(i)));
  AddCraft(0, kSaucerTransport, kMissionTravel, 3, crew);
  AddCraft(0, kStealthFighter, kMissionTravel, 3, {Member("F0")});
  AddCraft(0, kCargoBarge, kMissionTravel, 0, {});  // already there: keeps its orders
  AddCraft(0, kCargoBarge, kMissionTravel, 30, {});  // no such base: stays

  ResolveAircraftTransfers();

  const AirQueue& home = GetMothership().GetAircraftList();
  ASSERT_EQ(home.GetCount(), 2);
  EXPECT_EQ(home.GetAt(0)->GetMission(), kMissionTravel);
  EXPECT_EQ(home.GetAt(1)->GetMission(), kMissionTravel);
  EXPECT_EQ(home.GetAt(1)->GetDestination(), 30);

  // Both travellers arrived, the later one at the head.
  const AirQueue& there = SectorAt(3).GetBunker().GetAircraft();
  ASSERT_EQ(there.GetCount(), 2);
  const Aircraft& fighter = *there.GetAt(0);
  const Aircraft& transport = *there.GetAt(1);
  EXPECT_EQ(fighter.GetType(), kStealthFighter);
  EXPECT_EQ(transport.GetType(), kSaucerTransport);
  for (const Aircraft* craft : {&fighter, &transport}) {
    EXPECT_EQ(craft->GetLocation(), 3);
    EXPECT_EQ(craft->GetMission(), kMissionInactive);
  }
  EXPECT_EQ(Names(transport.GetCrew()), (std::vector<std::string>{"M0", "M1"}));
  EXPECT_EQ(Names(SectorAt(3).GetBunker().GetCrew()),
            (std::vector<std::string>{"M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"}));
  // The transport reaches the base carrying one bomb.
  EXPECT_EQ(transport.GetBombs().GetCount(), 1);
  // Transfers draw no random numbers and post no news.
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_TRUE(Messages().empty());
}

// A barge travels from base 2 to 5, and a transport with four crew travels from base 6 to the
// ship. The ship's crew is one short of capacity.
TEST_F(MissionsTest, TransferOnwardIsNotMovedTwiceAndAFullBaseLeavesTheExtrasAboard) {
  AddCraft(2, kCargoBarge, kMissionTravel, 5, {});
  AddCraft(6, kSaucerTransport, kMissionTravel, 0,
           {Member("Nav"), Member("Gun"), Member("Extra1"), Member("Extra2")});
  CrewQueue& ship = GetMothership().GetCrewList();
  for (int i = 0; i < Mothership::kCrewCapacity - 1; ++i) ship.PushFront(Member("Old"));

  ResolveAircraftTransfers();

  // Base 2 is empty and base 5 holds one inactive barge, so the moved craft was handled once in
  // the pass.
  EXPECT_EQ(SectorAt(2).GetBunker().GetAircraft().GetCount(), 0);
  ASSERT_EQ(SectorAt(5).GetBunker().GetAircraft().GetCount(), 1);
  EXPECT_EQ(SectorAt(5).GetBunker().GetAircraft().GetAt(0)->GetMission(), kMissionInactive);
  EXPECT_EQ(SectorAt(5).GetBunker().GetAircraft().GetAt(0)->GetLocation(), 5);

  // One seat was left on the ship: the last extra takes it, the other stays.
  ASSERT_EQ(GetMothership().GetAircraftList().GetCount(), 1);
  const Aircraft& arrived = *GetMothership().GetAircraftList().GetAt(0);
  EXPECT_EQ(Names(arrived.GetCrew()), (std::vector<std::string>{"Nav", "Gun", "Extra1"}));
  EXPECT_EQ(ship.GetCount(), Mothership::kCrewCapacity);
  // Extra2 takes the free seat at the front of the ship's crew. Extra1 stays aboard with the
  // navigator and gunner.
  EXPECT_EQ(ship.At(0)->GetName(), "Extra2");
}

// Cells 0-2 are already mapped. Two days map cells 3 and 4 but not 5, so each day takes the lowest
// unmapped cell. Goodwill rises by 200 over the two days, 100 each. The craft with destination 0
// does nothing.
TEST_F(MissionsTest, ScoutMapsOneCellADayThenReportsTheSectorMapped) {
  Sector& target = SectorAt(5);
  for (int k = 0; k < 3; ++k) target.GetSubSector(k, -1).SetExplored();
  const double goodwill = target.GetGoodwill();
  AddCraft(2, kSaucerTransport, kMissionScout, 5, {Member("Nav")});
  AddCraft(2, kSaucerTransport, kMissionScout, 0, {Member("Idle")});  // no target: nothing
  const std::string base = std::string("Sector ") + SectorAt(2).GetLetter();

  ResolveScoutingAndAbductions();
  ResolveScoutingAndAbductions();

  EXPECT_TRUE(target.GetSubSector(3, -1).IsExplored());
  EXPECT_TRUE(target.GetSubSector(4, -1).IsExplored());
  EXPECT_FALSE(target.GetSubSector(5, -1).IsExplored());
  EXPECT_DOUBLE_EQ(target.GetGoodwill(), goodwill + 200);
  const std::string mapped = "Saucer located in " + base + " has successfully mapped a new sub-sector";
  EXPECT_EQ(Messages(), (Posted{{mapped, 2}, {mapped, 2}}));

  // Cells 0-14 mapped: cell 15 is marked whether or not it already was.
  GetMessageList().Clear();
  // With cells 0-14 mapped, the finishing day marks cell 15 and adds no goodwill. The craft goes
  // inactive and posts one type 4 message.
  for (int k = 0; k < 15; ++k) target.GetSubSector(k, -1).SetExplored();
  ResolveScoutingAndAbductions();
  EXPECT_TRUE(target.GetSubSector(15, -1).IsExplored());
  EXPECT_DOUBLE_EQ(target.GetGoodwill(), goodwill + 200);
  EXPECT_EQ(BaseAircraft(2).GetAt(0)->GetMission(), kMissionInactive);
  EXPECT_EQ(Messages(), (Posted{{"Saucer located in " + base +
                                     " has successfully mapped all sub-sectors in its destination sector. It is now "
                                     "inactive.",
                                 4}}));
  // Scouting draws no random numbers.
  EXPECT_EQ(platform::RandomDrawCount(), 0);
}

// One day of cow abduction adds 15 food to base 4 and 60 to the ship.
TEST_F(MissionsTest, CattleFeedTheBaseTheSaucerIsDockedAt) {
  AddCraft(4, kSaucerTransport, kMissionAbductCows, 9, {});
  AddCraft(0, kSaucerTransport, kMissionAbductCows, 9, {});
  const int shipFood = GetMothership().GetFood();

  ResolveScoutingAndAbductions();
  EXPECT_EQ(SectorAt(4).GetBunker().GetFood(), 15);
  EXPECT_EQ(GetMothership().GetFood(), shipFood + 60);
  EXPECT_EQ(Messages(), (Posted{{"Saucer located in Mothership found a herd Large edible lifeforms. They has been "
                                 "added to the local food supply.",
                                 1},
                                {std::string("Saucer located in Sector ") + SectorAt(4).GetLetter() +
                                     " found a herd Large edible lifeforms. They has been added to the local food "
                                     "supply.",
                                 1}}));

  // After B9 is researched, the next day adds another 15 to the base (30 in total) and 200 to the
  // ship (60 + 200 = 260).
  CompleteTech("B9");
  ResolveScoutingAndAbductions();
  EXPECT_EQ(SectorAt(4).GetBunker().GetFood(), 30);
  EXPECT_EQ(GetMothership().GetFood(), shipFood + 260);
}

TEST_F(MissionsTest, AbductionSucceedsWhenTheDrawIsWithinTheNavigatorsReach) {
  // Reach: performance 59 / 10 = 5, times navigation 4 = 20.
  struct Case {
    bool stealth;
    int draw;
    bool caught;
  };
  // Draws at and just past the reach of 20. Without B9, 150 also catches. With B9, 110 catches and
  // 130 misses.
  const Case cases[] = {{false, 20, true}, {false, 21, false}, {false, 130 + 20, true},
                        {true, 90 + 20, true}, {true, 110 + 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stealth " << c.stealth << " draw " << c.draw);
    // Each case starts from a fresh world and a zeroed draw counter.
    ResetGameStateForTest(7);
    platform::ResetRandomDrawCount();
    if (c.stealth) CompleteTech("B9");
    AddCraft(8, kSaucerTransport, kMissionAbductHumans, 3, {Member("Nav", 4, 59)});
    // On success: the sex draw, then the new member's own nine draws.
    platform::ScriptRandom({c.draw, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ResolveScoutingAndAbductions();

    const CrewQueue& crew = SectorAt(8).GetBunker().GetCrew();
    if (c.caught) {
      ASSERT_EQ(crew.GetCount(), 1);
      EXPECT_EQ(crew.At(0)->GetRace(), kRaceHuman);
      // The catch draw, the sex draw and nine draws for the new member make 11.
      EXPECT_EQ(platform::RandomDrawCount(), 11);
      EXPECT_EQ(Messages(), (Posted{{std::string("Saucer located in Sector ") + SectorAt(8).GetLetter() +
                                         " found a Fleepion. It has been added to the local crew.",
                                     3}}));
    } else {
      EXPECT_EQ(crew.GetCount(), 0);
      EXPECT_EQ(platform::RandomDrawCount(), 1);
      EXPECT_TRUE(Messages().empty());
      while (platform::RandomScriptPending()) platform::Random();
    }
  }
}

// With the ship's crew full, a catch still uses two draws and posts its message, but nobody is
// added. The craft with no crew and the one with no target draw nothing.
TEST_F(MissionsTest, AbductionIntoAFullCrewDrawsTwiceAndStillReports) {
  CrewQueue& ship = GetMothership().GetCrewList();
  for (int i = 0; i < Mothership::kCrewCapacity; ++i) ship.PushFront(Member("Old"));
  AddCraft(0, kSaucerTransport, kMissionAbductHumans, 3, {Member("Nav", 4, 59)});
  AddCraft(0, kSaucerTransport, kMissionAbductHumans, 3, {});  // no crew: no draws
  AddCraft(0, kSaucerTransport, kMissionAbductHumans, 0, {Member("Nav", 4, 59)});  // no target
  platform::ScriptRandom({0, 0});

  ResolveScoutingAndAbductions();

  EXPECT_EQ(ship.GetCount(), Mothership::kCrewCapacity);
  EXPECT_EQ(platform::RandomDrawCount(), 2);
  EXPECT_EQ(Messages(),
            (Posted{{"Saucer located in Mothership found a Fleepion. It has been added to the local crew.", 3}}));
}

TEST_F(MissionsTest, ConstructionCountsDownToTheBuiltBunker) {
  Bunker& bunker = SectorAt(10).GetBunker();
  bunker.SetSubSectorIndex(5);
  bunker.AddMaterials(100000);
  // 45 x 100 / 250 = 18 points a day.
  bunker.GetCrew().PushFront(Member("Builder", 1, 100, 45));
  const std::string letter(1, SectorAt(10).GetLetter());

  Posted expected;
  // Five days left at 18 points a day, then a day-before notice, then completion: six days in all,
  // one message each.
  for (int days : {5, 4, 3, 2}) {
    expected.emplace_back("Bunker in sector " + letter + " has " + std::to_string(days) + " days until it's built.",
                          2);
  }
  expected.emplace_back("Bunker in sector " + letter + " will be ready for use tomorrow!", 3);
  expected.emplace_back("Bunker sucessfully built in sector " + letter, 4);
  // One construction day per expected message.
  for (std::size_t day = 0; day < expected.size(); ++day) ResolveBunkerConstruction();
  EXPECT_TRUE(bunker.IsVisible());

  // Sorted by type: the newest kinds of news first.
  Posted sorted = {expected[5], expected[4], expected[0], expected[1], expected[2], expected[3]};
  EXPECT_EQ(Messages(), sorted);

  // A built bunker is left alone.
  GetMessageList().Clear();
  // A bunker that is already built posts nothing more.
  ResolveBunkerConstruction();
  EXPECT_TRUE(Messages().empty());
}

// The bunker with no crew gets no progress and no message. Its neighbour's crew has performance 0,
// so it earns 1 x 0 / 250 = 0 points a day. It reports 99999 days instead of dividing by zero.
TEST_F(MissionsTest, ConstructionWithoutCrewOrWithoutSkillNeverDividesByZero) {
  Bunker& idle = SectorAt(1).GetBunker();
  idle.SetSubSectorIndex(0);
  Bunker& humans = SectorAt(2).GetBunker();
  humans.SetSubSectorIndex(0);
  humans.AddMaterials(1000);
  humans.GetCrew().PushFront(Member("Captive", 1, 0, 1));

  ResolveBunkerConstruction();

  EXPECT_EQ(idle.GetProgress(), 0);
  EXPECT_EQ(Messages(), (Posted{{std::string("Bunker in sector ") + SectorAt(2).GetLetter() +
                                     " has 99999 days until it's built.",
                                 2}}));
}

}  // namespace
