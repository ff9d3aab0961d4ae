/*
 * Moves crew members one at a time between a base's crew list and the crew of one of that base's
 * aircraft, across four list columns entered left to right: location, aircraft, base crew and
 * onboard. Pass redraws the headers and hands the turn to the active column, whose pass runs one
 * list box call and may change column_. The base and craft are not stored but read again from the
 * location and aircraft list states on each call, so the name rows are rebuilt after every move
 * instead of being kept in step. A move pushes the member onto the front of the receiving list
 * before removing it from the other, and is dropped whole when that push fails. Only the location
 * column ends the loop, by answering false on escape.
 */
#include "operations/crew_loading.h"

#include <algorithm>
#include <string>

#include "campaign/status_bar.h"
#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "crew/crew_card.h"
#include "world/aircraft_card.h"

namespace {

// Column origins and widths; DrawHeaders repeats the same x values as literals, so moving a column
// means changing both.
constexpr int kBaseX = 4;
constexpr int kBaseWidth = 13;
constexpr int kAircraftX = 19;
constexpr int kAircraftWidth = 16;
constexpr int kCrewX = 37;
constexpr int kCrewWidth = 18;
constexpr int kOnboardX = 57;
constexpr int kOnboardWidth = 18;

constexpr std::uint16_t kNavigatorColour = 11;
constexpr std::uint16_t kGunnerColour = 12;

int Count(const std::vector<ListRow>& rows) { return static_cast<int>(rows.size()); }

// Only these two types give the second crew slot the gunner's role; the same test drives both the
// onboard marks and the lone-pilot mission rule.
bool HasGunner(const Aircraft& craft) {
  return craft.GetType() == kStealthFighter || craft.GetType() == kHulkBomber;
}

// After a member left a list, the view comes up one row while it shows the
// list's end.
void FollowShrunkList(ListBoxState& state, int count) {
  // Example: 21 members with topIndex 7 show rows 7 to 20; after a removal the count is 20, and 7
  // >= 20 - 14, so topIndex drops to 6 and the view still ends on the last member instead of a
  // blank row.
  if (state.topIndex >= count - kDockListRows && state.topIndex != 0) --state.topIndex;
}

}  // namespace

// The crew column calls this before each of its list box calls, so the check sees the crew as
// earlier moves left it; the rule only ever sets a mission inactive and never restores one.
void ApplyCrewMissionRule(Aircraft& craft) {
  const int crew = craft.GetCrew().GetCount();
  if (crew == 0 || (crew == 1 && HasGunner(craft) && craft.GetMission() != kMissionTravel)) {
    craft.SetMission(kMissionInactive);
  }
}

// The base row under the cursor is mapped through the parallel locations vector; an index past its
// end falls back to location 0, the mothership.
int CrewLoadingScreen::Location() const {
  const std::size_t index = static_cast<std::size_t>(baseState_.topIndex + baseState_.cursorRow);
  return index < bases_.locations.size() ? bases_.locations[index] : 0;
}

// Null when the base has no aircraft; the crew and onboard passes dereference it, relying on the
// location pass entering the aircraft column only for a base with at least one aircraft.
Aircraft* CrewLoadingScreen::SelectedAircraft() const {
  return BaseAircraftList(Location()).GetAt(AircraftIndex());
}

void CrewLoadingScreen::Open() {
  // The bases are listed once per opening; a bunker finished later shows only when the screen is
  // opened again.
  bases_ = ListDockBases();
  column_ = Column::Location;
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawDockFrame("crew_loading");
  PrintAt("Remaining", 68, 1, palette::kWhite);
  PrintAt("Space:   ", 68, 2, palette::kWhite);
  DrawHeaders();
}

void CrewLoadingScreen::DrawHeaders() const {
  DrawDockHeader(" LOCATION ", 4, column_ == Column::Location);
  DrawDockHeader(" AIRCRAFT ", 19, column_ == Column::Aircraft);
  DrawDockHeader("   CREW   ", 37, column_ == Column::Crew);
  DrawDockHeader(" ONBOARD  ", 57, column_ == Column::Onboard);
}

void CrewLoadingScreen::DrawRemainingSpace() const {
  if (const Aircraft* craft = SelectedAircraft()) {
    const CrewQueue& crew = craft->GetCrew();
    // Free seats are the queue's maximum minus its count, three characters wide; with no craft
    // nothing is printed, which is why the location pass blanks this spot itself.
    PrintIntAtWidth(crew.GetMax() - crew.GetCount(), 75, 2, palette::kHighlight, 3);
  }
}

