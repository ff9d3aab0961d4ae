#pragma once
#include <cstdint>

// One running light of the title frame.
struct MarqueeLight {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t colour = 0;

  friend bool operator==(const MarqueeLight&, const MarqueeLight&) = default;
};

// The program's start: console set-up and the title screen until EXIT.
void RunGame();
// The title screen; returns when EXIT is chosen.
void RunTitleScreen();

// One cell anticlockwise around the frame of columns 2 to 39, rows 14 to 24,
// skipping the corners' turn.
MarqueeLight StepMarqueeLight(MarqueeLight light);

void DrawTitleLogo(int x, int y);
void DrawTitleFrame(int x, int y);
// The credits teaser beside the menu (origin as the menu's).
void DrawShortCredits(int x, int y);

// The menu items, from the menu origin.
void DrawNewGameButton(int x, int y, std::uint16_t attribute);
void DrawLoadGameButton(int x, int y, std::uint16_t attribute);
void DrawChangeSexButton(int x, int y, std::uint16_t attribute);
void DrawViewCreditsButton(int x, int y, std::uint16_t attribute);
void DrawExitButton(int x, int y, std::uint16_t attribute);
