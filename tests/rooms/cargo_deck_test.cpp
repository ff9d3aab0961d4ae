/*
 * Tests the cargo bay menu, the artifact viewer and the matter transporter by driving them through
 * a headless console and reading back the cells and attributes they draw. Global game state is
 * reset in SetUp and TearDown, and table-driven tests reset it again for each case, so one case's
 * stocks or builds never reach the next. The menu is a CargoBayMenu object that is opened and then
 * fed keys one at a time through Key. The viewer and the transporter are loops that read scripted
 * keys: a script ending in Escape lets them return, and a script without it ends them by throwing
 * ScriptExhausted, after which the screen is inspected. HoverOverBunker puts the mothership over
 * sector 9 for the transporter cases.
 */
#include "rooms/cargo_deck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "campaign/game_globals.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;

// ASCII carriage return, which the screens take as Enter.
constexpr std::uint8_t kEnter = 13;
// ASCII escape, the key that leaves the viewer and the transporter loops.
constexpr std::uint8_t kEscape = 27;
// Artifact type ids; the viewer test expects type 40 to be listed as "pen" and type 1 as
// "television".
constexpr int kPenType = 40;
constexpr int kTelevisionType = 1;

// Builds the key record for an arrow or other special key.
platform::KeyRecord Key(SpecialKey key) { return platform::KeyForSpecial(key); }
// Dereferences KeyForChar's result without a check, so it is only called with characters these
// tests know to have a key record.
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

class CargoDeckTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps global game state from leaking into or out of this suite.
  void SetUp() override { ResetGameStateForTest(7); }
  void TearDown() override { ResetGameStateForTest(7); }

  // Reads n cells from column x of row y as a string.
  static std::string Text(int x, int y, int n) { return test_support::Cells(x, y, n); }
  // The mothership over sector 9, whose bunker is finished or not.
  static Bunker& HoverOverBunker(bool finished) {
    // One travel step after setting the destination is what these tests rely on to leave the ship
    // hovering over sector 9.
    GetMothership().SetDestination(9);
    GetMothership().TravelStep(false, false);
    Bunker& bunker = test_support::SectorAt(9).GetBunker();
    // The bunker's visibility is what the transporter treats as finished: the "a bunker being
    // built" case clears it and expects nothing to move.
    bunker.SetVisible(finished);
    return bunker;
  }

  // Every drawing and scripted key in a test goes through this console.
  platform::HeadlessConsole console;
};

TEST_F(CargoDeckTest, MenuPassesOverTheIncineratorUntilItIsBuilt) {
  struct Case {
    bool built;
    std::vector<SpecialKey> keys;
    int selected;
  };
  // Unbuilt: two Downs from the first selection reach Message Of The Day, and a third skips the
  // blank incinerator row to Return; one Up wraps from the first entry round to Return. Built: the
  // third Down and the second Up both stop on the incinerator instead.
  const std::vector<Case> cases = {
      {false, {SpecialKey::Down, SpecialKey::Down}, kCargoMessage},
      {false, {SpecialKey::Down, SpecialKey::Down, SpecialKey::Down}, kCargoReturn},
      {false, {SpecialKey::Up}, kCargoReturn},
      {false, {SpecialKey::Up, SpecialKey::Up}, kCargoMessage},
      {false, {SpecialKey::Up, SpecialKey::Down}, kCargoArtifacts},
      {true, {SpecialKey::Down, SpecialKey::Down, SpecialKey::Down}, kCargoIncinerator},
      {true, {SpecialKey::Up, SpecialKey::Up}, kCargoIncinerator},
  };
  for (const Case& c : cases) {
    // Build changes global state, so each case starts again from a reset.
    ResetGameStateForTest(7);
    if (c.built) test_support::Build(BuildableIndex::Incinerator);
    CargoBayMenu menu;
    menu.Open();
    // The incinerator's button on row 16 stays blank until it has been built.
    EXPECT_EQ(Text(43, 16, 27), c.built ? "  Visit The Incinerator    " : std::string(27, ' '));
    for (SpecialKey key : c.keys) EXPECT_TRUE(menu.Key(Key(key)));
    // The built flag and the number of keys identify the failing case.
    EXPECT_EQ(menu.Selected(), c.selected) << c.built << ' ' << c.keys.size();
    // Buttons sit on rows four apart, so the selected index times 4 finds the row whose attribute
    // is checked.
    EXPECT_EQ(console.At(43, 4 * c.selected).attr, 241);
  }
}

