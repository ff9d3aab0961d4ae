#include "core/air_battles.h"

void ResolveAirBattles() {}

bool ResolveFighterSortie(std::int32_t, Aircraft&, AirAccumulators&) { return false; }

bool ResolveBombingRun(std::int32_t, Aircraft&, BomberAccumulators&) { return false; }
