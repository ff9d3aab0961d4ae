/*
 * Runs the screen that loads a capsule with crew, food and materials from the mothership and
 * launches it to a bunker site. The screen has three columns: the ship's crew, the capsule's crew
 * and the cargo. Pass hands each pass to the active column's handler. Crew move one by one between
 * the ship's list and the capsule queue. Cargo amounts are taken off the ship's stocks while they
 * are edited. Launch hands everything to the target bunker. Leave returns the crew and restores
 * the stocks the screen opened with.
 */
#include "operations/capsule_launch.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "campaign/status_bar.h"
#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "crew/crew_card.h"
#include "operations/dock_bases.h"
#include "operations/map_pickers.h"
#include "platform/platform.h"
#include "research/buildables.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr int kShipX = 4;
constexpr int kCapsuleX = 27;
constexpr int kListWidth = 21;
constexpr int kDigitsX = 61;

constexpr std::uint16_t kChosen = 240;  // black on white: the yes/no answer
constexpr std::uint16_t kSelected = 241;

bool HasLongRangeCapsule() { return GetBuildables().Get(BuildableIndex::LongRangeCapsule).IsBuilt(); }

Sector& SectorNumber(int sector) { return GetWorldMap().GetSector(sector, -1); }

// A blank name covers an out-of-range sector or cell, and any land type this switch does not name.
std::string_view SiteName(int sector, int site) {
  if (sector < 1 || sector > WorldMap::kSectors || site < 0 || site >= Sector::kCells) return "";
  switch (SectorNumber(sector).GetSubSector(site, -1).GetLandType()) {
    case kLandFarm:
    case kLandCropCircle: return "Farm";
    case kLandMountains: return "Mountain";
    case kLandDesert: return "Desert";
    case kLandRubble: return "Rubble";
    case kLandRuins: return "Ruins";
    default: return "";
  }
}

// An amount as five digits with leading zeros.
std::string FiveDigits(std::int32_t amount) {
  char text[16];
  // %05d pads with zeros to at least five digits, so 42 prints as 00042; a larger amount prints
  // wider.
  std::snprintf(text, sizeof text, "%05d", amount);
  return text;
}

int Count(const std::vector<ListRow>& rows) { return static_cast<int>(rows.size()); }

// After a member left a list, the view comes up one row while it shows the
// list's end.
void FollowShrunkList(ListBoxState& state, int count) {
  // When the view already shows the end of the list (topIndex at count minus kDockListRows or
  // beyond), the top moves up one so the shortened list still fills the box. At topIndex 0 nothing
  // moves.
  if (state.topIndex >= count - kDockListRows && state.topIndex != 0) --state.topIndex;
}

}  // namespace

// Records the ship's stocks at opening, which CargoPass, Launch and Leave all work from. The
// target starts as the ship's current sector, and the site as that sector's bunker cell, which is
// -1 when the bunker has none.
CapsuleLaunchScreen::CapsuleLaunchScreen() {
  const Mothership& ship = GetMothership();
  openFood_ = ship.GetFood();
  openMaterials_ = ship.GetMaterials();
  target_ = ship.GetCurrentSector();
  if (target_ >= 1 && target_ <= WorldMap::kSectors) site_ = SectorNumber(target_).GetBunker().GetSubSectorIndex();
}

void CapsuleLaunchScreen::Open() {
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawDockFrame("capsule_launch");
  DrawHeaders();
  // With a target already known, its sector and LAUNCH are shown from the start, in white until
  // the Launch row is reached.
  if (target_ != 0) {
    DrawTarget(palette::kWhite);
    PrintAt("LAUNCH", 61, 13, palette::kWhite);
  }
  DrawLabels();
  DrawRooms();
  RebuildNames();
  const CrewQueue& ship = GetMothership().GetCrewList();
  // The card shown is that of the ship's crew member under the crew cursor.
  if (ship.GetCount() > 0) DrawCrewCard(crewState_.topIndex + crewState_.cursorRow, ship, false);
}

// The whole screen again after a map picker.
void CapsuleLaunchScreen::DrawAll() {
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawDockFrame("capsule_launch");
  DrawHeaders();
  DrawLabels();
  PrintAt(FiveDigits(food_), kDigitsX, 4, palette::kWhite);
  PrintAt(FiveDigits(materials_), kDigitsX, 5, palette::kWhite);
  DrawRooms();
  DrawShipCrew();
  DrawCapsuleCrew();
}

