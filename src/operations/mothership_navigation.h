#pragma once
#include <cstdint>

#include "operations/map_grid.h"
#include "platform/keys.h"

// The world map with its ORBIT cell: where the mothership is (mark in 13)
// and where it is bound (mark in 14). Enter makes the highlighted sector, or
// orbit, the destination; the ship travels at the end of the day. Escape
// leaves.
void NavigateMothership();

// The days and fuel the screen estimates for going from the ship's sector to
// `target` (a sector, or 0 or OrbitCell for orbit): one day and 10,000 fuel
// to or from orbit, else a day and 1,000 fuel per step, diagonal steps
// counting one.
struct TravelEstimate {
  int steps = 0;
  std::int64_t fuel = 0;
};
TravelEstimate EstimateTravel(int current, int target);

// "ETA: " and the days at (x, y), "Fuel Req: " and the fuel below.
void DrawTravelEstimate(int x, int y, int target);

// The screen one key record at a time: Open draws it, Key acts on a record
// and answers false once the player has left.
class MothershipNavigation {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Highlighted() const { return cursor_.cell; }

 private:
  void Refresh();

  WorldCursor cursor_{};
  bool redraw_ = true;
};
