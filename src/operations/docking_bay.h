#pragma once
#include <cstdint>

// The room's box on the main deck picture: 14 highlighted, 15 otherwise, 12
// while it blinks.
void DrawDockingRoomBox(std::uint16_t attribute);
