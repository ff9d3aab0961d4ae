/*
 * Lets the player aim the mothership's ion cannon at one cell of the sector it hovers over and
 * fire. IonCannonControl draws the cell grid, moves a target cursor and, on Enter, asks through
 * FireDialog; a yes plays the shot as a live feed or as static depending on whether the cell was
 * explored, posts a news message, turns the cell to rubble and takes fuel, and fuel at zero ends
 * the game. A no on farm land cuts a crop circle instead, for goodwill. The news text comes from a
 * data file keyed by what the cell was before the strike, so it must be built before
 * StrikeSubSector changes the cell.
 */
#include "operations/ion_cannon.h"

#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "console/draw.h"
#include "console/menu.h"
#include "campaign/status_bar.h"
#include "campaign/game_globals.h"
#include "lore/live_feed.h"
#include "lore/story_screens.h"
#include "operations/map_grid.h"
#include "operations/sector_info.h"
#include "operations/terrain.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr int kGridX = 2;
constexpr int kGridY = 1;
constexpr int kTileX = 3;
constexpr int kTileY = 2;
constexpr int kFeedX = 45;
constexpr int kFeedY = 5;
constexpr std::uint16_t kScreenColour = 48;
constexpr std::uint16_t kLabelColour = 12;
constexpr std::uint16_t kValueColour = 14;
// Fuel taken by each shot and added by each space key press; both are applied with saturation
// below.
constexpr std::uint32_t kShotFuel = 50000;
constexpr std::uint32_t kTopUpFuel = 100000;
constexpr std::int64_t kCropCircleGoodwill = 100000;
constexpr int kNewsType = 4;

Sector& ShipSector() { return GetWorldMap().GetSector(GetMothership().GetCurrentSector(), -1); }

// target counts cells row by row: column target % kGridSize, row target / kGridSize, each cell 10
// characters wide and 5 high, so target 0 maps to (tileX, tileY) and the next cell in its row to
// (tileX + 10, tileY).
GridPoint TileOf(int target, int tileX, int tileY) {
  return {tileX + 10 * (target % Sector::kGridSize), tileY + 5 * (target / Sector::kGridSize)};
}

void EraseDialog() {
  // Blanks the prompt line and the choices line the dialog drew.
  PrintAt(std::string(16, ' '), 45, 10, 15);
  PrintAt(std::string(10, ' '), 44, 11, 15);
}

void DrawFeedLabel(std::string_view label) {
  PrintAt("<<", 54, 22, 14);
  PrintAt(label, 56, 22, 12);
  PrintAt(">>", 65, 22, 14);
}

void DrawLandscape(std::int32_t land) {
  switch (land) {
    case kLandFarm:
    case kLandCropCircle: DrawFeedFarmLand(kFeedX, kFeedY); break;
    case kLandCity: DrawFeedCity(kFeedX, kFeedY + 1); break;
    case kLandMilitaryBase: DrawFeedMilitaryBase(kFeedX, kFeedY); break;
    case kLandMountains: DrawFeedMountains(kFeedX, kFeedY); break;
    case kLandDesert: DrawFeedDesert(kFeedX, kFeedY); break;
    case kLandRubble: DrawFeedRubble(kFeedX, kFeedY); break;
    case kLandNuclearWasteland: DrawFeedWasteland(kFeedX, kFeedY); break;
    default: break;  // ruins, and land no picture shows
  }
}

using Painter = void (*)(int, int);
constexpr std::array<Painter, 4> kBlastStages = {DrawBlastStage1, DrawBlastStage2, DrawBlastStage3, DrawBlastStage4};
// Frame 2 appears twice so the cycle runs 1, 2, 3, 2 and loops without a jump.
constexpr std::array<Painter, 4> kBeamCycle = {DrawBeamFrame1, DrawBeamFrame2, DrawBeamFrame3, DrawBeamFrame2};
constexpr std::array<Painter, 3> kStaticCycle = {DrawStaticNoise1, DrawStaticNoise2, DrawStaticNoise3};

void DrawChargeBar() {
  PrintAt("CHARGING", 3, 22, 12);
  PrintAt(std::string(10, '\xB0'), 12, 22, 9);
}

