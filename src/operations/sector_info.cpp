#include "operations/sector_info.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/draw.h"
#include "console/text.h"
#include "operations/map_grid.h"
#include "world/world_map.h"

namespace {

constexpr int kNumberWidth = 13;

std::string NumberField(std::int64_t value) { return CleanNumberField(FormatInt(value, true, kNumberWidth)); }

// An enemy count, cut toward zero; beyond any whole number it is no count.
std::string EnemyField(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18) return NumberField(-1);
  return NumberField(static_cast<std::int64_t>(std::trunc(value)));
}

const Sector& SectorOf(int sector) { return GetWorldMap().GetSector(sector, -1); }
const SubSector& CellOf(int sector, int index) { return SectorOf(sector).GetSubSector(index, -1); }
Bunker& BunkerOf(int sector) { return GetWorldMap().GetSector(sector, -1).GetBunker(); }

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

// A sub-sector line: the value worked out first, then the label, then the
// value or "???" while the cell is unexplored.
void SubSectorLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                   int sector, std::string_view labelText, double (*value)(const SubSector&)) {
  const SubSector& cell = CellOf(sector, index);
  const std::string text = EnemyField(value(cell));
  if (label) PrintAt(labelText, x, y, labelColour);
  PrintAt(cell.IsExplored() ? std::string_view(text) : "???", x + 17, y, valueColour);
}

void SummaryLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                 std::string_view labelText, const std::string& value) {
  if (label) {
    PrintAt(labelText, x, y, labelColour);
    x += 14;
  }
  PrintAt(value, x, y, valueColour);
}

}  // namespace

void DrawSectorLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int cell) {
  const bool orbit = cell == 0 || cell == OrbitCell;
  const std::string value = orbit ? std::string("Orbit") : std::string(1, SectorOf(cell).GetLetter()) + "    ";
  if (label) {
    PrintAt("Sector:", x, y, labelColour);
    x += 8;
  }
  PrintAt(label || orbit ? std::string_view(value) : std::string_view(value).substr(0, 1), x, y, valueColour);
}

void DrawSubSectorLandLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector) {
  const SubSector& cell = CellOf(sector, index);
  const std::string_view name = LandName(cell.GetLandType(), label);
  if (label) {
    PrintAt("SubSector:", x, y, labelColour);
    x += 11;
  }
  PrintAt(cell.IsExplored() ? name : "???", x, y, valueColour);
}

void DrawKnownEnemyPopLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector) {
  SubSectorLine(x, y, label, labelColour, valueColour, index, sector, "Known Enemy Pop:",
                [](const SubSector& c) { return c.GetCivilians() + c.GetMilitary(); });
}

void DrawEnemyMilitaryLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector) {
  SubSectorLine(x, y, label, labelColour, valueColour, index, sector, "Enemy Military :",
                [](const SubSector& c) { return c.GetMilitary(); });
}

void DrawEnemyCiviliansLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector) {
  SubSectorLine(x, y, label, labelColour, valueColour, index, sector, "Enemy Civilians:",
                [](const SubSector& c) { return c.GetCivilians(); });
}

void DrawEnemyAircraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int index,
                           int sector) {
  SubSectorLine(x, y, label, labelColour, valueColour, index, sector, "Enemy Aircraft :",
                [](const SubSector& c) { return c.GetAircraft(); });
}

void DrawEnemyBuildingsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                            int index, int sector) {
  SubSectorLine(x, y, label, labelColour, valueColour, index, sector, "Enemy Buildings:",
                [](const SubSector& c) { return c.GetBuildings(); });
}

void DrawBunkerCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Bunker Craft:",
              NumberField(BunkerOf(sector).GetAircraft().GetCount()));
}

void DrawBunkerCargoLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Bunker Cargo:", NumberField(BunkerOf(sector).GetCargoUsed()));
}

void DrawBunkerFoodLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Bunker Food :", NumberField(BunkerOf(sector).GetFood()));
}

void DrawBunkerCrewTotalLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Crew Total  :",
              NumberField(BunkerOf(sector).GetCrew().GetCount()));
}

void DrawBunkerDockingLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                           int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Docking     :",
              NumberField(BunkerOf(sector).GetDockingUsed()));
}

void DrawBunkerFuelLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour, int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Bunker Fuel :", NumberField(BunkerOf(sector).GetFuel()));
}

void DrawBunkerMaterialsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Materials   :", NumberField(BunkerOf(sector).GetMaterials()));
}

void DrawSectorEnemyCivsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                             int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Enemy Civs. :", EnemyField(SectorOf(sector).SumCivilians(true)));
}

void DrawSectorEnemyBldgsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Enemy Bldgs.:",
              EnemyField(SectorOf(sector).SumBuildings(true)));
}

void DrawSectorEnemyTroopsLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                               int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Enemy Troops:", EnemyField(SectorOf(sector).SumMilitary(true)));
}

void DrawSectorEnemyCraftLine(int x, int y, bool label, std::uint16_t labelColour, std::uint16_t valueColour,
                              int sector) {
  SummaryLine(x, y, label, labelColour, valueColour, "Enemy Craft :", EnemyField(SectorOf(sector).SumAircraft(true)));
}
