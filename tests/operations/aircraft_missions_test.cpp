/*
 * Tests the screen for giving aircraft their missions, the target map picker it opens, the capsule
 * target picker and the bunker site picker, all through a headless console. The fixture starts
 * each test from the same campaign: one finished bunker at sector 3, on its one explored cell.
 * Most tests either script keys and then run a screen to the end, or open a picker and call its
 * Key method directly. They then check the console's characters and attributes, and each craft's
 * mission and destination. The last test sends a scout and checks what the end of the day does
 * with it.
 */
#include "operations/aircraft_missions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/draw.h"
#include "core/end_of_day.h"
#include "world/message_list.h"
#include "operations/map_pickers.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using platform::SpecialKey;
using test_support::AddCraft;
using test_support::Cell;
using test_support::Cells;
using test_support::SectorAt;

// Character codes for Enter and Escape, passed to console.Press and to Key(std::uint8_t).
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
// The finished bunker of these tests: sector 3 ("V"), right under the DOCK
// cell of the map pickers.
constexpr int kBunker = 3;

// Two overloads that build a KeyRecord, one for special keys and one for plain characters. The
// character overload dereferences what KeyForChar returns, so it is only used with codes that the
// lookup knows, here 13 and 27.
platform::KeyRecord Key(SpecialKey key) { return platform::KeyForSpecial(key); }
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

// Builds `count` crew members named Member0, Member1 and so on. A count of 0 gives an empty crew,
// which the cases use to test missions that need crew.
std::vector<CrewMember> Crew(int count) {
  std::vector<CrewMember> crew(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) crew[static_cast<std::size_t>(i)].SetName("Member" + std::to_string(i));
  return crew;
}

// Every test starts from Fresh() and ends with a reset, so no craft, bunker or explored cell
// carries over from one test to the next. The console holds the scripted keys and the screen cells
// that the assertions read.
class AircraftMissionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { ResetGameStateForTest(6); }

  // The campaign of these tests: a finished bunker at sector 3 on an
  // explored cell; no other bunker, nothing else explored.
  static void Fresh() {
    // The loop checks that the reset left no cell explored anywhere, so the cell explored below is
    // the only one. ASSERT_FALSE inside this void helper returns from Fresh, not from the test.
    ResetGameStateForTest(6);
    for (int s = 1; s <= WorldMap::kSectors; ++s) {
      for (int k = 0; k < Sector::kCells; ++k) ASSERT_FALSE(Cell(s, k).IsExplored());
    }
    // A site index of 6 and visibility together make the bunker finished and a base. The explored
    // cell is the bunker's own cell, which the travel picker needs before it accepts the sector.
    Bunker& bunker = SectorAt(kBunker).GetBunker();
    bunker.SetSubSectorIndex(6);
    bunker.SetVisible(true);
    Cell(kBunker, 6).SetExplored();
  }

  // Presses `key` `times` times. A count of 0 presses nothing, which the row-0 cases rely on.
  void Press(SpecialKey key, int times = 1) {
    for (int i = 0; i < times; ++i) console.Press(key);
  }

  platform::HeadlessConsole console;
};

// The base list is the mothership at location 0, followed by the visible bunkers in sector order.
// Sector 20's bunker is placed but not visible, so it is left out. Sector 24's bunker is visible
// but has no site, and it is still listed.
TEST_F(AircraftMissionsTest, BasesAreTheMothershipAndFinishedBunkers) {
  SectorAt(20).GetBunker().SetSubSectorIndex(2);  // placed, still being built
  SectorAt(24).GetBunker().SetVisible(true);
  const DockBases bases = ListDockBases();
  EXPECT_EQ(bases.locations, (std::vector<int>{0, 3, 24}));
  ASSERT_EQ(bases.rows.size(), 3u);
  EXPECT_EQ(bases.rows[0].Text(), "Mothership");
  EXPECT_EQ(bases.rows[1].Text(), "Bunker V");
  EXPECT_EQ(bases.rows[2].Text(), "Bunker K");
  // GetLocationName is false both for the bunker that is still being built and for a sector with
  // no bunker at all.
  EXPECT_FALSE(GetLocationName(20));
  EXPECT_FALSE(GetLocationName(25));
  AddCraft(kBunker, kHulkBomber, kMissionInactive, kBunker, {});
  EXPECT_EQ(GetAircraftName(kBunker, 0), "Hulk Bomber");
  // Index 1 is past the base's single craft, so the name comes back empty.
  EXPECT_EQ(GetAircraftName(kBunker, 1), "");
}