TEST_F(CargoDeckTest, NoArtifactsShowsOnTheViewerButtonAndGoesOnTheTransporterOrReturn) {
  CargoBayMenu menu;
  menu.Open();
  EXPECT_EQ(Text(4, 3, 12), "NO ARTIFACTS");
  // Enter on the viewer button returns true, so the menu stays open, and the label and highlight
  // are unchanged.
  EXPECT_TRUE(menu.Key(Key(kEnter)));  // nothing to view
  EXPECT_EQ(Text(4, 3, 12), "NO ARTIFACTS");
  EXPECT_EQ(console.At(43, 4).attr, 241);

  struct Step {
    SpecialKey key;
    bool shown;
  };
  // Message Of The Day keeps what the transporter erased; Return erases it
  // too, and the way round from Return brings it back.
  for (const Step& step : std::vector<Step>{{SpecialKey::Down, false},
                                            {SpecialKey::Up, true},
                                            {SpecialKey::Down, false},
                                            {SpecialKey::Down, false},
                                            {SpecialKey::Up, false},
                                            {SpecialKey::Down, false},
                                            {SpecialKey::Down, false},
                                            {SpecialKey::Down, true}}) {
    // From the viewer button: Down to the transporter erases the label and Up brings it back; two
    // more Downs leave it erased on Message Of The Day, as do Up and Down; Down to Return erases
    // it too, and the last Down wraps round to the viewer button, where it shows again.
    menu.Key(Key(step.key));
    // The selection is printed so a failing step can be located.
    EXPECT_EQ(Text(4, 3, 12), step.shown ? "NO ARTIFACTS" : std::string(12, ' ')) << menu.Selected();
  }

  // With an artifact aboard the label never shows.
  GetMothership().GetArtifacts().Add(kTelevisionType);
  // A fresh menu is opened after the artifact is added, and it draws no label.
  CargoBayMenu stocked;
  stocked.Open();
  EXPECT_EQ(Text(4, 3, 12), std::string(12, ' '));
}

TEST_F(CargoDeckTest, MessageOfTheDayFollowsTheDayAndGoesWithTheNextMove) {
  struct Case {
    std::int32_t day;
    std::vector<std::string> lines;  // rows 11 on
  };
  // Each day selects its own message; for day 45 only the first line is checked.
  const std::vector<Case> cases = {
      {15, {"Never trouble trouble, till", "trouble troubles you."}},
      {45, {"Never trouble trouble, till"}},
      {1, {"The race is not always to", "the swiftest, nor the"}},
      {28,
       {"'Come fight beside me,' I", "said to myself, and", "although it doesn't make", "sense, I held my own hand",
        "as a small sign of trust,", "and together I made my", "defense."}},
  };
  for (const Case& c : cases) {
    // The day is set but state is not reset between cases, and a fresh menu is opened for each
    // case.
    SetDay(c.day);
    CargoBayMenu menu;
    menu.Open();
    // Two Downs from the first selection reach Message Of The Day, and Enter shows it while
    // returning true.
    menu.Key(Key(SpecialKey::Down));
    menu.Key(Key(SpecialKey::Down));
    EXPECT_TRUE(menu.Key(Key(kEnter)));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const int row = 11 + static_cast<int>(i);
      EXPECT_EQ(Text(3, row, static_cast<int>(c.lines[i].size())), c.lines[i]) << c.day << ' ' << row;
      // Each message line starts at column 3 in attribute 9.
      EXPECT_EQ(console.At(3, row).attr, 9);
    }
    // Moving away erases rows 11 to 17 across 28 columns, which covers the seven lines of the day
    // 28 message.
    menu.Key(Key(SpecialKey::Up));
    for (int row = 11; row <= 17; ++row) EXPECT_EQ(Text(3, row, 28), std::string(28, ' ')) << c.day;
  }
}

