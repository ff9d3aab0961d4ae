#pragma once
#include <cstdint>

namespace platform {

// How a console attribute is shown on a terminal of 16 or of 8 colours.
struct TerminalColour {
  int pair;        // colour pair number; 0 is the terminal's own white on black
  int foreground;  // curses colour numbers (red 1, green 2, blue 4; +8 bright)
  int background;
  bool bold;       // an 8-colour terminal shows a bright foreground in bold
};

// Console colours run blue-green-red, curses' red-green-blue. With 16
// colours every attribute has a pair of its own (1 to 256); with 8, bright
// colours fall back to their base colour and the 64 combinations take pairs
// 0 to 63, white on black being pair 0.
TerminalColour TerminalColourFor(std::uint16_t attribute, bool sixteenColours);

}  // namespace platform
