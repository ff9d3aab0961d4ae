/*
 * Tests the orders of sector 9's bunker. StepBunkerOrder moves one order's value forward or back,
 * wrapping around, and applies it to the bunker's craft of the matching type. BunkerOrderText
 * shows each value as 12 characters. BunkerOrdersScreen shows the sector's 4×4 cells with a cursor
 * and an info panel, and it opens an order editor only when Enter is pressed on a finished
 * bunker's own cell. ShowSubSectorBunkerOrders runs that screen until the last Escape.
 */
#include "operations/bunker_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/support.h"
#include "world/bunker.h"
#include "campaign/campaign.h"
#include "world/world_map.h"

namespace {

using platform::KeyForSpecial;
using platform::SpecialKey;
using test_support::AddCraft;
using test_support::Cell;
using test_support::Cells;
using test_support::SectorAt;

constexpr int kSector = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

platform::KeyRecord Key(SpecialKey key) { return KeyForSpecial(key); }
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

class BunkerOrdersTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(3); }
  void TearDown() override { ResetGameStateForTest(3); }

  Bunker& TheBunker() { return SectorAt(kSector).GetBunker(); }

  // A finished bunker on `site` holding one craft of each type.
  void FinishBunker(int site) {
    // Every craft starts on Travel to its own sector, so any mission an order sets stands out
    // against T.
    TheBunker().SetSubSectorIndex(site);
    TheBunker().SetVisible(true);
    for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber, kCargoBarge}) {
      AddCraft(kSector, type, kMissionTravel, kSector, {});
    }
  }
  // Returns the first craft of `type`. Throwing makes a missing craft fail the test instead of
  // reading past the list.
  const Aircraft& Craft(int type) {
    for (const Aircraft& craft : TheBunker().GetAircraft()) {
      if (craft.GetType() == type) return craft;
    }
    throw std::runtime_error("no craft of that type");
  }

  // Order row 1 is drawn on screen row 11 and row 6 on row 21, each value 12 characters from
  // column 46.
  static std::string Value(int row) { return Cells(46, 9 + 2 * row, 12); }

  platform::HeadlessConsole console;
};

