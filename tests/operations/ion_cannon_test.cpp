/*
 * Exercises the ion cannon screen on a headless console: the fuel a shot costs and when it ends
 * the game, the Space top-up, what a shot leaves of a sub-sector cell and the news it posts, the
 * paced frames of the feed, the crop-circle path on farm land, the fire dialog, and the refusal
 * while in orbit. Before each test the fixture resets game state and parks the mothership over
 * sector 8 with 500000 fuel. Table-driven tests call SetUp again for every row so each case starts
 * from that same state. Keys are queued with Type or Press before the call that reads them.
 */
#include "operations/ion_cannon.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console/text.h"
#include "campaign/game_globals.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using platform::KeyForSpecial;
using platform::SpecialKey;
using test_support::Cell;
using test_support::Cells;
using test_support::Messages;
using test_support::Posted;
using test_support::SectorAt;

// ASCII codes passed through KeyForChar to build the Enter and Escape key records.
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr int kSector = 8;  // letter A

platform::KeyRecord Key(SpecialKey key) { return KeyForSpecial(key); }
// KeyForChar's result is dereferenced without a check, so only characters that have a key record
// may be passed here.
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

class IonCannonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(8);
    Hover(kSector);
  }
  void TearDown() override { ResetGameStateForTest(8); }

  // SetDestination followed by one TravelStep is expected to leave the ship over the sector. Fuel
  // is set after the step, so the starting 500000 does not depend on what the step spent. The
  // message list is cleared so each test sees only the messages its own action posts.
  static void Hover(int sector) {
    Mothership& ship = GetMothership();
    ship.SetDestination(sector);
    ship.TravelStep(false, false);
    ship.SetFuel(500000);
    GetMessageList().Clear();
  }
  // A cell with some of everything, fractions included.
  static SubSector& Populate(int index, std::int32_t land, bool explored) {
    // Each amount is first reset or offset, so the cell ends with the same fractional values
    // whatever it held before.
    SubSector& cell = Cell(kSector, index);
    cell.SetLandType(land);
    cell.SetCivilians(0);
    cell.AddCivilians(1234.9);
    cell.SetMilitary(0);
    cell.AddMilitary(10.5);
    // Adding the negated current count plus 7.25 always lands on 7.25; for example, 3 buildings
    // become 3 - 3 + 7.25.
    cell.AddBuildings(-cell.GetBuildings() + 7.25);
    cell.AddValue4(3.75);
    // The aircraft are brought to 4.5 the same way, and the shot test expects that value to
    // survive.
    cell.AddAircraft(4.5 - cell.GetAircraft());
    // Only explored cells get news naming their land; the unexplored city case below gets the
    // unknown-land text.
    if (explored) cell.SetExplored();
    return cell;
  }

  platform::HeadlessConsole console;
};

// Each case gives the fuel before the shot, the fuel after it, and whether the game ends. The rows
// show a shot costs 50000: 50001 leaves 1 and survives, while exactly 50000 or 0 ends at 0.
TEST_F(IonCannonTest, FuelAfterAShot) {
  struct Case {
    std::uint32_t before;
    std::uint32_t after;
    bool ends;
  };
  // kTop is the largest signed 32-bit value held in an unsigned field, which checks the cost near
  // the top of the signed range.
  constexpr std::uint32_t kTop = std::numeric_limits<std::int32_t>::max();
  for (const Case& c : std::vector<Case>{
           {50001, 1, false}, {50000, 0, true}, {100000, 50000, false}, {0, 0, true}, {kTop, kTop - 50000, false}}) {
    // Re-running SetUp resets the state and the hover, so one case's game over or fuel never
    // carries into the next.
    SetUp();
    GetMothership().SetFuel(c.before);
    IonCannonControl screen;
    ASSERT_TRUE(screen.Open());
    console.Type("yx");  // fire; a key after the shot
    if (c.ends) console.Type("x");  // and one for the ending
    // Key returns true while the screen stays open; a shot that ends the game closes it, so Key
    // returns false.
    EXPECT_EQ(screen.Key(Key(kEnter)), !c.ends) << c.before;
    EXPECT_TRUE(console.ScriptDone()) << c.before;
    EXPECT_EQ(static_cast<std::uint32_t>(GetMothership().GetFuel()), c.after) << c.before;
    EXPECT_EQ(IsGameOver(), c.ends) << c.before;
    if (c.ends) {
      EXPECT_NE(console.Row(21).find("YOU ARE DEAD CAPTAIN!"), std::string::npos);
    } else {
      EXPECT_EQ(Cells(3, 22, 8), std::string(8, ' '));  // the feed is cleared
      EXPECT_EQ(Cells(12, 24, 9), CleanNumberField(FormatInt(c.after, true, 9)));  // the gauge follows
    }
  }
}

