/*
 * Runs the docking bay's map pickers: a world-map picker that chooses a target sector for a base's
 * aircraft or for a capsule, and a grid picker that chooses a bunker's sub-sector. Each picker
 * draws itself in Open and takes key records in Key, answering true to stay open. The Pick
 * functions run one with RunMenuScreen and read the outcome afterwards. An aircraft's choice is
 * written straight onto the craft as its destination, while the capsule picker keeps its own
 * target and site, running the bunker site picker for a sector whose bunker has no sub-sector yet.
 */
#include "operations/map_pickers.h"

#include <array>
#include <string>
#include <string_view>

#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "operations/dock_bases.h"
#include "operations/sector_info.h"
#include "operations/terrain.h"
#include "world/world_map.h"

namespace {

// The world map of the pickers and the DOCK cell below it.
constexpr int kMapX = 15;
constexpr int kMapY = 1;
// These equal kMapX + 16 and kMapY + 17, the corner BelowCellCorner gives for this map, so the
// DOCK cell drawn here is the one that cursor moves repaint.
constexpr int kDockX = 31;
constexpr int kDockY = 18;
// The sub-sector grid of the site picker.
constexpr int kGridX = 2;
constexpr int kGridY = 1;

constexpr std::uint16_t kPickerBackground = 48;  // black on cyan
constexpr std::uint16_t kTitleColour = 62;       // yellow on cyan

bool IsSectorNumber(int cell) { return cell >= 1 && cell <= WorldMap::kSectors; }

Sector& SectorNumber(int sector) { return GetWorldMap().GetSector(sector, -1); }

// A highlighted value outside 1 to 24, such as the capsule's 0, leaves every sector unselected.
void DrawTargetMap(std::string_view title, std::uint16_t dockColour, int highlighted) {
  DrawScreenFrame(kPickerBackground, false);
  PrintAt(title, 20, 0, kTitleColour);
  DrawSectorBoxes(kMapX, kMapY, highlighted);
  DrawDockCell(kDockX, kDockY, dockColour);
}

// Land a bunker may be built on; BunkerSitePicker also requires the cell to be explored.
bool IsBuildableLand(std::int32_t land) {
  switch (land) {
    case kLandMountains:
    case kLandDesert:
    case kLandFarm:
    case kLandCropCircle:
    case kLandRubble:
    case kLandRuins: return true;
    default: return false;
  }
}

// Kryptal's word on a cell the bunker may not stand on.
std::string_view RefusalQuote(const SubSector& cell) {
  // Unexplored is checked first, so an unexplored wasteland gets the scouting quote. Any other
  // explored land that is not buildable gets the population quote.
  if (!cell.IsExplored()) return "\"Kryptal say you should scout the place first!\"";
  if (cell.GetLandType() == kLandNuclearWasteland) return "\"Kryptal say glowing green stuff is bad place!\"";
  return "\"Kryptal say it's better to build in less populated places!\"";
}

}  // namespace

TargetMapPicker::TargetMapPicker(int location, int index, TargetFlags flags)
    : capsule_(false), location_(location), index_(index), flags_(flags) {}

TargetMapPicker::TargetMapPicker() : capsule_(true) {}

void TargetMapPicker::Open() {
  if (capsule_) {
    // The capsule picker starts on the DOCK cell, drawn selected.
    DrawTargetMap("SELECT A TARGET SECTOR FOR THIS CAPSULE", kMapSelectedColour, 0);
    cursor_ = {OrbitCell, false};
  } else {
    // A location that is not a sector number means the craft is aboard the ship, so the DOCK cell
    // is selected and the cursor starts there.
    const bool fromShip = !IsSectorNumber(location_);
    DrawTargetMap("SELECT A TARGET SECTOR FOR THIS AIRCRAFT", fromShip ? kMapSelectedColour : kMapFrameColour,
                  location_);
    // Leaving with Escape keeps the craft where it is.
    if (Aircraft* craft = BaseAircraftList(location_).GetAt(index_)) craft->SetDestination(location_);
    // With rightColumn false, leaving the DOCK cell goes up to 21 or down to 3.
    cursor_ = {fromShip ? OrbitCell : location_, false};
  }
  DrawChoiceHelps();
  DrawSelection();
}

// The mini-maps, drawn again after a choice the picker refused.
void TargetMapPicker::DrawChoiceHelps() const {
  DrawWorldMiniMaps(kMapX, kMapY);
  if (capsule_) {
    // Columns 32 to 46 are the DOCK cell's inside (kDockX + 1 to kDockX + 15) on its top and
    // bottom rows.
    PrintAt(std::string(15, ' '), 32, 18, palette::kWhite);
    PrintAt(std::string(15, ' '), 32, 20, palette::kWhite);
  }
}

void TargetMapPicker::DrawSelection() const {
  PrintAt("Highlighted Selection", 3, 18, palette::kWhite);
  PrintAt("Sector:", 3, 19, palette::kWhite);
  // A letter is padded with ten spaces so it covers all of "Mothership" left by an earlier key.
  const std::string value = cursor_.cell == OrbitCell
                                ? std::string("Mothership")
                                : std::string(1, WorldMap::kLetters[static_cast<std::size_t>(cursor_.cell - 1)]) +
                                      std::string(10, ' ');
  PrintAt(value, 11, 19, palette::kHighlight);
}