// The shot as the feed shows it where the target was seen.
void PlayLiveShot(const SubSector& cell, int sector, int target, GridPoint tile) {
  DrawFeedStarfield(kFeedX, kFeedY);
  DrawFeedLabel("LIVE FEED");
  DrawLandscape(cell.GetLandType());
  if (cell.GetLandType() == kLandCity && sector == 1 && target == 5) PrintAt("tV", 61, 19, 96);
  DrawChargeBar();
  platform::Pause(500);
  // The charge bar fills one cell every 500 ms, five seconds for its ten cells.
  for (int i = 0; i < 10; ++i) {
    PutCharAt(178, 12 + i, 22, 9);
    platform::Pause(500);
  }
  PrintAt("<<FIRE>>", 23, 22, 12);
  platform::Pause(250);
  for (int i = 0; i < 14; ++i) {
    DrawBeamCore(kFeedX, kFeedY + i);
    platform::Pause(2);
  }
  // Blast stages are drawn on frames 0, 7, 14 and 21, giving stage indices 0 to 3; with 27 frames,
  // frame / 7 never reaches 4 on a drawing frame.
  for (int frame = 0; frame < 27; ++frame) {
    kBeamCycle[static_cast<std::size_t>(frame % 4)](kFeedX, kFeedY);
    if (frame % 7 == 0) kBlastStages[static_cast<std::size_t>(frame / 7)](tile.x, tile.y);
    platform::Pause(50);
  }
  // The beam is withdrawn row by row, with the cycle stepped back to frame 2 halfway and frame 1
  // at the end.
  for (int i = 0; i < 14; ++i) {
    EraseBeamCore(kFeedX, kFeedY + i);
    if (i == 7) DrawBeamFrame2(kFeedX, kFeedY);
    if (i == 13) DrawBeamFrame1(kFeedX, kFeedY);
    platform::Pause(2);
  }
  platform::Pause(50);
}

// The shot at ground never seen: static until it is over.
void PlayBlindShot(GridPoint tile) {
  DrawFeedFrame(kFeedX, kFeedY);
  DrawStaticNoise3(kFeedX, kFeedY);
  DrawFeedLabel("NO VISUAL");
  int frames = 0;
  auto nextStatic = [&] {
    kStaticCycle[static_cast<std::size_t>(frames++ % 3)](kFeedX, kFeedY);
  };
  DrawChargeBar();
  // Static keeps running while the bar charges: ten frames at 10 ms per cell, about a second in
  // all.
  for (int i = 0; i < 10; ++i) {
    PutCharAt(178, 12 + i, 22, 9);
    for (int f = 0; f < 10; ++f) {
      nextStatic();
      platform::Pause(10);
    }
  }
  PrintAt("<<FIRE IN PROGRESS>>", 23, 22, 12);
  for (int i = 0; i < 20; ++i) {
    nextStatic();
    // i = 0, 5, 10 and 15 draw the four blast stages in order.
    if (i % 5 == 0) kBlastStages[static_cast<std::size_t>(i / 5)](tile.x, tile.y);
    platform::Pause(10);
  }
  // The feed ends on the same starfield and label as a live shot.
  DrawFeedStarfield(kFeedX, kFeedY);
  DrawFeedLabel("LIVE FEED");
}

// The news entry for what the struck cell was; a cell never scouted, or of a
// land no entry names, is unknown.
std::string_view NewsKey(const SubSector& cell) {
  if (!cell.IsExplored()) return "unknown";
  switch (cell.GetLandType()) {
    case kLandFarm:
    // A crop circle is reported as farm, and rubble and ruins alike as destroyed.
    case kLandCropCircle: return "farm";
    case kLandCity: return "city";
    case kLandMilitaryBase: return "military";
    case kLandMountains: return "mountains";
    case kLandDesert: return "desert";
    case kLandRubble:
    case kLandRuins: return "destroyed";
    case kLandNuclearWasteland: return "wasteland";
    default: return "unknown";
  }
}

void DrawTargetLines(int target, int sector) {
  PrintAt(std::string(32, ' '), 45, 2, 0);
  DrawSubSectorLandLine(45, 2, true, kLabelColour, kValueColour, target, sector);
  PrintAt(std::string(32, ' '), 45, 3, 0);
  DrawKnownEnemyPopLine(45, 3, true, kLabelColour, kValueColour, target, sector);
}

}  // namespace

