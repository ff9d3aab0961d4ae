/*
 * Tests for the mothership main deck, run on a headless console. They cover the room-to-room moves
 * in DeckMove, when the freighter counts as present, where the picture and room-box drawers write,
 * the info panel, and how arrows and Enter are handled. They also check that game over ends the
 * deck. Each test scripts keys on the console, runs the deck until the script runs out, then reads
 * screen cells back. HighlightedRooms finds the selection by reading the attribute at each room's
 * kCorner cell. The fixture snapshots the deck's room table so tests can swap a room's screen, and
 * TearDown puts the table back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "console/draw.h"
#include "core/main_deck.h"
#include "campaign/campaign.h"
#include "operations/docking_bay.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "research/buildables.h"
#include "research/tech_effects.h"
#include "rooms/cargo_deck.h"
#include "rooms/engineering.h"
#include "rooms/living_quarters.h"
#include "rooms/research_station.h"
#include "savefile/save_stream.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;

// A cell every room's box covers: its top-left corner.
constexpr std::array<std::pair<int, int>, kDeckRoomCount> kCorner = {
    {{3, 2}, {13, 9}, {14, 4}, {25, 10}, {30, 1}, {48, 7}, {48, 11}, {3, 15}}};

// Every test starts from game state seeded with 1. Tests that replace a room's screen rely on
// TearDown to undo it.
class MainDeckTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(1); }
  void TearDown() override {
    // The table goes back before the reset, so a screen swapped in by one test never reaches the
    // next one.
    DeckRooms() = rooms_;
    ResetGameStateForTest(1);
  }

  // The screen a room opens, swapped in the deck's table.
  static void SetRoomScreen(int room, std::function<void()> screen) {
    // room indexes the deck table directly, so it must be a valid room number below
    // kDeckRoomCount.
    DeckRooms()[static_cast<std::size_t>(room)].screen = std::move(screen);
  }
  // Copies back the whole entry from the snapshot, not only its screen.
  void RestoreRoomScreen(int room) {
    DeckRooms()[static_cast<std::size_t>(room)] = rooms_[static_cast<std::size_t>(room)];
  }

  // The freighter in orbit above an orbiting mothership.
  static void BringFreighter() { SetFreighterCountdown(0); }

  // Rewrites the ion cannon's buildable entry by loading a one-line BUILDABLE_STUFF record through
  // SaveReader. The entry's own cost goes into the record's cost slot, so the cost stays the same.
  // The shields test expects the cannon on screen after this.
  static void BuildIonCannon() {
    BuildableStuff& entry = GetBuildables().Get(BuildableIndex::IonCannon);
    const std::string line =
        "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
    SaveReader in(line);
    LoadBuildableStuff(in, entry);
  }

  // Runs the deck until the key script is used up.
  static void RunDeck(std::int32_t room) { EXPECT_THROW(RunMainDeck(room), platform::ScriptExhausted); }

  // Copied when gtest constructs the fixture, which happens before SetUp runs.
  const DeckRoomTable rooms_ = DeckRooms();
  // Tests script keys on this console and read its rows and cells after the deck stops.
  platform::HeadlessConsole console;
};

// The pair is (column, row), matching Screen::At(x, y).
std::uint16_t AttrAt(std::pair<int, int> cell) { return platform::GetScreen().At(cell.first, cell.second).attr; }

// The rooms whose boxes are drawn in the highlight colour.
std::vector<int> HighlightedRooms() {
  std::vector<int> rooms;
  for (int room = 0; room < kDeckRoomCount; ++room) {
    // An attribute of 14 marks a highlighted box. Any other value at the corner counts as not
    // highlighted.
    if (AttrAt(kCorner[static_cast<std::size_t>(room)]) == 14) rooms.push_back(room);
  }
  return rooms;
}

// The deck picture's rows as cells.
std::vector<platform::Cell> PictureCells() {
  std::vector<platform::Cell> cells;
  // Only rows 0-18 are read, because the panel starts at row 19. The result is indexed y * 80 + x.
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 80; ++x) cells.push_back(platform::GetScreen().At(x, y));
  }
  return cells;
}

// The cells a drawer writes: drawn on a blank screen in a marker colour.
std::vector<std::pair<int, int>> CellsDrawnBy(void (*draw)(std::uint16_t)) {
  // The screen is blanked first, so only cells this drawer writes end up carrying the marker 99.
  ClearScreenWhite();
  draw(99);
  std::vector<std::pair<int, int>> cells;
  // All 25 rows are scanned, so a drawer that writes below the picture is caught too.
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (platform::GetScreen().At(x, y).attr == 99) cells.emplace_back(x, y);
    }
  }
  return cells;
}

}  // namespace

// plan lists every legal move. For every room and arrow key, any pair not in the plan must leave
// the room unchanged. Moves marked needsFreighter only count when the freighter is present. For
// example, Up from 7 goes to 1 with the freighter; without it, the result stays 7.
TEST_F(MainDeckTest, MovesFollowTheDeckPlan) {
  using platform::vk::kDown;
  using platform::vk::kLeft;
  using platform::vk::kRight;
  using platform::vk::kUp;
  struct Move {
    std::uint16_t key;
    int from, to;
    bool needsFreighter;
  };
  const std::vector<Move> plan = {
      {kLeft, 2, 0, false},  {kLeft, 3, 1, false},  {kLeft, 5, 2, false},  {kLeft, 6, 3, false},
      {kRight, 0, 2, false}, {kRight, 1, 3, false}, {kRight, 2, 5, false}, {kRight, 3, 6, false},
      {kUp, 1, 2, false},    {kUp, 2, 4, false},    {kUp, 6, 5, false},    {kUp, 7, 1, true},
      {kDown, 2, 1, false},  {kDown, 4, 2, false},  {kDown, 5, 6, false},  {kDown, 1, 7, true},
  };
  for (bool present : {false, true}) {
    for (int from = 0; from < kDeckRoomCount; ++from) {
      for (std::uint16_t key : {kLeft, kUp, kRight, kDown}) {
        int expected = from;  // any key not in the plan leaves the highlight
        for (const Move& move : plan) {
          // No key and from pair appears twice in plan, so at most one entry matches.
          if (move.key == key && move.from == from && (present || !move.needsFreighter)) expected = move.to;
        }
        EXPECT_EQ(DeckMove(from, key, present), expected) << "from " << from << " key " << key << " " << present;
      }
    }
  }
}

// Each case is (countdown, sector, present). A countdown of 0 or less with the ship in sector 0
// gives a freighter. A positive countdown, or a ship sent to sector 5 or 24, gives none, even when
// the countdown is already 0 or below.
TEST_F(MainDeckTest, FreighterIsPresentOnlyInOrbitAboveAnOrbitingShip) {
  const std::vector<std::tuple<std::int32_t, std::int32_t, bool>> cases = {
      {30, 0, false}, {1, 0, false}, {0, 0, true}, {-6, 0, true}, {0, 5, false}, {-3, 24, false}};
  for (const auto& [countdown, sector, present] : cases) {
    ResetGameStateForTest(1);
    SetFreighterCountdown(countdown);
    if (sector != 0) {
      // Moves the ship one travel step at a time until it reaches the target sector.
      GetMothership().SetDestination(sector);
      while (GetMothership().GetCurrentSector() != sector) TravelMothership(GetMothership());
    }
    EXPECT_EQ(IsFreighterPresent(), present) << countdown << " " << sector;
  }
}

// First the plain picture: every cell in rows 0-18 has attribute 15. Redrawing each room box in 15
// on top of it must change nothing, which shows the boxes are already part of the picture.
TEST_F(MainDeckTest, PicturesHoldTheRoomBoxesWhereTheDrawersPutThem) {
  DrawMothershipPicture();
  const std::vector<platform::Cell> picture = PictureCells();
  for (const platform::Cell& cell : picture) EXPECT_EQ(cell.attr, 15);
  for (int room = kRoomNavigation; room <= kRoomDocking; ++room) DrawDeckRoomBox(room, 15);
  EXPECT_EQ(PictureCells(), picture) << "a room box differs from the picture";
  // The freighter is not part of the picture.
  EXPECT_NE(picture[16 * 80 + 5].ch, 'S');

  // Collects every cell the room drawers write. Navigation and the library go through
  // DrawDeckRoomBox, clipped to the picture rows.
  std::vector<std::pair<int, int>> boxCells;
  for (auto draw : {DrawResearchStationSign, DrawEngineeringRoomBox, DrawLivingRoomBox, DrawCargoRoomBox,
                    DrawDockingRoomBox}) {
    for (auto cell : CellsDrawnBy(draw)) boxCells.push_back(cell);
  }
  for (int room : {kRoomNavigation, kRoomLibrary}) {
    ClearScreenWhite();
    DrawDeckRoomBox(room, 99);
    for (int y = 0; y < 19; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (platform::GetScreen().At(x, y).attr == 99) boxCells.emplace_back(x, y);
      }
    }
  }
  // Countdown 30 means no freighter and 0 means it is present. With shields on, box cells keep
  // attribute 15 and the plain picture's characters. Every other cell outside the freighter
  // rectangle (x 3-21, y 15-17) turns 10, and more than 200 of those are non-blank.
  for (bool present : {false, true}) {
    SetFreighterCountdown(present ? 0 : 30);
    DrawMothershipPictureShielded();
    int hullCells = 0;
    for (int y = 0; y < 19; ++y) {
      for (int x = 0; x < 80; ++x) {
        const platform::Cell& cell = platform::GetScreen().At(x, y);
        const bool box = std::find(boxCells.begin(), boxCells.end(), std::make_pair(x, y)) != boxCells.end();
        const bool freighter = present && x >= 3 && x <= 21 && y >= 15 && y <= 17;
        if (box) {
          EXPECT_EQ(cell.attr, 15) << x << "," << y;
          EXPECT_EQ(cell.ch, picture[static_cast<std::size_t>(y * 80 + x)].ch) << x << "," << y;
        } else if (!freighter) {
          EXPECT_EQ(cell.attr, 10) << x << "," << y;
          hullCells += cell.ch != ' ' ? 1 : 0;
        }
      }
    }
    EXPECT_GT(hullCells, 200);
    // (3, 15) is both the freighter box's corner and kCorner for the freighter room.
    EXPECT_EQ(AttrAt({3, 15}), present ? 15 : 10);
    EXPECT_EQ(platform::GetScreen().At(5, 16).ch, present ? 'S' : ' ');
  }
}

// The panel fills rows 19-22. The title row is padded to 80 columns. Each text row is two border
// cells, the text padded to 76, and two more cells. For example, "ground below." is 13 characters,
// so it gets 63 spaces of padding.
TEST_F(MainDeckTest, PanelDescribesTheHighlightedRoom) {
  const std::array<std::array<std::string, 4>, kDeckRoomCount> panels = {{
      {" NAVIGATION:", "This is the bridge of the super mothership. You can navigate the mothership",
       "from this room. You can also check on the status of the sectors on the", "ground below."},
      {" LIBRARY:", "This is the captain's quarters where you can look up information about",
       "anything using the intergalactinet. You can also look up information about",
       "your crew members. This is also where you can summon your advisors for help."},
      {" RESEARCH:", "This is the Scientific Research Facility. You can start, check on and end",
       "scientific research. You can also send and recieve radio transmissions from", "the enemy forces."},
      {" ENGINEERING:", "This is the Engineering Department. You can check the status of your ships",
       "and order the maintenance and repair of them. You can also do really cool",
       "stuff like build new ships and weapons."},
      {" LIVING:", "This is the crew's living quarters. Here you can assign your crew different",
       "jobs and positions. You can also have a few cups of coffee with your crew",
       "and see the status of their morale."},
      {" CARGO:", "This is the Cargo Space. You can check on the inventory of the mothership",
       "here, including fuel, food, material resources, weaponry, bowling shoes and", "more!"},
      {" DOCKING:", "This is the Docking Bay. Here you can launch ships, saucers and capsules to",
       "the planet below. This area is also the staging area for loading the ships",
       "with supplies and crew. This place is thursday like grapes."},
      {" SUPER FREIGHTER:", "The super freighter is in orbit! You can shuttle across and purchase and",
       "recruit new mercinaries. You can also schmooz with the sleeze of the galaxy.",
       "You can also make money here either by gambling or selling your artifacts."},
  }};
  // The freighter must be present for its own room's panel to be drawn.
  BringFreighter();
  for (int room = 0; room < kDeckRoomCount; ++room) {
    const auto& panel = panels[static_cast<std::size_t>(room)];
    DrawMothershipPicture();
    // No key, only one idle step: the deck draws for the starting room, then the script runs out.
    console.Idle(1);
    RunDeck(room);
    EXPECT_EQ(console.Row(19), panel[0] + std::string(80 - panel[0].size(), ' '));
    for (int line = 1; line <= 3; ++line) {
      const std::string& text = panel[static_cast<std::size_t>(line)];
      EXPECT_EQ(console.Row(19 + line), "  " + text + std::string(76 - text.size(), ' ') + "  ") << room;
      EXPECT_EQ(console.At(1, 19 + line).attr, 32);
      EXPECT_EQ(console.At(2, 19 + line).attr, 128);
      EXPECT_EQ(console.At(77, 19 + line).attr, 128);
      EXPECT_EQ(console.At(78, 19 + line).attr, 32);
    }
    EXPECT_EQ(console.At(0, 19).attr, 32);
    EXPECT_EQ(console.At(79, 19).attr, 32);
    EXPECT_EQ(HighlightedRooms(), std::vector<int>{room});
    // The status bar on row 23 stays visible under the panel.
    EXPECT_EQ(console.At(10, 23).attr, 32);  // the status bar
    EXPECT_NE(console.Row(23).find("DAY:"), std::string::npos);
  }
}

TEST_F(MainDeckTest, ArrowsMoveTheHighlightAndTheFreighterJoinsTheRoute) {
  DrawMothershipPicture();
  console.Press(SpecialKey::Right).Press(SpecialKey::Up).Press(SpecialKey::Left).Idle(1);
  RunDeck(kRoomNavigation);
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomLiving});  // 0 -> 2 -> 4; Left leads nowhere from 4
  // Rooms the highlight passed through go back to attribute 15.
  EXPECT_EQ(AttrAt(kCorner[kRoomNavigation]), 15);
  EXPECT_EQ(AttrAt(kCorner[kRoomResearch]), 15);

  // Without the freighter Down from the library stays; with it, it docks.
  DrawMothershipPicture();
  // Down from the library needs the freighter, so without it the highlight stays put and no
  // freighter is drawn at (5, 16).
  console.Press(SpecialKey::Down).Idle(1);
  RunDeck(kRoomLibrary);
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomLibrary});
  EXPECT_NE(console.At(5, 16).ch, 'S');

  BringFreighter();
  DrawMothershipPicture();
  console.Press(SpecialKey::Down).Idle(1);
  RunDeck(kRoomLibrary);
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomFreighter});
  // Row 16, columns 3-25, shows the freighter box label once it becomes reachable.
  EXPECT_EQ(console.Row(16).substr(3, 23), "\xE2\x95\x91 SUPER FREIGHTER \xE2\x95\x91");
  EXPECT_EQ(console.Row(19).substr(0, 17), " SUPER FREIGHTER:");
  console.Press(SpecialKey::Up).Idle(1);
  RunDeck(kRoomFreighter);
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomLibrary});

  // Two arrows arriving together: the second is dropped with the pending input.
  DrawMothershipPicture();
  console.Burst({platform::KeyForSpecial(SpecialKey::Right), platform::KeyForSpecial(SpecialKey::Right)}).Idle(1);
  RunDeck(kRoomNavigation);
  // One Right from navigation lands on research (0 -> 2), not one room further.
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomResearch});
}

TEST_F(MainDeckTest, EnterBlinksTheRoomThenOpensItsScreenAndRedrawsTheDeck) {
  int opened = 0;
  std::uint16_t boxWhileOpen = 0;
  SetRoomScreen(kRoomCargo, [&] {
    ++opened;
    boxWhileOpen = AttrAt(kCorner[kRoomCargo]);
    ClearScreenWhite();
    PrintAt("CARGO SCREEN", 0, 0, 7);
  });
  DrawMothershipPicture();
  console.Press(13).Idle(1);
  RunDeck(kRoomCargo);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(boxWhileOpen, 12);  // the blink ends on the blink colour
  // The blink is seven pauses of 80 each before the screen opens.
  EXPECT_EQ(console.Pauses(), std::vector<int>(7, 80));
  EXPECT_EQ(console.Row(0).find("CARGO SCREEN"), std::string::npos);  // the deck is back
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomCargo});

  // A room without a screen blinks and comes back.
  SetRoomScreen(kRoomDocking, {});
  DrawMothershipPicture();
  console.Press(13).Idle(1);
  RunDeck(kRoomDocking);
  RestoreRoomScreen(kRoomDocking);
  // The same console keeps counting pauses, so 14 means the docking room blinked seven more times
  // even with no screen to open.
  EXPECT_EQ(console.Pauses().size(), 14u);
  EXPECT_EQ(HighlightedRooms(), std::vector<int>{kRoomDocking});

  // The freighter's room opens only while it is there.
  int visits = 0;
  SetRoomScreen(kRoomFreighter, [&] { ++visits; });
  console.Press(13).Idle(1);
  RunDeck(kRoomFreighter);
  // Without the freighter, Enter on its room opens nothing.
  EXPECT_EQ(visits, 0);
  BringFreighter();
  console.Press(13).Idle(1);
  RunDeck(kRoomFreighter);
  EXPECT_EQ(visits, 1);
}

// The ion cannon is built, the freighter is present and the shields are on. The redraw after a
// room must bring all three back.
TEST_F(MainDeckTest, AfterARoomTheShieldsCannonAndFreighterAreRedrawn) {
  BuildIonCannon();
  BringFreighter();
  GetMothership().ToggleShields();
  DrawMothershipPicture();
  console.Idle(1);
  RunDeck(kRoomResearch);
  // The cannon under the freighter box: only its top row stays in view.
  EXPECT_EQ(console.At(15, 14).ch, '\\');
  EXPECT_EQ(console.At(15, 14).attr, 10);
  EXPECT_EQ(console.At(3, 15).attr, 15);
  EXPECT_EQ(console.At(3, 15).ch, 0xC9);

  // The research screen wipes everything, so whatever follows comes from the deck's own redraw.
  SetRoomScreen(kRoomResearch, [] { ClearScreenWhite(); });
  console.Press(13).Idle(1);
  RunDeck(kRoomResearch);
  EXPECT_EQ(console.At(15, 14).attr, 10);
  EXPECT_EQ(console.At(3, 15).ch, 0xC9);
  EXPECT_EQ(console.At(0, 4).attr, 10);  // the hull in shield green
  EXPECT_EQ(console.At(30, 1).attr, 15);

  // With shields off, the cannon row and the hull return to attribute 15.
  GetMothership().ToggleShields();
  console.Press(13).Idle(1);
  RunDeck(kRoomResearch);
  EXPECT_EQ(console.At(15, 14).attr, 15);
  EXPECT_EQ(console.At(0, 4).attr, 15);
}

// RunMainDeck returns normally here, without ScriptExhausted, after using up the Enter key.
TEST_F(MainDeckTest, GameOverEndsTheDeck) {
  // The rooms that can end a campaign leave their screen for the title; the
  // others redraw the deck first.
  for (int room = 0; room < kDeckRoomCount; ++room) {
    ResetGameStateForTest(1);
    BringFreighter();
    SetRoomScreen(room, [] {
      ClearScreenWhite();
      PrintAt("ROOM", 0, 0, 7);
      SetGameOver(true);
    });
    DrawMothershipPicture();
    console.Press(13);
    RunMainDeck(room);
    EXPECT_TRUE(console.ScriptDone());
    // Rooms 0, 1, 3 and 7 leave their own screen in place. The others redraw the deck before
    // returning.
    const bool leftAsIs = room == 0 || room == 1 || room == 3 || room == 7;
    EXPECT_EQ(console.Row(0).starts_with("ROOM"), leftAsIs) << room;
    RestoreRoomScreen(room);
  }

  // Over before it starts: nothing is drawn, nothing is read.
  ClearScreenWhite();
  SetGameOver(true);
  RunMainDeck(kRoomNavigation);
  EXPECT_EQ(console.Row(19), std::string(80, ' '));
}
