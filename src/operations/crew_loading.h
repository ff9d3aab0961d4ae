#pragma once
#include <vector>

#include "console/list_box.h"
#include "operations/dock_bases.h"

class Aircraft;

// Load Cargo And Crew: crew members move between a base (the mothership or
// a finished bunker) and one of its aircraft. No cargo moves here.
void RunLoadCargoAndCrewScreen();

// A craft left without the crew its mission needs goes inactive: no crew at
// all, or a lone fighter or bomber pilot on anything but a transfer.
void ApplyCrewMissionRule(Aircraft& craft);

// The screen, one list box call at a time: Pass answers false once the
// player has left.
class CrewLoadingScreen {
 public:
  enum class Column { Location, Aircraft, Crew, Onboard };

  void Open();
  bool Pass();
  Column Active() const { return column_; }

 private:
  int Location() const;
  int AircraftIndex() const { return aircraftState_.topIndex + aircraftState_.cursorRow; }
  Aircraft* SelectedAircraft() const;
  void DrawHeaders() const;
  void DrawRemainingSpace() const;
  void DrawOnboard(bool marks);
  void DrawBaseCrew();
  void RebuildNames();
  bool LocationPass();
  void AircraftPass();
  void CrewPass();
  void OnboardPass();

  Column column_ = Column::Location;
  DockBases bases_;
  ListBoxState baseState_;
  ListBoxState aircraftState_;
  ListBoxState crewState_;
  ListBoxState onboardState_;
  std::vector<ListRow> aircraftRows_;
  std::vector<ListRow> crewRows_;
  std::vector<ListRow> onboardRows_;
};
