#pragma once
#include <cstdint>

// The docked Super Freighter on the main deck picture, under the bridge: 14
// highlighted, 15 otherwise, 12 while it blinks.
void DrawFreighterRoomBox(std::uint16_t attribute);
