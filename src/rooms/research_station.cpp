/*
 * Draws the labs sign on the main deck and runs the research station's menu with the screens
 * behind it. RunMenuScreen drives ResearchStationMenu one key record at a time: Open draws the
 * menu, and Key hands each record to AnswerRoomMenuKey, which calls Choose on a pick. Choose runs
 * the chosen screen until the player leaves it, then redraws the menu or ends the visit. The
 * assignments and completed-research screens loop on one ListBoxState. Each pass rebuilds its rows
 * from the tech table, draws the highlighted entry's details and runs the list box for a single
 * step, so any change shows on the next pass.
 */
#include "rooms/research_station.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/run_flags.h"
#include "campaign/status_bar.h"
#include "console/draw.h"
#include "console/list_box.h"
#include "console/menu.h"
#include "console/palette.h"
#include "console/picture.h"
#include "console/text.h"
#include "crew/portraits.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "research/tech_assignments.h"
#include "research/techs.h"

namespace {

// The values match the menu's first (1) to last (5) items, and DrawButton indexes kLabels with
// button - 1.
enum Button { kAssignments = 1, kCompleted = 2, kChat = 3, kBiology = 4, kReturn = 5 };

// Every label is padded to the same width of 27 characters.
constexpr std::array<std::string_view, 5> kLabels = {
    "  Research Assignments     ", "  View Completed Research  ", "  Chat with Hyde           ",
    "  Biology Reports          ", "  Return to Main Deck      ",
};

// Sets the visible rows of the assignments list, the rows its description may wrap over, and the
// allocation rows that get blanked.
constexpr int kTitleRows = 15;
constexpr int kCompletedRows = 10;
// Each completed tech's opens is read at indexes 0 to 3, so it must hold at least this many
// entries.
constexpr int kOpensRows = 4;
constexpr std::string_view kBlankAllocation = "     ";

void DrawButton(int button, std::uint16_t attribute) {
  // The first argument is four times the button, for example 12 for kChat. The button must be 1 to
  // 5, or the label lookup leaves the array.
  DrawMenuButton(4 * button, kLabels[static_cast<std::size_t>(button - 1)], attribute);
}

void DrawMenu(const Menu& menu, bool escapeHint) {
  HideCursorHome();
  DrawScreenFrame(palette::kDeckBackground, escapeHint);
  DrawMenuButtons(menu, DrawButton);
}

// Gives the list box a row to show when there is nothing in the list. Callers still test their own
// data for emptiness before using a selection.
std::vector<ListRow> RowsOrEmpty(std::vector<ListRow> rows, std::string_view empty) {
  if (rows.empty()) rows.emplace_back(empty);
  return rows;
}

// The highlighted entry of a list of `count` rows.
std::size_t Highlighted(const ListBoxState& state, std::size_t count) {
  // The sum is taken in 64 bits, so it cannot overflow, and it is clamped into 0 to count - 1. For
  // example, top 8 and cursor 3 give 11, which becomes 9 for a list of 10.
  const std::int64_t index = std::max<std::int64_t>(std::int64_t{state.topIndex} + state.cursorRow, 0);
  return std::min(static_cast<std::size_t>(index), count == 0 ? 0 : count - 1);
}

// Repeats one byte count times; it is used for the sign's horizontal edges.
std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

// The sign takes rows 4 to 8 from column 14. The pieces of rows 6 and 8 are printed separately to
// leave their gaps.
void DrawResearchStationSign(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(8) + "\xBB", 14, 4, attribute);
  PrintAt("\xBA  LABS  \xBA", 14, 5, attribute);
  // The gap at column 36 is the way up to the living quarters.
  PrintAt("\xCC" + Bar(8) + "\xCA" + Bar(12), 14, 6, attribute);
  PrintAt(Bar(8) + "\xBB", 37, 6, attribute);
  PrintAt("\xBA SCIENTIFIC RESEARCH STATION  \xBA", 14, 7, attribute);
  // The gap at column 18 is the way down to the library.
  PrintAt("\xC8" + Bar(3), 14, 8, attribute);
  PrintAt(Bar(26) + "\xBC", 19, 8, attribute);
}

