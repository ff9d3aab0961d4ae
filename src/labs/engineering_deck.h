#pragma once

// The engineering room: building assignments, Scruggs' report and the
// shields switch. Each screen runs until the player leaves it.

// The room's menu. Switching the shields on costs fuel at once; an empty
// tank ends the campaign (game over) and the menu returns.
void RunEngineeringMenu();

// The BUILD screen: the engineering effort shared among the upgrades and
// craft on offer. Left and Right move the highlighted entry's share by 5; in
// debug mode Enter pays it off and runs the day's building at once.
void RunBuildScreen();

// Scruggs with his portrait and his report, on a screen the caller has
// cleared. A report longer than the rows above the prompt goes on over a
// second page after a key.
void ChatWithScruggs();