TEST_F(CargoDeckTest, ViewerDescribesTheHighlightedKindUnlessNoneAreLeft) {
  ArtifactQueue& artifacts = GetMothership().GetArtifacts();
  artifacts.Add(kPenType);
  artifacts.Add(kTelevisionType);
  artifacts.Add(kTelevisionType);
  // The second television joins the first kind, so there are two kinds and the television's
  // quantity is 2.
  ASSERT_EQ(artifacts.GetCount(), 2);
  artifacts.At(0).SetQuantity(0);  // "pen", sold down to none

  // Without Escape the viewer reads the one Down and then throws once the script runs out.
  console.Press(SpecialKey::Down);
  EXPECT_THROW(RunArtifactViewer(), platform::ScriptExhausted);
  EXPECT_EQ(Text(4, 4, 11), " ARTIFACTS ");
  EXPECT_EQ(Text(40, 4, 13), " DESCRIPTION ");
  EXPECT_EQ(Text(4, 6, 8), "pen (0) ");
  EXPECT_EQ(Text(4, 7, 15), "television (2) ");
  const std::string description = artifacts.At(1).GetDescription();
  ASSERT_FALSE(description.empty());
  // With the television highlighted, its description starts at column 40 of row 6.
  EXPECT_EQ(Text(40, 6, 10), description.substr(0, 10));

  console.Press(SpecialKey::Up);
  EXPECT_THROW(RunArtifactViewer(), platform::ScriptExhausted);
  // With the pen, which has none left, highlighted, the whole description pane of rows 6 to 20 is
  // blank.
  for (int row = 6; row <= 20; ++row) EXPECT_EQ(Text(40, row, 35), std::string(35, ' ')) << row;

  // Enter changes nothing; Escape leaves.
  console.Press(kEnter).Press(kEscape);
  // This run returns normally because the script ends with Escape.
  RunArtifactViewer();
  EXPECT_TRUE(console.ScriptDone());
  // Enter leaves the television's quantity at 2.
  EXPECT_EQ(artifacts.At(1).GetQuantity(), 2);
}

