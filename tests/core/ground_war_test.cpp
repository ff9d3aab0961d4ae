/*
 * Checks the daily ground war against a scripted random source. ResolveSectorGroundBattle is run
 * for one sector and ResolveGroundWar for the whole day. The cases cover gathering and bunker-site
 * yields, artifact finds, attacks under each stance, enemy fire on the crew, conquest and loss of
 * sectors, and aircraft strikes on the mothership. Each case resets the game, lays out a sector of
 * plain cells, places and crews its bunker, and queues every random draw in the order the code
 * consumes them. It then compares totals, cell counts, goodwill, crew and posted messages.
 * ExpectDraws pins that order: a draw added or dropped fails a case even when its outcome still
 * matches.
 */
#include "core/ground_war.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "platform/random.h"
#include "research/tech_effects.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using test_support::Messages;
using test_support::Posted;

// One crew member as the cases list it; Man copies all three fields into a CrewMember.
struct Soldier {
  const char* name;
  int military;
  int performance;
};

// The loops below call SetUp by hand between cases so each starts from the same reset state, while
// TearDown runs only once, at the end of the whole test.
class GroundWarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(1);
    // ExpectDraws compares against this counter, so it has to start at zero with every reset.
    platform::ResetRandomDrawCount();
  }
  // The message list is shared game state; clearing it keeps one test's posts out of the next
  // test's Messages() check.
  void TearDown() override { GetMessageList().Clear(); }

  // A sector of plain cells: no land that yields, 100 soldiers each, nothing
  // mapped, goodwill as given.
  static Sector& PlainSector(int number, double goodwill = 0) {
    Sector& sector = GetWorldMap().GetSector(number, -1);
    // Every cell is reset so that land, exploration or counts set by an earlier case cannot carry
    // over into this one.
    for (int k = 0; k < Sector::kCells; ++k) sector.GetSubSector(k, -1).Reset();
    sector.ResetGoodwill();
    // Goodwill is zeroed first so the given value is absolute rather than added to the old one;
    // the cast truncates a fractional goodwill toward zero.
    sector.AddGoodwill(static_cast<std::int64_t>(goodwill));
    return sector;
  }

  // Puts the sector's bunker on a cell, makes it visible and sets its stance; one test turns
  // visibility back off afterwards to keep enemy fire away.
  static Bunker& PlaceBunker(Sector& sector, int cell, int stance, bool gathering = false) {
    Bunker& bunker = sector.GetBunker();
    bunker.SetSubSectorIndex(cell);
    bunker.SetVisible(true);
    bunker.SetStance(stance);
    // The gathering flag can only be toggled, so it is flipped only when it differs from the
    // wanted value, whatever the bunker held before.
    if (gathering != bunker.IsGatheringResources()) bunker.ToggleGatherResource();
    return bunker;
  }

  // The crew in the order given.
  static void Man(Bunker& bunker, const std::vector<Soldier>& soldiers) {
    // Walking the list backwards and pushing each member to the front leaves the crew in list
    // order: for {Ann, Bob}, Bob goes in first, then Ann ahead of him.
    for (auto it = soldiers.rbegin(); it != soldiers.rend(); ++it) {
      CrewMember member;
      member.SetName(it->name);
      member.SetMilitary(it->military);
      member.SetPerformance(it->performance);
      // A failed push ends Man here through ASSERT_TRUE's early return; the calling test goes on
      // with the failure recorded.
      ASSERT_TRUE(bunker.GetCrew().PushFront(member));
    }
  }

  // Crew names in crew order, for checking who survived and in which place.
  static std::vector<std::string> Names(const Bunker& bunker) { return test_support::Names(bunker.GetCrew()); }

  // The script was used up exactly, and nothing more was drawn.
  static void ExpectDraws(long count) {
    EXPECT_FALSE(platform::RandomScriptPending());
    EXPECT_EQ(platform::RandomDrawCount(), count);
  }
};

