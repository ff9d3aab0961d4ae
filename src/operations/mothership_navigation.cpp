/*
 * Shows the world map so the player can choose the mothership's destination, and estimates the
 * days and fuel for a journey. Open draws the frame, the map and the first sector box, sets
 * redraw_ and calls Refresh. Key moves the cursor, or on Enter stores the destination and sets
 * redraw_, then calls Refresh after every key press except Escape. Refresh repaints the map marks
 * and the destination panel only while redraw_ is set, but repaints the highlighted cell's panel
 * on every pass. EstimateTravel charges a flat cost when orbit is involved, else the larger of the
 * row and column distances.
 */
#include "operations/mothership_navigation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "console/draw.h"
#include "console/menu.h"
#include "campaign/status_bar.h"
#include "console/text.h"
#include "operations/sector_info.h"
#include "operations/terrain.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr int kMapX = 15;
constexpr int kMapY = 1;
constexpr std::uint16_t kScreenColour = 48;
constexpr std::uint16_t kTextColour = 15;
constexpr std::uint16_t kValueColour = 14;
constexpr std::uint16_t kDestinationMark = 14;
constexpr std::uint16_t kCurrentMark = 13;

// Orbit has two codes: 0 is what the ship stores (Key turns OrbitCell into 0), and OrbitCell is
// the cursor's code for the orbit cell.
bool IsOrbit(int cell) { return cell == 0 || cell == OrbitCell; }

}  // namespace

TravelEstimate EstimateTravel(int current, int target) {
  // Either end being orbit gives one day and 10,000 fuel whatever the other end is, so orbit to
  // orbit also costs one day.
  if (IsOrbit(current) || IsOrbit(target)) return {1, 10000};
  // Row and column move together, one each a day, so the longer of the two
  // distances is the number of days.
  const int columns = std::abs((current - 1) % WorldMap::kColumns - (target - 1) % WorldMap::kColumns);
  const int rows = std::abs((current - 1) / WorldMap::kColumns - (target - 1) / WorldMap::kColumns);
  const int steps = std::max(columns, rows);
  // The cast comes before the multiply, so fuel is computed in 64 bits.
  return {steps, 1000 * static_cast<std::int64_t>(steps)};
}

void DrawTravelEstimate(int x, int y, int target) {
  // Both panels measure from the ship's current sector, not from its stored destination.
  const TravelEstimate estimate = EstimateTravel(GetMothership().GetCurrentSector(), target);
  PrintAt("ETA: ", x, y, kTextColour);
  // The value offsets 5 and 10 are the lengths of "ETA: " and "Fuel Req: ", so each number follows
  // its label directly.
  PrintAt(CleanNumberField(FormatInt(estimate.steps, false, 1)), x + 5, y, kValueColour);
  PrintAt("Fuel Req: ", x, y + 1, kTextColour);
  PrintAt(CleanNumberField(FormatInt(estimate.fuel, true, 7)), x + 10, y + 1, kValueColour);
}

void MothershipNavigation::Open() {
  DrawScreenFrame(kScreenColour, false);
  DrawWorldMap(kMapX, kMapY, kMapFrameColour, true, kMapLetterColour);
  const GridPoint first = SectorBoxCorner(kMapX, kMapY, 1);
  DrawSectorBox(1, first.x, first.y, kMapSelectedColour, kMapLetterColour);
  // Setting the flag here makes the first Refresh draw the marks and the destination panel, even
  // when this object has been opened before.
  redraw_ = true;
  Refresh();
}

// One pass: after a new destination the map's marks and the destination
// panel, every time the highlighted cell's estimate.
void MothershipNavigation::Refresh() {
  const Mothership& ship = GetMothership();
  if (redraw_) {
    DrawWorldMiniMaps(kMapX, kMapY);
    DrawOrbitCursor(kMapX, kMapY, 0);
    DrawMapCursor(kMapX, kMapY, ship.GetDestination(), kDestinationMark);
    // The current-sector mark is drawn after the destination mark, so it is the one left showing
    // when both marks fall on the same cell.
    DrawMapCursor(kMapX, kMapY, ship.GetCurrentSector(), kCurrentMark);
    PrintAt("Mothership's Destination", 49, 18, kTextColour);
    if (ship.GetDestination() != ship.GetCurrentSector()) {
      // Rows 19 to 21 are blanked 28 wide first because the sector and estimate lines do not clear
      // text to the right of their values.
      for (int y = 19; y <= 21; ++y) PrintAt(std::string(28, ' '), 49, y, kValueColour);
      DrawSectorLine(49, 19, true, kTextColour, kValueColour, ship.GetDestination());
      DrawTravelEstimate(49, 20, ship.GetDestination());
    } else {
      PrintAt(" There is currently no      ", 49, 19, kValueColour);
      PrintAt(" destination selected.      ", 49, 20, kValueColour);
      PrintAt(std::string(28, ' '), 49, 21, kValueColour);
    }
    redraw_ = false;
  }
  PrintAt("Highlighted Selection", 3, 18, kTextColour);
  DrawSectorLine(3, 19, true, kTextColour, kValueColour, cursor_.cell);
  DrawTravelEstimate(3, 20, cursor_.cell);
}

bool MothershipNavigation::Key(const platform::KeyRecord& key) {
  // Key releases are ignored, but the screen stays open.
  if (!key.keyDown) return true;
  if (const auto move = MapMoveForKey(key)) {
    MoveWorldCursor(kMapX, kMapY, cursor_, *move, BelowGrid::kOrbit);
  } else if (platform::IsEscape(key)) {
    // Escape returns before Refresh, which ends the screen without a repaint.
    return false;
  } else if (platform::IsEnter(key)) {
    // The destination mark and panel depend on this change, so redraw_ is set for the Refresh
    // below.
    GetMothership().SetDestination(cursor_.cell == OrbitCell ? 0 : cursor_.cell);
    redraw_ = true;
  }
  Refresh();
  return true;
}

void NavigateMothership() {
  // A fresh object is used on each visit, so the cursor starts from its default and redraw_ starts
  // true.
  MothershipNavigation screen;
  RunMenuScreen(screen);
}