// Saturates at zero: 80000 leaves 30000, while 30000 leaves 0, which the control screen treats as
// the end of the game.
std::uint32_t FuelAfterShot(std::uint32_t fuel) { return fuel > kShotFuel ? fuel - kShotFuel : 0; }

std::uint32_t FuelAfterTopUp(std::uint32_t fuel) {
  constexpr std::uint32_t kFull = std::numeric_limits<std::uint32_t>::max();
  // Saturates instead of wrapping: any fuel within 100000 of the largest 32-bit value becomes that
  // value.
  return fuel >= kFull - kTopUpFuel ? kFull : fuel + kTopUpFuel;
}

std::string IonCannonNews(const SubSector& cell, char sectorLetter) {
  static const std::vector<platform::DataEntry> news = [] {
    auto entries = platform::LoadDataEntries("operations/data/ion_cannon_news.txt");
    // Each entry is limited to a single text field; the table is loaded once, on the first call.
    for (const platform::DataEntry& entry : entries) entry.AllowFields({"text"});
    return entries;
  }();
  constexpr std::string_view kSector = "{sector}";
  std::string text = platform::FindEntry(news, NewsKey(cell)).Get("text");
  const std::size_t at = text.find(kSector);
  // Only the first {sector} is replaced, with the one letter; text without it is returned as read.
  if (at != std::string::npos) text.replace(at, kSector.size(), 1, sectorLetter);
  return text;
}

void StrikeSubSector(SubSector& cell) {
  // Buildings and the fourth value are cleared by adding their negatives; marking the cell
  // explored means a second shot there plays the live feed and is reported as destroyed.
  cell.AddBuildings(-cell.GetBuildings());
  cell.SetCivilians(0);
  cell.SetMilitary(0);
  cell.AddValue4(-cell.GetValue4());
  cell.SetLandType(kLandRubble);
  cell.SetExplored();
}

void FireIonCannon(int target, int tileX, int tileY) {
  const int sector = GetMothership().GetCurrentSector();
  Sector& place = ShipSector();
  SubSector& cell = place.GetSubSector(target, -1);
  const GridPoint tile = TileOf(target, tileX, tileY);
  EraseDialog();
  // Unexplored ground gets the static version, so the shot shows nothing of what was there.
  if (cell.IsExplored()) {
    PlayLiveShot(cell, sector, target, tile);
  } else {
    PlayBlindShot(tile);
  }
  PrintAt("<<FIRE COMPLETED>>  ", 23, 22, 12);
  DrawTileRubble(tile.x, tile.y);
  DrawBeamAftermath(kFeedX, kFeedY);
  // The news is built before StrikeSubSector so it names what the cell was, not rubble.
  GetMessageList().Add(IonCannonNews(cell, place.GetLetter()), kNewsType);
  StrikeSubSector(cell);
  // The target lines are redrawn after the strike, so they show the rubble and the cleared
  // population.
  DrawTargetLines(target, sector);
  WaitForKey();
  ClearFeedWindow(kFeedX, kFeedY);
}

void FireDialog::Open() {
  PrintAt("Fire Ion Cannon?", 45, 10, 14);
  DrawChoices(false);
}

void FireDialog::DrawChoices(bool repaint) const {
  // The selected choice gets 240 and the other 15; left and right only swap them.
  const std::uint16_t first = firstSelected_ ? 240 : 15;
  const std::uint16_t second = firstSelected_ ? 15 : 240;
  if (farmLand_) {
    PrintAt(repaint ? "Destroy " : "Destroy", 44, 11, first);
    PrintAt("Crop Circle", 53, 11, second);
  } else {
    PrintAt(" Yes ", 44, 11, first);
    PrintAt(" No ", 50, 11, second);
  }
}

bool FireDialog::Key(const platform::KeyRecord& key) {
  // Key releases are ignored.
  if (!key.keyDown) return true;
  if (platform::IsLeft(key) || platform::IsRight(key)) {
    firstSelected_ = !firstSelected_;
    DrawChoices(true);
    return true;
  }
  if (platform::IsEnter(key)) {
    // Returning false ends the dialog's loop; Enter answers with whichever choice is selected, so
    // on farm land the first choice, Destroy, is a yes.
    answer_ = firstSelected_;
    return false;
  }
  // Y and N answer directly, whatever is highlighted.
  if (key.ch == 'y' || key.ch == 'Y' || key.ch == 'n' || key.ch == 'N') {
    answer_ = key.ch == 'y' || key.ch == 'Y';
    return false;
  }
  return true;
}

