#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/list_box.h"
#include "crew/crew_queue.h"
#include "world/aircraft.h"

// The bases of the docking screens: location 0 is the mothership, 1 to 24
// the bunker of that sector once it is finished.

// "Mothership", or "Bunker " and the sector letter; nothing for a location
// that is not a base.
std::optional<std::string> GetLocationName(int location);
// The name of the base's aircraft at `index`, empty when there is none.
std::string GetAircraftName(int location, int index);

// A base's aircraft and crew. The location must be a base's.
AirQueue& BaseAircraftList(int location);
CrewQueue& BaseCrewList(int location);

// Every base, the mothership first, then the finished bunkers by sector.
struct DockBases {
  std::vector<ListRow> rows;
  std::vector<int> locations;
};
DockBases ListDockBases();

// The names of a base's aircraft, or the one row `empty` when it has none.
std::vector<ListRow> AircraftRows(int location, std::string_view empty);
// The names of a crew list, front first.
std::vector<ListRow> CrewRows(const CrewQueue& crew);

// The columns of a docking screen share their geometry: 14 rows from row 4.
inline constexpr int kDockListTop = 4;
inline constexpr int kDockListRows = 14;

// A list column drawn without a highlight, and the row the state points at
// repainted highlighted (the column keeps its place while another is active).
void DrawDockList(std::span<const ListRow> rows, int x, int width, int count, ListBoxState& state);
void HighlightDockRow(std::span<const ListRow> rows, int x, int width, int count, const ListBoxState& state);
// The card area inside the frame, rows 19 to 21.
void BlankDockCard();
// A column header on row 2: the active one blue on yellow.
void DrawDockHeader(std::string_view header, int x, bool active);
// The green frame of a docking screen from its data file.
void DrawDockFrame(std::string_view name);