// Each craft type lists Inactive and Travel first, followed by its own missions. Type 7 has no
// list at all.
TEST_F(AircraftMissionsTest, MissionListsAndTheRowOfTheCurrentMission) {
  std::vector<std::string> saucer;
  for (MissionChoice choice : MissionChoices(kSaucerTransport)) saucer.emplace_back(MissionChoiceText(choice));
  EXPECT_EQ(saucer, (std::vector<std::string>{"Inactive", "Travel", "Scout Target Sector", "Abduct Large Lifeforms",
                                              "Abduct Intelligent Lifeforms"}));
  EXPECT_EQ(MissionChoiceText(MissionChoices(kStealthFighter)[2]), "Attack Local Enemy Craft");
  EXPECT_EQ(MissionChoiceText(MissionChoices(kStealthFighter)[3]), "Defend Local Bunker");
  EXPECT_EQ(MissionChoiceText(MissionChoices(kHulkBomber)[2]), "Bomb Local Enemy Populus");
  EXPECT_EQ(MissionChoiceText(MissionChoices(kCargoBarge)[2]), "Shuttle Cargo to Destination");
  EXPECT_EQ(MissionChoices(kHulkBomber).size(), 3u);
  EXPECT_TRUE(MissionChoices(7).empty());

  struct Case {
    std::int32_t type;
    std::int32_t mission;
    int row;
  };
  // MissionRow gives the row of the craft's current mission in that type's list. When the type's
  // list lacks the mission, it returns the third argument (9 here), which is the row shown before.
  const Case cases[] = {
      {kSaucerTransport, kMissionInactive, 0}, {kCargoBarge, kMissionTravel, 1},
      {kSaucerTransport, kMissionScout, 2},    {kSaucerTransport, kMissionAbductCows, 3},
      {kSaucerTransport, kMissionAbductHumans, 4}, {kStealthFighter, kMissionAttack, 2},
      {kStealthFighter, kMissionDefend, 3},    {kHulkBomber, kMissionBomb, 2},
      {kCargoBarge, kMissionShuttle, 2},
      // Missions the type's list does not name keep the row shown before.
      {kStealthFighter, kMissionEscort, 9},    {kHulkBomber, kMissionScout, 9},
      {kSaucerTransport, kMissionBomb, 9},
  };
  // Streaming the type and the mission names the failing case.
  for (const Case& c : cases) EXPECT_EQ(MissionRow(c.type, c.mission, 9), c.row) << c.type << " " << c.mission;
}

