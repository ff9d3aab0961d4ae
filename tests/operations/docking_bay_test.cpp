/*
 * Checks the docking bay menu: five buttons on rows 4 to 20 at column 43, a selection that wraps,
 * a capsule count line shown only while button 4 is selected, and the rules for when button 4
 * opens the capsule launch screen. ButtonColour and Label read a button's attribute and text by
 * its number, HoverOver parks the mothership over a sector, and BuildLongRangeCapsule marks the
 * long-range capsule built by loading a save record into its entry. The last test reaches the menu
 * through the docking room's entry in DeckRooms.
 */
#include "operations/docking_bay.h"

#include <gtest/gtest.h>

#include <string>

#include "console/draw.h"
#include "core/deck_rooms.h"
#include "savefile/save_stream.h"
#include "platform/headless.h"
#include "research/buildables.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

platform::KeyRecord Up() { return platform::KeyForSpecial(SpecialKey::Up); }
platform::KeyRecord Down() { return platform::KeyForSpecial(SpecialKey::Down); }
platform::KeyRecord Enter() { return *platform::KeyForChar(kEnter); }

class DockingBayTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(3); }
  void TearDown() override { ResetGameStateForTest(3); }

  // Button n sits on row 4 × n, so button 5 is read from row 20.
  std::uint16_t ButtonColour(int n) const { return console.At(43, 4 * n).attr; }
  std::string Label(int n) const { return Cells(43, 4 * n, 27); }

  // The mothership hovering over a sector.
  static void HoverOver(int sector) {
    GetMothership().SetDestination(sector);
    GetMothership().TravelStep(false, false);
    ASSERT_EQ(GetMothership().GetCurrentSector(), sector);
  }
  static void BuildLongRangeCapsule() {
    BuildableStuff& entry = GetBuildables().Get(BuildableIndex::LongRangeCapsule);
    const std::string line =
        "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
    SaveReader in(line);
    LoadBuildableStuff(in, entry);
    ASSERT_TRUE(entry.IsBuilt());
  }

  platform::HeadlessConsole console;
};

TEST_F(DockingBayTest, MenuShowsFiveButtonsAndTheCapsuleLabelFollowsTheLongRangeCapsule) {
  DockingBayMenu menu;
  menu.Open();
  EXPECT_EQ(console.Row(0).substr(21, 39), "Press Escape To Return To Previous Menu");
  EXPECT_EQ(console.At(0, 0).attr, 78);
  EXPECT_EQ(Label(1), "  This Button Does Nothing ");
  EXPECT_EQ(Label(2), "  Load Cargo And Crew      ");
  EXPECT_EQ(Label(3), "  Assign Aircraft Missions ");
  EXPECT_EQ(Label(4), "  Drop Space Capsule       ");
  EXPECT_EQ(Label(5), "  Return to Main Deck      ");
  // Button 1 is selected when the menu opens, and the other four share the unselected attribute.
  EXPECT_EQ(ButtonColour(1), 241);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(ButtonColour(n), 31) << n;
  EXPECT_EQ(console.At(38, 3).ch, 220);
  EXPECT_EQ(console.At(38, 5).ch, 223);

  // Once the long-range capsule is built, the next Open changes button 4's label from Drop to
  // Launch.
  BuildLongRangeCapsule();
  menu.Open();
  EXPECT_EQ(Label(4), "  Launch Space Capsule     ");
}

TEST_F(DockingBayTest, SelectionWrapsAndTheCapsuleCountShowsOnlyOnTheCapsuleButton) {
  // After reset two capsules are ready, so adding 5 gives the 7 shown on the count line.
  GetMothership().AddCapsules(5);  // 7 ready
  DockingBayMenu menu;
  menu.Open();
  // Up from the first button reaches the last, Down from the last the first.
  ASSERT_TRUE(menu.Key(Up()));
  EXPECT_EQ(menu.Selected(), 5);
  EXPECT_EQ(ButtonColour(5), 241);
  EXPECT_EQ(ButtonColour(1), 31);
  ASSERT_TRUE(menu.Key(Down()));
  EXPECT_EQ(menu.Selected(), 1);

  struct Case {
    platform::KeyRecord into;   // from button 3 or 5 onto 4
    platform::KeyRecord away;   // off button 4
    int blanked;                // cells the count line is blanked over
  };
  for (const Case& c : {Case{Down(), Up(), 28}, Case{Down(), Down(), 30}, Case{Up(), Up(), 28},
                        Case{Up(), Down(), 30}}) {
    DockingBayMenu m;
    m.Open();
    // Start next to button 4 on the side the move comes from.
    while (m.Selected() != (platform::IsDown(c.into) ? 3 : 5)) ASSERT_TRUE(m.Key(Down()));
    // The Downs above stop on button 3 for a Down into 4 or on button 5 for an Up into 4; the row
    // of x's then shows how far the count line is blanked.
    PrintAt(std::string(40, 'x'), 4, 16, 7);
    ASSERT_TRUE(m.Key(c.into));
    EXPECT_EQ(m.Selected(), 4);
    EXPECT_EQ(Cells(4, 16, 21), "Ready Space Capsules:");
    EXPECT_EQ(Cells(26, 16, 1), "7");
    EXPECT_EQ(console.At(26, 16).attr, 15);
    ASSERT_TRUE(m.Key(c.away));
    EXPECT_EQ(Cells(4, 16, c.blanked), std::string(static_cast<std::size_t>(c.blanked), ' '));
    // Leaving upward blanks 28 cells and leaving downward blanks 30, and the x just past that run
    // shows the blanking stops there.
    EXPECT_EQ(Cells(4 + c.blanked, 16, 1), "x");
  }
}

