#pragma once
#include <cstdint>

// The console attributes the screens share: foreground in the low four bits,
// background in the high four. A colour only one screen uses stays a named
// constant of that screen.
namespace palette {

// Text on black.
inline constexpr std::uint16_t kBlack = 0;
inline constexpr std::uint16_t kGrey = 7;
inline constexpr std::uint16_t kDarkGrey = 8;
inline constexpr std::uint16_t kLightBlue = 9;
inline constexpr std::uint16_t kGreen = 10;
inline constexpr std::uint16_t kWarning = 12;    // light red
inline constexpr std::uint16_t kHighlight = 14;  // yellow: values and highlights
inline constexpr std::uint16_t kWhite = 15;      // ordinary text

// The room menus: red side bars, shaded buttons of white on blue.
inline constexpr std::uint16_t kDeckBackground = 78;  // yellow on red
inline constexpr std::uint16_t kButton = 31;          // white on blue
inline constexpr std::uint16_t kButtonSelected = 241;  // blue on white
inline constexpr std::uint16_t kButtonShade = 65;     // blue on red
inline constexpr std::uint16_t kButtonEdge = 4;       // red on black

// Text menus: the chosen line in light red, the others white.
inline constexpr std::uint16_t kItem = kWhite;
inline constexpr std::uint16_t kItemSelected = kWarning;

// The Yes/No choice of the end of the day.
inline constexpr std::uint16_t kChoiceSelected = 240;  // black on white
// A chosen value or choice on a warning screen.
inline constexpr std::uint16_t kValueSelected = 224;  // black on yellow
// The active tab or column header of a list screen.
inline constexpr std::uint16_t kTabSelected = 225;  // blue on yellow
// The lines of a list screen's box.
inline constexpr std::uint16_t kBoxLines = 2;  // green

}  // namespace palette