// Each choice made on the screen as a player would: the base, the craft,
// the mission row, and the keys for the target picker when one opens.
TEST_F(AircraftMissionsTest, ChoicesOnTheScreenSetMissionAndDestination) {
  // `row` is the number of Down presses from the top of the mission list. `pickerKeys` are fed raw
  // to the target picker if one opens. Every craft is added with destination 7, so an expected
  // destination of 7 means the choice left the craft untouched.
  struct Case {
    const char* what;
    std::int32_t type;
    int crew;
    int base;
    std::int32_t mission;  // before
    int row;
    std::vector<platform::KeyRecord> pickerKeys;
    std::int32_t wantMission;
    std::int32_t wantDestination;
  };
  const platform::KeyRecord escape = Key(kEscape);
  // The cases encode these rules. A one-man fighter cannot take row 2 (Attack). Local missions
  // chosen on the mothership leave the craft Inactive with destination 0. A scout picker left with
  // Escape keeps Scout aimed at its base, but a travel picker left with Escape, or aimed at the
  // craft's own base, gives Inactive. Scout is refused without crew, while Inactive needs none.
  const Case cases[] = {
      {"one-man fighter cannot attack", kStealthFighter, 1, kBunker, kMissionDefend, 2, {}, kMissionDefend, 7},
      {"fighter travels to a bunker", kStealthFighter, 1, 0, kMissionInactive, 1,
       {Key(SpecialKey::Down), Key(kEnter)}, kMissionTravel, kBunker},
      {"bomber on the mothership", kHulkBomber, 2, 0, kMissionInactive, 2, {}, kMissionInactive, 0},
      {"fighter on the mothership", kStealthFighter, 2, 0, kMissionTravel, 3, {}, kMissionInactive, 0},
      {"saucer abducts on the mothership", kSaucerTransport, 1, 0, kMissionInactive, 4, {}, kMissionInactive, 0},
      {"saucer abducts cattle at a bunker", kSaucerTransport, 1, kBunker, kMissionInactive, 3, {},
       kMissionAbductCows, kBunker},
      {"saucer abducts locals at a bunker", kSaucerTransport, 3, kBunker, kMissionInactive, 4, {},
       kMissionAbductHumans, kBunker},
      {"fighter defends its bunker", kStealthFighter, 2, kBunker, kMissionInactive, 3, {}, kMissionDefend, kBunker},
      {"bomber bombs at its bunker", kHulkBomber, 2, kBunker, kMissionInactive, 2, {}, kMissionBomb, kBunker},
      {"scout left with Escape from the ship", kSaucerTransport, 1, 0, kMissionInactive, 2, {escape},
       kMissionScout, 0},
      {"scout left with Escape from a bunker", kSaucerTransport, 1, kBunker, kMissionInactive, 2, {escape},
       kMissionScout, kBunker},
      {"scout picks any sector", kSaucerTransport, 1, 0, kMissionInactive, 2,
       {Key(SpecialKey::Down), Key(SpecialKey::Right), Key(kEnter)}, kMissionScout, 4},
      {"scout without crew", kSaucerTransport, 0, 0, kMissionAbductCows, 2, {}, kMissionAbductCows, 7},
      {"travel to the DOCK from a bunker", kStealthFighter, 2, kBunker, kMissionAttack, 1,
       {Key(SpecialKey::Up), Key(kEnter)}, kMissionTravel, 0},
      {"travel left with Escape", kStealthFighter, 2, kBunker, kMissionAttack, 1, {escape}, kMissionInactive,
       kBunker},
      {"travel to its own base", kHulkBomber, 1, kBunker, kMissionBomb, 1, {Key(kEnter)}, kMissionInactive,
       kBunker},
      {"barge shuttles, left with Escape", kCargoBarge, 1, 0, kMissionInactive, 2, {escape}, kMissionShuttle, 0},
      {"inactive needs no crew", kSaucerTransport, 0, kBunker, kMissionScout, 0, {}, kMissionInactive, 7},
  };
  // The script per case goes like this. Down to the bunker row unless the base is the mothership,
  // then Enter into the craft column. Down to craft index 1, then Enter into its missions. PageUp
  // to the top, then `row` Downs and Enter to choose. Next come the picker keys, and finally two
  // Escapes: the first backs out to the location column and the second closes the screen.
  for (const Case& c : cases) {
    // SetUp runs once per TEST_F, so each case resets the campaign itself.
    Fresh();
    // A craft before the one chosen, so the craft's index is 1.
    AddCraft(c.base, kCargoBarge, kMissionInactive, 0, {});
    Aircraft& craft = AddCraft(c.base, c.type, c.mission, 7, Crew(c.crew));
    if (c.base != 0) Press(SpecialKey::Down);
    console.Press(kEnter);
    Press(SpecialKey::Down);
    console.Press(kEnter).Press(SpecialKey::PageUp);
    Press(SpecialKey::Down, c.row);
    console.Press(kEnter);
    for (const platform::KeyRecord& key : c.pickerKeys) console.Raw(key);
    console.Press(kEscape).Press(kEscape);
    RunAssignAircraftMissionsScreen();
    // Checks that the screen consumed every scripted key before it returned.
    EXPECT_TRUE(console.ScriptDone()) << c.what;
    EXPECT_EQ(craft.GetMission(), c.wantMission) << c.what;
    EXPECT_EQ(craft.GetDestination(), c.wantDestination) << c.what;
    // The craft at index 0 must still be Inactive, which shows that the keys reached only the
    // craft at index 1.
    EXPECT_EQ(BaseAircraftList(c.base).GetAt(0)->GetMission(), kMissionInactive) << c.what;
  }
}

