/*
 * Holds a bunker's six standing orders and draws the sector screen that edits them. A table pairs
 * each row with its label, its 12-character value texts, and the Bunker getter and setter that
 * store the value. The gathering row has no accessors and goes through the bunker's flag instead.
 * StepBunkerOrder cycles a row's value and then ApplyBunkerOrderToCraft pushes the new order onto
 * the bunker's craft of the matching type. BunkerOrdersScreen moves a cursor over the sector's
 * cells. Enter on the finished bunker's own cell switches it into an edit mode, where keys step
 * rows and values until Escape.
 */
#include "operations/bunker_orders.h"

#include <array>
#include <span>
#include <string>

#include "console/draw.h"
#include "console/menu.h"
#include "campaign/status_bar.h"
#include "operations/map_grid.h"
#include "operations/sector_info.h"
#include "operations/terrain.h"
#include "world/bunker.h"
#include "world/world_map.h"

namespace {

// Origin of the sub-sector grid that MoveSubSectorCursor moves the cursor over.
constexpr int kGridX = 2;
constexpr int kGridY = 1;
constexpr std::uint16_t kScreenColour = 48;
constexpr std::uint16_t kHeaderColour = 176;
constexpr std::uint16_t kLabelColour = 11;
constexpr std::uint16_t kValueColour = 14;
constexpr std::uint16_t kEditColour = 224;
constexpr std::uint16_t kFactLabelColour = 12;
constexpr std::uint16_t kFactValueColour = 14;
// Left column of the six fact lines about the cell under the cursor, also used for the land line
// Open draws before them.
constexpr int kFactX = 45;

// Every value text is padded to 12 characters, so a shorter text fully overwrites a longer one
// drawn in the same place; the stored value is the index into the row's array.
constexpr std::array<std::string_view, 3> kStances = {"AGGRESSIVE  ", "DEFENSIVE   ", "PASSIVE     "};
constexpr std::array<std::string_view, 2> kBomberOrders = {"AGGRESSIVE  ", "PASSIVE     "};
constexpr std::array<std::string_view, 4> kBombOrders = {"FLAK BOMB   ", "NAPALM BOMB ", "NERVE GAS   ",
                                                         "PLASMA BOMB "};
constexpr std::array<std::string_view, 3> kSaucerOrders = {"ABDUCT ENEMY", "ABDUCT COWS ", "PASSIVE     "};
constexpr std::array<std::string_view, 2> kGather = {"NO          ", "YES         "};

// One editor row: its label, its value texts indexed by the stored value, and member pointers to
// the Bunker accessors. Get and set are null only for the gathering row, which every caller checks
// for before using them.
struct OrderRowInfo {
  std::string_view label;
  std::span<const std::string_view> values;
  std::int32_t (Bunker::*get)() const;
  void (Bunker::*set)(std::int32_t);
};

// Rows 1 to 6; the gathering row toggles its flag instead of a value.
const std::array<OrderRowInfo, 6> kRows = {{
    {"<<Ground Orders>>", kStances, &Bunker::GetStance, &Bunker::SetStance},
    {"<<Stealth Fighter Orders>>", kStances, &Bunker::GetFighterOrders, &Bunker::SetFighterOrders},
    {"<<Hulk Bomber Orders>>", kBomberOrders, &Bunker::GetBomberOrders, &Bunker::SetBomberOrders},
    {"<<Bomb Type To Use>>", kBombOrders, &Bunker::GetBombOrder, &Bunker::SetBombOrder},
    {"<<Flying Saucer Orders>>", kSaucerOrders, &Bunker::GetSaucerOrders, &Bunker::SetSaucerOrders},
    {"<<GATHER RESOURCE>>", kGather, nullptr, nullptr},
}};

// Rows run from 1 to 6 (kOrderGround to kOrderGather); any other number is not an order row, and
// the public functions return early on it.
bool IsOrderRow(int row) { return row >= kOrderGround && row <= kOrderGather; }
// Maps row 1 to kRows[0] and row 6 to kRows[5]; nothing here checks the range, so callers pass
// only order rows.
const OrderRowInfo& RowInfo(int row) { return kRows[static_cast<std::size_t>(row - 1)]; }

// The stored value of a row: 1 or 0 for gathering, otherwise whatever the getter returns, which
// may lie outside the row's text range.
std::int32_t RowValue(const Bunker& bunker, int row) {
  if (row == kOrderGather) return bunker.IsGatheringResources() ? 1 : 0;
  return (bunker.*RowInfo(row).get)();
}

// Labels sit on every second screen line, from 10 for row 1 to 20 for row 6, and each value goes
// on the line just below its label.
int LabelRow(int row) { return 8 + 2 * row; }

// What an order makes of the craft it steers, by the order's value; -1
// leaves the craft as it is.
constexpr std::array<std::int32_t, 3> kFighterMissions = {kMissionAttack, kMissionDefend, kMissionInactive};
constexpr std::array<std::int32_t, 2> kBomberMissions = {kMissionBomb, kMissionInactive};
constexpr std::array<std::int32_t, 3> kSaucerMissions = {kMissionAbductHumans, kMissionAbductCows, kMissionInactive};
// The editor lists the bombs in its own order; the craft carry bomb types.
constexpr std::array<std::uint32_t, 4> kBombTypes = {kBombFlak, kBombNapalm, kBombNerveGas, kBombPlasma};

// Reads table[value] into out only when 0 <= value < N. For example, a fighter order of 3 or -1
// returns false and leaves out unchanged, so the caller leaves the craft alone.
template <std::size_t N, typename T>
bool Lookup(const std::array<T, N>& table, std::int32_t value, T& out) {
  if (value < 0 || value >= static_cast<std::int32_t>(N)) return false;
  out = table[static_cast<std::size_t>(value)];
  return true;
}

// Sets the mission of each of the bunker's craft whose type matches; craft of other types keep
// theirs.
void SetMissions(Bunker& bunker, std::int32_t type, std::int32_t mission) {
  for (Aircraft& craft : bunker.GetAircraft()) {
    if (craft.GetType() == type) craft.SetMission(mission);
  }
}

}  // namespace

