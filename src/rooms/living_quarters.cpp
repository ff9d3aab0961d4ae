/*
 * Runs the living quarters room: a five-button menu whose Choose opens one screen per button and
 * redraws the menu when that screen returns. The job screen builds a JobBoard from the crew. It
 * shows each column through a list box whose scroll and cursor are saved in the board between
 * calls, and it takes one key at a time until Enter starts carrying a member. Carrying then hands
 * each arrow to MoveCrewBetweenJobColumns. The sort and schedule screens step a Menu by key
 * records, and the coffee screen picks its texts by work schedule and morale.
 */
#include "rooms/living_quarters.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/status_bar.h"
#include "console/draw.h"
#include "console/list_box.h"
#include "console/menu.h"
#include "console/palette.h"
#include "console/picture.h"
#include "crew/crew_card.h"
#include "crew/job_board.h"
#include "crew/portraits.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "research/techs.h"
#include "world/mothership.h"

namespace {

// The values match the menu's range 1 to 5; Choose handles kReturn in its default case.
enum Button { kJobs = 1, kSort = 2, kSchedule = 3, kCoffee = 4, kReturn = 5 };

constexpr std::array<std::string_view, 5> kLabels = {
    "  Assign Crew Jobs         ", "  Auto Assign/Sort Crew    ", "  Change Work Schedules    ",
    "  Have Coffee with Emerson   ", "  Return to Main Deck      ",
};

// A choice's position is the order number given to ApplyCrewOrder: the first seven sort, the last
// three assign jobs.
constexpr std::array<std::string_view, kCrewOrderCount> kCrewOrders = {
    "Sort Crew by Name ",
    "Sort Crew by Race ",
    "Sort Crew by Performance Ability ",
    "Sort Crew by Maintence Ability ",
    "Sort Crew by Military Ability ",
    "Sort Crew by Navigation Ability ",
    "Sort Crew by Research Ability ",
    "Auto Assign Crew to Suited Jobs ",
    "Assign All Crew to Research ",
    "Assign All Crew to Maintainance ",
};

// Entry i is shown as menu item i + 1, from row 6 down.
constexpr std::array<std::string_view, 5> kSchedules = {
    "1) All Ship Party Mode ", "2) Slacker Mode ", "3) Plan 925 ", "4) All Work and No Play ", "5) Nazi Regime ",
};

struct ColumnPlace {
  int x;
  int width;
  std::string_view header;
};
// The columns start at x 4, 28 and 52, and their rows start at screen row 4.
constexpr std::array<ColumnPlace, kJobColumnCount> kColumns = {{
    {4, 22, "  RESEARCH   "},
    {28, 22, " MAINTENANCE "},
    {52, 23, "    OTHER    "},
}};
// The carried name is padded to this width so it covers the row it is printed over.
constexpr int kCarriedWidth = 22;

void DrawButton(int button, std::uint16_t attribute) {
  // Button n sits at row 4 × n: item 1 at row 4, item 5 at row 20.
  DrawMenuButton(4 * button, kLabels[static_cast<std::size_t>(button - 1)], attribute);
}

void DrawMenu(const Menu& menu, bool escapeHint) {
  HideCursorHome();
  DrawScreenFrame(palette::kDeckBackground, escapeHint);
  DrawMenuButtons(menu, DrawButton);
}

void DrawJobFrame() {
  // Pictures are loaded once and kept for later calls.
  static const auto frames = LoadPictures("rooms/data/job_frame.txt");
  DrawPicture(frames.at("jobs"), 3, 1);
}

std::vector<ListRow> ColumnRows(const CrewQueue& crew, const JobBoard& board, int column) {
  std::vector<ListRow> rows;
  // A column holds crew positions, so its rows are the crew names in column order.
  for (std::int32_t position : board.columns[static_cast<std::size_t>(column)]) {
    rows.emplace_back(crew.At(position)->GetName());
  }
  return rows;
}

// A column's list box: draw-only, or one key in step mode. The board's view
// follows the list box.
int RunColumn(const CrewQueue& crew, JobBoard& board, int column, ListBoxMode mode) {
  const ColumnPlace& place = kColumns[static_cast<std::size_t>(column)];
  const std::vector<ListRow> rows = ColumnRows(crew, board, column);
  ColumnView& view = board.views[static_cast<std::size_t>(column)];
  // The saved view seeds the list box and receives its new top and cursor afterwards, so the next
  // call resumes at the same scroll and highlight.
  ListBoxState state{view.top, view.cursor};
  const int answer = RunListBox(rows, place.x, 4, place.width, kJobColumnRows, static_cast<int>(rows.size()), true,
                                state, mode);
  view = {state.topIndex, state.cursorRow};
  return answer;
}

// One step of carrying: the member shown picked up, then the first key that
// carries or puts it down.
bool CarryStep(CrewQueue& crew, JobBoard& board) {
  const std::int32_t position = HighlightedCrewPosition(board);
  // With no one highlighted, carrying never starts.
  if (position < 0) return false;
  const ColumnPlace& place = kColumns[static_cast<std::size_t>(board.active)];
  const ColumnView& view = board.views[static_cast<std::size_t>(board.active)];
  // The picked-up member's name is shown in the selected colour on the cursor's row (4 + cursor).
  PrintAtWidth(crew.At(position)->GetName(), place.x, 4 + view.cursor, palette::kTabSelected, kCarriedWidth);
  for (;;) {
    const platform::KeyRecord key = platform::ReadKeyRecord();
    // Key releases and keys other than Enter, Escape and the arrows are skipped; whether carrying
    // goes on is decided by MoveCrewBetweenJobColumns.
    if (!key.keyDown) continue;
    if (platform::IsEnter(key) || platform::IsEscape(key)) return MoveCrewBetweenJobColumns(crew, board, CarryKey::Stop);
    if (platform::IsLeft(key)) return MoveCrewBetweenJobColumns(crew, board, CarryKey::Left);
    if (platform::IsRight(key)) return MoveCrewBetweenJobColumns(crew, board, CarryKey::Right);
    if (platform::IsUp(key)) return MoveCrewBetweenJobColumns(crew, board, CarryKey::Up);
    if (platform::IsDown(key)) return MoveCrewBetweenJobColumns(crew, board, CarryKey::Down);
  }
}

void DrawChoices(std::span<const std::string_view> items, int first, int highlighted) {
  PrintAt("Choices: ", 22, 5, palette::kWhite);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int item = first + static_cast<int>(i);
    // The highlight is compared with the item number, which counts up from `first`, not with the
    // array index.
    PrintAt(items[i], 22, 6 + static_cast<int>(i), item == highlighted ? palette::kItemSelected : palette::kItem);
  }
}

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

