/*
 * Builds the screen that assigns missions to aircraft, along with its helpers. Each aircraft type
 * has a fixed list of choices. MissionChoices and MissionChoiceText give the list rows, and
 * MissionRow maps a stored mission back to a row. ApplyMissionChoice turns a picked row into a
 * stored mission and runs a sector picker for travel, scout and shuttle. AssignMissionsScreen
 * tracks which of three columns has the keys (location, aircraft, mission) and keeps a list state
 * for each. Each Pass runs one list box for that column and moves the focus by its result; only an
 * Escape in the location column makes Pass return false.
 */
#include "operations/aircraft_missions.h"

#include <array>
#include <string>

#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "operations/map_pickers.h"
#include "world/aircraft_card.h"

namespace {

using enum MissionChoice;

// The order of each array is the order of the rows on screen. MissionPass indexes these arrays by
// row, and MissionRow's numbers assume the same order, so the two must change together.
constexpr std::array kSaucerChoices = {Inactive, Travel, Scout, AbductCows, AbductHumans};
constexpr std::array kFighterChoices = {Inactive, Travel, Attack, Defend};
constexpr std::array kBomberChoices = {Inactive, Travel, Bomb};
constexpr std::array kBargeChoices = {Inactive, Travel, Shuttle};

// Columns: x and width of each list.
constexpr int kBaseX = 4;
constexpr int kBaseWidth = 13;
constexpr int kAircraftX = 19;
constexpr int kAircraftWidth = 21;
constexpr int kMissionX = 42;
constexpr int kMissionWidth = 33;

// A choice is refused when the craft has fewer crew than this. Attack, Defend and Bomb need two,
// Inactive needs none, and every other choice needs one.
int CrewNeeded(MissionChoice choice) {
  switch (choice) {
    case Inactive: return 0;
    case Attack:
    case Defend:
    case Bomb: return 2;
    default: return 1;
  }
}

// The mission a local choice gives: it acts where the craft is based, and
// the mothership is no place for it.
std::int32_t LocalMission(MissionChoice choice) {
  switch (choice) {
    case AbductCows: return kMissionAbductCows;
    case AbductHumans: return kMissionAbductHumans;
    case Attack: return kMissionAttack;
    case Defend: return kMissionDefend;
    // The default is reached only for Bomb, because AbductCows, AbductHumans, Attack, Defend and
    // Bomb are the only choices ApplyMissionChoice sends here.
    default: return kMissionBomb;
  }
}

int Count(const std::vector<ListRow>& rows) { return static_cast<int>(rows.size()); }

}  // namespace

std::span<const MissionChoice> MissionChoices(std::int32_t type) {
  switch (type) {
    case kSaucerTransport: return kSaucerChoices;
    case kStealthFighter: return kFighterChoices;
    case kHulkBomber: return kBomberChoices;
    case kCargoBarge: return kBargeChoices;
    // An unknown type gives an empty span. MissionPass passes -1 when no craft is found, so no row
    // can then be applied.
    default: return {};
  }
}

std::string_view MissionChoiceText(MissionChoice choice) {
  switch (choice) {
    case Inactive: return "Inactive";
    case Travel: return "Travel";
    case Scout: return "Scout Target Sector";
    case AbductCows: return "Abduct Large Lifeforms";
    case AbductHumans: return "Abduct Intelligent Lifeforms";
    case Attack: return "Attack Local Enemy Craft";
    case Defend: return "Defend Local Bunker";
    case Bomb: return "Bomb Local Enemy Populus";
    case Shuttle: return "Shuttle Cargo to Destination";
  }
  // This line is reached only for a value outside the named choices.
  return "";
}

