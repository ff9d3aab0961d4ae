#include "core/missions.h"

void ResolveAircraftTransfers() {}

void ResolveScoutingAndAbductions() {}

void ResolveBunkerConstruction() {}
