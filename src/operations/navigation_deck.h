#pragma once
#include <cstdint>

// The Navigation Deck: the campaign on the planet, the mothership's course,
// the radio (save and load) and the Super Ion Cannon. `roomCode` is handed on
// to the ground campaign status.
void RunNavigationDeck(int roomCode);

// The radio menu drawn over the deck's left side: save or load the game.
void RunRadioCommunications();

// The NAV/COM box of the main deck picture.
void DrawNavComBox(std::uint16_t attribute);

// The deck's five buttons, each with its label in `attribute`.
void DrawNavButtonCampaign(std::uint16_t attribute);
void DrawNavButtonNavigate(std::uint16_t attribute);
void DrawNavButtonRadio(std::uint16_t attribute);
void DrawNavButtonIonCannon(std::uint16_t attribute);
void DrawNavButtonReturn(std::uint16_t attribute);