// Drives AssignMissionsScreen one Pass at a time instead of running it to the end, so the screen's
// state can be checked between batches of keys.
TEST_F(AircraftMissionsTest, ScreenShowsBasesCraftMissionsAndCard) {
  Aircraft& bomber = AddCraft(kBunker, kHulkBomber, kMissionBomb, kBunker, Crew(2));
  AssignMissionsScreen screen;
  screen.Open();
  // Passes until the keys run out.
  auto play = [&] {
    EXPECT_THROW(
        for (;;) {
          screen.Pass();
          platform::FlushInput();
        },
        platform::ScriptExhausted);
  };
  console.Press(SpecialKey::Down);
  play();
  // The columns and the bunker's craft previewed.
  EXPECT_EQ(Cells(4, 2, 10), " LOCATION ");
  EXPECT_EQ(console.At(4, 2).attr, 225);
  EXPECT_EQ(console.At(19, 2).attr, 15);
  EXPECT_EQ(Cells(42, 2, 10), " MISSION  ");
  EXPECT_EQ(console.At(3, 1).ch, 0xC9);
  EXPECT_EQ(console.At(41, 10).ch, 0xBA);
  EXPECT_EQ(console.At(76, 18).ch, 0xB9);
  EXPECT_EQ(Cells(4, 4, 10), "Mothership");
  EXPECT_EQ(Cells(4, 5, 8), "Bunker V");
  EXPECT_EQ(console.At(4, 5).attr, 241);
  EXPECT_EQ(Cells(19, 4, 11), "Hulk Bomber");
  EXPECT_EQ(console.At(19, 4).attr, 15);

  // Into the craft: its missions with the current one highlighted, and its
  // card; the base stays highlighted.
  console.Press(kEnter);
  play();
  EXPECT_EQ(screen.Active(), AssignMissionsScreen::Column::Aircraft);
  EXPECT_EQ(console.At(19, 2).attr, 225);
  EXPECT_EQ(console.At(4, 5).attr, 241);
  EXPECT_EQ(Cells(42, 4, 8), "Inactive");
  EXPECT_EQ(Cells(42, 6, 24), "Bomb Local Enemy Populus");
  EXPECT_EQ(console.At(42, 6).attr, 241);
  EXPECT_EQ(console.At(42, 5).attr, 15);
  EXPECT_EQ(Cells(4, 19, 17), "TYPE: Hulk Bomber");

  // Travel to the mothership: the picker takes the screen; back on the craft
  // the frame, the base, the missions and the card are all there again.
  console.Press(kEnter).Press(SpecialKey::Up).Press(kEnter).Press(SpecialKey::Up).Press(kEnter);
  play();
  EXPECT_EQ(bomber.GetMission(), kMissionTravel);
  EXPECT_EQ(bomber.GetDestination(), 0);
  EXPECT_EQ(screen.Active(), AssignMissionsScreen::Column::Aircraft);
  EXPECT_EQ(console.At(19, 2).attr, 225);
  EXPECT_EQ(console.At(4, 5).attr, 241);
  EXPECT_EQ(Cells(42, 5, 6), "Travel");
  EXPECT_EQ(console.At(42, 5).attr, 241);
  EXPECT_EQ(Cells(4, 19, 17), "TYPE: Hulk Bomber");
  // The frame character is checked again because the picker covered the whole screen and the
  // screen had to be redrawn afterwards.
  EXPECT_EQ(console.At(41, 10).ch, 0xBA);

  // Left from the craft blanks the missions.
  console.Press(SpecialKey::Left);
  play();
  EXPECT_EQ(screen.Active(), AssignMissionsScreen::Column::Location);
  EXPECT_EQ(Cells(42, 4, 33), std::string(33, ' '));
  EXPECT_EQ(console.At(4, 2).attr, 225);
  // Escape on the location column ends the screen, so Pass returns false.
  console.Press(kEscape);
  EXPECT_FALSE(screen.Pass());
}

