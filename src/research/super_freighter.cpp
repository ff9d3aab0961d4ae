/*
 * Draws the three-row SUPER FREIGHTER box at column 3, rows 15 to 17, in the given attribute.
 */
#include "research/super_freighter.h"

#include <string>

#include "console/draw.h"

namespace {

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawFreighterRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(17) + "\xBB", 3, 15, attribute);
  PrintAt("\xBA SUPER FREIGHTER \xBA", 3, 16, attribute);
  PrintAt("\xC8" + Bar(17) + "\xBC", 3, 17, attribute);
}
