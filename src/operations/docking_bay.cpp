#include "operations/docking_bay.h"

#include <string>

#include "console/draw.h"

namespace {

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawDockingRoomBox(std::uint16_t attribute) {
  // Column 62 of the top edge is the way up to the cargo space.
  PrintAt("\xC9" + Bar(13), 48, 11, attribute);
  PrintAt(Bar(12) + "\xBB", 63, 11, attribute);
  PrintAt("\xBA" + std::string(26, ' ') + "\xBA", 48, 12, attribute);
  PrintAt("\xBA        DOCKING BAY       \xBA", 48, 13, attribute);
  PrintAt("\xBA" + std::string(26, ' ') + "\xBA", 48, 14, attribute);
  PrintAt("\xC8" + Bar(26) + "\xBC", 48, 15, attribute);
}