bool AskFireIonCannon(bool farmLand) {
  FireDialog dialog(farmLand);
  RunMenuScreen(dialog);
  return dialog.Answer();
}

bool IonCannonControl::Open() {
  sector_ = GetMothership().GetCurrentSector();
  ClearScreenWhite();
  DrawScreenFrame(kScreenColour, false);
  // Outside sectors 1 to kSectors the mothership is in orbit; answering false makes
  // RunIonCannonControl return without a key loop.
  if (sector_ < 1 || sector_ > WorldMap::kSectors) {
    PrintAt("You are currently in orbit.", 10, 10, 14);
    PrintAt("The Mothership must be hovering", 10, 11, 14);
    PrintAt("above a sector to fire the Ion Cannon.", 10, 12, 14);
    PrintAt("<< Press Any Key To Go Back To The Navigation Menu >>", 5, 14, 15);
    WaitForKey();
    return false;
  }
  DrawSubSectorGrid(kGridX, kGridY, kMapFrameColour);
  DrawSubSectorCell(0, kGridX, kGridY, kMapSelectedColour);
  DrawSectorTiles(sector_, kGridX, kGridY);
  DrawTargetFacts();
  return true;
}

void IonCannonControl::DrawTargetFacts() const { DrawTargetLines(target_, sector_); }

bool IonCannonControl::Key(const platform::KeyRecord& key) {
  if (!key.keyDown) return true;
  if (const auto move = MapMoveForKey(key)) {
    MoveSubSectorCursor(kGridX, kGridY, target_, *move);
  } else if (platform::IsEscape(key)) {
    return false;
  } else if (platform::IsEnter(key)) {
    // The dialog asks by the land's type even where it was never seen.
    const bool farmLand = ShipSector().GetSubSector(target_, -1).GetLandType() == kLandFarm;
    if (AskFireIonCannon(farmLand)) {
      FireIonCannon(target_, kTileX, kTileY);
      // Fuel is taken only after the shot has played; at zero the ending is shown, the game is
      // flagged over and the screen closes.
      const std::uint32_t fuel = FuelAfterShot(GetMothership().GetFuel());
      GetMothership().SetFuel(fuel);
      if (fuel == 0) {
        ShowIonCannonFuelEnding();
        SetGameOver(true);
        return false;
      }
    } else {
      // Declining on farm land cuts the crop circle; since the dialog checks only kLandFarm, that
      // cell later offers a plain Yes and No.
      if (farmLand) CutCropCircle();
      EraseDialog();
    }
    RefreshFuelField(kScreenColour);
  } else if (key.ch == ' ') {
    // Each space press adds fuel through FuelAfterTopUp.
    GetMothership().SetFuel(FuelAfterTopUp(GetMothership().GetFuel()));
    RefreshFuelField(kScreenColour);
  }
  // The target facts are redrawn after every key press, whatever it did.
  DrawTargetFacts();
  return true;
}

void IonCannonControl::CutCropCircle() {
  Sector& place = ShipSector();
  place.GetSubSector(target_, -1).SetLandType(kLandCropCircle);
  PrintAt(std::string(20, ' '), 44, 11, 15);
  const GridPoint tile = TileOf(target_, kTileX, kTileY);
  DrawTileFarmLand2(tile.x, tile.y);
  // Fourteen grid colours at 50 ms each flash the grid for about 0.7 seconds before its usual
  // colour returns.
  static constexpr std::array<std::uint16_t, 14> kFlash = {4, 5, 12, 13, 15, 13, 12, 5, 4, 5, 12, 13, 15, 4};
  for (std::uint16_t colour : kFlash) {
    DrawSubSectorGrid(kGridX, kGridY, colour);
    platform::Pause(50);
  }
  DrawSubSectorGrid(kGridX, kGridY, kMapFrameColour);
  // Goodwill goes to the whole sector, not to the cell.
  place.AddGoodwill(kCropCircleGoodwill);
  GetMessageList().Add(
      "Fleepion locals are raving about their new Crop Circle, we've definately made some friends commander.",
      kNewsType);
}

void RunIonCannonControl() {
  IonCannonControl screen;
  if (!screen.Open()) return;
  RunKeyLoop([&](const platform::KeyRecord& key) { return screen.Key(key); });
}