// Each order, stepped to each of its values, on a bunker holding one craft
// of each type: only the craft of the order's type change.
TEST_F(BunkerOrdersTest, EachOrderSteersOnlyItsOwnCraft) {
  // A new bunker starts at the value 0 steps away. Ground and Gather change no craft. Fighters
  // cycle Attack, Defend, Inactive, and bombers cycle Bomb, Inactive. Saucers cycle Abduct Humans,
  // Abduct Cows, Inactive. The bomb type cycles Napalm, Nerve Gas, Plasma, Flak, and each bomber's
  // bomb follows it.
  struct Case {
    int row;
    int steps;  // Right presses from the new bunker's value
    std::string text;
    int saucer, fighter, bomber, barge;  // missions after
    std::uint32_t bomb;                  // the bomber's bomb after
  };
  constexpr int T = kMissionTravel;
  const std::vector<Case> cases = {
      {kOrderGround, 1, "AGGRESSIVE  ", T, T, T, T, kBombFlak},
      {kOrderFighters, 1, "AGGRESSIVE  ", T, kMissionAttack, T, T, kBombFlak},
      {kOrderFighters, 2, "DEFENSIVE   ", T, kMissionDefend, T, T, kBombFlak},
      {kOrderFighters, 3, "PASSIVE     ", T, kMissionInactive, T, T, kBombFlak},
      {kOrderBombers, 1, "AGGRESSIVE  ", T, T, kMissionBomb, T, kBombFlak},
      {kOrderBombers, 2, "PASSIVE     ", T, T, kMissionInactive, T, kBombFlak},
      {kOrderBombType, 1, "NAPALM BOMB ", T, T, T, T, kBombNapalm},
      {kOrderBombType, 2, "NERVE GAS   ", T, T, T, T, kBombNerveGas},
      {kOrderBombType, 3, "PLASMA BOMB ", T, T, T, T, kBombPlasma},
      {kOrderBombType, 4, "FLAK BOMB   ", T, T, T, T, kBombFlak},
      {kOrderSaucers, 1, "ABDUCT ENEMY", kMissionAbductHumans, T, T, T, kBombFlak},
      {kOrderSaucers, 2, "ABDUCT COWS ", kMissionAbductCows, T, T, T, kBombFlak},
      {kOrderSaucers, 3, "PASSIVE     ", kMissionInactive, T, T, T, kBombFlak},
      {kOrderGather, 1, "YES         ", T, T, T, T, kBombFlak},
      {kOrderGather, 2, "NO          ", T, T, T, T, kBombFlak},
  };
  for (const Case& c : cases) {
    // The fixture's SetUp is called again so that each case starts from a reset game.
    SetUp();
    FinishBunker(0);
    // A second bomber already carrying plasma follows the same order.
    Aircraft& second = AddCraft(kSector, kHulkBomber, T, kSector, {});
    // On bomb-type rows the second bomber starts with plasma while the first starts with flak, yet
    // both must end on the same bomb. On other rows both start with flak.
    second.GetBombs().At(0) = kBombPlasma;
    if (c.row != kOrderBombType) second.GetBombs().At(0) = kBombFlak;
    for (int i = 0; i < c.steps; ++i) StepBunkerOrder(TheBunker(), c.row, true);
    const std::string what = std::to_string(c.row) + "/" + std::to_string(c.steps);
    EXPECT_EQ(BunkerOrderText(TheBunker(), c.row), c.text) << what;
    EXPECT_EQ(Craft(kSaucerTransport).GetMission(), c.saucer) << what;
    EXPECT_EQ(Craft(kStealthFighter).GetMission(), c.fighter) << what;
    EXPECT_EQ(Craft(kHulkBomber).GetMission(), c.bomber) << what;
    EXPECT_EQ(second.GetMission(), c.bomber) << what;
    EXPECT_EQ(Craft(kCargoBarge).GetMission(), c.barge) << what;
    EXPECT_EQ(Craft(kHulkBomber).GetBombType(), c.bomb) << what;
    EXPECT_EQ(second.GetBombType(), c.bomb) << what;
  }
}

// Stepping back from Aggressive wraps to Passive.
TEST_F(BunkerOrdersTest, StepsWrapBothWaysAndDamagedValuesRestart) {
  Bunker& bunker = TheBunker();
  bunker.SetStance(kStanceAggressive);
  StepBunkerOrder(bunker, kOrderGround, false);
  EXPECT_EQ(bunker.GetStance(), kStancePassive);
  EXPECT_EQ(BunkerOrderText(bunker, kOrderGround), "PASSIVE     ");
  StepBunkerOrder(bunker, kOrderBombers, true);  // from Passive
  EXPECT_EQ(bunker.GetBomberOrders(), kBomberAggressive);

  // A value no order has shows blank and starts the cycle again.
  bunker.SetFighterOrders(7);
  EXPECT_EQ(BunkerOrderText(bunker, kOrderFighters), "            ");
  StepBunkerOrder(bunker, kOrderFighters, true);
  EXPECT_EQ(bunker.GetFighterOrders(), kStanceAggressive);
  bunker.SetBombOrder(-3);
  StepBunkerOrder(bunker, kOrderBombType, false);
  EXPECT_EQ(bunker.GetBombOrder(), kBombOrderPlasma);
}

// With no craft, every order still steps once, so the bomb order moves to Napalm. A bomber with no
// bombs gets none added when the bomb order changes to Nerve Gas.
TEST_F(BunkerOrdersTest, BombersWithoutABombAndEmptyBunkersAreLeftAlone) {
  // A bunker without craft takes every change.
  for (int row = kOrderGround; row <= kOrderGather; ++row) StepBunkerOrder(TheBunker(), row, true);
  EXPECT_EQ(TheBunker().GetBombOrder(), kBombOrderNapalm);

  Aircraft& bomber = AddCraft(kSector, kHulkBomber, kMissionTravel, kSector, {});
  bomber.GetBombs().Clear();
  StepBunkerOrder(TheBunker(), kOrderBombType, true);
  EXPECT_EQ(bomber.GetBombs().GetCount(), 0);
  EXPECT_EQ(TheBunker().GetBombOrder(), kBombOrderNerveGas);
}

