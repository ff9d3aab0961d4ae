#include "platform/colours.h"

namespace platform {

namespace {
// Console colour (low three bits) to curses colour number.
constexpr int kCursesBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

TerminalColour TerminalColourFor(std::uint16_t attribute, bool sixteenColours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x0F;
  if (sixteenColours) {
    return {bg * 16 + fg + 1, kCursesBase[fg & 7] + (fg & 8), kCursesBase[bg & 7] + (bg & 8), false};
  }
  const int base = (bg & 7) * 8 + (7 - (fg & 7));
  return {base, kCursesBase[fg & 7], kCursesBase[bg & 7], (fg & 8) != 0};
}

}  // namespace platform
