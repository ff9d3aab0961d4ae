/*
 * Runs a visit to the Super Freighter: a map of six places walked with the arrow keys, with a shop
 * behind most of them. RunMenuScreen drives FreighterVisit one key record at a time. Open starts
 * the visit on the player's ship and draws the map and status bar. Key moves the highlight through
 * FreighterMove's table, or on Enter blinks the place, runs its shop and redraws the map. Enter on
 * the ship ends the visit. Pictures come from one data file loaded once and are found by name;
 * kSpots places them by place number.
 */
#include "rooms/super_freighter.h"

#include <array>
#include <map>
#include <string>

#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "console/picture.h"
#include "campaign/status_bar.h"
#include "platform/platform.h"
#include "research/buildables.h"
#include "rooms/freighter_shops.h"
#include "world/mothership.h"

namespace {

constexpr std::uint16_t kStatusBar = 32;  // black on green
constexpr std::uint16_t kBlinkColour = palette::kWarning;
// One blink pauses seven times, about 560 ms in all.
constexpr int kBlinkMs = 80;
// Rows 0 to 22 belong to the map, and the status bar sits below them.
constexpr int kMapRows = 23;

// A place's picture name and the column and row of its top-left corner. Entry 0 of kSpots is
// unused, so a place number indexes it directly.
struct PlaceSpot {
  const char* picture;
  int x;
  int y;
};

// Where each place's picture stands on the map, by place.
constexpr std::array<PlaceSpot, 7> kSpots = {{
    {"", 0, 0},
    {"auction", 7, 1},
    {"cafe", 59, 2},
    {"bazaar", 18, 8},
    {"mercenary", 46, 8},
    {"ship", 3, 17},
    {"docking", 37, 13},
}};

// std::less<> lets find take a string_view without building a std::string.
const std::map<std::string, Picture, std::less<>>& Art() {
  static const auto pictures = LoadPictures("rooms/data/freighter_art.txt");
  return pictures;
}

const Picture& ArtPicture(std::string_view key) {
  const auto it = Art().find(key);
  // A missing picture throws an error naming both the file and the key.
  if (it == Art().end()) throw platform::DataFileError("rooms/data/freighter_art.txt: no picture " + std::string(key));
  return it->second;
}

// Covers places 1 to 6, from kPlaceAuction to kPlaceDocking.
bool IsPlace(int place) { return place >= kPlaceAuction && place <= kPlaceDocking; }

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawFreighterRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(17) + "\xBB", 3, 15, attribute);
  PrintAt("\xBA SUPER FREIGHTER \xBA", 3, 16, attribute);
  PrintAt("\xC8" + Bar(17) + "\xBC", 3, 17, attribute);
}

// Scans the table for the first move with this key and starting place. For example, Down from the
// cafe gives the mercenary market, while Right from the cafe matches nothing and stays at the
// cafe.
int FreighterMove(int place, std::uint16_t virtualKey) {
  struct Move {
    std::uint16_t key;
    int from;
    int to;
  };
  static constexpr std::array<Move, 14> kMoves = {{
      {platform::vk::kRight, kPlaceAuction, kPlaceCafe},
      {platform::vk::kDown, kPlaceAuction, kPlaceBazaar},
      {platform::vk::kLeft, kPlaceCafe, kPlaceAuction},
      {platform::vk::kDown, kPlaceCafe, kPlaceMercenary},
      {platform::vk::kRight, kPlaceBazaar, kPlaceMercenary},
      {platform::vk::kUp, kPlaceBazaar, kPlaceAuction},
      {platform::vk::kDown, kPlaceBazaar, kPlaceShip},
      {platform::vk::kLeft, kPlaceMercenary, kPlaceBazaar},
      {platform::vk::kUp, kPlaceMercenary, kPlaceCafe},
      {platform::vk::kDown, kPlaceMercenary, kPlaceDocking},
      {platform::vk::kRight, kPlaceShip, kPlaceDocking},
      {platform::vk::kUp, kPlaceShip, kPlaceBazaar},
      {platform::vk::kLeft, kPlaceDocking, kPlaceShip},
      {platform::vk::kUp, kPlaceDocking, kPlaceMercenary},
  }};
  for (const Move& move : kMoves) {
    if (move.key == virtualKey && move.from == place) return move.to;
  }
  return place;
}

