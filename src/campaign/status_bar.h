#pragma once
#include <cstdint>

// The common frame of most screens: the escape hint on row 0, side bars on
// rows 1 to 22, the status bar on rows 23 and 24.
void DrawScreenFrame(std::uint16_t attribute, bool escapeHint);
void DrawStatusBar(std::uint16_t attribute);

// One value of the status bar redrawn in place.
void RefreshFuelField(std::uint16_t attribute);
void RefreshMaterialsField(std::uint16_t attribute);
void RefreshFoodField(std::uint16_t attribute);
void RefreshCreditsField(std::uint16_t attribute);
