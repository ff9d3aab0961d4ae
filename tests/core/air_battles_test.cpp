/*
 * Tests the daily air battles: ResolveAirBattles and the per-craft ResolveFighterSortie and
 * ResolveBombingRun. Every random draw is scripted with platform::ScriptRandom, and the tests
 * check sub-sector cells, sector goodwill, bunker and mothership materials, crew skills, aircraft
 * queues and posted reports. Each case starts from ResetGameStateForTest(11) with the draw counter
 * reset. TearDown fails if any scripted draw was left unused, so each case's draw list must match
 * exactly the draws the code makes. Crew puts the navigator at crew slot 0 and the gunner at slot
 * 1.
 */
#include "core/air_battles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "platform/random.h"
#include "research/tech_effects.h"
#include "research/techs.h"
#include "support/support.h"

namespace {

using test_support::BaseAircraft;
using test_support::Cell;
using test_support::CompleteTech;
using test_support::Messages;
using test_support::Posted;
using test_support::SectorAt;

// A navigator (navigation x performance 250: loss divisor 20 + r2 mod 10 - 5)
// and a gunner.
std::vector<CrewMember> Crew(int gunnerMilitary, int gunnerPerformance, int navigation = 5, int navPerformance = 50) {
  CrewMember navigator;
  navigator.SetName("Nav");
  navigator.SetNavigation(navigation);
  navigator.SetPerformance(navPerformance);
  CrewMember gunner;
  gunner.SetName("Gun");
  gunner.SetMilitary(gunnerMilitary);
  gunner.SetPerformance(gunnerPerformance);
  return {navigator, gunner};
}

std::string AirReport(const std::string& kills, const std::string& casualties) {
  // The report text must match the posted message character for character.
  return "Air Battle Report: Fighers have destroyed " + kills + " enemy fighters, and taken " + casualties +
         " casualties";
}

std::string BomberReport(const std::string& soldiers, const std::string& structures, const std::string& casualties) {
  return "Bomber Battle Report: Bombers have destroyed " + soldiers + " enemy soilders, destroyed " + structures +
         " structures, and taken " + casualties + " casualties";
}

class AirBattlesTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { EXPECT_FALSE(platform::RandomScriptPending()); }

  // Called again inside table loops, so each case starts from a clean world and a zero draw count.
  static void Fresh() {
    ResetGameStateForTest(11);
    platform::ResetRandomDrawCount();
    for (int s = 1; s <= WorldMap::kSectors; ++s) SectorAt(s).ResetSubSectors();
  }

  // A craft as the shared helper adds it, its first bomb `bomb`.
  static Aircraft& AddCraft(int base, int type, int mission, int destination, const std::vector<CrewMember>& crew,
                            int bomb = kBombFlak) {
    Aircraft& craft = test_support::AddCraft(base, type, mission, destination, crew);
    // Only the first bomb is replaced, and only when the craft carries any bombs.
    if (craft.GetBombs().GetCount() > 0) craft.GetBombs().At(0) = static_cast<std::uint32_t>(bomb);
    return craft;
  }

  static void HoverOver(int sector) {
    GetMothership().SetDestination(sector);
    TravelMothership(GetMothership());
    // Clearing the list leaves only messages that the battles post afterwards.
    GetMessageList().Clear();
  }
};