const std::vector<platform::DataEntry>& EmersonTexts() {
  // Loaded once; each use finds its entry by name.
  static const std::vector<platform::DataEntry> texts = platform::LoadDataEntries("rooms/data/emerson.txt");
  return texts;
}

}  // namespace

void DrawLivingRoomBox(std::uint16_t attribute) {
  // Rows 1 to 3 step outward from column 30 to column 26, and row 4 spans columns 26 to 48.
  PrintAt("\xC9" + Bar(13) + "\xBB", 30, 1, attribute);
  PrintAt("\xC9\xCD\xBC   LIVING    \xC8\xCD\xBB", 28, 2, attribute);
  PrintAt("\xC9\xCD\xBC    QUARTERS     \xC8\xCD\xBB", 26, 3, attribute);
  PrintAt("\xBA" + std::string(21, ' ') + "\xBA", 26, 4, attribute);
  // Column 36 of the bottom edge is the door.
  PrintAt("\xC8" + Bar(9), 26, 5, attribute);
  PrintAt(Bar(11) + "\xBC", 37, 5, attribute);
}

// Only the first drawing shows the Escape hint; the redraw after each screen leaves it out.
void LivingQuartersMenu::Open() { DrawMenu(menu_, true); }

bool LivingQuartersMenu::Key(const platform::KeyRecord& key) {
  // Choose's answer becomes Key's answer, so false from Choose ends the menu.
  return AnswerRoomMenuKey(menu_, key, {.draw = DrawButton, .choose = [this](int item) { return Choose(item); }});
}

bool LivingQuartersMenu::Choose(int item) {
  switch (item) {
    case kJobs:
      // With no crew, the message stays on the menu and no screen opens.
      if (GetMothership().GetCrewList().GetCount() < 1) {
        PrintAt("There are no crewmembers!", 4, 12, palette::kWhite);
        return true;
      }
      DrawScreenFrame(palette::kDeckBackground, true);
      DrawJobFrame();
      RunAssignCrewJobsScreen();
      break;
    case kSort:
      RunSortCrewScreen();
      break;
    case kSchedule:
      DrawScreenFrame(palette::kDeckBackground, true);
      PrintAt("SELECT A WORK RATE", 22, 3, palette::kWhite);
      // The highlight starts on the current schedule's item.
      RunWorkScheduleScreen(ScheduleItemFor(GetMothership().GetWorkSchedule()));
      break;
    case kCoffee:
      ClearScreenWhite();
      HaveCoffeeWithEmerson();
      ClearScreenWhite();
      break;
    // Return and any item outside 1 to 4 leave the room, repainting the deck background first.
    default:
      DrawScreenFrame(palette::kDeckBackground, false);
      return false;
  }
  DrawMenu(menu_, false);
  return true;
}

void RunLivingQuartersMenu() {
  LivingQuartersMenu menu;
  RunMenuScreen(menu);
}