// Twelve spaces, the width of every value text, stand in for a non-order row or for a stored value
// that the row's texts do not cover. A damaged value therefore draws as blank.
std::string_view BunkerOrderText(const Bunker& bunker, int row) {
  if (!IsOrderRow(row)) return "            ";
  const auto values = RowInfo(row).values;
  const std::int32_t value = RowValue(bunker, row);
  if (value < 0 || value >= static_cast<std::int32_t>(values.size())) return "            ";
  return values[static_cast<std::size_t>(value)];
}

void StepBunkerOrder(Bunker& bunker, int row, bool forward) {
  if (!IsOrderRow(row)) return;
  if (row == kOrderGather) {
    bunker.ToggleGatherResource();
    return;
  }
  const OrderRowInfo& info = RowInfo(row);
  const auto count = static_cast<std::int32_t>(info.values.size());
  const std::int32_t value = (bunker.*info.get)();
  std::int32_t next = 0;
  // Wraps both ways. With three stances and value 2, forward gives (2+1)%3 = 0; with value 0, back
  // gives (0+3-1)%3 = 2.
  if (value >= 0 && value < count) {
    next = forward ? (value + 1) % count : (value + count - 1) % count;
  } else {
    next = forward ? 0 : count - 1;  // a damaged value starts the cycle again
  }
  (bunker.*info.set)(next);
  // The craft follow at once, so after every step the bunker's craft already carry the new order.
  ApplyBunkerOrderToCraft(bunker, row);
}

void ApplyBunkerOrderToCraft(Bunker& bunker, int row) {
  std::int32_t mission = 0;
  switch (row) {
    case kOrderFighters:
      if (Lookup(kFighterMissions, bunker.GetFighterOrders(), mission)) SetMissions(bunker, kStealthFighter, mission);
      break;
    case kOrderBombers:
      if (Lookup(kBomberMissions, bunker.GetBomberOrders(), mission)) SetMissions(bunker, kHulkBomber, mission);
      break;
    case kOrderSaucers:
      if (Lookup(kSaucerMissions, bunker.GetSaucerOrders(), mission)) SetMissions(bunker, kSaucerTransport, mission);
      break;
    // Only the first slot of each bomber's bomb list is overwritten, and only on bombers that hold
    // at least one bomb.
    case kOrderBombType: {
      std::uint32_t bomb = 0;
      if (!Lookup(kBombTypes, bunker.GetBombOrder(), bomb)) break;
      for (Aircraft& craft : bunker.GetAircraft()) {
        if (craft.GetType() == kHulkBomber && craft.GetBombs().GetCount() > 0) craft.GetBombs().At(0) = bomb;
      }
      break;
    }
    default: break;  // the ground stance and gathering steer no craft
  }
}

// Looks the bunker up afresh from the world map on each call, so edits go straight into the
// sector's stored bunker.
Bunker& BunkerOrdersScreen::GetBunker() const { return GetWorldMap().GetSector(sector_, -1).GetBunker(); }

