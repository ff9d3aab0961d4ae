#pragma once
#include <cstdint>
#include <string_view>

#include "console/menu.h"
#include "platform/keys.h"

// The Scientific Research Station: its sign on the deck, its menu and the
// screens behind it. Each screen runs until the player leaves it and changes
// the research table in place.

// The station's sign on the main deck picture: 14 highlighted, 15 otherwise,
// 12 while it blinks.
void DrawResearchStationSign(std::uint16_t attribute);

// The room's menu: assignments, completed research, a chat with Hyde, the
// biology reports (nothing yet) and the way back to the deck.
void RunResearchStationMenu();

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left.
class ResearchStationMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int item);
  Menu menu_{.selected = 1, .first = 1, .last = 5};
};

// The research points shared among the techs on offer. The day's research
// points are computed on opening and kept for the end of the day. Left and
// Right move the highlighted tech's share by 5; in debug mode Enter
// completes it at once.
void RunResearchAssignments();

// The finished techs with Hyde's reports and what each one opens.
void RunCompletedResearch();

// Hyde with his portrait, on a screen the caller has cleared.
void ChatWithHyde();

// One of the green boxes of the research and engineering screens
// ("assignments", "completed", "build"), drawn from column 3 of row 1.
void DrawResearchFrame(std::string_view name);