std::uint16_t PlainPlaceColour(int place) {
  if (place == kPlaceShip && GetMothership().AreShieldsOn()) return palette::kGreen;
  return palette::kWhite;
}

void DrawFreighterPlace(int place, std::uint16_t attribute) {
  // Anything outside 1 to 6 is ignored, so entry 0 of kSpots is never drawn.
  if (!IsPlace(place)) return;
  const PlaceSpot& spot = kSpots[static_cast<std::size_t>(place)];
  std::string_view key = spot.picture;
  // Once the ion cannon is built, the ship uses its "ship_armed" picture.
  if (place == kPlaceShip && GetBuildables().Get(BuildableIndex::IonCannon).IsBuilt()) key = "ship_armed";
  DrawPicture(ArtPicture(key), spot.x, spot.y, attribute);
}

void RedrawFreighterMap(int place) {
  // The hull covers every cell above the status bar, so nothing of a shop's
  // screen shows through it.
  for (int row = 0; row < kMapRows; ++row) PrintAt(std::string(80, ' '), 0, row, palette::kWhite);
  // The map goes down first, and all six places are then drawn over it.
  DrawPicture(ArtPicture("map"), 0, 0);
  for (int p = kPlaceAuction; p <= kPlaceDocking; ++p) {
    DrawFreighterPlace(p, p == place ? palette::kHighlight : PlainPlaceColour(p));
  }
}

void FreighterVisit::Open() {
  ClearScreenWhite();
  HideCursorHome();
  // Every visit starts at the ship, whatever place the object held before.
  place_ = kPlaceShip;
  RedrawFreighterMap(place_);
  DrawStatusBar(kStatusBar);
}

// Three rounds of blink and highlight, ending in the blink colour, which lasts until the map is
// redrawn.
void FreighterVisit::Blink() const {
  for (int i = 0; i < 3; ++i) {
    DrawFreighterPlace(place_, kBlinkColour);
    platform::Pause(kBlinkMs);
    DrawFreighterPlace(place_, palette::kHighlight);
    platform::Pause(kBlinkMs);
  }
  DrawFreighterPlace(place_, kBlinkColour);
  platform::Pause(kBlinkMs);
}

bool FreighterVisit::Key(const platform::KeyRecord& key) {
  // A key's release is no key press: Enter acts once.
  if (!key.keyDown) return true;
  if (platform::IsArrow(key)) {
    const int next = FreighterMove(place_, key.vk);
    if (next != place_) {
      // The old place goes back to its plain colour before the new one is highlighted.
      DrawFreighterPlace(place_, PlainPlaceColour(place_));
      DrawFreighterPlace(next, palette::kHighlight);
      place_ = next;
    }
  } else if (platform::IsEnter(key)) {
    Blink();
    switch (place_) {
      case kPlaceShip:
        // Leaving skips the map and status bar redraw.
        return false;
      case kPlaceAuction:
        // The auction hall runs with no clearing before or after it here; the cafe is cleared only
        // after.
        RunAuctionHall();
        break;
      case kPlaceCafe:
        RunCosmicCafe();
        ClearScreenWhite();
        break;
      default:
        // The bazaar, mercenary market and docking center get a cleared screen before and after.
        ClearScreenWhite();
        if (place_ == kPlaceBazaar) RunBazaar();
        if (place_ == kPlaceMercenary) RunMercenaryMarket();
        if (place_ == kPlaceDocking) RunDockingCenter();
        ClearScreenWhite();
        break;
    }
    // Shops draw over the map, so it is redrawn after each one.
    RedrawFreighterMap(place_);
  }
  // Runs after every key press except Enter on the ship.
  DrawStatusBar(kStatusBar);
  return true;
}

void VisitSuperFreighter() {
  FreighterVisit visit;
  RunMenuScreen(visit);
}