// FuelAfterTopUp adds 100000 and saturates at the unsigned maximum: kFull - 5 becomes kFull, and
// kFull stays put. kHalf + 100000 passes the signed limit without wrapping.
TEST_F(IonCannonTest, SpaceTopsUpTheFuelUntilTheTankIsFull) {
  constexpr std::uint32_t kFull = std::numeric_limits<std::uint32_t>::max();
  constexpr std::uint32_t kHalf = std::numeric_limits<std::int32_t>::max();
  for (auto [before, after] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {0, 100000}, {123, 100123}, {kHalf, kHalf + 100000u}, {3000000000u, 3000100000u},
           {kFull - 100000, kFull}, {kFull - 5, kFull}, {kFull, kFull}}) {
    EXPECT_EQ(FuelAfterTopUp(before), after) << before;
  }
  // Debug mode or not, Space adds to the tank on this screen.
  GetMothership().SetFuel(kFull - 7);
  IonCannonControl screen;
  ASSERT_TRUE(screen.Open());
  // From kFull - 7, the first Space saturates at kFull and the second leaves it there. Both
  // presses keep the screen open.
  EXPECT_TRUE(screen.Key(Key(' ')));
  EXPECT_TRUE(screen.Key(Key(' ')));
  EXPECT_EQ(GetMothership().GetFuel(), kFull);
}

// A shot at each kind of land: the news, and what is left of the cell.
TEST_F(IonCannonTest, AShotLeavesExploredRubbleAndPostsItsNews) {
  // One row per land type: its code, whether the cell is explored, and the single news line
  // expected.
  struct Case {
    std::int32_t land;
    bool explored;
    std::string news;
  };
  const std::string unknown =
      "A SubSector of an unknown land type in Sector A has been leveled by your Ion Cannon. Whatever was there before "
      "isn't there now.";
  const std::string destroyed =
      "A SubSector that has already been destroyed by your hands in Sector A has been given a lethal dose of "
      "destruction from the Ion Cannon.";
  const std::string farm =
      "A Farming Region in Sector A has been eradicated by your \"Slash and Burn\" Ion Cannon techniques.";
  // Crop circles share the farm text, and rubble shares the ruins text. Out-of-range codes 42 and
  // -1 and the unexplored city all get the unknown-land text.
  const std::vector<Case> cases = {
      {kLandFarm, true, farm},
      {kLandCity, true, "A City in Sector A has been decimated by your glorious Ion Cannon."},
      {kLandMilitaryBase, true, "A Military Base in Sector A is now a distant memory, all thanks to the Ion Cannon."},
      {kLandMountains, true, "A Mountain Region in Sector A has been flattened by your destructive Ion Cannon."},
      {kLandDesert, true, "A Desert Region in Sector A has been destroyed by your accurate Ion Cannon skills."},
      {kLandCropCircle, true, farm},
      {kLandRubble, true, destroyed},
      {kLandNuclearWasteland, true,
       "The Radioactive Elements in a Nuclear Wasteland in Sector A have been obliterated by the environmentally "
       "friendly Ion Cannon."},
      {kLandRuins, true, destroyed},
      {42, true, unknown},
      {-1, true, unknown},
      {kLandCity, false, unknown},
  };
  for (const Case& c : cases) {
    SetUp();
    SubSector& cell = Populate(9, c.land, c.explored);
    // This key ends the aftermath that FireIonCannon waits on after the shot.
    console.Type("x");
    FireIonCannon(9, 3, 2);
    // Each shot posts exactly one message: its news, paired with 4.
    EXPECT_EQ(Messages(), (Posted{{c.news, 4}})) << c.land;
    // Whatever the land was, the cell ends as explored rubble with people, military, buildings and
    // Value4 zeroed. Only the aircraft are untouched.
    EXPECT_EQ(cell.GetLandType(), kLandRubble) << c.land;
    EXPECT_TRUE(cell.IsExplored()) << c.land;
    EXPECT_EQ(cell.GetCivilians(), 0.0) << c.land;
    EXPECT_EQ(cell.GetMilitary(), 0.0) << c.land;
    EXPECT_EQ(cell.GetBuildings(), 0.0) << c.land;
    EXPECT_EQ(cell.GetValue4(), 0.0) << c.land;
    EXPECT_EQ(cell.GetAircraft(), 4.5) << c.land;
    // The side panel at column 45 is redrawn for the new rubble cell, and row 5 there is blanked.
    EXPECT_EQ(Cells(45, 2, 17), "SubSector: Rubble") << c.land;
    EXPECT_EQ(Cells(45, 3, 18), "Known Enemy Pop: 0") << c.land;
    // The rubble tile on the target's own tile, cell 9 in row 2, column 1.
    EXPECT_EQ(console.At(13 + 4, 12 + 1).attr, 112) << c.land;
    EXPECT_EQ(Cells(45, 5, 31), std::string(31, ' ')) << c.land;
  }
}

