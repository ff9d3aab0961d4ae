/*
 * Draws the mothership's main deck and lets the player walk between its rooms. RunMainDeck
 * highlights the current room, shows its panel and the status bar, then reads one key record. An
 * arrow moves by the DeckMove table; Enter opens the room through its DeckRooms entry, after which
 * the deck picture is drawn again, shielded or not. Pictures and panels are read from data files
 * on first use and kept. The freighter's room takes part only while IsFreighterPresent holds, and
 * the loop runs until the game-over flag is set.
 */
#include "core/main_deck.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "campaign/game_globals.h"
#include "campaign/status_bar.h"
#include "console/draw.h"
#include "campaign/game_globals.h"
#include "campaign/status_bar.h"
#include "console/picture.h"
#include "core/deck_rooms.h"
#include "core/library_deck.h"
#include "operations/navigation_deck.h"
#include "platform/cp437.h"
#include "platform/data.h"
#include "platform/keys.h"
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
  // Reads the whole file on each call; each of the two pictures calls this once, from its static.
  const auto entries = platform::LoadDataEntries("core/data/deck_pictures.txt");
  const platform::DataEntry& entry = platform::FindEntry(entries, key);
  Picture picture = ParsePicture(entry);
  // Anything but 80 columns by 19 rows is rejected, since the deck draws rows 0 to 18 and puts the
  // panel on row 19.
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
    // Entry i is the panel of room i, so the file must hold exactly one entry a room, in room
    // order, each with only the title and text fields and three lines of text.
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

// The title goes on row 19 in the frame colour; the three lines go on rows 20 to 22, 76 columns
// from column 2, between frame edges at columns 0 and 78.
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
  // Three blinks and a last blink colour make seven pauses of 80 ms, about 0.56 s, before the room
  // opens.
  for (int i = 0; i < 3; ++i) {
    DrawDeckRoomBox(room, kBlink);
    platform::Pause(kBlinkMs);
    DrawDeckRoomBox(room, kHighlight);
    platform::Pause(kBlinkMs);
  }
  DrawDeckRoomBox(room, kBlink);
  platform::Pause(kBlinkMs);
}

void EnterRoom(std::int32_t room) {
  BlinkRoom(room);
  const DeckRoomEntry& entry = DeckRooms()[static_cast<std::size_t>(room)];
  // A room without a screen opens nothing but still gets the deck redrawn.
  if (entry.screen) entry.screen();
  // A room that may end the campaign and did so leaves the screen as it is; RunMainDeck then
  // stops, since it loops only while the game is not over.
  if (entry.mayEndCampaign && IsGameOver()) return;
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
  // The first matching row wins, and a key with no row for this room leaves the room unchanged, so
  // Down from Navigation returns Navigation. The freighter rows need the freighter present: Down
  // from Library goes to Freighter only then.
  for (const Move& move : kMoves) {
    if (move.key == virtualKey && move.from == room && (freighterPresent || !move.needsFreighter)) return move.to;
  }
  return room;
}

void DrawDeckRoomBox(std::int32_t room, std::uint16_t attribute) {
  if (room < 0 || room >= kDeckRoomCount) return;
  DeckRooms()[static_cast<std::size_t>(room)].drawBox(attribute);
}

void DrawHullPiece(std::uint16_t attribute) {
  PrintAt("            \\   o  /", 3, 14, attribute);
  PrintAt(" -----------+ ___ / ", 3, 15, attribute);
  PrintAt("|________________/  ", 3, 16, attribute);
}

void DrawMothershipPicture() { DrawPictureRows(DeckPicture(), kWhite); }

void DrawMothershipPictureShielded() {
  DrawPictureRows(ShieldedHull(), kShieldGreen);
  // After the shielded hull is drawn in green, each room box from Navigation to Docking is drawn
  // again in white, and the freighter's box only when it is present.
  for (std::int32_t room = kRoomNavigation; room <= kRoomDocking; ++room) DrawDeckRoomBox(room, kWhite);
  if (IsFreighterPresent()) DrawDeckRoomBox(kRoomFreighter, kWhite);
}

void RunMainDeck(std::int32_t firstRoom) {
  // Every caller starts on the bridge; a room the deck does not know starts
  // there too.
  std::int32_t room = firstRoom >= 0 && firstRoom < kDeckRoomCount ? firstRoom : kRoomNavigation;
  // True on entry and after each visit to a room, so the ion cannon's hull piece and the
  // freighter's box are put back over the freshly drawn picture.
  bool redraw = true;
  while (!IsGameOver()) {
    if (redraw) {
      if (GetBuildables().Get(BuildableIndex::IonCannon).IsBuilt()) {
        DrawHullPiece(GetMothership().AreShieldsOn() ? kShieldGreen : kWhite);
      }
      if (IsFreighterPresent()) DrawDeckRoomBox(kRoomFreighter, kWhite);
      redraw = false;
    }
    // The current room is highlighted and its panel shown on every pass; a hidden freighter room
    // gets neither, and Enter on it is ignored.
    if (IsRoomShown(room)) {
      DrawDeckRoomBox(room, kHighlight);
      DrawPanel(room);
    }
    DrawStatusBar(kPanelFrame);

    // Nothing on the deck changes by itself: it waits for the next key. A
    // key's release is no key press: it never moves or opens anything.
    const platform::KeyRecord key = platform::ReadKeyRecord();
    if (key.keyDown) {
      if (platform::IsArrow(key)) {
        const std::int32_t next = DeckMove(room, key.vk, IsFreighterPresent());
        // Only a real move repaints: the old box goes back to white before the new one is
        // highlighted.
        if (next != room) {
          DrawDeckRoomBox(room, kWhite);
          DrawDeckRoomBox(next, kHighlight);
          room = next;
        }
      } else if (platform::IsEnter(key) && IsRoomShown(room)) {
        EnterRoom(room);
        redraw = true;
      }
    }
    platform::FlushInput();
  }
}
