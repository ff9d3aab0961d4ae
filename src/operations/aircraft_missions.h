#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "console/list_box.h"
#include "operations/dock_bases.h"

// Assign Aircraft Missions: a base, one of its aircraft, and a mission from
// the list of the aircraft's type; some missions ask for a target first.
void RunAssignAircraftMissionsScreen();

// The choices of the mission lists.
enum class MissionChoice { Inactive, Travel, Scout, AbductCows, AbductHumans, Attack, Defend, Bomb, Shuttle };

// The rows of a type's mission list, in order; none for an unknown type.
std::span<const MissionChoice> MissionChoices(std::int32_t type);
std::string_view MissionChoiceText(MissionChoice choice);
// The row shown as the craft's current mission; a mission the type's list
// does not name keeps the row shown before.
int MissionRow(std::int32_t type, std::int32_t mission, int previousRow);
// A choice applied to the base's aircraft at `index`: its mission (and
// destination) as the choice rules give, with the target picker where the
// choice needs one. Too small a crew changes nothing. True when a picker ran.
bool ApplyMissionChoice(int location, int index, MissionChoice choice);

// The screen, one list box call at a time: Pass answers false once the
// player has left.
class AssignMissionsScreen {
 public:
  enum class Column { Location, Aircraft, Mission };

  void Open();
  bool Pass();
  Column Active() const { return column_; }
  int Location() const;
  int AircraftIndex() const { return aircraftState_.topIndex + aircraftState_.cursorRow; }

 private:
  void DrawFrame() const;
  void DrawHeaders() const;
  void DrawBaseList(bool highlighted);
  void DrawMissionPreview(const Aircraft& craft);
  bool LocationPass();
  void AircraftPass();
  void MissionPass();

  Column column_ = Column::Location;
  DockBases bases_;
  ListBoxState baseState_;
  ListBoxState aircraftState_;
  ListBoxState missionState_;
  std::vector<ListRow> aircraftRows_;
  std::vector<ListRow> missionRows_;
  int missionRow_ = 0;
};