void CrewLoadingScreen::RebuildNames() {
  crewRows_ = CrewRows(BaseCrewList(Location()));
  const Aircraft* craft = SelectedAircraft();
  onboardRows_ = craft ? CrewRows(craft->GetCrew()) : std::vector<ListRow>{};
}

// The craft's crew, with its navigator and gunner marked while another
// column is active.
void CrewLoadingScreen::DrawOnboard(bool marks) {
  DrawDockList(onboardRows_, kOnboardX, kOnboardWidth, Count(onboardRows_), onboardState_);
  const Aircraft* craft = SelectedAircraft();
  if (!marks || craft == nullptr) return;
  const CrewQueue& crew = craft->GetCrew();
  // Rows 4 and 5 are the first two rows of the list area: the front member is painted as
  // navigator, and the second as gunner only on a craft that has one.
  if (crew.GetCount() >= 1) PrintAtWidth(crew.At(0)->GetName(), kOnboardX, 4, kNavigatorColour, kOnboardWidth);
  if (crew.GetCount() >= 2 && HasGunner(*craft)) {
    PrintAtWidth(crew.At(1)->GetName(), kOnboardX, 5, kGunnerColour, kOnboardWidth);
  }
}

void CrewLoadingScreen::DrawBaseCrew() {
  if (crewRows_.empty()) {
    // The placeholder is drawn with a count of 1 so the empty column still shows a row; crewState_
    // itself is left as it is.
    const ListRow none[] = {"No Crew Here"};
    DrawDockList(none, kCrewX, kCrewWidth, 1, crewState_);
  } else {
    DrawDockList(crewRows_, kCrewX, kCrewWidth, Count(crewRows_), crewState_);
  }
}

bool CrewLoadingScreen::Pass() {
  DrawHeaders();
  switch (column_) {
    case Column::Location: return LocationPass();
    case Column::Aircraft: AircraftPass(); break;
    case Column::Crew: CrewPass(); break;
    case Column::Onboard: OnboardPass(); break;
  }
  return true;
}

bool CrewLoadingScreen::LocationPass() {
  BlankDockCard();
  // Both states are reset so each base's aircraft and crew previews start at their top.
  aircraftState_ = {};
  crewState_ = {};
  aircraftRows_ = AircraftRows(Location(), "No Ships Here");
  crewRows_ = CrewRows(BaseCrewList(Location()));
  DrawBaseCrew();
  DrawDockList(aircraftRows_, kAircraftX, kAircraftWidth, Count(aircraftRows_), aircraftState_);
  PrintAt("  ", 75, 2, palette::kWhite);
  // The aircraft and crew of the base under the cursor are previewed before the key is taken, so
  // stepping through bases shows each one's contents.
  const int result = RunListBox(bases_.rows, kBaseX, kDockListTop, kBaseWidth, kDockListRows, Count(bases_.rows),
                                true, baseState_, ListBoxMode::Step);
  if (result == kListEscape) return false;
  // Enter or right on a base without aircraft leaves the cursor in this column.
  if ((result == kListStepEnter || result == kListRight) && BaseAircraftList(Location()).GetCount() > 0) {
    DrawDockList(bases_.rows, kBaseX, kBaseWidth, Count(bases_.rows), baseState_);
    HighlightDockRow(bases_.rows, kBaseX, kBaseWidth, Count(bases_.rows), baseState_);
    column_ = Column::Aircraft;
  }
  return true;
}

void CrewLoadingScreen::AircraftPass() {
  const AirQueue& aircraft = BaseAircraftList(Location());
  // Resetting the crew state on each pass makes the base crew column start at its top whenever the
  // aircraft column is active.
  crewState_ = {};
  DrawBaseCrew();
  // Every pass is a move or an entry: the crew aboard and the card follow.
  // The crew aboard keep their cursor: the list box fits it to each craft.
  RebuildNames();
  DrawOnboard(true);
  DrawRemainingSpace();
  DrawAircraftCard(AircraftIndex(), aircraft);
  const int result = RunListBox(aircraftRows_, kAircraftX, kDockListTop, kAircraftWidth, kDockListRows,
                                aircraft.GetCount(), true, aircraftState_, ListBoxMode::Step);
  if (result == kListEscape || result == kListLeft) {
    // The onboard column is blanked across its 18-character width and 14 rows, since no craft is
    // chosen any more.
    for (int k = 0; k < kDockListRows; ++k) PrintAt(std::string(18, ' '), kOnboardX, kDockListTop + k, 15);
    column_ = Column::Location;
  } else if (result == kListStepEnter || result == kListRight) {
    DrawDockList(aircraftRows_, kAircraftX, kAircraftWidth, aircraft.GetCount(), aircraftState_);
    HighlightDockRow(aircraftRows_, kAircraftX, kAircraftWidth, aircraft.GetCount(), aircraftState_);
    RebuildNames();
    // Entry goes to the base crew if there is any, else to the craft's crew, else stays on the
    // aircraft.
    if (!crewRows_.empty()) {
      column_ = Column::Crew;
    } else if (!onboardRows_.empty()) {
      column_ = Column::Onboard;
    }
  }
}