bool TargetMapPicker::Key(const platform::KeyRecord& key) {
  // Key-up records are ignored and the picker stays open.
  if (!key.keyDown) return true;
  if (platform::IsEscape(key)) {
    // Only the capsule's target needs clearing; an aircraft's destination was already reset to its
    // own location in Open.
    if (capsule_) target_ = 0;
    return false;
  }
  if (platform::IsEnter(key)) return Choose();
  if (const std::optional<MapMove> move = MapMoveForKey(key)) {
    const bool sideways = *move == MapMove::kLeft || *move == MapMove::kRight;
    // Left and right from the DOCK cell go nowhere, so they are skipped rather than repainting the
    // cell.
    if (!(cursor_.cell == OrbitCell && sideways)) MoveWorldCursor(kMapX, kMapY, cursor_, *move, BelowGrid::kDock);
  }
  DrawSelection();
  return true;
}

bool TargetMapPicker::Choose() {
  const int cell = cursor_.cell;
  if (capsule_) {
    // The mothership is not a capsule target, so the picker redraws and stays open.
    if (cell == OrbitCell) {
      DrawChoiceHelps();
      DrawSelection();
      return true;
    }
    const int existing = SectorNumber(cell).GetBunker().GetSubSectorIndex();
    // A bunker that already has a sub-sector keeps it; otherwise the site picker runs. Leaving the
    // site picker with Escape gives -1, so the target becomes 0 and this picker closes with no
    // target.
    site_ = existing != -1 ? existing : PickBunkerSite(cell);
    target_ = site_ != -1 ? cell : 0;
    return false;
  }
  Aircraft* craft = BaseAircraftList(location_).GetAt(index_);
  if (cell == OrbitCell) {
    // Without the dock flag, choosing the DOCK cell falls through to the redraw below.
    if (flags_.dock) {
      if (craft) craft->SetDestination(0);
      return false;
    }
  } else {
    const Sector& sector = SectorNumber(cell);
    // A sector is refused when it fails a test that its flag does not waive. kScoutTargets waives
    // both tests and kTravelTargets neither, so travel needs a finished bunker and an explored
    // sub-sector.
    const bool refused = (!sector.GetBunker().IsVisible() && !flags_.unfinishedBunker) ||
                         (!sector.HasExploredSubSector() && !flags_.unexplored);
    if (!refused) {
      if (craft) craft->SetDestination(cell);
      return false;
    }
  }
  DrawChoiceHelps();
  DrawSelection();
  return true;
}

bool PickAircraftTargetSector(int location, int index, TargetFlags flags) {
  TargetMapPicker picker(location, index, flags);
  RunMenuScreen(picker);
  const Aircraft* craft = BaseAircraftList(location).GetAt(index);
  // False for a missing craft, after Escape (which leaves the destination equal to the location
  // set in Open), or when the craft's own sector is chosen.
  return craft != nullptr && craft->GetDestination() != craft->GetLocation();
}

int PickCapsuleTargetSector(int& site) {
  TargetMapPicker picker;
  RunMenuScreen(picker);
  // When there is no target, the caller's site is left untouched.
  if (picker.Target() != 0) site = picker.Site();
  return picker.Target();
}

void BunkerSitePicker::Open() {
  DrawScreenFrame(kPickerBackground, true);
  PrintAt("SELECT A PERMENANT LOCATION FOR THIS BUNKER", 20, 0, kTitleColour);
  DrawSectorGround(sector_);
  DrawCellLines();
}

void BunkerSitePicker::DrawCellLines() const {
  // Both 32-column lines are blanked before each redraw so that a shorter line leaves nothing of
  // the previous cell's text.
  PrintAt(std::string(32, ' '), 45, 2, palette::kBlack);
  PrintAt(std::string(32, ' '), 45, 3, palette::kBlack);
  DrawSubSectorLandLine(45, 2, true, palette::kWarning, palette::kHighlight, cell_, sector_);
  DrawKnownEnemyPopLine(45, 3, true, palette::kWarning, palette::kHighlight, cell_, sector_);
}

bool BunkerSitePicker::Key(const platform::KeyRecord& key) {
  if (!key.keyDown) return true;
  if (platform::IsEscape(key)) {
    site_ = -1;
    return false;
  }
  if (platform::IsEnter(key)) {
    // Enter closes the picker only on an explored cell of buildable land; otherwise the refusal
    // quote is printed and the picker stays open.
    const SubSector& cell = SectorNumber(sector_).GetSubSector(cell_, -1);
    if (cell.IsExplored() && IsBuildableLand(cell.GetLandType())) {
      site_ = cell_;
      return false;
    }
    // The quote stays until the next Enter.
    PrintWrapped(RefusalQuote(cell), 45, 5, 31, palette::kWhite, false, 2, 0, true);
  } else if (const std::optional<MapMove> move = MapMoveForKey(key)) {
    MoveSubSectorCursor(kGridX, kGridY, cell_, *move);
  }
  DrawCellLines();
  return true;
}

int PickBunkerSite(int sector) {
  // A value that is not a sector number returns -1 without opening the picker.
  if (!IsSectorNumber(sector)) return -1;
  BunkerSitePicker picker(sector);
  RunMenuScreen(picker);
  return picker.Site();
}
