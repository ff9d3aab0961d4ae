#pragma once
#include <cstdint>

#include "world/aircraft.h"

// The detail card of one aircraft on rows 19 to 21: name, base, navigator
// and gunner, mission. An index outside the list draws nothing.
void DrawAircraftCard(std::int32_t index, const AirQueue& list);