void RunAssignCrewJobsScreen() {
  CrewQueue& crew = GetMothership().GetCrewList();
  // The board is built once; carrying changes it in place, together with the crew.
  JobBoard board = MakeJobBoard(crew);
  // An empty column stays bare, with no bar.
  auto drawIfFilled = [&](int column) {
    if (!board.columns[static_cast<std::size_t>(column)].empty()) RunColumn(crew, board, column, ListBoxMode::DrawOnly);
  };
  for (int column = 0; column < kJobColumnCount; ++column) drawIfFilled(column);
  bool carrying = false;
  for (;;) {
    // Gunners are picked again from the other column on every pass.
    crew.PickMilitary(GetMothership().GetGunPosts());
    for (int column = 0; column < kJobColumnCount; ++column) {
      const ColumnPlace& place = kColumns[static_cast<std::size_t>(column)];
      // The active column's header takes the selected-tab colour on each pass.
      PrintAt(place.header, place.x, 2, column == board.active ? palette::kTabSelected : palette::kWhite);
      if (column != board.active) drawIfFilled(column);
    }
    // Starts as Enter, so while carrying each pass skips the list box and goes straight back to
    // CarryStep.
    int answer = kListStepEnter;
    if (carrying) {
      RunColumn(crew, board, board.active, ListBoxMode::DrawOnly);
    } else {
      answer = RunColumn(crew, board, board.active, ListBoxMode::Step);
      // A row answer shows the highlighted member's card.
      if (answer >= 0) DrawCrewCard(HighlightedCrewPosition(board), crew, false);
    }
    // Escape can only arrive while not carrying, so it never drops a carried member.
    if (answer == kListEscape) return;
    if (answer == kListStepEnter) {
      // The column is saved first because carrying can change the active column; the old column is
      // then redrawn so the carried name no longer shows there.
      const int was = board.active;
      carrying = CarryStep(crew, board);
      RunColumn(crew, board, was, ListBoxMode::DrawOnly);
    } else if (answer == kListLeft || answer == kListRight) {
      // Left and Right skip empty columns.
      board.active = NextNonEmptyColumn(board.columns, board.active, answer == kListRight);
    }
  }
}

void RunSortCrewScreen() {
  DrawScreenFrame(palette::kDeckBackground, true);
  PrintAt("SELECT AN OPTION", 22, 3, palette::kWhite);
  Menu menu{.selected = 0, .first = 0, .last = kCrewOrderCount - 1};
  for (;;) {
    DrawChoices(kCrewOrders, 0, menu.selected);
    const MenuEvent event = MenuStep(menu, platform::ReadKeyRecord());
    // Escape leaves with the crew unchanged; only Enter applies an order.
    if (event.kind == MenuEventKind::Escaped) return;
    if (event.kind == MenuEventKind::Chosen) {
      ApplyCrewOrder(GetMothership().GetCrewList(), event.item);
      return;
    }
  }
}

void RunWorkScheduleScreen(int item) {
  // Items run 1 to 5 and schedules are stored one lower: leaving on item 3 stores schedule 2.
  Menu menu{.selected = ScheduleItemFor(item - 1), .first = 1, .last = 5};
  DrawChoices(kSchedules, 1, ScheduleItemFor(GetMothership().GetWorkSchedule()));
  for (;;) {
    const MenuEvent event = MenuStep(menu, platform::ReadKeyRecord());
    if (event.kind == MenuEventKind::Moved) DrawChoices(kSchedules, 1, menu.selected);
    // Escape stores the highlighted schedule as Enter does, so leaving never keeps an earlier one.
    if (event.kind == MenuEventKind::Escaped || event.kind == MenuEventKind::Chosen) {
      GetMothership().SetWorkSchedule(menu.selected - 1);
      return;
    }
  }
}

void HaveCoffeeWithEmerson() {
  const Mothership& ship = GetMothership();
  DrawPortraitEmerson(40, 0);
  // On the party schedule a fixed text and quote are shown; otherwise the lounge text comes first
  // and then a quote chosen by morale.
  if (ship.GetWorkSchedule() == kScheduleParty) {
    const platform::DataEntry& party = platform::FindEntry(EmersonTexts(), "party");
    PrintWrapped(party.Get("text"), 1, 1, 38, palette::kWhite, false, -1, 0, true);
    PrintWrapped(party.Get("quote"), 1, 20, 78, palette::kHighlight, false, -1, 0, true);
  } else {
    PrintWrapped(platform::FindEntry(EmersonTexts(), "lounge").Get("text"), 1, 1, 38, palette::kWhite, false, -1, 0,
                 true);
    const int band = MoraleQuoteBand(ship.GetMorale());
    const std::vector<std::string_view> quotes = platform::FindEntry(EmersonTexts(), "morale").GetAll("quote");
    // A band with no matching quote in the data shows no quote at all.
    if (band >= 0 && band < static_cast<int>(quotes.size())) {
      // The prefix changes once tech F4 is completed.
      const std::string prefix = IsTechCompleted("F4") ? "Emerson says (telepathically), " : "Emerson says, ";
      PrintWrapped(prefix + std::string(quotes[static_cast<std::size_t>(band)]), 1, 19, 78, palette::kHighlight,
                   false, -1, 0, true);
    }
  }
  PrintAt("<<PRESS ANY KEY TO CONTINUE>>", 26, 24, palette::kWhite);
  WaitForKey();
}
