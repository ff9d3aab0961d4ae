#pragma once

// "End Day?": true ends the day. Escape answers no.
bool ConfirmEndDay();

// The end of one day, in its fixed order: calendar and freighter, food,
// morale, the bunkers, the missions and battles, travel, fuel, research and
// building, then the end tests. A victory or the deadline ends the program
// and never returns; a defeat sets the game-over flag and returns.
void EndDay();

// The day's part for the bunkers and the craft: the ground war, transfers,
// scouting and abductions, bunker construction, then the air battles.
void ResolveMissionsAndBattles();