void CapsuleLaunchScreen::DrawHeaders() const {
  // The Destination and Launch rows light the LAUNCH tab instead of the CARGO header, so one of
  // the four headings stands highlighted at a time.
  const bool launchRows = column_ == Column::Cargo && (row_ == CargoRow::Destination || row_ == CargoRow::Launch);
  DrawDockHeader("   CREW   ", 4, column_ == Column::Crew);
  DrawDockHeader(" ONBOARD  ", 27, column_ == Column::Onboard);
  DrawDockHeader("  CARGO   ", 50, column_ == Column::Cargo && !launchRows);
  PrintAt("  LAUNCH  ", 52, 8, launchRows ? palette::kTabSelected : palette::kWhite);
}

void CapsuleLaunchScreen::DrawLabels() const {
  PrintAt("Food:", 50, 4, palette::kWhite);
  PrintAt("Materials:", 50, 5, palette::kWhite);
  PrintAt("00000", kDigitsX, 4, palette::kWhite);
  PrintAt("00000", kDigitsX, 5, palette::kWhite);
  PrintAt("Select Destination", 52, 10, palette::kWhite);
  PrintAt("Remaining", 38, 1, palette::kWhite);
  PrintAt("Space:", 38, 2, palette::kWhite);
  PrintAt("Remaining", 61, 1, palette::kWhite);
  PrintAt("Space:", 61, 2, palette::kWhite);
}

void CapsuleLaunchScreen::DrawRooms() const {
  // Free seats are kSeats minus the capsule's crew; free cargo room is kCargoRoom minus both
  // loaded amounts.
  PrintAtWidth(std::to_string(kSeats - capsule_.GetCount()), 45, 2, palette::kHighlight, 3);
  PrintAtWidth(std::to_string(kCargoRoom - food_ - materials_), 68, 2, palette::kHighlight, 9);
}

void CapsuleLaunchScreen::DrawTarget(std::uint16_t launchColour) const {
  PrintAt("Sector", 52, 11, palette::kHighlight);
  PrintAt(std::string(1, SectorNumber(target_).GetLetter()), 59, 11, palette::kHighlight);
  // Without a chosen site, only the sector letter shows and LAUNCH is not redrawn here.
  if (site_ == -1) return;
  PrintAt("LAUNCH", 61, 13, launchColour);
  PrintAt(SiteName(target_, site_), 61, 11, palette::kHighlight);
}

void CapsuleLaunchScreen::DrawCargoRow() const {
  const bool food = row_ == CargoRow::Food || row_ == CargoRow::FoodDigits;
  const int y = food ? 4 : 5;
  const std::string_view label = food ? "Food:" : "Materials:";
  switch (row_) {
    case CargoRow::Food:
    case CargoRow::Materials:
      PrintAt("Food:", 50, 4, food ? kSelected : palette::kWhite);
      PrintAt("Materials:", 50, 5, food ? palette::kWhite : kSelected);
      if (!food) PrintAt("Select Destination", 52, 10, palette::kWhite);
      PrintAt(FiveDigits(food ? food_ : materials_), kDigitsX, y, palette::kWhite);
      break;
    case CargoRow::FoodDigits:
    case CargoRow::MaterialsDigits: {
      PrintAt(label, 50, y, palette::kTabSelected);
      // step_ is the place value being edited. Right from the units digit divides it to 0, and
      // then no digit is redrawn or highlighted.
      if (step_ == 0) break;
      const std::string digits = FiveDigits(food ? food_ : materials_);
      int place = 10000;
      // Draws the five digits one by one and highlights the one whose place value equals step_.
      // For example, with step_ 100 the third digit is highlighted, since place runs 10000, 1000,
      // 100.
      for (int i = 0; i < 5; ++i, place /= 10) {
        PutCharAt(static_cast<std::uint8_t>(digits[static_cast<std::size_t>(i)]), kDigitsX + i, y,
                  place == step_ ? kSelected : palette::kWhite);
      }
      break;
    }
    case CargoRow::Destination:
      // Down from Materials: only one row stands highlighted.
      PrintAt("Materials:", 50, 5, palette::kWhite);
      PrintAt("Select Destination", 52, 10, kSelected);
      PrintAt("   ", 60, 15, palette::kWhite);
      PrintAt("  ", 66, 15, palette::kWhite);
      if (target_ != 0) {
        DrawTarget(palette::kWhite);
      } else {
        PrintAt(std::string(17, ' '), 52, 11, palette::kWhite);
      }
      break;
    case CargoRow::Launch:
      DrawTarget(palette::kWhite);
      PrintAt("LAUNCH", 61, 13, kSelected);
      PrintAt("yes", 60, 15, yes_ ? kChosen : palette::kWhite);
      PrintAt("no", 66, 15, yes_ ? palette::kWhite : kChosen);
      break;
  }
}

