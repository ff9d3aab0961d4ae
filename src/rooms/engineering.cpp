/*
 * Runs the engineering room: a four-button menu, the BUILD screen where the engineering effort is
 * spread over projects, Scruggs' paged report, and the shields switch. EngineeringMenu routes each
 * key record through AnswerRoomMenuKey to Choose. Choose runs a sub-screen and redraws the menu,
 * or switches the shields and stops the menu with fuelRanOut_ set when that empties the tank.
 * RunEngineeringMenu hands that flag to its caller. The BUILD screen collects its projects again
 * on every pass, draws percentages and materials beside the names, then steps the names list one
 * key and adjusts the highlighted allocation.
 */
#include "rooms/engineering.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "campaign/status_bar.h"
#include "console/draw.h"
#include "console/list_box.h"
#include "console/menu.h"
#include "console/palette.h"
#include "console/text.h"
#include "crew/portraits.h"
#include "platform/platform.h"
#include "research/buildables.h"
#include "research/engineering_orders.h"
#include "rooms/research_station.h"
#include "world/mothership.h"

namespace {

// The values are the menu items, matching menu_'s range of 1 to 4 in EngineeringMenu.
enum Button { kAssignments = 1, kChat = 2, kShields = 3, kReturn = 4 };

constexpr int kListRows = 15;
// Report rows between the scene and the prompt on row 24.
constexpr int kReportTop = 19;
// The report pages show five rows each, rows 19 to 23.
constexpr int kReportRows = 5;

// The shields label is read from the mothership on every draw, so redrawing the button after
// SwitchShields shows the new state.
void DrawButton(int button, std::uint16_t attribute) {
  switch (button) {
    case kAssignments:
      DrawMenuButton(4, "  Engineering Assignments  ", attribute);
      break;
    case kChat:
      DrawMenuButton(12, "  Chat with Scruggs        ", attribute);
      break;
    case kShields:
      DrawMenuButton(16,
                     GetMothership().AreShieldsOn() ? " Shields (Current:ON)      " : " Shields (Current:OFF)     ",
                     attribute);
      break;
    default:
      DrawMenuButton(20, "  Return to Main Deck      ", attribute);
      break;
  }
}

void DrawMenu(const Menu& menu, bool escapeHint) {
  HideCursorHome();
  DrawScreenFrame(palette::kDeckBackground, escapeHint);
  DrawMenuButtons(menu, DrawButton);
}

// Clamps topIndex + cursorRow into 0 to count - 1. With a cursor index of 5 after the list shrank
// to 4 rows it yields 3, a negative sum yields 0, and an empty list yields 0. The sum is taken in
// 64 bits so adding two ints cannot overflow.
std::size_t Highlighted(const ListBoxState& state, std::size_t count) {
  const std::int64_t index = std::max<std::int64_t>(std::int64_t{state.topIndex} + state.cursorRow, 0);
  return std::min(static_cast<std::size_t>(index), count == 0 ? 0 : count - 1);
}

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

// The %g format keeps up to six significant digits with no trailing zeros: 12.5 prints as "12.5",
// 100.0 as "100" and 1234567 as "1.23457e+06".
std::string DoubleText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

void DrawEngineeringRoomBox(std::uint16_t attribute) {
  // The box spans columns 25 to 45 (25 + 1 + 19).
  PrintAt("\xC9" + Bar(19) + "\xBB", 25, 10, attribute);
  PrintAt("\xBA    ENGINEERING    \xBA", 25, 11, attribute);
  PrintAt("\xC8" + Bar(19) + "\xBC", 25, 12, attribute);
}

void EngineeringMenu::Open() { DrawMenu(menu_, true); }

bool EngineeringMenu::Key(const platform::KeyRecord& key) {
  return AnswerRoomMenuKey(menu_, key, {.draw = DrawButton, .choose = [this](int item) { return Choose(item); }});
}

// Returns true to keep the menu running and false to end it, either because the player left or
// because the shields emptied the tank.
bool EngineeringMenu::Choose(int item) {
  switch (item) {
    case kAssignments:
      RunBuildScreen();
      DrawMenu(menu_, false);
      return true;
    case kChat:
      // ChatWithScruggs expects a cleared screen, and the second clear wipes its portrait and
      // report before the menu is redrawn.
      ClearScreenWhite();
      ChatWithScruggs();
      ClearScreenWhite();
      DrawMenu(menu_, false);
      return true;
    case kShields: {
      // SwitchShields answers true when the switch left the tank empty; its fuel cost is taken
      // either way.
      const bool emptied = SwitchShields(GetMothership());
      // Redrawn with the selected attribute, since the cursor is still on this button.
      DrawButton(kShields, ButtonAttribute(true));
      // The fuel field shows the cost before any ending page.
      RefreshFuelField(palette::kDeckBackground);
      if (!emptied) return true;
      // The flag is set before returning false, so RunEngineeringMenu can report the fuel ending
      // after RunMenuScreen returns.
      SetGameOver(true);
      fuelRanOut_ = true;
      return false;
    }
    default:
      // Any other item, the return button included, clears the screen and leaves.
      ClearScreenWhite();
      return false;
  }
}

bool RunEngineeringMenu() {
  EngineeringMenu menu;
  RunMenuScreen(menu);
  return menu.FuelRanOut();
}

void RunBuildScreen() {
  constexpr std::uint16_t kText = palette::kWhite;
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawResearchFrame("build");
  PrintAt("    BUILD    ", 4, 2, palette::kTabSelected);
  PrintAt("Materials Required", 40, 2, kText);
  PrintAt("% OF CREW", 65, 2, kText);
  PrintAt("Total building capablility: ", 5, 20, kText);
  PrintAt("Total available projects: ", 44, 20, kText);
  PrintAt("Number of turns until done: ", 44, 21, kText);
  PrintAt("Percent Completed: ", 5, 21, kText);
  // Computed once per visit; every turn estimate and allocation step on this screen uses this
  // value.
  const std::int32_t capability = ComputeEngineeringPoints();
  PrintIntAt(capability, 33, 20, kText);

  Buildables& table = GetBuildables();
  ListBoxState names;
  for (;;) {
    // Collected again on each pass, so allocation changes and completed projects show at once.
    const std::vector<BuildRow> rows = CollectAvailableProjects(table);
    const std::size_t count = rows.size();
    // The craft are always on offer, so the list is never empty.
    const BuildRow& selected = rows[Highlighted(names, count)];
    BuildableStuff& entry = table.Get(selected.index);
    // The stored turn estimate is refreshed from the entry's current allocation and remaining work
    // before anything is drawn.
    entry.SetTurnsLeft(EstimateBuildTurns(capability, entry.GetAllocation(), entry.GetRemaining()));

    std::vector<ListRow> nameRows;
    std::vector<ListRow> percentRows;
    for (const BuildRow& row : rows) {
      nameRows.emplace_back(row.name);
      percentRows.emplace_back(row.allocationText);
    }
    // Printed 2 wide so a shorter count overwrites a longer one.
    PrintAtWidth(std::to_string(count), 74, 20, kText, 2);
    ListBoxState percents = names;
    // DrawOnly draws the percentages without taking a key, and fits the copied scroll to this
    // pass's count.
    RunListBox(percentRows, 65, 4, 10, kListRows, static_cast<int>(count), false, percents, ListBoxMode::DrawOnly);
    // The materials of the rows shown, beside their names; the rows below the
    // list blanked. They follow the percentages' scroll, which the drawing
    // above fitted to this pass's list: the names' own is fitted only when
    // their list runs below, and is stale after the list shrank.
    for (int i = 0; i < kListRows; ++i) {
      // Positions past the end print as empty text, so rows left over from a longer list are
      // blanked.
      const std::int64_t row = std::int64_t{percents.topIndex} + i;
      const std::string text =
          row >= 0 && row < static_cast<std::int64_t>(count)
              ? std::to_string(table.Get(rows[static_cast<std::size_t>(row)].index).GetMaterialsLeft())
              : "";
      PrintAtWidth(text, 40, 4 + i, kText, 12);
    }
    // The estimate shown is the one the row was collected with.
    PrintAt(BuildTurnsText(selected), 72, 21, palette::kHighlight);
    // The highlighted row's percentage is reprinted in the highlight colour on the cursor row of
    // the fitted copy.
    PrintAt(selected.allocationText, 65, 4 + percents.cursorRow, palette::kHighlight);

    const int answer =
        RunListBox(nameRows, 4, 4, 33, kListRows, static_cast<int>(count), true, names, ListBoxMode::Step);
    platform::FlushInput();
    // Progress is shown for the row highlighted after the key, clamped through Highlighted, while
    // `selected` still names the row from before the key.
    PrintAtWidth(DoubleText(table.Get(rows[Highlighted(names, count)].index).GetProgress()), 24, 21,
                 palette::kHighlight, 12);
    if (answer == kListEscape) return;
    if (answer == kListLeft || answer == kListRight) {
      // Right raises and Left lowers the share of the row that was highlighted when the key was
      // pressed, within `capability`.
      StepBuildAllocation(table, rows, selected, answer == kListRight, capability);
    } else if (answer == kListStepEnter && IsDebugMode()) {
      // Enter finishes a project only in debug mode; otherwise it just loops.
      CompleteBuildNow(table, selected.index);
    }
  }
}

// Draws the portrait at column 40 and the scene text in the 38 columns to its left, then pages
// through the report five rows at a time.
void ChatWithScruggs() {
  DrawPortraitScruggs(40, 0);
  PrintWrapped(ScruggsScene(), 1, 1, 38, palette::kWhite, false, -1, 0, true);
  const std::string report = ScruggsReport(GetBuildables());
  for (int skip = 0;; skip += kReportRows) {
    // laidOut is one less than PrintWrapped's answer. If it comes to 8, the first page at skip 0
    // reaches row 5, so another page follows at skip 5, and 8 <= 10 then ends the loop.
    const int laidOut =
        PrintWrapped(report, 1, kReportTop, 78, palette::kHighlight, false, kReportRows, skip, true) - 1;
    PrintAt("<<PRESS ANY KEY TO CONTINUE>>", 26, 24, palette::kWhite);
    WaitForKey();
    if (laidOut <= skip + kReportRows) return;
  }
}