// The mothership has no craft here, so neither Enter nor Right leaves the location column. The
// script runs out while the screen is still open, which throws ScriptExhausted.
TEST_F(AircraftMissionsTest, ABaseWithoutCraftCannotBeEntered) {
  console.Press(kEnter).Press(SpecialKey::Right);
  EXPECT_THROW(RunAssignAircraftMissionsScreen(), platform::ScriptExhausted);
  EXPECT_EQ(Cells(19, 4, 13), "No Ships Here");
  EXPECT_EQ(console.At(4, 2).attr, 225);
  EXPECT_EQ(console.At(19, 2).attr, 15);
  EXPECT_EQ(console.At(4, 4).attr, 241);
}

// The flags decide which sectors accept Enter. Travel takes the DOCK or a finished bunker on an
// explored cell. Scout takes any sector except the DOCK. Shuttle takes the DOCK or any sector with
// an explored cell. Sector 10 has a finished bunker but no explored cell, and sector 11 has an
// explored cell but no bunker.
TEST_F(AircraftMissionsTest, TargetPickerAcceptsByItsFlags) {
  SectorAt(10).GetBunker().SetVisible(true);  // finished, nothing explored
  Cell(11, 4).SetExplored();                  // explored, no bunker
  // kDock is the picker's OrbitCell cursor position. Accepting it stores destination 0.
  enum Target { kUnfinished = 11, kUnexplored = 10, kGood = kBunker, kDock = OrbitCell };
  struct Case {
    TargetFlags flags;
    int target;
    bool accepted;
  };
  const Case cases[] = {
      {kTravelTargets, kUnfinished, false}, {kTravelTargets, kUnexplored, false},
      {kTravelTargets, kGood, true},        {kTravelTargets, kDock, true},
      {kScoutTargets, kUnfinished, true},   {kScoutTargets, kUnexplored, true},
      {kScoutTargets, kGood, true},         {kScoutTargets, kDock, false},
      {kShuttleTargets, kUnfinished, true}, {kShuttleTargets, kUnexplored, false},
      {kShuttleTargets, kGood, true},       {kShuttleTargets, kDock, true},
  };
  for (const Case& c : cases) {
    // From a craft of the bunker at sector 24, the cursor walked to the target.
    Aircraft& craft = AddCraft(24, kSaucerTransport, kMissionInactive, 5, Crew(1));
    const int index = BaseAircraftList(24).GetCount() - 1;
    SectorAt(24).GetBunker().SetVisible(true);
    TargetMapPicker picker(24, index, c.flags);
    picker.Open();
    EXPECT_EQ(craft.GetDestination(), 24);
    EXPECT_EQ(picker.Cursor(), 24);
    const std::vector<SpecialKey> walk =
        c.target == kDock ? std::vector{SpecialKey::Left, SpecialKey::Left, SpecialKey::Down}
        : c.target == kUnfinished ? std::vector{SpecialKey::Up, SpecialKey::Up, SpecialKey::Left}
        : c.target == kUnexplored ? std::vector{SpecialKey::Up, SpecialKey::Up, SpecialKey::Left, SpecialKey::Left}
                                  : std::vector{SpecialKey::Down, SpecialKey::Left, SpecialKey::Left, SpecialKey::Left};
    // Key returns true while the picker stays open. On Enter it returns false when it accepts the
    // target and closes, and true when it refuses and stays open.
    for (SpecialKey key : walk) ASSERT_TRUE(picker.Key(Key(key)));
    ASSERT_EQ(picker.Cursor(), c.target);
    EXPECT_EQ(picker.Key(Key(kEnter)), !c.accepted) << c.target;
    EXPECT_EQ(craft.GetDestination(), c.accepted ? (c.target == kDock ? 0 : c.target) : 24) << c.target;
    // Clearing the list keeps each case's craft alone in sector 24.
    SectorAt(24).GetBunker().GetAircraft().Clear();
  }
}

