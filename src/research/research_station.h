#pragma once
#include <cstdint>

// The station's sign on the main deck picture: 14 highlighted, 15 otherwise,
// 12 while it blinks.
void DrawResearchStationSign(std::uint16_t attribute);