void DrawResearchFrame(std::string_view name) {
  // The pictures are loaded on the first call and kept afterwards. A name with no picture draws
  // nothing.
  static const auto frames = LoadPictures("rooms/data/station_frames.txt");
  const auto found = frames.find(name);
  if (found != frames.end()) DrawPicture(found->second, 3, 1);
}

void ResearchStationMenu::Open() { DrawMenu(menu_, true); }

bool ResearchStationMenu::Key(const platform::KeyRecord& key) {
  // A pick goes to Choose, and its answer comes back as Key's answer.
  return AnswerRoomMenuKey(menu_, key, {.draw = DrawButton, .choose = [this](int item) { return Choose(item); }});
}

// Returns true to stay in the menu. kBiology returns at once because nothing was drawn over the
// menu. Any other item outside the cases clears the screen and leaves.
bool ResearchStationMenu::Choose(int item) {
  switch (item) {
    case kAssignments:
      RunResearchAssignments();
      break;
    case kCompleted:
      RunCompletedResearch();
      break;
    case kChat:
      // ChatWithHyde draws on a screen the caller has cleared, and it is cleared again so the menu
      // is redrawn on a blank screen.
      ClearScreenWhite();
      ChatWithHyde();
      ClearScreenWhite();
      break;
    case kBiology:
      return true;
    default:
      ClearScreenWhite();
      return false;
  }
  // Redrawn after each screen without the escape hint that Open shows.
  DrawMenu(menu_, false);
  return true;
}

void RunResearchStationMenu() {
  ResearchStationMenu menu;
  RunMenuScreen(menu);
}

void RunResearchAssignments() {
  constexpr std::uint16_t kText = palette::kWhite;
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawResearchFrame("assignments");
  PrintAt(" TECHNOLOGY  ", 4, 2, palette::kTabSelected);
  PrintAt("DESCRIPTION", 42, 2, kText);

  AllTechs& table = GetAllTechs();
  // The number of techs on offer is counted and printed once, when the screen opens.
  const std::size_t onOffer = CollectAvailableTechs(table).size();
  // The only place the day's research points are worked out; the end of
  // the day spends what was found here last.
  const std::int32_t points = table.ComputeResearchPoints();
  PrintAt("Total Research Capablility: ", 5, 20, kText);
  PrintIntAt(points, 33, 20, kText);
  PrintAt("Total available assignments: ", 45, 20, kText);
  PrintIntAt(static_cast<std::int32_t>(onOffer), 74, 20, kText);
  PrintAt("Number of turns until done: ", 44, 21, kText);
  PrintAt("Percent Completed: ", 5, 21, kText);

  ListBoxState state;
  // Rebuilding the list each pass makes allocation steps and completions show at once.
  for (;;) {
    const std::vector<TechBase*> offered = CollectAvailableTechs(table);
    std::vector<ListRow> titles;
    std::vector<ListRow> allocations;
    for (const TechBase* tech : offered) {
      titles.emplace_back(tech->GetName());
      allocations.emplace_back(AllocationText(tech->GetAllocation()));
    }
    titles = RowsOrEmpty(std::move(titles), "List is empty.");
    const int count = static_cast<int>(titles.size());
    // The highlight is clamped to the list, and the value is null while nothing is offered.
    TechBase* selected = offered.empty() ? nullptr : offered[Highlighted(state, offered.size())];

    PrintAt(selected ? ResearchTurnsText(points, selected->GetAllocation(), selected->GetRemaining()) : "N/A ", 72,
            21, palette::kHighlight);
    // Wraps in 35 columns from column 40, row 4, over at most kTitleRows rows.
    PrintWrapped(selected ? std::string_view(selected->GetStartText()) : "N/A", 40, 4, 35, kText, false, kTitleRows,
                 0, true);
    // The allocation column follows the titles without a highlight; its
    // unused rows are blanked through the bar's column, so it shows no bar.
    if (offered.empty()) {
      PrintAt(kBlankAllocation, 34, 4, kText);
    } else {
      // Works on a copy, so the draw-only pass scrolls with the titles without moving the real
      // state.
      ListBoxState shown = state;
      RunListBox(allocations, 34, 4, 4, kTitleRows, static_cast<int>(allocations.size()), false, shown,
                 ListBoxMode::DrawOnly);
    }
    // For example, 3 techs leave rows 7 to 18 of the allocation column blanked.
    for (int row = count; row < kTitleRows; ++row) PrintAt(kBlankAllocation, 34, 4 + row, kText);
    const std::string progress =
        selected ? CleanNumberField(FormatInt(static_cast<std::int64_t>(selected->GetProgress()), false, 3)) : "   ";
    PrintAt(progress, 24, 21, kText);

    // In Step mode one key is handled and its code returned, so the screen is redrawn after every
    // key.
    const int answer = RunListBox(titles, 4, 4, 28, kTitleRows, count, true, state, ListBoxMode::Step);
    // Discards keys already queued, so keys pressed during the redraw do not act.
    platform::FlushInput();
    if (answer == kListEscape) return;
    // With no tech offered, only Escape does anything.
    if (selected == nullptr) continue;
    if (answer == kListLeft || answer == kListRight) {
      // The whole offered list goes along with the highlighted tech, and the flag is true for
      // Right.
      StepTechAllocation(offered, *selected, answer == kListRight);
    } else if (answer == kListStepEnter && IsDebugMode()) {
      CompleteTechNow(table, *selected);
      // The finished tech leaves the offered list, so the highlight goes back to the top.
      state = ListBoxState{};
    }
  }
}