// For a mothership craft the cursor starts on the DOCK cell, so that cell has attribute 12 and the
// info panel names the Mothership. The finished bunker's letter is drawn with attribute 14, while
// other sectors get 15.
TEST_F(AircraftMissionsTest, TargetPickerScreen) {
  AddCraft(0, kStealthFighter, kMissionInactive, 0, Crew(2));
  TargetMapPicker picker(0, 0, kTravelTargets);
  picker.Open();
  EXPECT_EQ(Cells(20, 0, 40), "SELECT A TARGET SECTOR FOR THIS AIRCRAFT");
  EXPECT_EQ(console.At(20, 0).attr, 62);
  EXPECT_EQ(console.At(0, 5).attr, 48);
  // The DOCK cell, highlighted for a craft of the mothership, its right side
  // whole after the label.
  EXPECT_EQ(Cells(32, 19, 15), " D   O   C   K ");
  EXPECT_EQ(console.At(31, 18).ch, 214);
  EXPECT_EQ(console.At(31, 18).attr, 12);
  EXPECT_EQ(console.At(47, 19).ch, 186);
  EXPECT_EQ(console.At(47, 20).ch, 189);
  // The finished bunker's letter in yellow.
  EXPECT_EQ(Cells(35, 3, 1), "V");
  EXPECT_EQ(console.At(35, 3).attr, 14);
  EXPECT_EQ(console.At(27, 3).attr, 15);
  EXPECT_EQ(Cells(3, 18, 21), "Highlighted Selection");
  EXPECT_EQ(Cells(3, 19, 18), "Sector: Mothership");
  // Left and Right stay on the DOCK cell; Down reaches sector 3.
  EXPECT_TRUE(picker.Key(Key(SpecialKey::Left)));
  EXPECT_EQ(picker.Cursor(), OrbitCell);
  EXPECT_TRUE(picker.Key(Key(SpecialKey::Down)));
  EXPECT_EQ(picker.Cursor(), 3);
  EXPECT_EQ(Cells(11, 19, 11), "V          ");
  EXPECT_EQ(console.At(11, 19).attr, 14);
  EXPECT_EQ(console.At(31, 18).attr, 2);
  EXPECT_EQ(console.At(31, 5).attr, 12);  // sector 3's box
}

// A sector's box corner is x = 15 + 8·col and y = 1 + 4·row, with col = (base−1) % 6 and row =
// (base−1) / 6. Base 15 gives col 2, row 2, so the corner is (31, 9). Boxes are 9 cells wide but
// only 8 apart, so neighbours share an edge. The loops check that all four edges of the selected
// box still have attribute 12.
TEST_F(AircraftMissionsTest, TargetPickerFromABunkerShowsItsWholeBoxSelected) {
  // Sector 3 on the top row and sector 15 inside the map: the boxes drawn
  // after them share their right and bottom edges.
  for (const int base : {kBunker, 15}) {
    SCOPED_TRACE(base);
    SectorAt(base).GetBunker().SetVisible(true);
    AddCraft(base, kStealthFighter, kMissionInactive, base, Crew(2));
    TargetMapPicker picker(base, 0, kTravelTargets);
    picker.Open();
    const int x = 15 + 8 * ((base - 1) % 6);
    const int y = 1 + 4 * ((base - 1) / 6);
    for (int dx = 0; dx <= 8; ++dx) {
      EXPECT_EQ(console.At(x + dx, y).attr, 12) << dx;
      EXPECT_EQ(console.At(x + dx, y + 4).attr, 12) << dx;
    }
    for (int dy = 1; dy <= 3; ++dy) {
      EXPECT_EQ(console.At(x, y + dy).attr, 12) << dy;
      EXPECT_EQ(console.At(x + 8, y + dy).attr, 12) << dy;
    }
    EXPECT_EQ(console.At(x + 4, y + 2).attr, 14);  // its letter, a finished bunker's
    // x + 16 is the right edge of the neighbouring box, which still has the plain attribute 2.
    EXPECT_EQ(console.At(x + 16, y + 2).attr, 2);  // the next box's far side
    EXPECT_EQ(console.At(31, 18).attr, 2);         // the DOCK cell
    EXPECT_EQ(picker.Cursor(), base);
  }
}