// A gathering bunker on cell 10, crewed by one member at performance 100, draws only for a find.
// The land under test lies on cell 5 or 15. Only food, materials, fuel and artifacts are compared,
// so the other fields of expected go unchecked.
TEST_F(GroundWarTest, GatheringYieldsByLandOfMappedCellsButNeverTheLastCell) {
  struct Case {
    int land;
    int cell;
    bool explored;
    GroundWarTotals expected;
  };
  // Performance 100, whole-number divisions by 1500, 1400 and 1575.
  const Case cases[] = {
      {kLandFarm, 5, true, {0, 0, 6, 1, 0, 0}},
      {kLandCropCircle, 5, true, {0, 0, 6, 1, 0, 0}},
      {kLandCity, 5, true, {0, 0, 3, 0, 3, 0}},
      {kLandMilitaryBase, 5, true, {0, 0, 0, 1, 1, 0}},
      {kLandMountains, 5, true, {0, 0, 1, 7, 1, 0}},
      {kLandDesert, 5, true, {0, 0, 0, 1, 6, 0}},
      {kLandRubble, 5, true, {}},
      {kLandNuclearWasteland, 5, true, {}},
      {kLandRuins, 5, true, {}},
      {kLandMountains, 5, false, {}},
      {kLandMountains, 15, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("land " + std::to_string(c.land) + " cell " + std::to_string(c.cell));
    SetUp();
    Sector& sector = PlainSector(1);
    SubSector& cell = sector.GetSubSector(c.cell, -1);
    cell.SetLandType(c.land);
    // The same explored mountains that yield on cell 5 are expected to yield nothing when
    // unexplored or when placed on cell 15.
    if (c.explored) cell.SetExplored();
    Bunker& bunker = PlaceBunker(sector, 10, kStancePassive, true);
    Man(bunker, {{"Ann", 5, 100}});
    platform::ScriptRandom({1});  // no find
    GroundWarTotals totals;
    ResolveSectorGroundBattle(1, 0, totals);
    EXPECT_EQ(totals.food, c.expected.food);
    EXPECT_EQ(totals.materials, c.expected.materials);
    EXPECT_EQ(totals.fuel, c.expected.fuel);
    EXPECT_EQ(totals.artifacts, 0);
    // The single draw is the find roll; with no find, no kind draw follows it.
    ExpectDraws(1);
  }
}

// Here the bunker stands on the site cell itself and does not gather. No draws are queued, and
// ExpectDraws(0) shows the site yield never touches the random source; site 7 is expected to yield
// nothing at all.
TEST_F(GroundWarTest, TheBunkerSiteYieldsWithoutGatheringAndWithoutDraws) {
  struct Case {
    int site;
    int food, materials, fuel;
  };
  const Case cases[] = {{0, 6, 0, 0}, {3, 0, 7, 0}, {4, 0, 0, 6}, {7, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    SetUp();
    Sector& sector = PlainSector(1);
    Bunker& bunker = PlaceBunker(sector, c.site, kStancePassive);
    Man(bunker, {{"Ann", 5, 100}});
    GroundWarTotals totals;
    ResolveSectorGroundBattle(1, 0, totals);
    EXPECT_EQ(totals.food, c.food);
    EXPECT_EQ(totals.materials, c.materials);
    EXPECT_EQ(totals.fuel, c.fuel);
    ExpectDraws(0);
  }
}

TEST_F(GroundWarTest, TheFirstFindIsTheArtOfWarAndStillUsesItsKindDraw) {
  Sector& sector = PlainSector(1);
  Bunker& bunker = PlaceBunker(sector, 10, kStancePassive, true);
  Man(bunker, {{"Ann", 5, 100}, {"Bob", 5, 100}});
  // Each member: the find draw, then on a find the kind draw.
  platform::ScriptRandom({50, 5, 100, 3});
  // Both finds come on one day, yet only one of them is expected to become the Art of War.
  ResolveGroundWar();
  ExpectDraws(4);
  const ArtifactQueue& artifacts = GetMothership().GetArtifacts();
  ASSERT_EQ(artifacts.GetCount(), 2);
  int types[2] = {artifacts.At(0).GetType(), artifacts.At(1).GetType()};
  // Sorting makes the check independent of which member's find the queue holds first. The kind
  // draw of 5 leaves no mark, because the other artifact's type comes from the draw of 3.
  if (types[0] > types[1]) std::swap(types[0], types[1]);
  EXPECT_EQ(types[0], 4);  // 3 mod 80 + 1
  EXPECT_EQ(types[1], kArtOfWarType);
  EXPECT_EQ(Messages(),
            (Posted{{"Ground crew has found 2 Fleepion artifacts. We should sell them to maximize profits.", 4}}));

  // From a fresh state, a lone find on draw 0 is again the Art of War and still consumes its kind
  // draw of 17. The message takes the singular form.
  SetUp();
  Sector& again = PlainSector(1);
  Man(PlaceBunker(again, 10, kStancePassive, true), {{"Ann", 5, 100}});
  platform::ScriptRandom({0, 17});
  ResolveGroundWar();
  ExpectDraws(2);
  ASSERT_EQ(GetMothership().GetArtifacts().GetCount(), 1);
  EXPECT_EQ(GetMothership().GetArtifacts().At(0).GetType(), kArtOfWarType);
  EXPECT_EQ(Messages(), (Posted{{"Ground crew has found a Fleepion artifact. We should sell it to maximize profits.", 4}}));
}

TEST_F(GroundWarTest, AGatheringBunkerTakesTheDaysRunningTotalsAndShipsItsSurplus) {
  Sector& first = PlainSector(1);
  first.GetSubSector(1, -1).SetLandType(kLandFarm);
  first.GetSubSector(1, -1).SetExplored();
  Bunker& a = PlaceBunker(first, 10, kStancePassive, true);
  Man(a, {{"Ann", 5, 100}});

  Sector& second = PlainSector(2);
  second.GetSubSector(1, -1).SetLandType(kLandCity);
  second.GetSubSector(1, -1).SetExplored();
  Bunker& b = PlaceBunker(second, 10, kStancePassive, true);
  Man(b, {{"Bob", 5, 100}});
  b.AddFood(100);

  // Totals run across the day, so the second bunker is credited with the first sector's 6 food and
  // 1 material besides its own 3 food and 3 fuel. It holds 100 + 9 = 109 food, keeps 50 and ships
  // 59. Each bunker ships 1 material, for +2, and all 3 fuel go up.
  Mothership& ship = GetMothership();
  const int food = ship.GetFood(), materials = ship.GetMaterials(), fuel = ship.GetFuel();
  platform::ScriptRandom({1, 1});
  ResolveGroundWar();
  ExpectDraws(2);

  // The first keeps its 6 food (under 50 a head); its 1 material goes up.
  EXPECT_EQ(a.GetFood(), 6);
  EXPECT_EQ(a.GetMaterials(), 0);
  // The second gets 6 + 3 food, 1 material and 3 fuel: food above 50 goes up.
  EXPECT_EQ(b.GetFood(), 50);
  EXPECT_EQ(b.GetMaterials(), 0);
  EXPECT_EQ(b.GetFuel(), 0);
  EXPECT_EQ(ship.GetFood(), food + 59);
  EXPECT_EQ(ship.GetMaterials(), materials + 2);
  EXPECT_EQ(ship.GetFuel(), fuel + 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GroundWarTest, AggressiveTroopsStrikeTheFirstStrongestCell) {
  Sector& sector = PlainSector(1);
  // Cells 6 and 9 tie at 5000 soldiers; the strike is expected on cell 6, the first of the two.
  sector.GetSubSector(6, -1).SetMilitary(5000);
  sector.GetSubSector(9, -1).SetMilitary(5000);
  sector.GetSubSector(6, -1).SetCivilians(10000);
  Bunker& bunker = PlaceBunker(sector, 10, kStanceAggressive);
  Man(bunker, {{"Ann", 30, 50}});
  platform::ScriptRandom({5});  // 5 mod 3 + 1 = 3: power 4500
  ResolveGroundWar();
  ExpectDraws(1);

  // Cell 6 has four neighbours: a fifth of 10000 stays, then 4500 x 9 / 10 go.
  EXPECT_DOUBLE_EQ(sector.GetSubSector(6, -1).GetCivilians(), 0);
  EXPECT_DOUBLE_EQ(sector.GetSubSector(6, -1).GetMilitary(), 4550);
  EXPECT_DOUBLE_EQ(sector.GetSubSector(2, -1).GetCivilians(), 2000);
  EXPECT_DOUBLE_EQ(sector.GetSubSector(9, -1).GetMilitary(), 5000);
  // Goodwill falls by the 4500 killed, the same count the battle report gives.
  EXPECT_DOUBLE_EQ(sector.GetGoodwill(), -4500);
  EXPECT_EQ(Messages(),
            (Posted{{"Ground Battle Report: Troops have destroyed 4500 enemy soilders, and taken 0 casualties.", 5}}));

  // The lead is kept as a whole number and each cell's own count is measured
  // against it: half a soldier beats none, and a later cell with more than
  // the lead's whole part takes it.
  struct Case {
    std::vector<std::pair<int, double>> military;
    int target;
    double left;
  };
  // In the first case, half a soldier on cell 2 beats the empty cells and is expected at 0, not
  // -0.5. In the second, cell 9's 5000.75 beats the lead of 5000 kept from cell 6's 5000.25 and
  // loses one. A tie at 7 stays with cell 6.
  const Case cases[] = {{{{2, 0.5}}, 2, 0}, {{{6, 5000.25}, {9, 5000.75}}, 9, 4999.75}, {{{6, 7}, {9, 7}}, 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    SetUp();
    Sector& plain = PlainSector(1);
    // PlainSector leaves soldiers in every cell, so all are emptied before the listed counts are
    // added.
    for (int k = 0; k < Sector::kCells; ++k) plain.GetSubSector(k, -1).SetMilitary(0);
    for (const auto& [cell, soldiers] : c.military) plain.GetSubSector(cell, -1).AddMilitary(soldiers);
    Man(PlaceBunker(plain, 10, kStanceAggressive), {{"Ann", 1, 10}});
    platform::ScriptRandom({0});  // power 10: one soldier falls
    GroundWarTotals totals;
    ResolveSectorGroundBattle(1, 0, totals);
    EXPECT_DOUBLE_EQ(plain.GetSubSector(c.target, -1).GetMilitary(), c.left);
  }
}

TEST_F(GroundWarTest, DefensiveTroopsHoldTheirCellInSixtyFourBits) {
  struct Case {
    int military;
    int performance;
    int draw;
    int v;
  };
  // q = 1000000 (1 mod 3): 32767 x q overflows 32 bits, v = 1.
  const Case cases[] = {{100000, 100, 32767, 1}, {30, 100, 32767, 0}, {31, 100, 2, 2}, {2000000000, 2000000000, 32767, 1}};
  // The third case, military 31 and performance 100 with draw 2, expects 2, the v the draw-order
  // test below works out as (2 x 310) mod 3. The last case sets military and performance both to
  // 2000000000, far past what 32 bits hold, and still expects one kill.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.military);
    SetUp();
    // Negative goodwill makes the sector hostile. Cell 4 starts at 100 soldiers, and both it and
    // the goodwill are expected to fall by v.
    Sector& sector = PlainSector(1, -10);
    Bunker& bunker = PlaceBunker(sector, 4, kStanceDefensive);
    bunker.SetVisible(false);  // no enemy fire here
    Man(bunker, {{"Ann", c.military, c.performance}});
    platform::ScriptRandom({c.draw});
    GroundWarTotals totals;
    ResolveSectorGroundBattle(1, 0, totals);
    ExpectDraws(1);
    EXPECT_DOUBLE_EQ(totals.kills, c.v);
    EXPECT_DOUBLE_EQ(sector.GetSubSector(4, -1).GetMilitary(), 100 - c.v);
    EXPECT_DOUBLE_EQ(sector.GetGoodwill(), -10 - c.v);
  }
}

TEST_F(GroundWarTest, EnemyFireKillsByTheLossRule) {
  struct Case {
    int stance;
    bool gathering;
    int performance;
    int e;
    bool killed;
  };
  // Military 10 x performance 10 x f: 8000 / 400 = 20, / 800 = 10, / 600 = 13;
  // doubled while gathering; no defence at all always dies.
  const Case cases[] = {
      {kStanceAggressive, false, 10, 20, true},  {kStanceAggressive, false, 10, 21, false},
      {kStanceDefensive, false, 10, 10, true},   {kStanceDefensive, false, 10, 11, false},
      {kStancePassive, false, 10, 13, true},     {kStancePassive, false, 10, 14, false},
      {kStancePassive, true, 10, 26, true},      {kStancePassive, true, 10, 27, false},
      {kStanceDefensive, false, 0, 139, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stance) + " e " + std::to_string(c.e));
    SetUp();
    Sector& sector = PlainSector(1, -100000);
    sector.GetSubSector(4, -1).SetMilitary(1999);  // one shot
    Bunker& bunker = PlaceBunker(sector, 4, c.stance, c.gathering);
    Man(bunker, {{"Ann", 10, c.performance}});
    GroundWarTotals totals;
    // The script follows the order the code draws in: a find roll while gathering, the attack draw
    // for a stance other than Passive, the victim index, the kill chance e, and a military-gain
    // draw only for a survivor. ExpectDraws then shows that a killed member takes no gain draw.
    std::vector<int> script;
    if (c.gathering) script.push_back(1);
    if (c.stance != kStancePassive) script.push_back(0);  // power 1 x ... or v = 0
    script.push_back(0);    // the victim
    script.push_back(c.e);  // the chance
    if (!c.killed) script.push_back(1);  // the survivor's fighter gains military
    platform::ScriptRandom(script);
    ResolveSectorGroundBattle(1, 0, totals);
    ExpectDraws(static_cast<long>(script.size()));
    EXPECT_EQ(bunker.GetCrew().GetCount(), c.killed ? 0 : 1);
    EXPECT_DOUBLE_EQ(totals.casualties, c.killed ? 1 : 0);
    if (!c.killed) {
      // The fighter at index 0 is Ann herself, so the survivor's gain lifts her military from 10
      // to 11.
      EXPECT_EQ(bunker.GetCrew().At(0)->GetMilitary(), 11);
    }
  }
}

TEST_F(GroundWarTest, AFighterKilledOnItsOwnDayGainsNothingMore) {
  Sector& sector = PlainSector(1, -100000);
  sector.GetSubSector(4, -1).SetMilitary(2999);  // two shots
  Bunker& bunker = PlaceBunker(sector, 4, kStancePassive);
  Man(bunker, {{"Ann", 10, 10}, {"Bob", 1000, 100}, {"Cid", 1000, 100}});
  // Ann falls to the first shot, Cid survives the second (no point for Ann,
  // so no draw). Bob, now first, is passed over by the walk; Cid at index 1
  // turns the bunker Defensive (there are casualties) and survives both shots,
  // gaining military, then maintenance.
  platform::ScriptRandom({0, 0, 1, 139, /*Cid*/ 0, 139, 1, 1, 139, 0});
  ResolveGroundWar();
  ExpectDraws(10);
  // Ann is gone, and Bob and Cid keep their order. Bob's military stays at 1000 while Cid's rises
  // by one, and Cid ends one maintenance above Bob.
  EXPECT_EQ(Names(bunker), (std::vector<std::string>{"Bob", "Cid"}));
  EXPECT_EQ(bunker.GetStance(), kStanceDefensive);
  EXPECT_EQ(bunker.GetCrew().At(0)->GetMilitary(), 1000);
  EXPECT_EQ(bunker.GetCrew().At(0)->GetMaintenance(), 1);
  EXPECT_EQ(bunker.GetCrew().At(1)->GetMilitary(), 1001);
  EXPECT_EQ(bunker.GetCrew().At(1)->GetMaintenance(), 2);
  EXPECT_EQ(Messages(),
            (Posted{{"Ground Battle Report: Troops have destroyed 0 enemy soilders, and taken 1 casualties.", 5}}));
}

TEST_F(GroundWarTest, AFighterFollowsItsPlaceWhenSomeoneAheadFalls) {
  Sector& sector = PlainSector(1, -100000);
  sector.GetSubSector(4, -1).SetMilitary(2999);
  Bunker& bunker = PlaceBunker(sector, 4, kStancePassive);
  Man(bunker, {{"Ann", 10, 10}, {"Bob", 10, 10}});
  GroundWarTotals totals;
  // Bob fights: Ann falls, Bob survives and gains research.
  platform::ScriptRandom({0, 0, 0, 139, 3});
  // The second argument, 1, makes Bob the fighter. After Ann falls he sits at index 0, and the
  // research gain is expected on him, not on whoever is now at index 1.
  ResolveSectorGroundBattle(1, 1, totals);
  ExpectDraws(5);
  EXPECT_EQ(Names(bunker), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(bunker.GetCrew().At(0)->GetResearch(), 2);
  EXPECT_DOUBLE_EQ(totals.casualties, 1);
}

TEST_F(GroundWarTest, ADayDrawsInItsFixedOrderAcrossSectors) {
  Sector& first = PlainSector(1, -100000);
  first.GetSubSector(4, -1).SetMilitary(1999);
  Man(PlaceBunker(first, 4, kStanceAggressive, true), {{"Ann", 10, 10}});
  Sector& second = PlainSector(2, -100000);
  second.GetSubSector(4, -1).SetMilitary(1500);
  Bunker& lost = PlaceBunker(second, 4, kStanceDefensive);
  Man(lost, {{"Bob", 31, 100}});

  // Ann: find, its kind, power x3, victim, chance (survives), her point.
  // Bob: v = (2 x 310) mod 3 = 2, victim, chance (falls).
  platform::ScriptRandom({0, 9, 2, 0, 139, 2, /*Bob*/ 2, 0, 0});
  // As the only find after a reset, Ann's is expected to be the Art of War even though its kind
  // draw of 9 is consumed.
  ResolveGroundWar();
  ExpectDraws(9);

  ASSERT_EQ(GetMothership().GetArtifacts().GetCount(), 1);
  EXPECT_EQ(GetMothership().GetArtifacts().At(0).GetType(), kArtOfWarType);
  EXPECT_EQ(first.GetBunker().GetCrew().At(0)->GetNavigation(), 2);
  EXPECT_DOUBLE_EQ(first.GetSubSector(4, -1).GetMilitary(), 1969);
  EXPECT_DOUBLE_EQ(second.GetSubSector(4, -1).GetMilitary(), 1498);
  // Bob was the only crew member in a hostile sector, so his fall leaves the bunker empty and it
  // is lost the same day, with its notice posted first.
  EXPECT_EQ(lost.GetCrew().GetCount(), 0);
  const std::string notice = std::string("Bunker in Sector ") + second.GetLetter() +
                             " has been destroyed by the Fleepion forces! We've lost that sector, Captain...";
  EXPECT_EQ(Messages(),
            (Posted{{notice, 5},
                    {"Ground Battle Report: Troops have destroyed 302 enemy soilders, and taken 1 casualties.", 5},
                    {"Ground crew has found a Fleepion artifact. We should sell it to maximize profits.", 4}}));
}

TEST_F(GroundWarTest, ABunkerNeverPlacedTouchesNoCellButKeepsItsDraws) {
  Sector& sector = PlainSector(1, -100000);
  // This bunker is taken without PlaceBunker, so it never gets a cell. It still draws, and the
  // draw of 1 costs a point of goodwill. Yet every cell keeps its 100 soldiers and the crew takes
  // no fire.
  Bunker& bunker = sector.GetBunker();
  bunker.SetStance(kStanceDefensive);
  bunker.SetVisible(true);
  Man(bunker, {{"Ann", 100000, 100}});
  platform::ScriptRandom({1});
  ResolveGroundWar();
  ExpectDraws(1);
  for (int k = 0; k < Sector::kCells; ++k) EXPECT_DOUBLE_EQ(sector.GetSubSector(k, -1).GetMilitary(), 100);
  EXPECT_DOUBLE_EQ(sector.GetGoodwill(), -100001);
  EXPECT_EQ(bunker.GetCrew().GetCount(), 1);
}

TEST_F(GroundWarTest, ASectorWithoutAWholeSoldierIsConqueredOnce) {
  // The military spread leaves fractions behind; only whole soldiers, summed
  // over the sector, hold it.
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> soldiers;  // cell, military
    bool conquered;
  };
  const std::vector<Case> cases = {
      {"none at all", {}, true},
      {"fractions only", {{0, 0.048}, {5, 2e-8}, {15, 0.9}}, true},
      {"one whole soldier", {{9, 1.0}}, false},
      {"fractions summing to one", {{1, 0.5}, {14, 0.5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // SetUp does not call Clear itself, so the message list is cleared by hand before each case.
    GetMessageList().Clear();
    Sector& sector = PlainSector(3, -5000);
    for (int k = 0; k < Sector::kCells; ++k) {
      sector.GetSubSector(k, -1).SetMilitary(0);
      sector.GetSubSector(k, -1).SetCivilians(50);
    }
    for (const auto& [cell, military] : c.soldiers) sector.GetSubSector(cell, -1).AddMilitary(military);
    // No cell and no crew are given to the bunker, so the outcome turns only on the sector's whole
    // soldiers.
    sector.GetBunker().SetStance(kStanceAggressive);
    ResolveGroundWar();
    const std::string conquest = std::string("Scouts in Sector ") + sector.GetLetter() +
                                 " report they've crushed the local military resistance. They're all dead or "
                                 "fleeing, just a simple cleanup job now sir.";
    EXPECT_EQ(sector.IsConquered(), c.conquered);
    if (!c.conquered) {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(sector.GetBunker().GetStance(), kStanceAggressive);
      // Both holding cases sum to exactly one whole soldier.
      EXPECT_DOUBLE_EQ(sector.SumMilitary(true), 1.0);
      continue;
    }
    EXPECT_EQ(Messages(), (Posted{{conquest, 5}}));
    EXPECT_EQ(sector.GetBunker().GetStance(), kStancePassive);
    for (int k = 0; k < Sector::kCells; ++k) {
      EXPECT_TRUE(sector.GetSubSector(k, -1).IsExplored());
      EXPECT_DOUBLE_EQ(sector.GetSubSector(k, -1).GetCivilians(), 0);
      EXPECT_DOUBLE_EQ(sector.GetSubSector(k, -1).GetMilitary(), 0);
    }
    GetMessageList().Clear();
    // A second day on the conquered sector is expected to post nothing and draw nothing, so
    // conquest happens only once.
    ResolveGroundWar();
    EXPECT_TRUE(Messages().empty());
    ExpectDraws(0);
  }
}

TEST_F(GroundWarTest, OnlyAPlacedBunkerWithoutCrewInAHostileSectorIsLost) {
  Sector& lost = PlainSector(2, -5000);
  PlaceBunker(lost, 7, kStanceAggressive);
  Sector& neverPlaced = PlainSector(3, -5000);
  neverPlaced.GetBunker().SetStance(kStanceAggressive);
  Sector& friendly = PlainSector(4, -3000);  // Passive: +4000 first
  PlaceBunker(friendly, 7, kStancePassive);
  const std::string notice = std::string("Bunker in Sector ") + lost.GetLetter() +
                             " has been destroyed by the Fleepion forces! We've lost that sector, Captain...";
  // On both days only the placed, empty bunker in the hostile sector posts its loss, and the loss
  // is posted again on the second day. The never-placed bunker and the friendly sector post
  // nothing.
  for (int day = 0; day < 2; ++day) {
    GetMessageList().Clear();
    ResolveGroundWar();
    EXPECT_EQ(Messages(), (Posted{{notice, 5}}));
  }
}

TEST_F(GroundWarTest, EnemyAircraftHitAnUnshieldedShipOverAHostileSector) {
  struct Case {
    int hullLoss;  // taken before the day
    double aircraft;
    int hull;
    std::string text;
    int type;
  };
  const Case cases[] = {
      {0, 150, 85, "minor damage, but you should raise shields quickly before things get worse!", 2},
      {0, 209, 80, "minor damage, but you should raise shields quickly before things get worse!", 2},
      {0, 210, 79, "moderate damage, raise shields before it's too late!", 4},
      {50, 0, 50, "moderate damage, raise shields before it's too late!", 4},
      {80, 10, 19, "critical damage! I suggest we raise shields and escape to orbit immediately!", 6},
      {60, 0, 40, "serious damage! Raise sheields before were toast!", 5},
  };
  // The expected hulls fall from 100 by a tenth of the aircraft, whole part only: 150 gives 15,
  // 209 gives 20 and 210 gives 21. The message grade follows the hull left: 85 and 80 are minor,
  // 79 and 50 moderate, 40 serious and 19 critical. A day with no aircraft still posts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hull);
    SetUp();
    Sector& sector = PlainSector(5, -10000);
    sector.GetSubSector(2, -1).AddAircraft(c.aircraft);
    Mothership& ship = GetMothership();
    ship.SetDestination(5);
    TravelMothership(ship);
    ship.AddHull(-c.hullLoss);
    GetMessageList().Clear();
    ResolveGroundWar();
    EXPECT_EQ(ship.GetHull(), c.hull);
    EXPECT_EQ(Messages(), (Posted{{"Fleepion Aircraft are attacking the Mothership! We've taken " + c.text, c.type}}));
  }

  // Shields up, a friendly sector, or orbit: no attack.
  for (int setup = 0; setup < 3; ++setup) {
    SetUp();
    // Setup 1 leaves goodwill at 0, setup 2 never travels so the ship stays in orbit, and setup 0
    // raises the shields.
    Sector& sector = PlainSector(5, setup == 1 ? 0 : -10000);
    sector.GetSubSector(2, -1).AddAircraft(500);
    Mothership& ship = GetMothership();
    if (setup != 2) {
      ship.SetDestination(5);
      TravelMothership(ship);
    }
    if (setup == 0) ship.ToggleShields();
    GetMessageList().Clear();
    ResolveGroundWar();
    EXPECT_EQ(ship.GetHull(), 100);
    EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