// Only a finished bunker on a cell of the sector has a panel; a damaged
// site outside the grid is never used.
bool BunkerOrdersScreen::HasFinishedBunker() const {
  const Bunker& bunker = GetBunker();
  return bunker.IsVisible() && bunker.IsPlaced();
}

// Draws the frame, the sector's cells, and either the full orders panel or the no-bunker header.
// It then draws the facts for the cell under cursor_, which starts at 0.
void BunkerOrdersScreen::Open() {
  DrawScreenFrame(kScreenColour, true);
  DrawSectorGround(sector_);
  DrawSubSectorLandLine(kFactX, 2, true, kFactLabelColour, kFactValueColour, 0, sector_);
  if (HasFinishedBunker()) {
    PrintAt("*********BUNKER*STATUS***********", 44, 9, kHeaderColour);
    for (int row = kOrderGround; row <= kOrderGather; ++row) {
      PrintAt(RowInfo(row).label, 44, LabelRow(row), kLabelColour);
      DrawOrderValue(row, kValueColour);
    }
  } else {
    PrintAt("***********NO*BUNKER*************", 44, 9, kHeaderColour);
  }
  DrawCellFacts();
}

void BunkerOrdersScreen::DrawCellFacts() const {
  // Blanks the six fact lines, 32 characters each, so text left from the previous cell does not
  // show through.
  for (int y = 2; y <= 7; ++y) PrintAt(std::string(32, ' '), kFactX, y, 0);
  using Line = void (*)(int, int, bool, std::uint16_t, std::uint16_t, int, int);
  // The six fact lines share one signature, so they are drawn from a table onto screen rows 2 to 7
  // for the cell under cursor_.
  static constexpr std::array<Line, 6> kLines = {DrawSubSectorLandLine,  DrawKnownEnemyPopLine,
                                                 DrawEnemyMilitaryLine,  DrawEnemyCiviliansLine,
                                                 DrawEnemyAircraftLine,  DrawEnemyBuildingsLine};
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    kLines[i](kFactX, 2 + static_cast<int>(i), true, kFactLabelColour, kFactValueColour, cursor_, sector_);
  }
}

void BunkerOrdersScreen::DrawOrderValue(int row, std::uint16_t attribute) const {
  PrintAt(BunkerOrderText(GetBunker(), row), 46, LabelRow(row) + 1, attribute);
}

bool BunkerOrdersScreen::Key(const platform::KeyRecord& key) {
  // Key-up records are ignored. While editing, every key goes to EditKey, and the cell facts are
  // drawn again once Escape ends the edit.
  if (!key.keyDown) return true;
  if (editing_) {
    EditKey(key);
    if (!editing_) DrawCellFacts();
    return true;
  }
  // Arrow moves shift the cursor; any other key that is neither Escape nor an accepted Enter just
  // falls through to the facts redraw.
  if (const auto move = MapMoveForKey(key)) {
    MoveSubSectorCursor(kGridX, kGridY, cursor_, *move);
  } else if (platform::IsEscape(key)) {
    return false;
  } else if (platform::IsEnter(key) && HasFinishedBunker() && cursor_ == GetBunker().GetSubSectorIndex()) {
    editing_ = true;
    row_ = kOrderGround;
    DrawOrderValue(row_, kEditColour);
    return true;
  }
  DrawCellFacts();
  return true;
}

void BunkerOrdersScreen::EditKey(const platform::KeyRecord& key) {
  // Right and Enter step the highlighted row's value forward and Left steps it back, then the
  // value is redrawn in the edit colour.
  if (platform::IsLeft(key) || platform::IsRight(key) || platform::IsEnter(key)) {
    StepBunkerOrder(GetBunker(), row_, !platform::IsLeft(key));
    DrawOrderValue(row_, kEditColour);
  } else if (platform::IsUp(key) || platform::IsDown(key)) {
    DrawOrderValue(row_, kValueColour);
    // Up and Down move between rows 1 and 6. The old row is first redrawn in its normal colour;
    // how the ends behave is left to StepMenuSelection.
    row_ = StepMenuSelection(row_, platform::IsUp(key), kOrderGround, kOrderGather);
    DrawOrderValue(row_, kEditColour);
  } else if (platform::IsEscape(key)) {
    // Escape ends the edit and resets the row to the first, so the next edit starts there.
    DrawOrderValue(row_, kValueColour);
    row_ = kOrderGround;
    editing_ = false;
  }
}

void ShowSubSectorBunkerOrders(int sector) {
  // The screen lives only for this call, so its cursor and edit state start fresh each time a
  // sector is opened.
  BunkerOrdersScreen screen(sector);
  RunMenuScreen(screen);
}