// The default-constructed picker is the capsule picker, and its cursor starts on the DOCK cell,
// where Enter is refused. Sector 9's bunker is placed at site 11, so accepting sector 9 sets both
// Target and Site with no site picker.
TEST_F(AircraftMissionsTest, CapsulePickerTakesAnExistingSiteOrAsksForOne) {
  SectorAt(9).GetBunker().SetSubSectorIndex(11);  // placed, being built
  {
    TargetMapPicker picker;
    picker.Open();
    EXPECT_EQ(Cells(20, 0, 39), "SELECT A TARGET SECTOR FOR THIS CAPSULE");
    EXPECT_EQ(console.At(31, 18).attr, 12);
    EXPECT_EQ(picker.Cursor(), OrbitCell);
    EXPECT_TRUE(picker.Key(Key(kEnter)));  // the DOCK cell is no target
    // The path from the DOCK is Down to 3, Down to 9, then Left to 8.
    for (SpecialKey key : {SpecialKey::Down, SpecialKey::Down, SpecialKey::Left}) ASSERT_TRUE(picker.Key(Key(key)));
    ASSERT_EQ(picker.Cursor(), 8);
    EXPECT_TRUE(picker.Key(Key(SpecialKey::Right)));
    EXPECT_FALSE(picker.Key(Key(kEnter)));
    EXPECT_EQ(picker.Target(), 9);
    EXPECT_EQ(picker.Site(), 11);
  }
  // Elsewhere the site picker opens; Escape there gives no target.
  int site = 4;
  // The keys go Down then Right to sector 4 and Enter. Sector 4 has no placed bunker, so the site
  // picker opens, and Escape there makes the call return 0 and leave `site` as it was.
  console.Press(SpecialKey::Down).Press(SpecialKey::Right).Press(kEnter).Press(kEscape);
  EXPECT_EQ(PickCapsuleTargetSector(site), 0);
  EXPECT_EQ(site, 4);
  EXPECT_TRUE(console.ScriptDone());

  Cell(4, 1).SetLandType(kLandDesert);
  Cell(4, 1).SetExplored();
  // Cell 1 of sector 4 is now explored desert. Right moves the site cursor from cell 0 to cell 1,
  // and Enter accepts it, so the call returns sector 4 and writes 1 into `site`.
  console.Press(SpecialKey::Down).Press(SpecialKey::Right).Press(kEnter).Press(SpecialKey::Right).Press(kEnter);
  EXPECT_EQ(PickCapsuleTargetSector(site), 4);
  EXPECT_EQ(site, 1);
  // Escape on the map picker itself also gives 0.
  console.Press(kEscape);
  EXPECT_EQ(PickCapsuleTargetSector(site), 0);
}