// The editor opens only on a finished bunker's own cell.
TEST_F(BunkerOrdersTest, EditorOpensOnlyOnAFinishedBunkersCell) {
  // A bunker counts as finished when it is visible and its site is in 0..15, so sites 16 and −5 do
  // not count. The cursor starts on cell 0, so site 2 needs two Rights. Enter keeps the screen
  // open in every case.
  struct Case {
    const char* what;
    int site;
    bool visible;
    int cursorMoves;  // Right presses before Enter
    bool opens;
  };
  const std::vector<Case> cases = {
      {"no bunker", -1, false, 0, false},
      {"under construction", 0, false, 0, false},
      {"finished, cursor elsewhere", 2, true, 1, false},
      {"finished, on its cell", 2, true, 2, true},
      {"damaged site", 16, true, 0, false},
      {"damaged negative site", -5, true, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    TheBunker().SetSubSectorIndex(c.site);
    TheBunker().SetVisible(c.visible);
    BunkerOrdersScreen screen(kSector);
    screen.Open();
    const bool finished = c.visible && c.site >= 0 && c.site < 16;
    EXPECT_EQ(Cells(44, 9, 33),
              finished ? "*********BUNKER*STATUS***********" : "***********NO*BUNKER*************")
        << c.what;
    EXPECT_EQ(console.At(44, 9).attr, 176) << c.what;
    for (int i = 0; i < c.cursorMoves; ++i) screen.Key(Key(SpecialKey::Right));
    EXPECT_TRUE(screen.Key(Key(kEnter))) << c.what;
    EXPECT_EQ(screen.Editing(), c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(console.At(46, 11).attr, 224) << c.what;
    }
  }
}

// Up from Ground wraps to Gather, and Down from Gather wraps back to Ground. Left steps the Ground
// value back from Passive to Defensive. Down to Fighters and then Right sets Aggressive, which
// puts the fighter on Attack. After Escape leaves the editor, the next Enter starts on Ground
// again.
TEST_F(BunkerOrdersTest, EditorRowsWrapAndStartAgainOnRowOne) {
  FinishBunker(5);
  BunkerOrdersScreen screen(kSector);
  screen.Open();
  EXPECT_EQ(Cells(44, 10, 17), "<<Ground Orders>>");
  EXPECT_EQ(console.At(44, 10).attr, 11);
  EXPECT_EQ(Value(1), "PASSIVE     ");
  EXPECT_EQ(Value(6), "NO          ");
  EXPECT_EQ(console.At(46, 21).attr, 14);

  for (SpecialKey k : {SpecialKey::Right, SpecialKey::Down}) screen.Key(Key(k));  // to cell 5
  screen.Key(Key(kEnter));
  ASSERT_TRUE(screen.Editing());
  screen.Key(Key(SpecialKey::Up));
  EXPECT_EQ(screen.OrderRow(), kOrderGather);
  EXPECT_EQ(console.At(46, 21).attr, 224);
  EXPECT_EQ(console.At(46, 11).attr, 14);
  screen.Key(Key(kEnter));  // Enter steps the value, as Right does
  EXPECT_EQ(Value(6), "YES         ");
  EXPECT_TRUE(TheBunker().IsGatheringResources());
  screen.Key(Key(SpecialKey::Down));
  EXPECT_EQ(screen.OrderRow(), kOrderGround);
  screen.Key(Key(SpecialKey::Left));
  EXPECT_EQ(Value(1), "DEFENSIVE   ");
  screen.Key(Key(SpecialKey::Down));
  screen.Key(Key(SpecialKey::Right));
  EXPECT_EQ(Craft(kStealthFighter).GetMission(), kMissionAttack);

  screen.Key(Key(kEscape));
  EXPECT_FALSE(screen.Editing());
  EXPECT_EQ(console.At(46, 13).attr, 14);
  EXPECT_TRUE(screen.Key(Key(kEnter)));
  EXPECT_EQ(screen.OrderRow(), kOrderGround);
  EXPECT_EQ(console.At(46, 11).attr, 224);
  screen.Key(Key(kEscape));
  // Escape outside the editor returns false, which ends the screen.
  EXPECT_FALSE(screen.Key(Key(kEscape)));
}

TEST_F(BunkerOrdersTest, CursorShowsEachCellsFactsAndWraps) {
  SubSector& cell = Cell(kSector, 12);
  cell.SetExplored();
  cell.SetLandType(kLandCity);
  cell.SetCivilians(1234);
  cell.SetMilitary(56);
  BunkerOrdersScreen screen(kSector);
  screen.Open();
  EXPECT_EQ(console.Row(0).find("Escape") != std::string::npos, true);
  screen.Key(Key(SpecialKey::Up));  // 0 -> 12
  EXPECT_EQ(screen.Cursor(), 12);
  EXPECT_EQ(Cells(45, 2, 15), "SubSector: City");
  EXPECT_EQ(Cells(45, 3, 22), "Known Enemy Pop: 1,290");
  EXPECT_EQ(Cells(45, 4, 19), "Enemy Military : 56");
  EXPECT_EQ(Cells(45, 5, 22), "Enemy Civilians: 1,234");
  EXPECT_EQ(console.At(2, 16).attr, 12);  // the cell's frame
  screen.Key(Key(SpecialKey::Left));  // 12 -> 15
  EXPECT_EQ(screen.Cursor(), 15);
  EXPECT_EQ(Cells(45, 2, 32), "SubSector: ???" + std::string(18, ' '));
  EXPECT_EQ(Cells(45, 3, 20), "Known Enemy Pop: ???");
}

// The bunker's own ground counts as seen from the visit after the first.
TEST_F(BunkerOrdersTest, BunkerCellIsMarkedAndMappedForTheNextVisit) {
  // Site 6 is column 2, row 1, and its tile corner is 3 + 10·2 = 23, 2 + 5·1 = 7. The first
  // opening marks the cell explored but still draws it as unknown. The second opening draws its
  // desert.
  FinishBunker(6);
  SubSector& cell = Cell(kSector, 6);
  cell.SetLandType(kLandDesert);
  const int tileX = 3 + 10 * 2;
  const int tileY = 2 + 5 * 1;
  {
    BunkerOrdersScreen screen(kSector);
    screen.Open();
  }
  EXPECT_TRUE(cell.IsExplored());
  EXPECT_EQ(console.At(tileX + 2, tileY).ch, 220);  // still the question mark
  EXPECT_EQ(test_support::Cells(tileX + 6, tileY + 2, 2), "\xF0\xF0");
  EXPECT_EQ(console.At(tileX + 6, tileY + 2).attr, 79);

  BunkerOrdersScreen again(kSector);
  again.Open();
  EXPECT_NE(console.At(tileX + 2, tileY).attr, 14);  // desert now
  EXPECT_EQ(console.At(tileX + 7, tileY + 2).ch, 0xF0);
}

TEST_F(BunkerOrdersTest, ScreenRunsUntilEscape) {
  // Enter on cell 0 opens the editor and Right steps Ground from Passive to Aggressive. The first
  // Escape leaves the editor and the second ends the screen, with every key consumed.
  FinishBunker(0);
  console.Press(kEnter).Press(SpecialKey::Right).Press(kEscape).Press(kEscape);
  ShowSubSectorBunkerOrders(kSector);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(TheBunker().GetStance(), kStanceAggressive);
}

}  // namespace