TEST_F(CargoDeckTest, TransporterMovesOneUnitAKeyWhileTheBunkerBelowIsFinished) {
  using Stocks = std::array<std::int32_t, 3>;  // fuel, materials, food
  struct Case {
    const char* name;
    bool overSector;
    bool finished;
    Stocks ship;
    Stocks bunker;
    std::vector<SpecialKey> keys;
    std::string typed;
    Stocks shipAfter;
    Stocks bunkerAfter;
  };
  // Left sends one unit of the chosen stock from ship to bunker and Right brings one back, with
  // fuel chosen first: ship fuel 10 becomes 9 and the bunker gets 1. Down picks materials and Up
  // wraps round to food. Three Lefts with 2 fuel move only 2. An unfinished bunker, a ship in
  // orbit and typed letters all leave every stock as it was.
  const std::vector<Case> cases = {
      {"left sends fuel", true, true, {10, 5, 5}, {0, 0, 0}, {SpecialKey::Left}, "", {9, 5, 5}, {1, 0, 0}},
      {"right brings it back", true, true, {0, 0, 0}, {3, 0, 0}, {SpecialKey::Right}, "", {1, 0, 0}, {2, 0, 0}},
      {"down picks materials", true, true, {5, 5, 5}, {0, 0, 0}, {SpecialKey::Down, SpecialKey::Left}, "",
       {5, 4, 5}, {0, 1, 0}},
      {"up wraps to food", true, true, {5, 5, 5}, {0, 0, 4}, {SpecialKey::Up, SpecialKey::Right}, "", {5, 5, 6},
       {0, 0, 3}},
      {"an empty ship gives nothing", true, true, {2, 0, 0}, {0, 0, 0},
       {SpecialKey::Left, SpecialKey::Left, SpecialKey::Left}, "", {0, 0, 0}, {2, 0, 0}},
      {"an empty bunker gives nothing", true, true, {0, 0, 0}, {0, 0, 0}, {SpecialKey::Right}, "", {0, 0, 0},
       {0, 0, 0}},
      {"a bunker being built", true, false, {5, 5, 5}, {5, 5, 5}, {SpecialKey::Left, SpecialKey::Right}, "",
       {5, 5, 5}, {5, 5, 5}},
      {"in orbit", false, false, {5, 5, 5}, {5, 5, 5}, {SpecialKey::Left}, "", {5, 5, 5}, {5, 5, 5}},
      {"letters are no arrows", true, true, {5, 5, 5}, {5, 5, 5}, {}, "KMHP", {5, 5, 5}, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(7);
    // The bunker is fetched even for the in-orbit case so its stocks can be filled and checked
    // there too.
    Bunker& bunker = test_support::SectorAt(9).GetBunker();
    if (c.overSector) HoverOverBunker(c.finished);
    Mothership& ship = GetMothership();
    ship.SetFuel(c.ship[0]);
    ship.SetMaterials(c.ship[1]);
    ship.SetFood(c.ship[2]);
    bunker.AddFuel(c.bunker[0]);
    bunker.AddMaterials(c.bunker[1]);
    bunker.AddFood(c.bunker[2]);
    for (SpecialKey key : c.keys) console.Press(key);
    // Escape comes after the keys, so the transporter returns normally.
    console.Type(c.typed).Press(kEscape);
    RunMatterTransporter();
    EXPECT_TRUE(console.ScriptDone()) << c.name;
    // The ship's stocks are converted to int so they compare against the same array type as the
    // bunker's.
    EXPECT_EQ((Stocks{static_cast<int>(ship.GetFuel()), static_cast<int>(ship.GetMaterials()), static_cast<int>(ship.GetFood())}), c.shipAfter) << c.name;
    EXPECT_EQ((Stocks{bunker.GetFuel(), bunker.GetMaterials(), bunker.GetFood()}), c.bunkerAfter) << c.name;
    // The "T" at column 12 of row 3 appears only while the ship is over a sector.
    EXPECT_EQ(Text(12, 3, 1), c.overSector ? "T" : " ") << c.name;
    // The bunker's fuel is drawn at column 6 of row 8 only while the bunker is finished; in "left
    // sends fuel" the bunker ends with 1, so "1" is expected there.
    EXPECT_EQ(Text(6, 8, 1), c.finished ? std::to_string(c.bunkerAfter[0]).substr(0, 1) : " ") << c.name;
  }
}

TEST_F(CargoDeckTest, TransporterShowsStocksWithoutStaleDigitsAndHighlightsTheChosenOne) {
  Bunker& bunker = HoverOverBunker(true);
  GetMothership().SetFuel(10);
  GetMothership().SetMaterials(10000);
  bunker.AddMaterials(99);
  // Left sends fuel 10 to 9; Down chooses materials, Left sends 10000 to 9999 and the bunker 99 to
  // 100, and Right brings one back to 10000 and 99.
  console.Press(SpecialKey::Left).Press(SpecialKey::Down).Press(SpecialKey::Left).Press(SpecialKey::Right);
  // No Escape is scripted, so the run ends by throwing and the last drawing stays on screen.
  EXPECT_THROW(RunMatterTransporter(), platform::ScriptExhausted);
  // "9" followed by blanks shows that the old "10" was cleared before the shorter number was
  // drawn.
  EXPECT_EQ(Text(40, 8, 11), "9          ");
  EXPECT_EQ(Text(40, 13, 11), "10000      ");
  EXPECT_EQ(Text(6, 8, 11), "1          ");
  EXPECT_EQ(Text(6, 13, 11), "99         ");
  // Materials chosen: both its names in the highlight, fuel's back to white.
  for (int x : {6, 40}) {
    EXPECT_EQ(console.At(x, 11).attr, 225);
    EXPECT_EQ(console.At(x, 6).attr, 15);
  }
  EXPECT_EQ(Text(5, 3, 6), "SECTOR");
  EXPECT_EQ(Text(39, 3, 10), "MOTHERSHIP");
  EXPECT_EQ(Text(55, 6, 20), "Move matter in bulk?");
}

}  // namespace
