#pragma once
#include <cstdint>

#include "console/menu.h"
#include "platform/keys.h"

// The docking bay: load crew into craft, give craft their missions, send a
// space capsule down to found a bunker, or go back to the main deck.
void RunDockingBayMenu();

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left the bay.
class DockingBayMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int button);
  void Redraw();
  Menu menu_{.selected = 1, .first = 1, .last = 5};
};

// The room's box on the main deck picture: 14 highlighted, 15 otherwise, 12
// while it blinks.
void DrawDockingRoomBox(std::uint16_t attribute);

// The menu's five buttons, each with its label in `attribute`.
void DrawDockButtonNothing(std::uint16_t attribute);
void DrawDockButtonLoad(std::uint16_t attribute);
void DrawDockButtonMissions(std::uint16_t attribute);
void DrawDockButtonCapsule(std::uint16_t attribute);
void DrawDockButtonReturn(std::uint16_t attribute);
