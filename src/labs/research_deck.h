#pragma once
#include <string_view>

// The Scientific Research Station: its menu and the screens behind it. Each
// runs until the player leaves it and changes the research table in place.

// The room's menu: assignments, completed research, a chat with Hyde, the
// biology reports (nothing yet) and the way back to the deck.
void RunResearchStationMenu();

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