TEST_F(DockingBayTest, CapsuleButtonGating) {
  struct Case {
    int capsules;
    int sector;  // under the mothership, 0 orbit
    bool longRange;
    bool orbitLines;
    bool launches;
  };
  const Case cases[] = {
      {0, 0, false, false, false}, {0, 5, true, false, false}, {1, 0, false, true, false},
      {1, 0, true, false, true},   {1, 5, false, false, true}, {2, 5, true, false, true},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(3);
    // AddCapsules takes the difference, which sets the count to c.capsules from whatever reset
    // left.
    GetMothership().AddCapsules(c.capsules - GetMothership().GetCapsules());
    if (c.sector != 0) HoverOver(c.sector);
    if (c.longRange) BuildLongRangeCapsule();
    DockingBayMenu menu;
    menu.Open();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(menu.Key(Down()));
    // Three Downs have selected button 4; this marker on the top row is erased only if a launch
    // redraws the menu whole.
    PrintAt("untouched", 60, 0, 78);
    // Escape leaves the launch screen; where it should not open, a key read
    // finds the script empty.
    if (c.launches) console.Press(kEscape);
    EXPECT_TRUE(menu.Key(Enter()));
    const std::string where = "capsules " + std::to_string(c.capsules) + " sector " + std::to_string(c.sector);
    EXPECT_TRUE(console.ScriptDone()) << where;
    // The orbit lines appear only with a capsule ready in orbit and no long-range capsule; with no
    // capsules, nothing is shown and nothing opens.
    EXPECT_EQ(Cells(4, 17, 34) == "First navigate the mothership to a", c.orbitLines) << where;
    EXPECT_EQ(Cells(4, 18, 31) == "sector to drop a space capsule.", c.orbitLines) << where;
    // The launch redraws the menu whole, without the hint, with the count.
    EXPECT_EQ(Cells(60, 0, 9) != "untouched", c.launches) << where;
    if (c.launches) {
      EXPECT_EQ(console.Row(0), std::string(80, ' ')) << where;
      EXPECT_EQ(ButtonColour(4), 241) << where;
      EXPECT_EQ(Cells(4, 16, 21), "Ready Space Capsules:") << where;
    }
    // The orbit lines stay through later moves.
    ASSERT_TRUE(menu.Key(Up()));
    EXPECT_EQ(Cells(4, 17, 34) == "First navigate the mothership to a", c.orbitLines) << where;
  }
}

TEST_F(DockingBayTest, ButtonsOneAndFiveAndEscape) {
  DockingBayMenu menu;
  menu.Open();
  PrintAt("mark", 4, 20, 7);
  // Button 1 takes Enter but draws nothing and leaves the hint in place.
  EXPECT_TRUE(menu.Key(Enter()));  // this button does nothing
  EXPECT_EQ(Cells(4, 20, 4), "mark");
  EXPECT_EQ(console.Row(0).substr(21, 5), "Press");

  // Up wraps to button 5, Return to Main Deck, and Enter on it ends RunDockingBayMenu.
  console.Press(SpecialKey::Up).Press(kEnter);
  RunDockingBayMenu();
  EXPECT_TRUE(console.ScriptDone());
  // On leaving, row 20 is cleared to blanks drawn with attribute 15.
  EXPECT_EQ(console.Row(20), std::string(80, ' '));
  EXPECT_EQ(console.At(0, 20).attr, 15);

  // Escape also leaves, and the button rows are cleared as well.
  console.Press(kEscape);
  RunDockingBayMenu();
  EXPECT_EQ(console.Row(4), std::string(80, ' '));
}

TEST_F(DockingBayTest, TheDockingRoomOpensTheMenu) {
  // The docking room has a screen function, and calling it runs the menu until Escape.
  ASSERT_TRUE(DeckRooms()[kRoomDocking].screen);
  console.Press(SpecialKey::Down).Press(kEscape);
  DeckRooms()[kRoomDocking].screen();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(ButtonColour(2), 15);  // the menu was drawn, moved on, and left
  EXPECT_EQ(Label(2), std::string(27, ' '));
}

}  // namespace
