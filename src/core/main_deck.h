#pragma once
#include <cstdint>

#include "core/deck_rooms.h"

// The hub between screens: the arrow keys move the highlight from room to
// room, Enter opens the room. The caller has drawn the deck picture. Returns
// once the campaign is over.
void RunMainDeck(std::int32_t firstRoom);

// The deck picture in white with the room boxes.
void DrawMothershipPicture();
// The hull in shield green, the room boxes in white over it.
void DrawMothershipPictureShielded();

// The Super Freighter is on the deck while it is in orbit and so is the
// mothership.
bool IsFreighterPresent();

// The room an arrow key (virtual-key code) leads to; `room` itself when the
// key leads nowhere from there.
std::int32_t DeckMove(std::int32_t room, std::uint16_t virtualKey, bool freighterPresent);

// A room's box on the deck picture: 14 highlighted, 15 otherwise, 12 while it
// blinks.
void DrawDeckRoomBox(std::int32_t room, std::uint16_t attribute);

// The Super Ion Cannon on the hull, once it is built.
void DrawHullPiece(std::uint16_t attribute);

