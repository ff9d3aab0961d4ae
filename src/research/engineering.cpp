/*
 * Draws the ENGINEERING label at column 25, rows 10 to 12, as a top edge, a label line and a
 * bottom edge in one attribute.
 */
#include "research/engineering.h"

#include <string>

#include "console/draw.h"

namespace {

// count copies of one edge byte.
std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawEngineeringRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(19) + "\xBB", 25, 10, attribute);
  PrintAt("\xBA    ENGINEERING    \xBA", 25, 11, attribute);
  PrintAt("\xC8" + Bar(19) + "\xBC", 25, 12, attribute);
}
