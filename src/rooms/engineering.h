#pragma once
#include <cstdint>

#include "console/menu.h"
#include "platform/keys.h"

// The engineering room: its box on the deck, building assignments, Scruggs'
// report and the shields switch. Each screen runs until the player leaves
// it.

// The room's box on the main deck picture: 14 highlighted, 15 otherwise, 12
// while it blinks.
void DrawEngineeringRoomBox(std::uint16_t attribute);

// The room's menu. Switching the shields on costs fuel at once; an empty
// tank ends the campaign (game over) and the menu returns true, for the
// caller to show the fuel ending.
bool RunEngineeringMenu();

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left or the campaign is lost.
class EngineeringMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }
  bool FuelRanOut() const { return fuelRanOut_; }

 private:
  bool Choose(int item);
  Menu menu_{.selected = 1, .first = 1, .last = 4};
  bool fuelRanOut_ = false;
};

// The BUILD screen: the engineering effort shared among the upgrades and
// craft on offer. Left and Right move the highlighted entry's share by 5; in
// debug mode Enter pays it off and runs the day's building at once.
void RunBuildScreen();

// Scruggs with his portrait and his report, on a screen the caller has
// cleared. A report longer than the rows above the prompt goes on over a
// second page after a key.
void ChatWithScruggs();
