/*
 * Resolves a location number to a base and its aircraft and crew lists, lists the bases for the
 * docking screens, and turns crew and aircraft queues into list rows. The drawing helpers put
 * every column on the same rows, kDockListTop and kDockListRows, so the screens that use them line
 * up.
 */
#include "operations/dock_bases.h"

#include "console/draw.h"
#include "console/palette.h"
#include "console/picture.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// The list box's own highlight.
constexpr std::uint16_t kListHighlight = 241;

// Sector numbers run from 1 to WorldMap::kSectors; 0 and anything else are not sectors.
bool IsSectorNumber(int location) { return location >= 1 && location <= WorldMap::kSectors; }

}  // namespace

std::optional<std::string> GetLocationName(int location) {
  if (location == 0) return "Mothership";
  if (!IsSectorNumber(location)) return std::nullopt;
  const Sector& sector = GetWorldMap().GetSector(location, -1);
  // A sector counts as a base only while its bunker is visible.
  if (!sector.GetBunker().IsVisible()) return std::nullopt;
  return "Bunker " + std::string(1, sector.GetLetter());
}

std::string GetAircraftName(int location, int index) {
  const Aircraft* craft = BaseAircraftList(location).GetAt(index);
  return craft ? craft->GetName() : std::string();
}

AirQueue& BaseAircraftList(int location) {
  // Any non-sector location, 0 included, resolves to the mothership; a sector's bunker list is
  // returned whether or not the bunker is visible.
  if (!IsSectorNumber(location)) return GetMothership().GetAircraftList();
  return GetWorldMap().GetSector(location, -1).GetBunker().GetAircraft();
}

CrewQueue& BaseCrewList(int location) {
  if (!IsSectorNumber(location)) return GetMothership().GetCrewList();
  return GetWorldMap().GetSector(location, -1).GetBunker().GetCrew();
}

DockBases ListDockBases() {
  DockBases bases;
  for (int location = 0; location <= WorldMap::kSectors; ++location) {
    if (std::optional<std::string> name = GetLocationName(location)) {
      // rows[i] names locations[i]; the crew loading screen maps its cursor through this pairing.
      bases.rows.emplace_back(*name);
      bases.locations.push_back(location);
    }
  }
  return bases;
}

std::vector<ListRow> AircraftRows(int location, std::string_view empty) {
  std::vector<ListRow> rows;
  for (const Aircraft& craft : BaseAircraftList(location)) rows.emplace_back(craft.GetName());
  // The placeholder makes rows.size() 1 while the base has no aircraft, so callers pass the real
  // count separately.
  if (rows.empty()) rows.emplace_back(empty);
  return rows;
}

std::vector<ListRow> CrewRows(const CrewQueue& crew) {
  std::vector<ListRow> rows;
  rows.reserve(static_cast<std::size_t>(crew.GetCount()));
  for (const CrewMember& member : crew) rows.emplace_back(member.GetName());
  return rows;
}

void DrawDockList(std::span<const ListRow> rows, int x, int width, int count, ListBoxState& state) {
  RunListBox(rows, x, kDockListTop, width, kDockListRows, count, false, state, ListBoxMode::DrawOnly);
}

void HighlightDockRow(std::span<const ListRow> rows, int x, int width, int count, const ListBoxState& state) {
  const int index = state.topIndex + state.cursorRow;
  // Checking both the count and the row vector means a placeholder row is never highlighted.
  if (index < 0 || index >= count || index >= static_cast<int>(rows.size())) return;
  PrintAtWidth(rows[static_cast<std::size_t>(index)].Text(), x, kDockListTop + state.cursorRow,
               kListHighlight, width);
}

void BlankDockCard() {
  for (int y = 19; y <= 21; ++y) PrintAt(std::string(72, ' '), 4, y, palette::kBoxLines);
}

void DrawDockHeader(std::string_view header, int x, bool active) {
  PrintAt(header, x, 2, active ? palette::kTabSelected : palette::kWhite);
}

void DrawDockFrame(std::string_view name) {
  // The frames file is read once, on the first call.
  static const auto frames = LoadPictures("operations/data/dock_frames.txt");
  DrawPicture(frames.find(name)->second, 3, 1);
}
