#pragma once
#include <cstdint>

class Aircraft;

// The day's running totals of the fighters (and turrets).
struct AirAccumulators {
  double casualties = 0;
  double kills = 0;
};

// The day's running totals of the bombers.
struct BomberAccumulators {
  double casualties = 0;
  double soldiers = 0;
  double structures = 0;
};

// Fighters and bombers fly their sorties, the mothership's turrets fire,
// and the air and bomber reports are posted. The last mission of the day.
void ResolveAirBattles();

// One fighter's sortie over sector `sector`. True when the craft was lost
// (it is then gone from its base's list).
bool ResolveFighterSortie(std::int32_t sector, Aircraft& aircraft, AirAccumulators& acc);
// One bomber's run over sector `sector`. True when the craft was lost.
bool ResolveBombingRun(std::int32_t sector, Aircraft& aircraft, BomberAccumulators& acc);
