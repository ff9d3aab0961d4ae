#pragma once
#include <cstdint>

#include "console/menu.h"
#include "platform/keys.h"

// The living quarters: the room's outline on the deck, the crew's jobs,
// their order, the work schedule and a coffee with Emerson. Every screen
// works on the mothership's crew and runs until the player leaves it.

// The room's outline on the main deck picture: 14 highlighted, 15 otherwise,
// 12 while it blinks.
void DrawLivingRoomBox(std::uint16_t attribute);

// The room's menu.
void RunLivingQuartersMenu();

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left.
class LivingQuartersMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int item);
  Menu menu_{.selected = 1, .first = 1, .last = 5};
};

// The three job columns (research, maintenance, other). Left and Right
// change the active column; Enter picks up the highlighted member, who is
// then carried with the arrows (Left and Right into another column and its
// job, Up and Down along the column) until Enter or Escape puts it down.
void RunAssignCrewJobsScreen();

// The seven sorts and the three ways of assigning jobs to the whole crew.
void RunSortCrewScreen();

// The five work schedules, `item` (1 to 5) highlighted first; Enter and
// Escape alike set the highlighted one.
void RunWorkScheduleScreen(int item);

// Emerson's word on the crew's morale (or the party), on a screen the
// caller has cleared.
void HaveCoffeeWithEmerson();
