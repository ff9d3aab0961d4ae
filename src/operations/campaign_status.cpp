/*
 * Draws the world map of sectors with a cursor, and a side panel of the highlighted sector's
 * bunker stocks. Key records become cursor moves, the bunker orders screen for that sector, or a
 * debug reveal. Open paints the frame and asks for a full repaint. Every handled key ends in
 * Refresh, which redraws the panel each time but the map boxes and mini-maps only when repaint_ is
 * set. After the bunker screen returns, the map is drawn again and the highlight goes back to
 * sector 1.
 */
#include "operations/campaign_status.h"

#include "console/draw.h"
#include "console/menu.h"
#include "campaign/status_bar.h"
#include "campaign/run_flags.h"
#include "operations/bunker_orders.h"
#include "operations/map_grid.h"
#include "operations/sector_info.h"
#include "operations/terrain.h"
#include "research/techs.h"
#include "world/world_map.h"

namespace {

constexpr int kMapX = 2;
constexpr int kMapY = 1;
constexpr std::uint16_t kScreenColour = 48;
constexpr int kPanelX = 51;
constexpr std::uint16_t kLabelColour = 12;
constexpr std::uint16_t kValueColour = 14;

void DrawPanel(int sector) {
  using Line = void (*)(int, int, bool, std::uint16_t, std::uint16_t, int);
  // The stock lines fill panel rows 1 to 8 in table order; rows 9 to 12 are left for the enemy
  // totals.
  static constexpr Line kStocks[] = {DrawBunkerCraftLine,     DrawBunkerCargoLine,   DrawBunkerFoodLine,
                                     DrawBunkerCrewTotalLine, DrawBunkerDockingLine, DrawBunkerFuelLine,
                                     DrawBunkerMaterialsLine, DrawSectorLine};
  int row = 1;
  for (Line line : kStocks) line(kPanelX, row++, true, kLabelColour, kValueColour, sector);
  // The enemy totals need the research that counts them.
  if (IsTechCompleted("D3")) {
    DrawSectorEnemyCivsLine(kPanelX, 9, true, kLabelColour, kValueColour, sector);
    DrawSectorEnemyBldgsLine(kPanelX, 10, true, kLabelColour, kValueColour, sector);
  }
  if (IsTechCompleted("D8")) {
    DrawSectorEnemyTroopsLine(kPanelX, 11, true, kLabelColour, kValueColour, sector);
    DrawSectorEnemyCraftLine(kPanelX, 12, true, kLabelColour, kValueColour, sector);
  }
}

}  // namespace

void GroundCampaignStatus::Open() {
  DrawScreenFrame(kScreenColour, false);
  DrawSectorBoxes(kMapX, kMapY, highlighted_);
  repaint_ = true;
  Refresh();
}

// One pass of the screen: the panel always, the whole map when asked.
void GroundCampaignStatus::Refresh() {
  DrawPanel(highlighted_);
  // Without the repaint flag only the panel changes, so a plain cursor move draws no map boxes
  // here.
  if (!repaint_) return;
  DrawSectorBoxes(kMapX, kMapY, highlighted_);
  DrawWorldMiniMaps(kMapX, kMapY);
  repaint_ = false;
}

bool GroundCampaignStatus::Key(const platform::KeyRecord& key) {
  if (!key.keyDown) return true;
  if (const auto move = MapMoveForKey(key)) {
    WorldCursor cursor{highlighted_};
    MoveWorldCursor(kMapX, kMapY, cursor, *move, BelowGrid::kNone);
    highlighted_ = cursor.cell;
  } else if (platform::IsEscape(key)) {
    return false;
  } else if (platform::IsEnter(key)) {
    // The bunker screen drew over everything, so the screen is cleared and framed again. Setting
    // repaint_ brings the map boxes and mini-maps back at the following Refresh.
    ShowSubSectorBunkerOrders(highlighted_);
    ClearScreenWhite();
    DrawScreenFrame(kScreenColour, false);
    highlighted_ = 1;
    DrawWorldMap(kMapX, kMapY, kMapFrameColour, false, kMapLetterColour);
    HighlightSector(kMapX, kMapY, highlighted_, 0);
    repaint_ = true;
  } else if (key.ch == ' ' && IsDebugMode()) {
    Sector& sector = GetWorldMap().GetSector(highlighted_, -1);
    // Marks every cell of the highlighted sector as explored; the repaint then shows what they
    // reveal.
    for (int k = 0; k < Sector::kCells; ++k) sector.GetSubSector(k, -1).SetExplored();
    repaint_ = true;
  }
  Refresh();
  return true;
}

void RunGroundCampaignStatus([[maybe_unused]] int roomCode) {
  GroundCampaignStatus screen;
  RunMenuScreen(screen);
}
