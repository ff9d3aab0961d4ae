#include "operations/sector_info.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "console/draw.h"
#include "console/text.h"
#include "operations/map_grid.h"
#include "world/world_map.h"

namespace {

// Every number field shares this width.
constexpr int kNumberWidth = 13;

// Sectors are numbered from 1 to kSectors; 0 is not a sector here.
bool IsSectorNumber(int sector) { return sector >= 1 && sector <= WorldMap::kSectors; }
// Cell indices run from 0 to kCells - 1.
bool IsCellIndex(int index) { return index >= 0 && index < Sector::kCells; }

// Every number on these lines is formatted by this one call, so they all look alike.
std::string NumberField(std::int64_t value) { return CleanNumberField(FormatInt(value, true, kNumberWidth)); }

// Farm land and crop circle share one name. With the label on, the shorter "Nuclear Waste" is
// used, and any unknown land value gets a fixed fallback text.
std::string_view LandName(std::int32_t land, bool label) {
  switch (land) {
    case kLandFarm:
    case kLandCropCircle: return "Farm Land";
    case kLandCity: return "City";
    case kLandMilitaryBase: return "Military Base";
    case kLandMountains: return "Mountains";
    case kLandDesert: return "Desert";
    case kLandRubble: return "Rubble";
    case kLandNuclearWasteland: return label ? "Nuclear Waste" : "Nuclear Wasteland";
    case kLandRuins: return "Ruins";
    default: return "ERROR ERROR icecream";
  }
}

// Position, label switch and the two colours, passed together to both helpers.
struct LineStyle {
  int x;
  int y;
  bool label;
  std::uint16_t labelColour;
  std::uint16_t valueColour;
};

// A sub-sector line: the value turned to text first, then the label and the
// value, or "???" while the sub-sector is unexplored.
void SubSectorLine(const LineStyle& s, std::string_view label, int valueOffset, int index, int sector,
                   const std::function<std::string(const SubSector&)>& value) {
  // An out-of-range sector or cell draws nothing, not even the label.
  if (!IsSectorNumber(sector) || !IsCellIndex(index)) return;
  const SubSector& cell = GetWorldMap().GetSector(sector, -1).GetSubSector(index, -1);
  // The value is computed even for an unexplored cell, and then left unused.
  const std::string text = value(cell);
  if (s.label) PrintAt(label, s.x, s.y, s.labelColour);
  // valueOffset applies whether or not the label is shown, so without a label the enemy lines
  // still put their value at x + 17, while the land line passes 0.
  PrintAt(cell.IsExplored() ? std::string_view(text) : std::string_view("???"), s.x + valueOffset, s.y,
          s.valueColour);
}

// get is a member-function pointer to a floating getter. The offset 17 is the 16-character label
// plus one blank.
void EnemyLine(const LineStyle& s, std::string_view label, int index, int sector, double (SubSector::*get)() const) {
  SubSectorLine(s, label, 17, index, sector,
                [get](const SubSector& cell) { return NumberField(WholeValue((cell.*get)())); });
}

// A summary line: a 13-character label and the value 14 columns on.
void SummaryLine(const LineStyle& s, std::string_view label, int sector,
                 const std::function<std::int64_t(Sector&)>& value) {
  // An invalid sector draws nothing, label included.
  if (!IsSectorNumber(sector)) return;
  const std::string text = NumberField(value(GetWorldMap().GetSector(sector, -1)));
  if (s.label) PrintAt(label, s.x, s.y, s.labelColour);
  // x + 14 leaves one blank after the 13-character label. Without the label, the value stands at
  // x.
  PrintAt(text, s.label ? s.x + 14 : s.x, s.y, s.valueColour);
}

}  // namespace

// Worked examples: 2.9 gives 2, -2.9 gives -2, and 1e12 gives 2147483647.
std::int32_t WholeValue(double value) {
  // NaN must be caught first: clamp cannot bring NaN into range, and casting NaN to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // Truncating and then clamping keeps the cast within int32, since converting an out-of-range
  // double is undefined.
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), kMin, kMax));
}

void DrawSectorLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int cell) {
  std::string value;
  if (cell == 0 || cell == OrbitCell) {
    value = "Orbit";
  } else if (IsSectorNumber(cell)) {
    value = std::string(1, GetWorldMap().GetSector(cell, -1).GetLetter());
    // With the label on, the single letter is padded to the five columns of "Orbit", so a letter
    // drawn over "Orbit" leaves no trace.
    if (label) value += "    ";
  } else {
    // Any other cell draws nothing.
    return;
  }
  if (label) PrintAt("Sector:", x, y, labelColour);
  PrintAt(value, label ? x + 8 : x, y, valueColour);
}

void DrawSubSectorLandLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector) {
  // With the label off, the land name stands at x itself.
  SubSectorLine({x, y, label, labelColour, valueColour}, "SubSector:", label ? 11 : 0, index, sector,
                [label](const SubSector& cell) { return std::string(LandName(cell.GetLandType(), label)); });
}

void DrawKnownEnemyPopLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector) {
  // Civilians and military are added as doubles and truncated once, so 1.6 + 1.6 shows 3, not 2.
  SubSectorLine({x, y, label, labelColour, valueColour}, "Known Enemy Pop:", 17, index, sector,
                [](const SubSector& cell) { return NumberField(WholeValue(cell.GetCivilians() + cell.GetMilitary())); });
}

void DrawEnemyMilitaryLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector) {
  EnemyLine({x, y, label, labelColour, valueColour}, "Enemy Military :", index, sector, &SubSector::GetMilitary);
}

void DrawEnemyCiviliansLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector) {
  EnemyLine({x, y, label, labelColour, valueColour}, "Enemy Civilians:", index, sector, &SubSector::GetCivilians);
}

void DrawEnemyAircraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int index, int sector) {
  EnemyLine({x, y, label, labelColour, valueColour}, "Enemy Aircraft :", index, sector, &SubSector::GetAircraft);
}

void DrawEnemyBuildingsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector) {
  EnemyLine({x, y, label, labelColour, valueColour}, "Enemy Buildings:", index, sector, &SubSector::GetBuildings);
}

void DrawBunkerCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  // Bunker values are already integers and go straight to NumberField.
  SummaryLine({x, y, label, labelColour, valueColour}, "Bunker Craft:", sector,
              [](Sector& s) { return s.GetBunker().GetAircraft().GetCount(); });
}

void DrawBunkerCargoLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Bunker Cargo:", sector,
              [](Sector& s) { return s.GetBunker().GetCargoUsed(); });
}

void DrawBunkerFoodLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Bunker Food :", sector,
              [](Sector& s) { return s.GetBunker().GetFood(); });
}

void DrawBunkerCrewTotalLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Crew Total  :", sector,
              [](Sector& s) { return s.GetBunker().GetCrew().GetCount(); });
}

void DrawBunkerDockingLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Docking     :", sector,
              [](Sector& s) { return s.GetBunker().GetDockingUsed(); });
}

void DrawBunkerFuelLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Bunker Fuel :", sector,
              [](Sector& s) { return s.GetBunker().GetFuel(); });
}

void DrawBunkerMaterialsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Materials   :", sector,
              [](Sector& s) { return s.GetBunker().GetMaterials(); });
}

void DrawSectorEnemyCivsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  // Sector enemy sums are floating, so they pass through WholeValue before formatting, as the
  // sub-sector enemy lines do.
  SummaryLine({x, y, label, labelColour, valueColour}, "Enemy Civs. :", sector,
              [](Sector& s) { return WholeValue(s.SumCivilians(true)); });
}

void DrawSectorEnemyBldgsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Enemy Bldgs.:", sector,
              [](Sector& s) { return WholeValue(s.SumBuildings(true)); });
}

void DrawSectorEnemyTroopsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                               int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Enemy Troops:", sector,
              [](Sector& s) { return WholeValue(s.SumMilitary(true)); });
}

void DrawSectorEnemyCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector) {
  SummaryLine({x, y, label, labelColour, valueColour}, "Enemy Craft :", sector,
              [](Sector& s) { return WholeValue(s.SumAircraft(true)); });
}
