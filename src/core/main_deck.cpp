#include "core/main_deck.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/draw.h"
#include "console/picture.h"
#include "console/status_bar.h"
#include "core/game_globals.h"
#include "core/library_deck.h"
#include "operations/navigation_deck.h"
#include "platform/cp437.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "research/buildables.h"
#include "world/mothership.h"

namespace {

constexpr int kPictureRows = 19;
constexpr int kPictureColumns = 80;
constexpr int kPanelLines = 3;

constexpr std::uint16_t kWhite = 15;
constexpr std::uint16_t kHighlight = 14;
constexpr std::uint16_t kBlink = 12;
constexpr std::uint16_t kShieldGreen = 10;
constexpr std::uint16_t kPanelFrame = 32;  // black on green
constexpr std::uint16_t kPanelText = 128;  // black on dark grey
constexpr int kBlinkMs = 80;

struct RoomPanel {
  std::string title;
  std::array<std::string, kPanelLines> lines;
};

// A full-screen picture of the deck's file, by its key.
Picture LoadDeckPicture(std::string_view key) {
  const auto entries = platform::LoadDataEntries("core/data/deck_pictures.txt");
  const platform::DataEntry& entry = platform::FindEntry(entries, key);
  Picture picture = ParsePicture(entry);
  if (picture.width != kPictureColumns || picture.height != kPictureRows) entry.Fail("a deck picture is 80x19");
  return picture;
}

const Picture& DeckPicture() {
  static const Picture picture = LoadDeckPicture("deck");
  return picture;
}

const Picture& ShieldedHull() {
  static const Picture picture = LoadDeckPicture("shielded");
  return picture;
}

// One entry a room, in room order: its title line and the three lines below.
const std::array<RoomPanel, kDeckRoomCount>& Panels() {
  static const std::array<RoomPanel, kDeckRoomCount> panels = [] {
    const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("core/data/deck_panels.txt");
    if (entries.size() != kDeckRoomCount) entries.back().Fail("the deck has one panel a room");
    std::array<RoomPanel, kDeckRoomCount> result;
    for (std::size_t room = 0; room < result.size(); ++room) {
      const platform::DataEntry& entry = entries[room];
      entry.AllowFields({"title", "text"});
      const std::vector<std::string_view> lines = platform::SplitLines(entry.Get("text"));
      if (lines.size() != kPanelLines) entry.Fail("a panel has three lines of text");
      result[room].title = entry.Get("title");
      for (std::size_t i = 0; i < lines.size(); ++i) result[room].lines[i] = lines[i];
    }
    return result;
  }();
  return panels;
}

// A box edge: a corner, `count` fills and a corner.
std::string Edge(char left, char fill, int count, char right) {
  return std::string(1, left) + std::string(static_cast<std::size_t>(count), fill) + std::string(1, right);
}

std::string Run(char fill, int count) { return std::string(static_cast<std::size_t>(count), fill); }

constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kSide = '\xBA';
constexpr char kBar = '\xCD';
constexpr char kTeeRight = '\xCC';
constexpr char kTeeUp = '\xCA';

std::array<std::function<void()>, kDeckRoomCount>& TestScreens() {
  static std::array<std::function<void()>, kDeckRoomCount> screens;
  return screens;
}

void DrawPanel(std::int32_t room) {
  const RoomPanel& panel = Panels()[static_cast<std::size_t>(room)];
  PrintAtWidth(panel.title, 0, 19, kPanelFrame, 80);
  for (int i = 0; i < kPanelLines; ++i) {
    const int row = 20 + i;
    PrintAt("  ", 0, row, kPanelFrame);
    PrintAtWidth(panel.lines[static_cast<std::size_t>(i)], 2, row, kPanelText, 76);
    PrintAt("  ", 78, row, kPanelFrame);
  }
}

// A room whose box is on the deck right now.
bool IsRoomShown(std::int32_t room) { return room != kRoomFreighter || IsFreighterPresent(); }

void BlinkRoom(std::int32_t room) {
  for (int i = 0; i < 3; ++i) {
    DrawDeckRoomBox(room, kBlink);
    platform::Pause(kBlinkMs);
    DrawDeckRoomBox(room, kHighlight);
    platform::Pause(kBlinkMs);
  }
  DrawDeckRoomBox(room, kBlink);
  platform::Pause(kBlinkMs);
}

void OpenRoomScreen(std::int32_t room) {
  if (const auto& stub = TestScreens()[static_cast<std::size_t>(room)]) {
    stub();
    return;
  }
  switch (room) {
    case kRoomNavigation:
      RunNavigationDeck(kRoomNavigation);
      break;
    case kRoomLibrary:
      RunLibraryMenu(kRoomLibrary);
      break;
    // Rooms whose screens are still to come blink and bring the player back
    // to the deck.
    case kRoomResearch:     // RunResearchStationMenu
    case kRoomEngineering:  // RunEngineeringMenu
    case kRoomLiving:       // RunLivingQuartersMenu
    case kRoomCargo:        // RunCargoBayMenu
    case kRoomDocking:      // RunDockingBayMenu
    case kRoomFreighter:    // VisitSuperFreighter
      break;
    default:
      break;
  }
}

void EnterRoom(std::int32_t room) {
  BlinkRoom(room);
  OpenRoomScreen(room);
  // The rooms that can end the campaign leave the screen as it is for the
  // title to take over.
  const bool mayEndCampaign = room == kRoomNavigation || room == kRoomLibrary || room == kRoomEngineering ||
                              room == kRoomFreighter;
  if (mayEndCampaign && IsGameOver()) return;
  if (GetMothership().AreShieldsOn()) {
    DrawMothershipPictureShielded();
  } else {
    DrawMothershipPicture();
  }
}

void DrawPictureRows(const Picture& picture, std::uint16_t attribute) {
  ClearScreenWhite();
  HideCursorHome();
  // The whole box takes the colour, blanks included.
  for (int row = 0; row < kPictureRows; ++row) PrintAt(std::string(kPictureColumns, ' '), 0, row, attribute);
  DrawPicture(picture, 0, 0, attribute);
}

}  // namespace

