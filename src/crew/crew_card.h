#pragma once
#include <cstdint>

#include "crew/crew_queue.h"

// The detail card of one crew member on rows 19 to 21: name, race, sex,
// abilities and job. `miscellaneousJob` shows the off-ship text in place of
// the job (crews of bunkers and aircraft have no ship job). An index outside
// the list draws nothing.
void DrawCrewCard(std::int32_t index, const CrewQueue& list, bool miscellaneousJob);