int MissionRow(std::int32_t type, std::int32_t mission, int previousRow) {
  // For example, a fighter holding kMissionDefend gives row 3. A mission that is not in the type's
  // list, such as Scout on a bomber, returns previousRow, so the highlight stays where it was.
  if (mission == kMissionInactive) return 0;
  if (mission == kMissionTravel) return 1;
  switch (type) {
    case kSaucerTransport:
      if (mission == kMissionScout) return 2;
      if (mission == kMissionAbductCows) return 3;
      if (mission == kMissionAbductHumans) return 4;
      break;
    case kStealthFighter:
      if (mission == kMissionAttack) return 2;
      if (mission == kMissionDefend) return 3;
      break;
    case kHulkBomber:
      if (mission == kMissionBomb) return 2;
      break;
    case kCargoBarge:
      if (mission == kMissionShuttle) return 2;
      break;
    default: break;
  }
  return previousRow;
}

bool ApplyMissionChoice(int location, int index, MissionChoice choice) {
  Aircraft* craft = BaseAircraftList(location).GetAt(index);
  // When the craft is missing or short of crew, nothing changes. Otherwise the result is true only
  // when a sector picker ran, which tells the caller the screen must be redrawn.
  if (craft == nullptr || craft->GetCrew().GetCount() < CrewNeeded(choice)) return false;
  switch (choice) {
    case Inactive: craft->SetMission(kMissionInactive); return false;
    case Travel: {
      const bool moves = PickAircraftTargetSector(location, index, kTravelTargets);
      // If the picker returns false, the craft becomes Inactive, not Travel.
      craft->SetMission(moves ? kMissionTravel : kMissionInactive);
      return true;
    }
    case Scout:
      // Left with Escape the scouts look at their own sector.
      PickAircraftTargetSector(location, index, kScoutTargets);
      craft->SetMission(kMissionScout);
      return true;
    case Shuttle:
      // The Shuttle mission is set whatever the picker returned.
      PickAircraftTargetSector(location, index, kShuttleTargets);
      craft->SetMission(kMissionShuttle);
      return true;
    default:
      craft->SetDestination(location);
      // The destination becomes the craft's own base even at location 0, where the mission is set
      // to Inactive.
      craft->SetMission(location != 0 ? LocalMission(choice) : kMissionInactive);
      return false;
  }
}

int AssignMissionsScreen::Location() const {
  // The highlighted base is the top index plus the cursor row. If that is past the end, the result
  // falls back to location 0.
  const std::size_t index = static_cast<std::size_t>(baseState_.topIndex + baseState_.cursorRow);
  return index < bases_.locations.size() ? bases_.locations[index] : 0;
}

void AssignMissionsScreen::Open() {
  // Open rebuilds the base list and gives the keys to the location column; the list states keep
  // their earlier values.
  bases_ = ListDockBases();
  column_ = Column::Location;
  DrawFrame();
}

void AssignMissionsScreen::DrawFrame() const {
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawDockFrame("aircraft_missions");
  DrawHeaders();
}

void AssignMissionsScreen::DrawHeaders() const {
  DrawDockHeader(" LOCATION ", 4, column_ == Column::Location);
  DrawDockHeader(" AIRCRAFT ", 19, column_ == Column::Aircraft);
  DrawDockHeader(" MISSION  ", 42, column_ == Column::Mission);
}

void AssignMissionsScreen::DrawBaseList(bool highlighted) {
  DrawDockList(bases_.rows, kBaseX, kBaseWidth, Count(bases_.rows), baseState_);
  if (highlighted) HighlightDockRow(bases_.rows, kBaseX, kBaseWidth, Count(bases_.rows), baseState_);
}

// The type's missions with the craft's current one highlighted.
void AssignMissionsScreen::DrawMissionPreview(const Aircraft& craft) {
  missionRows_.clear();
  for (MissionChoice choice : MissionChoices(craft.GetType())) missionRows_.emplace_back(MissionChoiceText(choice));
  // Passing the last row keeps the highlight in place when the craft's mission is not in its
  // type's list.
  missionRow_ = MissionRow(craft.GetType(), craft.GetMission(), missionRow_);
  // The preview always starts scrolled to the top, with the cursor on the craft's mission row.
  missionState_ = {0, missionRow_};
  DrawDockList(missionRows_, kMissionX, kMissionWidth, Count(missionRows_), missionState_);
  HighlightDockRow(missionRows_, kMissionX, kMissionWidth, Count(missionRows_), missionState_);
}