bool IsFreighterPresent() { return GetFreighterCountdown() <= 0 && GetMothership().GetCurrentSector() == 0; }

std::int32_t DeckMove(std::int32_t room, std::uint16_t virtualKey, bool freighterPresent) {
  struct Move {
    std::uint16_t key;
    std::int32_t from;
    std::int32_t to;
    bool needsFreighter;
  };
  static constexpr std::array<Move, 16> kMoves = {{
      {platform::vk::kLeft, kRoomResearch, kRoomNavigation, false},
      {platform::vk::kLeft, kRoomEngineering, kRoomLibrary, false},
      {platform::vk::kLeft, kRoomCargo, kRoomResearch, false},
      {platform::vk::kLeft, kRoomDocking, kRoomEngineering, false},
      {platform::vk::kRight, kRoomNavigation, kRoomResearch, false},
      {platform::vk::kRight, kRoomLibrary, kRoomEngineering, false},
      {platform::vk::kRight, kRoomResearch, kRoomCargo, false},
      {platform::vk::kRight, kRoomEngineering, kRoomDocking, false},
      {platform::vk::kUp, kRoomLibrary, kRoomResearch, false},
      {platform::vk::kUp, kRoomResearch, kRoomLiving, false},
      {platform::vk::kUp, kRoomDocking, kRoomCargo, false},
      {platform::vk::kUp, kRoomFreighter, kRoomLibrary, true},
      {platform::vk::kDown, kRoomResearch, kRoomLibrary, false},
      {platform::vk::kDown, kRoomLiving, kRoomResearch, false},
      {platform::vk::kDown, kRoomCargo, kRoomDocking, false},
      {platform::vk::kDown, kRoomLibrary, kRoomFreighter, true},
  }};
  for (const Move& move : kMoves) {
    if (move.key == virtualKey && move.from == room && (freighterPresent || !move.needsFreighter)) return move.to;
  }
  return room;
}

void DrawDeckRoomBox(std::int32_t room, std::uint16_t attribute) {
  switch (room) {
    case kRoomNavigation:
      DrawNavComBox(attribute);
      break;
    case kRoomLibrary:
      DrawLibrarySign(attribute);
      break;
    case kRoomResearch:
      DrawResearchStationSign(attribute);
      break;
    case kRoomEngineering:
      DrawEngineeringRoomBox(attribute);
      break;
    case kRoomLiving:
      DrawLivingRoomBox(attribute);
      break;
    case kRoomCargo:
      DrawCargoRoomBox(attribute);
      break;
    case kRoomDocking:
      DrawDockingRoomBox(attribute);
      break;
    case kRoomFreighter:
      DrawFreighterRoomBox(attribute);
      break;
    default:
      break;
  }
}

void DrawResearchStationSign(std::uint16_t attribute) {
  PrintAt(Edge(kTopLeft, kBar, 8, kTopRight), 14, 4, attribute);
  PrintAt(std::string(1, kSide) + "  LABS  " + kSide, 14, 5, attribute);
  // The gap at column 36 is the way up to the living quarters.
  PrintAt(Edge(kTeeRight, kBar, 8, kTeeUp) + Run(kBar, 12), 14, 6, attribute);
  PrintAt(Run(kBar, 8) + kTopRight, 37, 6, attribute);
  PrintAt(std::string(1, kSide) + " SCIENTIFIC RESEARCH STATION  " + kSide, 14, 7, attribute);
  // The gap at column 18 is the way down to the library.
  PrintAt(std::string(1, kBottomLeft) + Run(kBar, 3), 14, 8, attribute);
  PrintAt(Run(kBar, 26) + kBottomRight, 19, 8, attribute);
}

void DrawEngineeringRoomBox(std::uint16_t attribute) {
  PrintAt(Edge(kTopLeft, kBar, 19, kTopRight), 25, 10, attribute);
  PrintAt(std::string(1, kSide) + "    ENGINEERING    " + kSide, 25, 11, attribute);
  PrintAt(Edge(kBottomLeft, kBar, 19, kBottomRight), 25, 12, attribute);
}

