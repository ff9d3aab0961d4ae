#pragma once
#include <cstdint>

#include "platform/keys.h"

// The docked Super Freighter on the main deck picture, under the bridge: 14
// highlighted, 15 otherwise, 12 while it blinks.
void DrawFreighterRoomBox(std::uint16_t attribute);

// A visit to the Super Freighter: a map of six places walked with the
// arrows. Enter opens a shop; the player's own ship is the way back.
void VisitSuperFreighter();

enum FreighterPlace : int {
  kPlaceAuction = 1,
  kPlaceCafe,
  kPlaceBazaar,
  kPlaceMercenary,
  kPlaceShip,
  kPlaceDocking,
};

// The place an arrow (a virtual-key code) leads to; the same place when the
// arrow leads nowhere.
int FreighterMove(int place, std::uint16_t virtualKey);

// The hull and its six places: `place` highlighted, the player's ship in
// green while the shields are up.
void RedrawFreighterMap(int place);
void DrawFreighterPlace(int place, std::uint16_t attribute);
// How a place is drawn while another one is highlighted.
std::uint16_t PlainPlaceColour(int place);

// The visit one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has gone back to the ship.
class FreighterVisit {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Place() const { return place_; }

 private:
  void Blink() const;
  int place_ = kPlaceShip;
};
