/*
 * Draws the shared screen frame and the two-row status bar from the day, the credits and the
 * mothership's fuel, materials and food. Each Refresh function redraws one number at its fixed
 * place, so a screen can update a stock without redrawing the bar. DrawScreenFrame clears the
 * screen first, so it opens a screen and the refreshes follow.
 */
#include "campaign/status_bar.h"

#include "campaign/game_globals.h"
#include "console/draw.h"
#include "console/text.h"
#include "world/mothership.h"

namespace {

// The number is formatted to `width` through FormatInt and CleanNumberField, then printed at the
// field's fixed position.
void PrintStock(std::int64_t value, int x, int y, int width, std::uint16_t attribute) {
  PrintAt(CleanNumberField(FormatInt(value, true, width)), x, y, attribute);
}

}  // namespace

void DrawScreenFrame(std::uint16_t attribute, bool escapeHint) {
  ClearScreenWhite();
  HideCursorHome();
  // Row 0 is always rewritten, as the hint or as 80 blanks, so the row takes `attribute` either
  // way.
  PrintAt(escapeHint ? "                     Press Escape To Return To Previous Menu                    "
                     : "                                                                                ",
          0, 0, attribute);
  for (int y = 1; y <= 22; ++y) {
    PrintAt("  ", 0, y, attribute);
    PrintAt("  ", 78, y, attribute);
  }
  DrawStatusBar(attribute);
}

void DrawStatusBar(std::uint16_t attribute) {
  PrintAt(" DAY: ", 0, 23, attribute);
  PrintAt(FormatInt(GetDay(), false, 4), 6, 23, attribute);
  PrintAt(" of 5500         \x9BO$MI\x9B \x9BREDIT$: ", 10, 23, attribute);
  RefreshCreditsField(attribute);
  PrintAt("Skorvath XIV Command", 60, 23, attribute);
  // The same character 220 caps both ends of row 24, at columns 1 and 78.
  PutCharAt(220, 1, 24, attribute);
  PrintAt("    FUEL: ", 2, 24, attribute);
  RefreshFuelField(attribute);
  PrintAt("         MATERIALS: ", 21, 24, attribute);
  RefreshMaterialsField(attribute);
  PrintAt("         FOOD: ", 50, 24, attribute);
  RefreshFoodField(attribute);
  PrintAt("    ", 74, 24, attribute);
  PutCharAt(220, 78, 24, attribute);
}

void RefreshFuelField(std::uint16_t attribute) { PrintStock(GetMothership().GetFuel(), 12, 24, 9, attribute); }
void RefreshMaterialsField(std::uint16_t attribute) {
  PrintStock(GetMothership().GetMaterials(), 41, 24, 9, attribute);
}
void RefreshFoodField(std::uint16_t attribute) { PrintStock(GetMothership().GetFood(), 65, 24, 9, attribute); }
// Credits get a 17-column field on row 23, against 9 columns for each stock on row 24.
void RefreshCreditsField(std::uint16_t attribute) { PrintStock(GetCredits(), 43, 23, 17, attribute); }