// The live feed's frames pause through the platform; the blind shot is
// shorter. Both end on the aftermath until the key.
TEST_F(IonCannonTest, TheFeedPlaysItsFramesWithPauses) {
  Populate(0, kLandCity, true);
  Populate(1, kLandCity, false);
  // Sums the milliseconds of every pause the console has recorded so far.
  auto total = [&] {
    int sum = 0;
    for (int ms : console.Pauses()) sum += ms;
    return sum;
  };

  console.Type("x");
  FireIonCannon(0, 3, 2);
  // Counts and times pair up group by group, for example 10 pauses for 5000 ms and 27 for 1350 ms.
  // Only the totals, 68 pauses and 7206 ms, are checked.
  EXPECT_EQ(console.Pauses().size(), 1u + 10 + 1 + 14 + 27 + 14 + 1);
  EXPECT_EQ(total(), 500 + 5000 + 250 + 28 + 1350 + 28 + 50);

  // Counting from here measures the blind shot at the unexplored cell on its own: 120 pauses.
  const std::size_t before = console.Pauses().size();
  console.Type("x");
  FireIonCannon(1, 3, 2);
  EXPECT_EQ(console.Pauses().size() - before, 120u);
}

TEST_F(IonCannonTest, TheFeedShowsTheShotUntilAKey) {
  Populate(5, kLandCity, true);
  // A key typed while the shot plays does not end it; stop at the key after
  // the shot and look.
  console.TypeDuringPause(" ");
  // The only key is read during a pause, so the wait after the shot finds the script empty. The
  // headless console then throws, leaving the final frame on screen to inspect.
  EXPECT_THROW(FireIonCannon(5, 3, 2), platform::ScriptExhausted);
  EXPECT_EQ(Cells(23, 22, 20), "<<FIRE COMPLETED>>  ");
  EXPECT_EQ(Cells(54, 22, 13), "<<LIVE FEED>>");
  EXPECT_EQ(console.At(56, 22).attr, 12);
  EXPECT_EQ(console.At(54, 22).attr, 14);
  EXPECT_EQ(Cells(12, 22, 10), std::string(10, '\xB2'));
  EXPECT_EQ(console.At(45, 5).ch, 176);
  EXPECT_EQ(console.At(45, 5).attr, 14);
  // The rubble tile replaced the blast on the target's tile; the aftermath
  // fills the ground rows.
  EXPECT_EQ(console.At(13 + 4, 7 + 1).attr, 112);
  EXPECT_EQ(console.At(46, 20).ch, 177);
  EXPECT_EQ(console.At(46, 20).attr, 8);
}

