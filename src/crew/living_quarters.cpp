/*
 * Draws the living quarters' outline and two-line title at fixed screen places, all in one
 * attribute.
 */
#include "crew/living_quarters.h"

#include <string>

#include "console/draw.h"

namespace {

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawLivingRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(13) + "\xBB", 30, 1, attribute);
  PrintAt("\xC9\xCD\xBC   LIVING    \xC8\xCD\xBB", 28, 2, attribute);
  PrintAt("\xC9\xCD\xBC    QUARTERS     \xC8\xCD\xBB", 26, 3, attribute);
  PrintAt("\xBA" + std::string(21, ' ') + "\xBA", 26, 4, attribute);
  // Column 36 of the bottom edge is the door.
  PrintAt("\xC8" + Bar(9), 26, 5, attribute);
  // Starting at column 37 leaves column 36 unwritten, so whatever is there shows through the gap.
  PrintAt(Bar(11) + "\xBC", 37, 5, attribute);
}
