#pragma once
#include <cstdint>

// One-line facts about a sector or one of its sub-sectors for the map
// screens: a label at (x, y) and its value beside it. Each line reads the
// records itself. Numbers are grouped with commas in a field of 13; a line
// never clears what lies right of its value, so callers blank the row first
// where a shorter value may follow a longer one. Without the label the value
// stands where the label would.

// "Sector:" and the letter (with four blanks), or "Orbit" for cell 0 and the
// orbit cursor code.
void DrawSectorLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int cell);

// The sub-sector lines show "???" until the sub-sector is explored.
void DrawSubSectorLandLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector);
void DrawKnownEnemyPopLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector);
void DrawEnemyMilitaryLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector);
void DrawEnemyCiviliansLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector);
void DrawEnemyAircraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector);
void DrawEnemyBuildingsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector);

// The sector summary: the bunker record of the sector (founded or not) and
// the enemy totals over all 16 sub-sectors, explored or not.
void DrawBunkerCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector);
void DrawBunkerCargoLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector);
void DrawBunkerFoodLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector);
void DrawBunkerCrewTotalLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector);
void DrawBunkerDockingLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int sector);
void DrawBunkerFuelLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector);
void DrawBunkerMaterialsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector);
void DrawSectorEnemyCivsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector);
void DrawSectorEnemyBldgsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector);
void DrawSectorEnemyTroopsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                               int sector);
void DrawSectorEnemyCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector);

// A record's floating value as the whole number the lines show: cut toward
// zero and held within 32 bits; not-a-number shows as 0.
std::int32_t WholeValue(double value);
