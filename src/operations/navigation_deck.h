#pragma once
#include <cstdint>

#include "console/menu.h"
#include "platform/keys.h"

// The Navigation Deck: the campaign on the planet, the mothership's course,
// the radio (save and load) and the Super Ion Cannon. `roomCode` is handed on
// to the ground campaign status.
void RunNavigationDeck(int roomCode);

// The deck one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left the deck.
class NavigationDeck {
 public:
  explicit NavigationDeck(int roomCode) : roomCode_(roomCode) {}
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int button);
  int roomCode_;
  Menu menu_{.selected = 1, .first = 1, .last = 5};
};

// The radio menu drawn over the deck's left side: save or load the game.
void RunRadioCommunications();

// The radio menu one key record at a time, as the deck's.
class RadioCommunications {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  void DrawItems() const;
  Menu menu_{.selected = 0, .first = 0, .last = 2};
};

// The NAV/COM box of the main deck picture.
void DrawNavComBox(std::uint16_t attribute);

// The deck's five buttons, each with its label in `attribute`.
void DrawNavButtonCampaign(std::uint16_t attribute);
void DrawNavButtonNavigate(std::uint16_t attribute);
void DrawNavButtonRadio(std::uint16_t attribute);
void DrawNavButtonIonCannon(std::uint16_t attribute);
void DrawNavButtonReturn(std::uint16_t attribute);
