#pragma once
#include <array>
#include <cstdint>
#include <functional>

// The rooms of the mothership as the main deck knows them.
enum DeckRoom : std::int32_t {
  kRoomNavigation = 0,
  kRoomLibrary = 1,
  kRoomResearch = 2,
  kRoomEngineering = 3,
  kRoomLiving = 4,
  kRoomCargo = 5,
  kRoomDocking = 6,
  kRoomFreighter = 7,
};
inline constexpr int kDeckRoomCount = 8;

// What the deck needs of a room. Each room's folder owns its box drawer and
// its screen; a room's screen is added to the table in deck_rooms.cpp.
struct DeckRoomEntry {
  // The room's box on the deck picture: 14 highlighted, 15 otherwise, 12
  // while it blinks.
  void (*drawBox)(std::uint16_t attribute) = nullptr;
  // The room's screen. Empty while it is still to come: the room blinks and
  // the player is back on the deck.
  std::function<void()> screen;
  // A room whose screen can end the campaign leaves that screen as it is
  // for the title to take over.
  bool mayEndCampaign = false;
};

using DeckRoomTable = std::array<DeckRoomEntry, kDeckRoomCount>;

// The rooms by room code. Tests may swap an entry's screen (and put the
// table back afterwards).
DeckRoomTable& DeckRooms();
