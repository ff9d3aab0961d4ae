#pragma once
#include <cstdint>

#include "operations/map_grid.h"
#include "platform/keys.h"

// The map pickers of the docking bay: a target sector for an aircraft or a
// capsule on the world map (with the DOCK cell below it), and a site for a
// bunker on a sector's grid of sub-sectors.

// What the aircraft picker accepts besides a sector with a finished bunker
// and something explored: a sector without a finished bunker, a sector
// without any explored sub-sector, the DOCK cell (the mothership).
struct TargetFlags {
  bool unfinishedBunker = false;
  bool unexplored = false;
  bool dock = false;
};
inline constexpr TargetFlags kTravelTargets{false, false, true};
inline constexpr TargetFlags kScoutTargets{true, true, false};
inline constexpr TargetFlags kShuttleTargets{true, false, true};

// Sets the destination of the base's aircraft at `index` (its own location
// when the player leaves with Escape); true when it then differs from the
// location.
bool PickAircraftTargetSector(int location, int index, TargetFlags flags);
// The capsule's target sector, 0 for none; on a target `site` holds the
// sub-sector of its bunker (the one already chosen, or one picked now).
int PickCapsuleTargetSector(int& site);
// A sub-sector of the sector for a bunker, -1 when the player leaves.
int PickBunkerSite(int sector);

// The world map picker one key record at a time: for an aircraft of a base,
// or (`capsule`) for a capsule. Key answers false once a choice is made or
// the player left.
class TargetMapPicker {
 public:
  // An aircraft's picker.
  TargetMapPicker(int location, int index, TargetFlags flags);
  // The capsule's picker.
  TargetMapPicker();

  void Open();
  bool Key(const platform::KeyRecord& key);
  int Cursor() const { return cursor_.cell; }
  // The capsule's target and site (0 and -1 for none).
  int Target() const { return target_; }
  int Site() const { return site_; }

 private:
  void DrawChoiceHelps() const;
  void DrawSelection() const;
  bool Choose();
  bool capsule_;
  int location_ = 0;
  int index_ = 0;
  TargetFlags flags_{};
  WorldCursor cursor_{};
  int target_ = 0;
  int site_ = -1;
};

// The bunker site picker one key record at a time.
class BunkerSitePicker {
 public:
  explicit BunkerSitePicker(int sector) : sector_(sector) {}
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Cursor() const { return cell_; }
  // The site chosen, -1 until one is.
  int Site() const { return site_; }

 private:
  void DrawCellLines() const;
  int sector_;
  int cell_ = 0;
  int site_ = -1;
};