void CapsuleLaunchScreen::RebuildNames() {
  shipRows_ = CrewRows(GetMothership().GetCrewList());
  capsuleRows_ = CrewRows(capsule_);
}

void CapsuleLaunchScreen::DrawShipCrew() {
  RunListBox(shipRows_, kShipX, kDockListTop, kListWidth, kDockListRows, Count(shipRows_), false, crewState_,
             ListBoxMode::DrawOnly);
}

void CapsuleLaunchScreen::DrawCapsuleCrew() {
  RunListBox(capsuleRows_, kCapsuleX, kDockListTop, kListWidth, kDockListRows, Count(capsuleRows_), false,
             onboardState_, ListBoxMode::DrawOnly);
}

bool CapsuleLaunchScreen::Pass() {
  // The headers are redrawn every pass, since the previous pass may have changed column_ or row_.
  DrawHeaders();
  switch (column_) {
    case Column::Crew: return CrewPass();
    case Column::Onboard: return OnboardPass();
    case Column::Cargo: return CargoPass();
  }
  return true;
}

bool CapsuleLaunchScreen::CrewPass() {
  CrewQueue& ship = GetMothership().GetCrewList();
  DrawCapsuleCrew();
  RebuildNames();
  // Nobody left on the ship: on to the capsule's crew or the cargo.
  if (ship.GetCount() == 0) {
    column_ = capsule_.GetCount() > 0 ? Column::Onboard : Column::Cargo;
    return true;
  }
  // A non-negative result redraws the card of the crew member now under the cursor; the negative
  // results report Escape, Right and Enter.
  const int result = RunListBox(shipRows_, kShipX, kDockListTop, kListWidth, kDockListRows, ship.GetCount(), true,
                                crewState_, ListBoxMode::Step);
  // The two crew lists share their cursor row, so moving across keeps the cursor at the same
  // height; OnboardPass clamps it to its own list.
  onboardState_.cursorRow = crewState_.cursorRow;
  const int index = crewState_.topIndex + crewState_.cursorRow;
  if (result >= 0) {
    DrawCrewCard(index, ship, false);
  } else if (result == kListEscape) {
    return Leave();
  } else if (result == kListRight) {
    column_ = capsule_.GetCount() > 0 ? Column::Onboard : Column::Cargo;
  } else if (result == kListStepEnter) {
    // The member is copied to the front of the capsule queue. If PushFront refuses, the ship's
    // list stays as it was and nothing is redrawn.
    if (!capsule_.PushFront(*ship.At(index))) return true;
    ship.Remove(index);
    RebuildNames();
    FollowShrunkList(crewState_, ship.GetCount());
    DrawRooms();
    DrawCapsuleCrew();
  }
  return true;
}

bool CapsuleLaunchScreen::OnboardPass() {
  CrewQueue& ship = GetMothership().GetCrewList();
  DrawShipCrew();
  RebuildNames();
  DrawRooms();
  // The shared cursor row may point past the capsule's last member, so it is clamped to 0 through
  // count-1 first.
  onboardState_.cursorRow = std::clamp(onboardState_.cursorRow, 0, std::max(0, capsule_.GetCount() - 1));
  // An empty capsule: back to the ship's crew, or on to the cargo.
  if (capsule_.GetCount() == 0) {
    column_ = ship.GetCount() > 0 ? Column::Crew : Column::Cargo;
    return true;
  }
  const int result = RunListBox(capsuleRows_, kCapsuleX, kDockListTop, kListWidth, kDockListRows,
                                capsule_.GetCount(), true, onboardState_, ListBoxMode::Step);
  crewState_.cursorRow = onboardState_.cursorRow;
  const int index = onboardState_.topIndex + onboardState_.cursorRow;
  if (result >= 0) {
    DrawCrewCard(index, capsule_, false);
  } else if (result == kListEscape) {
    return Leave();
  } else if (result == kListLeft) {
    column_ = ship.GetCount() > 0 ? Column::Crew : Column::Cargo;
  } else if (result == kListRight) {
    column_ = Column::Cargo;
  } else if (result == kListStepEnter) {
    // The member goes back to the front of the ship's list; if the ship refuses them, the capsule
    // keeps them.
    if (!ship.PushFront(*capsule_.At(index))) return true;
    capsule_.Remove(index);
    const int count = capsule_.GetCount();
    FollowShrunkList(onboardState_, count);
    // If the removed member was the last one, the cursor now sits one past the end, so the view is
    // pulled up to put the cursor on the new last member. For example, with count 12 and cursorRow
    // 3, topIndex becomes 8 and the cursor lands on index 11.
    if (onboardState_.topIndex + onboardState_.cursorRow == count && onboardState_.topIndex != 0) {
      onboardState_.topIndex = count - onboardState_.cursorRow - 1;
    }
    RebuildNames();
    DrawShipCrew();
  }
  return true;
}