// Tests the crop-circle path: Enter on farm land changes the land and goodwill but spends no fuel.
TEST_F(IonCannonTest, EnterOnFarmLandCutsACropCircle) {
  SubSector& cell = Populate(6, kLandFarm, true);
  const double goodwill = SectorAt(kSector).GetGoodwill();
  IonCannonControl screen;
  ASSERT_TRUE(screen.Open());
  // Sub-sector cells run four to a row from 0, so Down moves 0 to 4 and two Rights move it to 6.
  for (SpecialKey k : {SpecialKey::Down, SpecialKey::Right, SpecialKey::Right}) screen.Key(Key(k));
  ASSERT_EQ(screen.Target(), 6);
  console.Press(kEnter);  // the second choice
  EXPECT_TRUE(screen.Key(Key(kEnter)));
  // The land becomes a crop circle and goodwill rises by exactly 100000. Fuel stays at 500000,
  // unlike after a shot.
  EXPECT_EQ(cell.GetLandType(), kLandCropCircle);
  EXPECT_EQ(SectorAt(kSector).GetGoodwill(), goodwill + 100000);
  EXPECT_EQ(GetMothership().GetFuel(), 500000);
  EXPECT_EQ(Messages(), (Posted{{"Fleepion locals are raving about their new Crop Circle, we've definately made some "
                                 "friends commander.",
                                 4}}));
  // The flash records 14 pauses of 50 ms each.
  EXPECT_EQ(console.Pauses(), std::vector<int>(14, 50));
  EXPECT_EQ(console.At(2, 1).attr, 2);  // the flash ends in the frame's colour
  // Both dialog rows are blanked once the dialog closes.
  EXPECT_EQ(Cells(44, 11, 20), std::string(20, ' '));
  EXPECT_EQ(Cells(45, 10, 16), std::string(16, ' '));

  // Farm land with a crop circle asks Yes or No; Enter at once does nothing.
  console.Press(kEnter);
  EXPECT_TRUE(screen.Key(Key(kEnter)));
  EXPECT_EQ(cell.GetLandType(), kLandCropCircle);
  // Only the crop-circle news is present, so the No answer posted nothing.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(IonCannonTest, DialogOffersItsChoicesAndHasNoWayOut) {
  struct Case {
    bool farm;
    std::vector<platform::KeyRecord> keys;
    bool answer;
  };
  // A true Answer means fire: Yes on plain land, Destroy on farm land. Enter takes the highlighted
  // choice, which starts on No or on Crop Circle. Y and N answer whatever is highlighted, and
  // Escape is read but leaves the dialog open.
  const std::vector<Case> cases = {
      {false, {Key(kEnter)}, false},
      {false, {Key(kEscape), Key('y')}, true},
      {false, {Key(SpecialKey::Left), Key(kEnter)}, true},
      {true, {Key(SpecialKey::Right), Key(SpecialKey::Right), Key(kEnter)}, false},
      {true, {Key('Y')}, true},
      {true, {Key(SpecialKey::Left), Key('n')}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    platform::ClearScreen();
    FireDialog dialog(c.farm);
    dialog.Open();
    // Both variants share the title at column 45 of row 10.
    EXPECT_EQ(Cells(45, 10, 16), "Fire Ion Cannon?");
    if (c.farm) {
      EXPECT_EQ(Cells(44, 11, 20), "Destroy  Crop Circle");
      EXPECT_EQ(console.At(53, 11).attr, 240);
      EXPECT_EQ(console.At(44, 11).attr, 15);
    } else {
      EXPECT_EQ(Cells(44, 11, 10), " Yes   No ");
      EXPECT_EQ(console.At(50, 11).attr, 240);
    }
    bool open = true;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      open = dialog.Key(c.keys[i]);
      // Key returns false only for the last key of each case, the one that gives the answer.
      EXPECT_EQ(open, i + 1 < c.keys.size());
    }
    EXPECT_EQ(dialog.Answer(), c.answer);
  }
  // After a move the first choice on farm land reads "Destroy ".
  FireDialog dialog(true);
  dialog.Open();
  dialog.Key(Key(SpecialKey::Left));
  EXPECT_EQ(console.At(51, 11).attr, 240);
  EXPECT_EQ(console.At(53, 11).attr, 15);
}

TEST_F(IonCannonTest, InOrbitTheCannonRefuses) {
  // Resetting again undoes the fixture's hover, so the ship is in orbit. The screen shows the
  // refusal and waits for one key, leaving fuel, messages and game over untouched.
  ResetGameStateForTest(8);
  GetMothership().SetFuel(777);
  console.Type("q");
  RunIonCannonControl();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(Cells(10, 10, 27), "You are currently in orbit.");
  EXPECT_EQ(Cells(10, 11, 31), "The Mothership must be hovering");
  EXPECT_EQ(Cells(10, 12, 38), "above a sector to fire the Ion Cannon.");
  EXPECT_EQ(Cells(5, 14, 53), "<< Press Any Key To Go Back To The Navigation Menu >>");
  EXPECT_EQ(console.At(10, 10).attr, 14);
  EXPECT_EQ(console.At(5, 14).attr, 15);
  EXPECT_EQ(GetMothership().GetFuel(), 777);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(IsGameOver());
}

}  // namespace