// Cells 2 and 7 tie at 3 aircraft; cell 2 comes first and is hit. Kills are 10 x 50 / 100 + 3 = 8,
// more than the 3 the cell holds, so it falls to 0, and sector 5's goodwill drops by the 8 kills.
TEST_F(AirBattlesTest, FighterDownsPlanesOverTheBusiestCellAndReports) {
  Cell(5, 2).AddAircraft(3);
  Cell(5, 7).AddAircraft(3);  // equal: the first keeps the lead
  Cell(5, 9).AddAircraft(2);
  Aircraft& fighter = AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(10, 50));
  // Bonus draw, gunner's gain (military), r1, r2 (divisor 20: missed), no navigator gain.
  platform::ScriptRandom({1, 1, 21, 5, 1});

  ResolveAirBattles();

  // 10 x 50 / 100 + 3 kills, more than the cell held.
  EXPECT_EQ(Cell(5, 2).GetAircraft(), 0);
  EXPECT_EQ(Cell(5, 7).GetAircraft(), 3);
  EXPECT_EQ(fighter.GetCrew().At(1)->GetMilitary(), 11);
  EXPECT_EQ(fighter.GetCrew().At(0)->GetNavigation(), 5);
  EXPECT_DOUBLE_EQ(SectorAt(5).GetGoodwill(), -8);
  EXPECT_EQ(SectorAt(1).GetBunker().GetMaterials(), 0);
  EXPECT_EQ(BaseAircraft(1).GetCount(), 1);
  EXPECT_EQ(platform::RandomDrawCount(), 5);
  EXPECT_EQ(Messages(), (Posted{{AirReport("8", "0"), 5}}));
}

TEST_F(AirBattlesTest, KillBonusAndGunnersGain) {
  struct Case {
    bool payload;
    int bonusDraw;
    double kills;
    bool gain;
  };
  // Without EA, a bonus draw of 0 leaves 10 x 50 / 100 = 5 kills, while a draw of 2 adds 3, for 8.
  // With EA the bonus applies even on a draw of 0. An extra draw for the gunner's gain follows
  // whenever the bonus applied.
  const Case cases[] = {{false, 0, 5, false}, {false, 2, 8, true}, {true, 0, 8, true}, {true, 3, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "payload " << c.payload << " draw " << c.bonusDraw);
    Fresh();
    if (c.payload) CompleteTech("EA");
    Aircraft& fighter = AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(10, 50));
    std::vector<int> draws = {c.bonusDraw};
    if (c.gain) draws.push_back(1);
    draws.insert(draws.end(), {1, 5, 1});
    platform::ScriptRandom(draws);
    AirAccumulators acc;
    EXPECT_FALSE(ResolveFighterSortie(5, fighter, acc));
    EXPECT_EQ(acc.kills, c.kills);
    EXPECT_EQ(fighter.GetCrew().At(1)->GetMilitary(), c.gain ? 11 : 10);
    EXPECT_EQ(platform::RandomDrawCount(), static_cast<long>(draws.size()));
  }
}

TEST_F(AirBattlesTest, LossRollDivisor) {
  struct Case {
    int navigation, performance, r1, r2;
    bool lost;
  };
  // The comments give each divisor; each pair of cases shows the losing and the surviving r1 for
  // the same divisor.
  const Case cases[] = {
      {5, 50, 40, 5, true},        // 5000 / 250 + 5 - 5 = 20
      {5, 50, 41, 5, false},       //
      {5, 50, 48, 9, true},        // 24
      {1, 0, 5000, 5, true},       // no skill counts as 1: one chance in 5000
      {1, 0, 4999, 5, false},      //
      {10, 100, 7, 0, true},       // 5 + 0 - 5 = 0: a certain hit
      {100, 100, 10, 0, true},     // 0 + 0 - 5: one chance in 5
      {100, 100, 11, 0, false},    //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.navigation << "x" << c.performance << " r1 " << c.r1 << " r2 " << c.r2);
    Fresh();
    // A gunner without skill and a luckless bonus draw: no kills, no gain draw.
    Aircraft& fighter = AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(0, 0, c.navigation, c.performance));
    platform::ScriptRandom({0, c.r1, c.r2});
    if (!c.lost) platform::ScriptRandom({0, 0});  // the navigator learns maintenance
    AirAccumulators acc;
    EXPECT_EQ(ResolveFighterSortie(5, fighter, acc), c.lost);
    EXPECT_EQ(acc.casualties, c.lost ? 1 : 0);
    // A lost craft's navigator stays at maintenance 1; a survivor gains one from the extra draws.
    EXPECT_EQ(fighter.GetCrew().At(0)->GetMaintenance(), c.lost ? 1 : 2);
  }
}