// Any unexplored cell gets the scout quote, whatever its land type. Explored cities and military
// bases get the crowded quote, and explored nuclear wasteland gets the glowing quote. A refusal
// keeps the picker open with Site −1. An accepted cell closes the picker, and Site becomes its
// index.
TEST_F(AircraftMissionsTest, SitePickerAcceptsOpenLandOnlyOnceScouted) {
  const std::string scout = "\"Kryptal say you should scout the place first!\"";
  const std::string glowing = "\"Kryptal say glowing green stuff is bad place!\"";
  const std::string crowded = "\"Kryptal say it's better to build in less populated places!\"";
  struct Case {
    std::int32_t land;
    bool explored;
    std::string quote;  // empty: accepted
  };
  const Case cases[] = {
      {kLandFarm, true, ""},         {kLandCity, true, crowded},      {kLandMilitaryBase, true, crowded},
      {kLandMountains, true, ""},    {kLandDesert, true, ""},         {kLandCropCircle, true, ""},
      {kLandRubble, true, ""},       {kLandNuclearWasteland, true, glowing}, {kLandRuins, true, ""},
      {kLandFarm, false, scout},     {kLandDesert, false, scout},     {kLandNuclearWasteland, false, scout},
  };
  for (const Case& c : cases) {
    Fresh();
    SubSector& cell = Cell(12, 5);
    cell.SetLandType(c.land);
    if (c.explored) cell.SetExplored();
    BunkerSitePicker picker(12);
    picker.Open();
    // The sub-sector grid is 4 wide, so Down then Right from cell 0 lands on cell 5.
    ASSERT_TRUE(picker.Key(Key(SpecialKey::Down)));
    ASSERT_TRUE(picker.Key(Key(SpecialKey::Right)));
    ASSERT_EQ(picker.Cursor(), 5);
    EXPECT_EQ(picker.Key(Key(kEnter)), !c.quote.empty()) << c.land;
    EXPECT_EQ(picker.Site(), c.quote.empty() ? 5 : -1) << c.land;
    if (c.quote.empty()) continue;
    // The quote in two lines of the box from (45, 5).
    const std::string shown = Cells(45, 5, 32) + Cells(45, 6, 32);
    std::string words;
    for (char ch : shown) {
      if (ch != ' ' || (!words.empty() && words.back() != ' ')) words += ch;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    EXPECT_EQ(words, c.quote) << c.land;
    EXPECT_EQ(console.At(45, 5).attr, 15);
    // It stays through moves, and goes with the next Enter.
    ASSERT_TRUE(picker.Key(Key(SpecialKey::Left)));
    EXPECT_EQ(Cells(45, 5, 9), c.quote.substr(0, 9));
  }
}

// Known Enemy Pop is civilians plus military with a thousands separator, so 1200 + 34 shows as
// 1,234. Cell 9 is a city but is not explored, so nothing about it is shown.
TEST_F(AircraftMissionsTest, SitePickerScreen) {
  Cell(kBunker, 0).SetLandType(kLandMountains);
  Cell(kBunker, 0).SetExplored();
  Cell(kBunker, 0).SetCivilians(1200);
  Cell(kBunker, 0).SetMilitary(34);
  Cell(kBunker, 9).SetLandType(kLandCity);
  BunkerSitePicker picker(kBunker);
  picker.Open();
  EXPECT_EQ(Cells(20, 0, 43), "SELECT A PERMENANT LOCATION FOR THIS BUNKER");
  EXPECT_EQ(console.At(2, 1).attr, 12);  // cell 0 highlighted
  EXPECT_EQ(console.At(42, 1).attr, 2);
  EXPECT_EQ(Cells(45, 2, 20), "SubSector: Mountains");
  EXPECT_EQ(Cells(45, 3, 22), "Known Enemy Pop: 1,234");
  EXPECT_EQ(console.At(45, 3).attr, 12);
  EXPECT_EQ(console.At(62, 3).attr, 14);
  // The finished bunker's mark on its cell, which counts as explored now.
  const GridPoint tile = SubSectorTileCorner(2, 1, 6);
  EXPECT_EQ(console.At(tile.x + 6, tile.y + 2).ch, 0xF0);
  EXPECT_EQ(console.At(tile.x + 7, tile.y + 2).attr, 79);
  // Moving on: the lines of the new cell, blanked first.
  ASSERT_TRUE(picker.Key(Key(SpecialKey::Up)));
  EXPECT_EQ(picker.Cursor(), 12);
  EXPECT_EQ(Cells(45, 2, 32), "SubSector: ???" + std::string(18, ' '));
  // Escape closes the picker with no site chosen.
  EXPECT_TRUE(picker.Key(Key(kEscape)) == false);
  EXPECT_EQ(picker.Site(), -1);
}

}  // namespace

namespace {

// What the screen orders, the end of the day carries out.
TEST_F(AircraftMissionsTest, AScoutOrderedOnTheScreenMapsItsTargetAtTheEndOfTheDay) {
  // The craft is Inactive, so the mission cursor starts on row 0 and two Downs reach Scout. The
  // picker opens on the DOCK, and Down then Right moves it to sector 3 and then 4.
  AddCraft(0, kSaucerTransport, kMissionInactive, 0, Crew(1));
  console.Press(kEnter).Press(kEnter).Press(SpecialKey::Down).Press(SpecialKey::Down).Press(kEnter);
  console.Press(SpecialKey::Down).Press(SpecialKey::Right).Press(kEnter);  // sector 4 on the map
  console.Press(kEscape).Press(kEscape);
  RunAssignAircraftMissionsScreen();
  ASSERT_TRUE(console.ScriptDone());
  ASSERT_EQ(GetMothership().GetAircraftList().GetAt(0)->GetMission(), kMissionScout);
  ASSERT_EQ(GetMothership().GetAircraftList().GetAt(0)->GetDestination(), 4);
  // Clearing the messages leaves only what the end of the day reports.
  GetMessageList().Clear();
  EndDay();
  // One day of scouting maps cell 0 of sector 4 and leaves cell 1 unmapped.
  EXPECT_TRUE(Cell(4, 0).IsExplored());
  EXPECT_FALSE(Cell(4, 1).IsExplored());
  bool reported = false;
  for (const auto& [text, type] : test_support::Messages()) {
    reported |= text == "Saucer located in Mothership has successfully mapped a new sub-sector";
  }
  EXPECT_TRUE(reported);
}

}  // namespace