bool CapsuleLaunchScreen::CargoPass() {
  // The status bar shows what stays aboard.
  Mothership& ship = GetMothership();
  // These are recomputed from the opening stocks on each pass, so repeated passes never subtract
  // the cargo twice.
  ship.SetFood(openFood_ - static_cast<std::uint32_t>(food_));
  ship.SetMaterials(openMaterials_ - static_cast<std::uint32_t>(materials_));
  RefreshFoodField(palette::kDeckBackground);
  RefreshMaterialsField(palette::kDeckBackground);
  DrawShipCrew();
  DrawCapsuleCrew();
  BlankDockCard();
  DrawRooms();
  DrawCargoRow();
  // The cargo column reads its own key record instead of stepping a list box.
  return CargoKey(platform::ReadKeyRecord());
}

std::int32_t& CapsuleLaunchScreen::Amount() {
  return row_ == CargoRow::FoodDigits || row_ == CargoRow::Food ? food_ : materials_;
}

std::int32_t CapsuleLaunchScreen::Other() const {
  return row_ == CargoRow::FoodDigits || row_ == CargoRow::Food ? materials_ : food_;
}

// The stock the screen opened with: the live stock is already short of what
// the capsule holds.
std::int64_t CapsuleLaunchScreen::Stock() const {
  const std::uint32_t open = row_ == CargoRow::FoodDigits || row_ == CargoRow::Food ? openFood_ : openMaterials_;
  return open;
}

// Clears the cargo highlights and hands control to the capsule's crew if anyone is aboard,
// otherwise to the ship's crew, with the cursor on the first row.
void CapsuleLaunchScreen::LeaveCargo() {
  // The cargo rows give up their highlight with the column.
  PrintAt("Food:", 50, 4, palette::kWhite);
  PrintAt("Materials:", 50, 5, palette::kWhite);
  PrintAt("Select Destination", 52, 10, palette::kWhite);
  if (capsule_.GetCount() > 0) {
    column_ = Column::Onboard;
    onboardState_.cursorRow = 0;
  } else {
    column_ = Column::Crew;
    crewState_.cursorRow = 0;
  }
  row_ = CargoRow::Food;
}

bool CapsuleLaunchScreen::CargoKey(const platform::KeyRecord& key) {
  if (!key.keyDown) return true;
  const bool up = platform::IsUp(key);
  const bool down = platform::IsDown(key);
  const bool left = platform::IsLeft(key);
  const bool right = platform::IsRight(key);
  const bool enter = platform::IsEnter(key);
  const bool escape = platform::IsEscape(key);
  switch (row_) {
    case CargoRow::Food:
    case CargoRow::Materials: {
      const bool food = row_ == CargoRow::Food;
      if (up && !food) row_ = CargoRow::Food;
      if (down) row_ = food ? CargoRow::Materials : CargoRow::Destination;
      if (left) LeaveCargo();
      if (right || enter) {
        row_ = food ? CargoRow::FoodDigits : CargoRow::MaterialsDigits;
        // Editing starts at the ten-thousands digit.
        step_ = 10000;
      }
      if (escape) return Leave();
      return true;
    }
    case CargoRow::FoodDigits:
    case CargoRow::MaterialsDigits: {
      const CargoRow back = row_ == CargoRow::FoodDigits ? CargoRow::Food : CargoRow::Materials;
      std::int32_t& amount = Amount();
      if (up) {
        // Up adds step_ but caps the amount at the lower of the room left beside the other cargo
        // and the stock the screen opened with. For example, with 300 materials loaded and 2000
        // food at opening, food stops at min(kCargoRoom - 300, 2000). The 64-bit sum keeps amount
        // plus step_ from overflowing.
        const std::int64_t most = std::min<std::int64_t>(kCargoRoom - Other(), Stock());
        amount = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{amount} + step_, most));
      }
      // Down subtracts step_ but never goes below zero.
      if (down) amount = std::max(0, amount - step_);
      if (left) {
        // Left moves one digit left: from step_ 0 back to the units, otherwise step_ times ten.
        // Past the ten-thousands digit it returns to the row label.
        step_ = step_ == 0 ? 10 : step_ * 10;
        if (step_ > 10000) row_ = back;
      }
      if (right) step_ /= 10;
      if (enter || escape) row_ = back;
      return true;
    }
    case CargoRow::Destination:
      if (up) row_ = CargoRow::Materials;
      // The Launch row is reachable only once both a sector and a site are chosen.
      if (down && target_ != 0 && site_ != -1) row_ = CargoRow::Launch;
      if (left) LeaveCargo();
      if (enter) ChooseTarget();
      if (escape) return Leave();
      return true;
    case CargoRow::Launch:
      if (up || escape) row_ = CargoRow::Destination;
      // Left and Right pick yes or no. Enter on no goes back to Destination without launching.
      if (left) yes_ = true;
      if (right) yes_ = false;
      if (enter) {
        if (yes_) return Launch();
        row_ = CargoRow::Destination;
      }
      return true;
  }
  return true;
}

