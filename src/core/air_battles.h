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

// One fighter's sortie over sector `sector` (1 to 24) with a navigator and a
// gunner aboard. True when the craft was shot down: the caller then takes it
// off the list it flew from.
bool ResolveFighterSortie(std::int32_t sector, Aircraft& aircraft, AirAccumulators& acc);
// One bomber's run over sector `sector`, as the fighter's.
bool ResolveBombingRun(std::int32_t sector, Aircraft& aircraft, BomberAccumulators& acc);