bool AssignMissionsScreen::Pass() {
  DrawHeaders();
  switch (column_) {
    case Column::Location: return LocationPass();
    case Column::Aircraft: AircraftPass(); return true;
    case Column::Mission: MissionPass(); return true;
  }
  return true;
}

bool AssignMissionsScreen::LocationPass() {
  BlankDockCard();
  // The aircraft list is reset and redrawn before every location key, so it always shows the
  // highlighted base's craft from the top.
  aircraftState_ = {};
  aircraftRows_ = AircraftRows(Location(), "No Ships Here");
  DrawDockList(aircraftRows_, kAircraftX, kAircraftWidth, Count(aircraftRows_), aircraftState_);
  const int result = RunListBox(bases_.rows, kBaseX, kDockListTop, kBaseWidth, kDockListRows, Count(bases_.rows),
                                true, baseState_, ListBoxMode::Step);
  if (result == kListEscape) return false;
  // The focus moves only when the base has aircraft; for an empty base the keys stay on the
  // locations.
  if ((result == kListStepEnter || result == kListRight) && BaseAircraftList(Location()).GetCount() > 0) {
    DrawBaseList(true);
    column_ = Column::Aircraft;
  }
  return true;
}

void AssignMissionsScreen::AircraftPass() {
  const AirQueue& aircraft = BaseAircraftList(Location());
  // Every pass is a move or an entry: the missions and the card follow.
  if (const Aircraft* craft = aircraft.GetAt(AircraftIndex())) {
    DrawMissionPreview(*craft);
    // When GetAt gives null for the current index, the mission preview and the card are left as
    // they were.
    DrawAircraftCard(AircraftIndex(), aircraft);
  }
  const int result = RunListBox(aircraftRows_, kAircraftX, kDockListTop, kAircraftWidth, kDockListRows,
                                aircraft.GetCount(), true, aircraftState_, ListBoxMode::Step);
  if (result == kListEscape || result == kListLeft) {
    // Leaving clears the mission column, 33 cells wide like the mission list, over every list row.
    for (int k = 0; k < kDockListRows; ++k) PrintAt(std::string(33, ' '), kMissionX, kDockListTop + k, 15);
    column_ = Column::Location;
  } else if (result == kListStepEnter || result == kListRight) {
    // The list is redrawn with its highlight so the chosen craft stays marked while the mission
    // column has the keys.
    DrawDockList(aircraftRows_, kAircraftX, kAircraftWidth, aircraft.GetCount(), aircraftState_);
    HighlightDockRow(aircraftRows_, kAircraftX, kAircraftWidth, aircraft.GetCount(), aircraftState_);
    column_ = Column::Mission;
  }
}

void AssignMissionsScreen::MissionPass() {
  const int result = RunListBox(missionRows_, kMissionX, kDockListTop, kMissionWidth, kDockListRows,
                                Count(missionRows_), true, missionState_, ListBoxMode::Normal);
  // Right leaves the keys on the mission column.
  if (result == kListRight) return;
  if (result >= 0) {
    const Aircraft* craft = BaseAircraftList(Location()).GetAt(AircraftIndex());
    const std::span<const MissionChoice> choices = MissionChoices(craft ? craft->GetType() : -1);
    // The row is checked against the type's choices, which are empty when no craft is found, so a
    // bad index never reaches ApplyMissionChoice.
    if (static_cast<std::size_t>(result) < choices.size() &&
        ApplyMissionChoice(Location(), AircraftIndex(), choices[static_cast<std::size_t>(result)])) {
      // The picker took the whole screen.
      column_ = Column::Aircraft;
      DrawFrame();
      DrawBaseList(true);
    }
  }
  // Every other result, whether a choice was applied or not, returns the keys to the aircraft
  // column.
  column_ = Column::Aircraft;
}

void RunAssignAircraftMissionsScreen() {
  AssignMissionsScreen screen;
  screen.Open();
  RunPasses([&] { return screen.Pass(); });
}