void CapsuleLaunchScreen::ChooseTarget() {
  bool picked = false;
  // With the long-range capsule built and the ship's current sector at 0, the player picks any
  // sector and site on the map. A picked sector of 0 also clears the site.
  if (HasLongRangeCapsule() && GetMothership().GetCurrentSector() == 0) {
    int site = site_;
    target_ = PickCapsuleTargetSector(site);
    site_ = target_ != 0 ? site : -1;
    picked = true;
  } else {
    target_ = GetMothership().GetCurrentSector();
    // The docking bay lets no short-range capsule out in orbit.
    if (target_ < 1 || target_ > WorldMap::kSectors) {
      target_ = 0;
      return;
    }
    // A sector whose bunker already has a cell keeps that cell; only a bunker without one asks for
    // a site.
    const int existing = SectorNumber(target_).GetBunker().GetSubSectorIndex();
    if (existing != -1) {
      site_ = existing;
    } else {
      site_ = PickBunkerSite(target_);
      picked = true;
    }
  }
  // A picker drew over the screen, so everything is drawn again.
  if (picked) DrawAll();
  // A complete choice jumps straight to the Launch row, with no preselected as the answer.
  if (target_ != 0 && site_ != -1) {
    yes_ = false;
    row_ = CargoRow::Launch;
  }
}

bool CapsuleLaunchScreen::Launch() {
  Mothership& ship = GetMothership();
  // The bunker is placed at the chosen cell and receives the cargo, while the ship keeps its
  // opening stocks minus what was loaded.
  Bunker& bunker = SectorNumber(target_).GetBunker();
  bunker.SetSubSectorIndex(site_);
  bunker.AddFood(food_);
  bunker.AddMaterials(materials_);
  ship.SetFood(openFood_ - static_cast<std::uint32_t>(food_));
  ship.SetMaterials(openMaterials_ - static_cast<std::uint32_t>(materials_));
  // A bunker holds 1000: whoever does not fit stays on the ship.
  for (const CrewMember& member : capsule_) {
    if (!bunker.GetCrew().PushFront(member)) ship.GetCrewList().PushFront(member);
  }
  capsule_.Clear();
  // One capsule is used up and launched_ records the launch. Returning false ends the screen after
  // the player's key.
  ship.AddCapsules(-1);
  launched_ = true;
  PrintAt("CAPSULE LAUNCHED", 56, 14, palette::kHighlight);
  WaitForKey();
  return false;
}

bool CapsuleLaunchScreen::Leave() {
  Mothership& ship = GetMothership();
  // Leaving without a launch puts the capsule's crew back at the front of the ship's list and
  // restores the opening stocks, undoing what CargoPass took off.
  for (const CrewMember& member : capsule_) ship.GetCrewList().PushFront(member);
  capsule_.Clear();
  ship.SetFood(openFood_);
  ship.SetMaterials(openMaterials_);
  return false;
}

void LaunchSpaceCapsule() {
  CapsuleLaunchScreen screen;
  screen.Open();
  // Open runs once. Pass answers false only from Launch or Leave.
  RunPasses([&] { return screen.Pass(); });
}