void RunCompletedResearch() {
  constexpr std::uint16_t kText = palette::kWhite;
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawResearchFrame("completed");
  PrintAt(" TECHNOLOGY  ", 4, 2, palette::kTabSelected);
  PrintAt("OPENS", 44, 2, kText);
  PrintAt("DESCRIPTION: ", 5, 15, kText);

  ListBoxState state;
  for (;;) {
    // Rebuilt each pass from the shared table.
    const std::vector<CompletedTech> completed = CollectCompletedTechs(GetAllTechs());
    std::vector<ListRow> titles;
    for (const CompletedTech& tech : completed) titles.emplace_back(tech.title);
    titles = RowsOrEmpty(std::move(titles), "List is empty");
    // The OPENS rows are cleared to the box's edge, so a longer title of the
    // entry before leaves nothing behind.
    for (int row = 0; row < kOpensRows; ++row) {
      const std::string text =
          completed.empty() ? "" : completed[Highlighted(state, completed.size())].opens[static_cast<std::size_t>(row)];
      // Each row is printed 35 columns wide from column 40.
      PrintAtWidth(text, 40, 4 + row, kText, 35);
    }
    if (!completed.empty()) {
      // The finish text wraps 70 columns wide from row 15, over at most 7 rows.
      PrintWrapped(completed[Highlighted(state, completed.size())].finishText, 4, 15, 70, kText, false, 7, 0, true);
    }
    // Only Escape acts; other keys just move the highlight, and the details follow on the next
    // pass.
    const int answer =
        RunListBox(titles, 4, 4, 34, kCompletedRows, static_cast<int>(titles.size()), true, state, ListBoxMode::Step);
    platform::FlushInput();
    if (answer == kListEscape) return;
  }
}

void ChatWithHyde() {
  // Loaded once, on the first chat; the entry named "chat" supplies both texts.
  static const std::vector<platform::DataEntry> texts = platform::LoadDataEntries("rooms/data/hyde.txt");
  const platform::DataEntry& chat = platform::FindEntry(texts, "chat");
  DrawPortraitHyde(40, 0);
  // The scene wraps in 38 columns, left of the portrait drawn at column 40.
  PrintWrapped(chat.Get("scene"), 1, 1, 38, palette::kWhite, false, -1, 0, true);
  PrintWrapped(chat.Get("says"), 1, 19, 78, palette::kHighlight, false, -1, 0, true);
  PrintAt("<<PRESS ANY KEY TO CONTINUE>>", 26, 24, palette::kWhite);
  // Returns after one key and leaves the screen for the caller to clear.
  WaitForKey();
}