void CrewLoadingScreen::CrewPass() {
  Aircraft& craft = *SelectedAircraft();
  CrewQueue& base = BaseCrewList(Location());
  RebuildNames();
  DrawOnboard(true);
  // Earlier moves can leave the cursor past the list's end: with 3 members a cursor row of 5
  // becomes 2, and an empty list gives 0 through the max.
  crewState_.cursorRow = std::clamp(crewState_.cursorRow, 0, std::max(0, base.GetCount() - 1));
  DrawRemainingSpace();
  ApplyCrewMissionRule(craft);
  const int result = RunListBox(crewRows_, kCrewX, kDockListTop, kCrewWidth, kDockListRows, base.GetCount(), true,
                                crewState_, ListBoxMode::Step);
  // The onboard cursor follows this row so switching columns keeps the same screen row;
  // OnboardPass clamps it to its own length.
  onboardState_.cursorRow = crewState_.cursorRow;
  const int index = crewState_.topIndex + crewState_.cursorRow;
  // A non-negative result is treated as a move within the list: the card follows the member under
  // the cursor.
  if (result >= 0) {
    if (base.GetCount() > 0) DrawCrewCard(index, base, Location() != 0);
  } else if (result == kListEscape || result == kListLeft) {
    column_ = Column::Aircraft;
  } else if (result == kListRight) {
    // Right is refused while the craft carries nobody.
    if (craft.GetCrew().GetCount() > 0) column_ = Column::Onboard;
  } else if (result == kListStepEnter && base.GetCount() > 0) {
    // Pushing first means a failed push leaves the member at the base and both lists untouched.
    if (!craft.GetCrew().PushFront(*base.At(index))) return;
    base.Remove(index);
    FollowShrunkList(crewState_, base.GetCount());
    // The craft's crew is re-sorted after each boarding; the front two after sorting are the ones
    // DrawOnboard marks.
    craft.GetCrew().SortForAircraft();
    RebuildNames();
    DrawOnboard(false);
  }
}

void CrewLoadingScreen::OnboardPass() {
  Aircraft& craft = *SelectedAircraft();
  CrewQueue& aboard = craft.GetCrew();
  CrewQueue& base = BaseCrewList(Location());
  RebuildNames();
  DrawBaseCrew();
  onboardState_.cursorRow = std::clamp(onboardState_.cursorRow, 0, std::max(0, aboard.GetCount() - 1));
  DrawRemainingSpace();
  const int result = RunListBox(onboardRows_, kOnboardX, kDockListTop, kOnboardWidth, kDockListRows,
                                aboard.GetCount(), true, onboardState_, ListBoxMode::Step);
  crewState_.cursorRow = onboardState_.cursorRow;
  const int index = onboardState_.topIndex + onboardState_.cursorRow;
  if (result >= 0) {
    if (aboard.GetCount() > 0) DrawCrewCard(index, aboard, true);
  } else if (result == kListEscape || result == kListLeft) {
    // Left goes back to the base crew when it has any, otherwise straight to the aircraft column.
    column_ = base.GetCount() > 0 ? Column::Crew : Column::Aircraft;
  } else if (result == kListStepEnter && aboard.GetCount() > 0) {
    // Returning to the base also pushes first, so a refused push removes nobody from the craft.
    if (!base.PushFront(*aboard.At(index))) return;
    aboard.Remove(index);
    const int count = aboard.GetCount();
    FollowShrunkList(onboardState_, count);
    if (onboardState_.topIndex + onboardState_.cursorRow == count && onboardState_.topIndex != 0) {
      onboardState_.topIndex = count - onboardState_.cursorRow - 1;
    }
    RebuildNames();
    DrawBaseCrew();
  }
}

void RunLoadCargoAndCrewScreen() {
  CrewLoadingScreen screen;
  screen.Open();
  RunPasses([&] { return screen.Pass(); });
}
