#include "research/cargo_deck.h"

#include <string>

#include "console/draw.h"

namespace {

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

void DrawCargoRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(26) + "\xBB", 48, 7, attribute);
  PrintAt("\xBA           CARGO          \xBA", 48, 8, attribute);
  PrintAt("\xBA           SPACE          \xBA", 48, 9, attribute);
  // Column 62 of the bottom edge opens onto the docking bay.
  PrintAt("\xC8" + Bar(13), 48, 10, attribute);
  PrintAt(Bar(12) + "\xBC", 63, 10, attribute);
}