TEST_F(AirBattlesTest, LostCraftLeavesItsListAndTheNextOneStillFlies) {
  struct Case {
    bool engines;
    int escapeDraw;
    bool lost;
  };
  // The first fighter is hit. Without the B7 tech no escape is drawn and it is lost; with B7 an
  // escape draw of 1 saves it and 0 does not. In every case "Second" remains last in the queue and
  // flies.
  for (const Case& c : {Case{false, -1, true}, Case{true, 1, false}, Case{true, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "engines " << c.engines << " escape " << c.escapeDraw);
    Fresh();
    if (c.engines) CompleteTech("B7");
    AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(10, 50)).GetCrew().At(0)->SetName("First");
    AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(10, 50)).GetCrew().At(0)->SetName("Second");
    platform::ScriptRandom({1, 3, 40, 5});  // hit
    if (c.escapeDraw >= 0) platform::ScriptRandom({c.escapeDraw});
    platform::ScriptRandom({1, 3, 41, 5, 1});  // missed

    ResolveAirBattles();

    const AirQueue& list = BaseAircraft(1);
    ASSERT_EQ(list.GetCount(), c.lost ? 1 : 2);
    EXPECT_EQ(list.GetAt(list.GetCount() - 1)->GetCrew().At(0)->GetName(), "Second");
    // Goodwill falls by the day's running kill total after each sortie, 8 then 16, so the sector
    // ends at -24.
    EXPECT_DOUBLE_EQ(SectorAt(5).GetGoodwill(), -8 - 16);
    EXPECT_EQ(Messages(), (Posted{{AirReport("16", c.lost ? "1" : "0"), 5}}));
  }
}

TEST_F(AirBattlesTest, BombingRunKillsFloodsAndRuinsTheLeadCell) {
  Cell(5, 1).SetCivilians(1000);
  Cell(5, 4).SetCivilians(100000);
  Cell(5, 6).SetCivilians(100000);
  Cell(5, 10).SetCivilians(3000);
  Cell(5, 4).AddBuildings(500);
  SectorAt(3).GetBunker().AddMaterials(3);
  // Cells 4 and 6 tie at 100000 civilians; cell 4, the first, leads and is ruined. Its 500
  // buildings less the structure power of 1000 leave -500, and bunker 3's materials fall from 3 to
  // -4.
  AddCraft(3, kHulkBomber, kMissionBomb, 5, Crew(2, 50));
  // g = 100: kill power 100 x 80, structure power 100 x 10; no gunner gain;
  // missed; no navigator gain.
  platform::ScriptRandom({0, 0, 1, 41, 5, 1});

  ResolveAirBattles();

  // 100000 - 8000 x 199 / 200 = 92040, spread over the cell and its three
  // neighbours (23010 each), then the ruins spread again (7670 to each).
  SubSector& lead = Cell(5, 4);
  EXPECT_EQ(lead.GetLandType(), kLandRuins);
  EXPECT_DOUBLE_EQ(lead.GetBuildings(), -500);
  EXPECT_DOUBLE_EQ(lead.GetMilitary(), 60);
  EXPECT_DOUBLE_EQ(lead.GetCivilians(), 7670);
  EXPECT_DOUBLE_EQ(Cell(5, 0).GetCivilians(), 23010 + 7670);
  EXPECT_DOUBLE_EQ(Cell(5, 1).GetCivilians(), 1000);  // the previous leader is spared without EA
  EXPECT_DOUBLE_EQ(Cell(5, 6).GetCivilians(), 100000);
  EXPECT_DOUBLE_EQ(SectorAt(5).GetGoodwill(), -8000);
  EXPECT_EQ(SectorAt(3).GetBunker().GetMaterials(), -4);
  EXPECT_EQ(Messages(), (Posted{{BomberReport("8000", "1000", "0"), 5}}));
}