void DrawLivingRoomBox(std::uint16_t attribute) {
  PrintAt(Edge(kTopLeft, kBar, 13, kTopRight), 30, 1, attribute);
  PrintAt(Edge(kTopLeft, kBar, 1, kBottomRight) + "   LIVING    " + Edge(kBottomLeft, kBar, 1, kTopRight), 28, 2,
          attribute);
  PrintAt(Edge(kTopLeft, kBar, 1, kBottomRight) + "    QUARTERS     " + Edge(kBottomLeft, kBar, 1, kTopRight), 26,
          3, attribute);
  PrintAt(Edge(kSide, ' ', 21, kSide), 26, 4, attribute);
  // Column 36 of the bottom edge is the door.
  PrintAt(std::string(1, kBottomLeft) + Run(kBar, 9), 26, 5, attribute);
  PrintAt(Run(kBar, 11) + kBottomRight, 37, 5, attribute);
}

void DrawCargoRoomBox(std::uint16_t attribute) {
  PrintAt(Edge(kTopLeft, kBar, 26, kTopRight), 48, 7, attribute);
  PrintAt(std::string(1, kSide) + Run(' ', 11) + "CARGO" + Run(' ', 10) + kSide, 48, 8, attribute);
  PrintAt(std::string(1, kSide) + Run(' ', 11) + "SPACE" + Run(' ', 10) + kSide, 48, 9, attribute);
  // Column 62 of the bottom edge opens onto the docking bay.
  PrintAt(std::string(1, kBottomLeft) + Run(kBar, 13), 48, 10, attribute);
  PrintAt(Run(kBar, 12) + kBottomRight, 63, 10, attribute);
}

void DrawDockingRoomBox(std::uint16_t attribute) {
  PrintAt(std::string(1, kTopLeft) + Run(kBar, 13), 48, 11, attribute);
  PrintAt(Run(kBar, 12) + kTopRight, 63, 11, attribute);
  PrintAt(Edge(kSide, ' ', 26, kSide), 48, 12, attribute);
  PrintAt(std::string(1, kSide) + "        DOCKING BAY       " + kSide, 48, 13, attribute);
  PrintAt(Edge(kSide, ' ', 26, kSide), 48, 14, attribute);
  PrintAt(Edge(kBottomLeft, kBar, 26, kBottomRight), 48, 15, attribute);
}

void DrawFreighterRoomBox(std::uint16_t attribute) {
  PrintAt(Edge(kTopLeft, kBar, 17, kTopRight), 3, 15, attribute);
  PrintAt(std::string(1, kSide) + " SUPER FREIGHTER " + kSide, 3, 16, attribute);
  PrintAt(Edge(kBottomLeft, kBar, 17, kBottomRight), 3, 17, attribute);
}

void DrawHullPiece(std::uint16_t attribute) {
  PrintAt("            \\   o  /", 3, 14, attribute);
  PrintAt(" -----------+ ___ / ", 3, 15, attribute);
  PrintAt("|________________/  ", 3, 16, attribute);
}

void DrawMothershipPicture() { DrawPictureRows(DeckPicture(), kWhite); }

void DrawMothershipPictureShielded() {
  DrawPictureRows(ShieldedHull(), kShieldGreen);
  for (std::int32_t room = kRoomNavigation; room <= kRoomDocking; ++room) DrawDeckRoomBox(room, kWhite);
  if (IsFreighterPresent()) DrawFreighterRoomBox(kWhite);
}

void RunMainDeck(std::int32_t firstRoom) {
  // Every caller starts on the bridge; a room the deck does not know starts
  // there too.
  std::int32_t room = firstRoom >= 0 && firstRoom < kDeckRoomCount ? firstRoom : kRoomNavigation;
  bool redraw = true;
  while (!IsGameOver()) {
    if (redraw) {
      if (GetBuildables().Get(BuildableIndex::IonCannon).IsBuilt()) {
        DrawHullPiece(GetMothership().AreShieldsOn() ? kShieldGreen : kWhite);
      }
      if (IsFreighterPresent()) DrawFreighterRoomBox(kWhite);
      redraw = false;
    }
    if (IsRoomShown(room)) {
      DrawDeckRoomBox(room, kHighlight);
      DrawPanel(room);
    }
    DrawStatusBar(kPanelFrame);

    if (platform::KeyHit()) {
      const platform::KeyRecord key = platform::ReadKeyRecord();
      // A key's release is no key press: it never moves or opens anything.
      if (key.keyDown) {
        if (key.vk >= platform::vk::kLeft && key.vk <= platform::vk::kDown) {
          const std::int32_t next = DeckMove(room, key.vk, IsFreighterPresent());
          if (next != room) {
            DrawDeckRoomBox(room, kWhite);
            DrawDeckRoomBox(next, kHighlight);
            room = next;
          }
        } else if (key.ch == 13 && IsRoomShown(room)) {
          EnterRoom(room);
          redraw = true;
        }
      }
    }
    platform::FlushInput();
  }
}

void SetDeckRoomScreenForTest(std::int32_t room, std::function<void()> screen) {
  TestScreens().at(static_cast<std::size_t>(room)) = std::move(screen);
}
