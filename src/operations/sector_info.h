#pragma once
#include <cstdint>

// One-line facts about a sector or one of its sub-sectors for the map
// screens: a label at (x, y) and a value beside it. Each line reads the
// records itself. Numbers stand left-aligned in a field of 13 with thousands
// commas; enemy counts are cut toward zero and held within 32 bits first. An
// unexplored sub-sector shows "???". A line never clears what lies right of
// its value. A sector or sub-sector that does not exist draws nothing.

// "Sector:" and, at x + 8, the sector's letter padded to five columns, or
// "Orbit" for 0 or OrbitCell. Without the label the value stands at (x, y).
void DrawSectorLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int cell);

// Sub-sector `index` (0 to 15) of `sector`: the land's name at x + 11, the
// others' values at x + 17 (also without the label).
void DrawSubSectorLandLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector);
void DrawKnownEnemyPopLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector);
void DrawEnemyMilitaryLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector);
void DrawEnemyCiviliansLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector);
void DrawEnemyAircraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector);
void DrawEnemyBuildingsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector);

// A sector's bunker stocks and its enemy totals (every sub-sector, explored
// or not): a 13-character label, the value at x + 14.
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