TEST_F(AirBattlesTest, BombPowerByType) {
  struct Case {
    int bomb;
    bool structureDraw;
    double soldiers, structures;
    int hitCell;  // napalm aims at buildings, the rest at people
    bool ruined;
  };
  // Draw 7 gives the soldiers and draw 3 the structures; nerve gas makes no structure draw and
  // damages no buildings. Napalm aims at cell 9, which has the buildings; the others aim at cell
  // 3, which has the civilians. Only the flak and plasma hits turn their cell to ruins.
  const Case cases[] = {
      {kBombFlak, true, 87, 13, 3, true},
      {kBombPlasma, true, 167, 23, 3, true},
      {kBombNapalm, true, 47, 33, 9, false},
      {kBombNerveGas, false, 247, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bomb " << c.bomb);
    Fresh();
    Cell(5, 3).SetCivilians(500);
    Cell(5, 9).AddBuildings(50);
    Aircraft& bomber = AddCraft(1, kHulkBomber, kMissionBomb, 5, Crew(1, 1), c.bomb);
    std::vector<int> draws = {7};
    if (c.structureDraw) draws.push_back(3);
    draws.insert(draws.end(), {1, 41, 5, 1});
    platform::ScriptRandom(draws);
    BomberAccumulators acc;
    EXPECT_FALSE(ResolveBombingRun(5, bomber, acc));
    EXPECT_EQ(acc.soldiers, c.soldiers);
    EXPECT_EQ(acc.structures, c.structures);
    const double buildingsBefore = c.hitCell == 9 ? 50 : 0;
    EXPECT_DOUBLE_EQ(Cell(5, c.hitCell).GetBuildings(), buildingsBefore - c.structures);
    EXPECT_EQ(Cell(5, c.hitCell).GetLandType() == kLandRuins, c.ruined);
    EXPECT_EQ(platform::RandomDrawCount(), static_cast<long>(draws.size()));
  }
}

TEST_F(AirBattlesTest, PayloadTechHitsThePreviousLeaderToo) {
  CompleteTech("EA");
  Cell(5, 1).SetCivilians(1000);
  Cell(5, 4).SetCivilians(100000);
  Aircraft& bomber = AddCraft(1, kHulkBomber, kMissionBomb, 5, Crew(1, 1));
  // Flak 87 / 13; the gunner learns on the second cell (military).
  platform::ScriptRandom({7, 3, 1, 0, 1, 41, 5, 1});
  BomberAccumulators acc;
  ResolveBombingRun(5, bomber, acc);
  EXPECT_EQ(acc.soldiers, 174);
  EXPECT_EQ(acc.structures, 26);
  EXPECT_DOUBLE_EQ(Cell(5, 1).GetBuildings(), -13);
  EXPECT_DOUBLE_EQ(Cell(5, 4).GetBuildings(), -13);
  EXPECT_DOUBLE_EQ(Cell(5, 1).GetMilitary(), 100 - 87.0 / 200);
  EXPECT_EQ(bomber.GetCrew().At(1)->GetMilitary(), 2);
}

TEST_F(AirBattlesTest, GoodwillFallsByTheDaysKillsSoFar) {
  AddCraft(1, kStealthFighter, kMissionAttack, 5, Crew(10, 50));
  AddCraft(1, kStealthFighter, kMissionAttack, 6, Crew(10, 50));
  platform::ScriptRandom({1, 3, 41, 5, 1, 1, 3, 41, 5, 1});
  ResolveAirBattles();
  EXPECT_DOUBLE_EQ(SectorAt(5).GetGoodwill(), -8);
  EXPECT_DOUBLE_EQ(SectorAt(6).GetGoodwill(), -16);
}

TEST_F(AirBattlesTest, TurretsFireOnlyOverAHostileSectorAndCountAsSorties) {
  CrewQueue& crew = GetMothership().GetCrewList();
  // Two of the three crew members have the military job.
  for (int job : {kJobMilitary, kJobIdle, kJobMilitary}) {
    CrewMember member;
    member.SetMilitary(5);
    member.SetJob(job);
    crew.PushFront(member);
  }
  Cell(7, 3).AddAircraft(2);
  Cell(7, 8).AddAircraft(2);

  // No draws are made either in orbit or over a sector at goodwill 0, so nothing is scripted for
  // these calls.
  ResolveAirBattles();  // in orbit
  HoverOver(7);
  ResolveAirBattles();  // goodwill 0 is not hostile
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_TRUE(Messages().empty());

  SectorAt(7).AddGoodwill(-10);
  platform::ScriptRandom({4, 5});  // 5 > 4 hits, 5 > 5 misses
  ResolveAirBattles();
  EXPECT_EQ(Cell(7, 3).GetAircraft(), 1);
  EXPECT_EQ(Cell(7, 8).GetAircraft(), 2);
  // One turret kill takes a single point of goodwill, from -10 to -11.
  EXPECT_DOUBLE_EQ(SectorAt(7).GetGoodwill(), -11);
  EXPECT_EQ(Messages(), (Posted{{AirReport("1", "0"), 5}}));

  GetMessageList().Clear();
  // A turret day with no hits still posts a report of 0 kills.
  platform::ScriptRandom({5, 5});
  ResolveAirBattles();
  EXPECT_EQ(Messages(), (Posted{{AirReport("0", "0"), 5}}));
}

TEST_F(AirBattlesTest, CraftWithoutTwoCrewOrASectorDoNotFly) {
  GetMothership().SetMaterials(5);
  // None of these can fly: one crew member, no crew, sector 0, sector 25, a transport on an attack
  // mission, or a ship craft bound for sector -3. So no draw is made and no materials are paid.
  AddCraft(2, kHulkBomber, kMissionBomb, 5, {Crew(10, 50)[0]});
  AddCraft(2, kStealthFighter, kMissionAttack, 5, {});
  AddCraft(2, kStealthFighter, kMissionAttack, 0, Crew(10, 50));
  AddCraft(2, kHulkBomber, kMissionBomb, 25, Crew(10, 50));
  AddCraft(2, kSaucerTransport, kMissionAttack, 5, Crew(10, 50));
  AddCraft(0, kHulkBomber, kMissionBomb, -3, Crew(10, 50));

  ResolveAirBattles();

  EXPECT_EQ(SectorAt(2).GetBunker().GetMaterials(), 0);
  EXPECT_EQ(GetMothership().GetMaterials(), 5);
  EXPECT_EQ(BaseAircraft(2).GetCount(), 5);
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_TRUE(Messages().empty());

  // A bomber from the ship pays from a stock that stops at 0.
  AddCraft(0, kHulkBomber, kMissionBomb, 5, Crew(0, 0));
  platform::ScriptRandom({0, 0, 41, 5, 1});
  ResolveAirBattles();
  EXPECT_EQ(GetMothership().GetMaterials(), 0);
  EXPECT_EQ(Messages(), (Posted{{BomberReport("0", "0", "0"), 5}}));
}

TEST_F(AirBattlesTest, DayOrderBaseByBaseThenTurretsAndWideNumbersKeepTheirLastDigits) {
  AddCraft(3, kHulkBomber, kMissionBomb, 6, Crew(INT_MAX, INT_MAX), kBombNerveGas);
  AddCraft(0, kStealthFighter, kMissionAttack, 5, Crew(12342, 100));
  CrewMember gunner;
  gunner.SetMilitary(5);
  gunner.SetJob(kJobMilitary);
  GetMothership().GetCrewList().PushFront(gunner);
  HoverOver(7);
  SectorAt(7).AddGoodwill(-1);

  // Draw order follows the base order: the ship's fighter, then bunker 3's bomber, then the
  // turret, eleven draws in all.
  platform::ScriptRandom({1, 2, 41, 5, 1});  // the ship's fighter: 12342 + 3 kills
  platform::ScriptRandom({0, 1, 41, 5, 1});  // bunker 3's nerve gas: past any count
  platform::ScriptRandom({0});               // the turret hits
  ResolveAirBattles();

  EXPECT_EQ(platform::RandomDrawCount(), 11);
  EXPECT_GT(SectorAt(6).GetGoodwill(), -1e19);
  EXPECT_LT(SectorAt(6).GetGoodwill(), -1e18);
  // 12342 + 3 + 1 kills, including the turret's, appear as "2346"; the nerve gas's INT_MAX-sized
  // soldier count appears as its last nine digits, "000000000".
  EXPECT_EQ(Messages(), (Posted{{AirReport("2346", "0"), 5}, {BomberReport("000000000", "0", "0"), 5}}));
}

}  // namespace
