#include "research/research_station.h"

#include <string>

#include "console/draw.h"

namespace {

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawResearchStationSign(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(8) + "\xBB", 14, 4, attribute);
  PrintAt("\xBA  LABS  \xBA", 14, 5, attribute);
  // The gap at column 36 is the way up to the living quarters.
  PrintAt("\xCC" + Bar(8) + "\xCA" + Bar(12), 14, 6, attribute);
  PrintAt(Bar(8) + "\xBB", 37, 6, attribute);
  PrintAt("\xBA SCIENTIFIC RESEARCH STATION  \xBA", 14, 7, attribute);
  // The gap at column 18 is the way down to the library.
  PrintAt("\xC8" + Bar(3), 14, 8, attribute);
  PrintAt(Bar(26) + "\xBC", 19, 8, attribute);
}
