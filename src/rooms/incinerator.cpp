/*
 * Runs the incinerator room: a three-button menu whose first two buttons open a burning screen for
 * the mothership's docked craft or its crew. The burning screen keeps one mark per list position.
 * On each pass it splits the positions into an unmarked left pane and a marked right pane, lets
 * the focused pane's list box take one answer, and then toggles a mark or moves the focus. Escape
 * asks BurnQuestion for confirmation and only then hands the marks to BurnMarked. BurnMarked
 * removes the marked entries and, once the IncineratorToEnergy buildable is built, turns each one
 * into materials or fuel, capped by the free cargo room.
 */
#include "rooms/incinerator.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/draw.h"
#include "console/list_box.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "rooms/cargo_box.h"
#include "world/mothership.h"

namespace {

constexpr std::uint16_t kMenuBackground = 46;  // yellow on green
constexpr std::uint16_t kBurnBackground = 96;  // black on brown
constexpr ButtonPlate kIncineratorPlate{kMenuBackground, 33, 2};
constexpr std::uint16_t kTitleCell = 31;
// Materials or fuel for each item burnt, before the cargo-room cap in Gain.
constexpr std::int64_t kGainPerItem = 1000;

// The list panes of the burning screen.
constexpr int kPaneTop = 6;
// Both panes start at row 6, show 11 rows and are 34 columns wide; the left one is at column 4 and
// the right one at column 40.
constexpr int kPaneRows = 11;
constexpr int kPaneWidth = 34;
constexpr int kLeftPane = 4;
constexpr int kRightPane = 40;

// Indexed by menu item minus one, so item 1 (ships) takes the first label.
constexpr std::array<std::string_view, 3> kLabels = {
    "  Ships in the Docking Bay ", "  Members of the Crew      ",
    // One character longer than its plate: the shade covers the last.
    "  Return to Cargo Bay Menu  "};

// Decides both whether Gain adds anything and which help text and totals lines are drawn.
bool MakesEnergy() { return GetBuildables().Get(BuildableIndex::IncineratorToEnergy).IsBuilt(); }

void DrawIncineratorButton(int item, std::uint16_t attribute) {
  // Each item sits four rows below the last: item 1 at row 8, item 2 at row 12, the Return button
  // at row 16.
  DrawMenuButton(4 + 4 * item, kLabels[static_cast<std::size_t>(item - 1)], attribute, true, kIncineratorPlate);
}

const platform::DataEntry& HelpTexts() {
  // Loaded once on first use; later calls only look the entry up again.
  static const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("rooms/data/cargo_texts.txt");
  const platform::DataEntry& help = platform::FindEntry(entries, "incinerator_help");
  help.AllowFields({"energy", "plain", "hint"});
  return help;
}

void DrawIncineratorHelp() {
  const std::uint16_t box = palette::kBoxLines;
  PrintAt("\xC9" + std::string(13, '\xCD') + "\xBB", 3, 2, box);
  PrintAt("\xBA", 3, 3, box);
  PrintAt(" INCINERATOR ", 4, 3, kTitleCell);
  PrintAt("\xBA", 17, 3, box);
  PrintAt("\xC8" + std::string(13, '\xCD') + "\xBC", 3, 4, box);
  // The body text depends on MakesEnergy and wraps at 32 columns from row 6; the hint starts at
  // row 17, below it.
  PrintWrapped(HelpTexts().Get(MakesEnergy() ? "energy" : "plain"), 3, 6, 32, palette::kWhite, false, -1, 0, false);
  PrintWrapped(HelpTexts().Get("hint"), 3, 17, 32, palette::kWhite, false, -1, 0, false);
}

int ListCount(BurnKind kind) {
  Mothership& ship = GetMothership();
  return kind == BurnKind::Ships ? ship.GetAircraftList().GetCount() : ship.GetCrewList().GetCount();
}

std::string ItemText(BurnKind kind, int index) {
  Mothership& ship = GetMothership();
  // Craft rows show only their type word, so two craft of the same type look alike and are told
  // apart only by position.
  if (kind == BurnKind::Ships) return std::string(GetAircraftTypeWord(ship.GetAircraftList().GetAt(index)->GetType()));
  return ship.GetCrewList().At(index)->GetName();
}

// The free cargo room, never below nothing.
std::int64_t FreeCargoRoom() {
  Mothership& ship = GetMothership();
  const std::int64_t room = static_cast<std::int64_t>(ship.GetCargoCapacity()) - ship.GetCargoUsed();
  return std::max<std::int64_t>(room, 0);
}

void Gain(BurnKind kind, std::int64_t amount) {
  if (!MakesEnergy()) return;
  // For example, a gain of 1000 with 400 free room adds 400, and a full or overfull hold adds
  // nothing.
  amount = std::min(amount, FreeCargoRoom());
  if (kind == BurnKind::Ships) {
    GetMothership().AddMaterials(amount);
  } else {
    GetMothership().AddFuel(amount);
  }
}

void RemoveItem(BurnKind kind, int index) {
  Mothership& ship = GetMothership();
  if (kind == BurnKind::Crew) {
    ship.GetCrewList().Remove(index);
    return;
  }
  // A craft is removed by value after a lookup by index; if the lookup finds nothing, the list is
  // left as it is.
  if (const Aircraft* craft = ship.GetAircraftList().GetAt(index)) ship.GetAircraftList().Remove(*craft);
}

class BurningScreen {
 public:
  // One mark per entry that exists when the screen opens, all false, so every item starts in the
  // left pane.
  explicit BurningScreen(BurnKind kind) : kind_(kind), marked_(static_cast<std::size_t>(ListCount(kind)), false) {}

  void Run() {
    DrawFrame();
    for (;;) {
      Rebuild();
      DrawTitlesAndCounts();
      // When the focused pane is empty and the other is not, the focus flips and the pass starts
      // again; when both are empty the empty pane runs as it is.
      const bool itemsExist = !left_.empty() || !right_.empty();
      if (itemsExist && Focused().empty()) {
        focusRight_ = !focusRight_;
        continue;
      }
      // The unfocused pane is only drawn, so both lists stay visible while the focused one takes
      // keys.
      RunListBox(Rows(!focusRight_), Pane(!focusRight_), kPaneTop, kPaneWidth, kPaneRows,
                 static_cast<int>(Items(!focusRight_).size()), false, State(!focusRight_), ListBoxMode::DrawOnly);
      const int result = RunListBox(Rows(focusRight_), Pane(focusRight_), kPaneTop, kPaneWidth, kPaneRows,
                                    static_cast<int>(Focused().size()), true, State(focusRight_),
                                    ListBoxMode::Normal);
      platform::FlushInput();
      // A row answer maps through the pane's index list to a list position. With marks {false,
      // true, false} the left pane holds {0, 2}, so row 1 flips position 2, and the next Rebuild
      // moves it to the right.
      if (result >= 0 && result < static_cast<int>(Focused().size())) {
        const std::size_t item = static_cast<std::size_t>(Focused()[static_cast<std::size_t>(result)]);
        marked_[item] = !marked_[item];
      } else if (result == kListRight) {
        // Focus moves only into a pane that has rows.
        if (!right_.empty()) focusRight_ = true;
      } else if (result == kListLeft) {
        if (!left_.empty()) focusRight_ = false;
      } else if (result == kListEscape) {
        // Escape always leaves; items burn only if at least one is marked and the player answers
        // yes.
        if (!right_.empty() && ConfirmBurn()) BurnMarked(kind_, marked_);
        return;
      }
    }
  }

 private:
  bool Ships() const { return kind_ == BurnKind::Ships; }

  // Drawn once per screen; the pane titles and the numbers are redrawn on every pass by
  // DrawTitlesAndCounts.
  void DrawFrame() const {
    DrawScreenFrame(kBurnBackground, true);
    const bool energy = MakesEnergy();
    if (energy) {
      PrintAt(Ships() ? "Burn Ships In The Cargo Hold to make Materials" : "Burn Crew Members to make Fuel", 3, 2,
              palette::kWhite);
    }
    DrawCargoPaneBox(3, 5, 16, 21);
    if (Ships()) {
      PrintAt("Total Ships in Docking Bay:", 6, 18, palette::kWhite);
      PrintAt("Total Spacecraft In Incinerator:", 39, 18, palette::kWhite);
    } else {
      PrintAt("Total Crew in their Quarters:", 4, 18, palette::kWhite);
      PrintAt("Total Crew Members In Incinerator:", 39, 18, palette::kWhite);
    }
    if (energy) {
      PrintAt(Ships() ? "Total Materials Gained From Destroying Ships:" : "Total Fuel Gained From Burning Crew Members:",
              15, 20, palette::kWhite);
    }
  }

  void Rebuild() {
    left_.clear();
    right_.clear();
    leftRows_.clear();
    rightRows_.clear();
    // Both panes keep list order, and each pane's rows are built alongside its indices, so row r
    // of a pane names the item at Items()[r].
    for (std::size_t i = 0; i < marked_.size(); ++i) {
      const int index = static_cast<int>(i);
      (marked_[i] ? right_ : left_).push_back(index);
      (marked_[i] ? rightRows_ : leftRows_).emplace_back(ItemText(kind_, index));
    }
  }

  void DrawTitlesAndCounts() const {
    // The focused pane's title takes the selected-tab colour, the other plain white.
    PrintAt(Ships() ? " DOCKING BAY " : " CREW MEMBER ", 4, 4, focusRight_ ? palette::kWhite : palette::kTabSelected);
    PrintAt(" INCINERATOR ", 40, 4, focusRight_ ? palette::kTabSelected : palette::kWhite);
    // Fields wide enough that a shorter number leaves no digits behind.
    PrintIntAtWidth(static_cast<std::int32_t>(left_.size()), 34, 18, palette::kWhite, 5);
    PrintIntAtWidth(static_cast<std::int32_t>(right_.size()), Ships() ? 72 : 74, 18, palette::kWhite, Ships() ? 5 : 3);
    if (MakesEnergy()) {
      // Shows 1000 per marked item, for example 4000 for four, without the free-room cap that
      // BurnMarked applies later.
      const std::int64_t gain = kGainPerItem * static_cast<std::int64_t>(right_.size());
      PrintAtWidth(std::to_string(gain), Ships() ? 61 : 60, 20, palette::kWhite, 9);
    }
  }

  const std::vector<int>& Items(bool right) const { return right ? right_ : left_; }
  const std::vector<int>& Focused() const { return Items(focusRight_); }
  const std::vector<ListRow>& Rows(bool right) const { return right ? rightRows_ : leftRows_; }
  int Pane(bool right) const { return right ? kRightPane : kLeftPane; }
  ListBoxState& State(bool right) { return right ? rightState_ : leftState_; }

  BurnKind kind_;
  // Indexed by list position; true means the item is in the incinerator (right) pane.
  std::vector<bool> marked_;
  std::vector<int> left_;
  std::vector<int> right_;
  std::vector<ListRow> leftRows_;
  std::vector<ListRow> rightRows_;
  ListBoxState leftState_;
  ListBoxState rightState_;
  bool focusRight_ = false;
};

// The Yes/No question, No first.
class BurnQuestion {
 public:
  void Open() const {
    // Blanks rows 6 to 16 of the left pane, then writes the question on row 11 and the choices on
    // row 12.
    for (int row = 6; row <= 16; ++row) PrintAt(std::string(34, ' '), 4, row, palette::kWhite);
    PrintAt("Burn Resources for Goods?", 7, 11, palette::kHighlight);
    Draw();
  }

  bool Key(const platform::KeyRecord& key) {
    const MenuEvent event = MenuStep(menu_, key);
    if (event.kind == MenuEventKind::Moved) {
      Draw();
    } else if (event.kind == MenuEventKind::Chosen) {
      yes_ = event.item == kYes;
      // Returning false ends RunMenuScreen; true keeps the question open.
      return false;
    } else if (event.kind == MenuEventKind::Other) {
      const char c = static_cast<char>(key.ch);
      // Y and N answer at once, in either case, without moving the highlight.
      if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
        yes_ = c == 'Y' || c == 'y';
        return false;
      }
    }
    return true;
  }

  bool Yes() const { return yes_; }

 private:
  static constexpr int kYes = 0;
  static constexpr int kNo = 1;
  void Draw() const {
    PrintAt(" Yes ", 12, 12, menu_.selected == kYes ? palette::kChoiceSelected : palette::kWhite);
    PrintAt(" No ", 18, 12, menu_.selected == kNo ? palette::kChoiceSelected : palette::kWhite);
  }
  // Starts on No, so pressing Enter straight away burns nothing.
  Menu menu_{.selected = kNo, .first = kYes, .last = kNo, .horizontal = true};
  bool yes_ = false;
};

}  // namespace

std::string_view GetAircraftTypeWord(std::int32_t type) {
  static constexpr std::array<std::string_view, 4> kWords = {"SAUCER", "FIGHTER", "BOMBER", "BARGE"};
  // Any type outside the four words gets the marker word instead of an out-of-range read.
  if (type < 0 || type >= static_cast<std::int32_t>(kWords.size())) return "BAD!";
  return kWords[static_cast<std::size_t>(type)];
}

void BurnMarked(BurnKind kind, const std::vector<bool>& marked) {
  const int count = ListCount(kind);
  int burnt = 0;
  // Only marks that also have a list entry are counted.
  for (int i = 0; i < count && i < static_cast<int>(marked.size()); ++i) burnt += marked[static_cast<std::size_t>(i)];
  if (burnt == 0) return;
  Mothership& ship = GetMothership();
  // When every entry is marked, the list is cleared and gains once, with no morale loss or
  // performance rise.
  if (burnt == count) {
    // Everything at once: one gain, and nobody is left to mourn or cheer.
    if (kind == BurnKind::Ships) {
      ship.GetAircraftList().Clear();
    } else {
      ship.GetCrewList().Clear();
    }
    Gain(kind, kGainPerItem * burnt);
    return;
  }
  // Walks from the highest position down, so each removal leaves the lower positions still to
  // visit in place: marks at 1 and 3 remove 3 first, then 1.
  for (int i = std::min(count, static_cast<int>(marked.size())) - 1; i >= 0; --i) {
    if (!marked[static_cast<std::size_t>(i)]) continue;
    RemoveItem(kind, i);
    // The cap is checked separately for each item.
    Gain(kind, kGainPerItem);
    if (kind == BurnKind::Crew) ship.AdjustMorale(-1);
  }
  if (kind != BurnKind::Crew) return;
  CrewQueue& crew = ship.GetCrewList();
  // Reached only when some crew stay, so the count is above zero; the same member can be picked
  // more than once.
  for (int k = 0; k < burnt; ++k) crew.At(platform::Random() % crew.GetCount())->AddPerformance(1);
}

bool ConfirmBurn() {
  BurnQuestion question;
  // Runs until Y, N or a chosen button ends the question.
  RunMenuScreen(question);
  return question.Yes();
}

void RunBurningScreen(BurnKind kind) {
  BurningScreen screen(kind);
  screen.Run();
}

void IncineratorMenu::DrawAll() {
  DrawScreenFrame(kMenuBackground, false);
  DrawIncineratorHelp();
  DrawMenuButtons(menu_, DrawIncineratorButton);
}

void IncineratorMenu::Open() { DrawAll(); }

bool IncineratorMenu::Key(const platform::KeyRecord& key) {
  const MenuEvent event = MenuStep(menu_, key);
  if (event.kind == MenuEventKind::Moved) {
    // Only the buttons the move touched are redrawn.
    DrawMovedButtons(event, DrawIncineratorButton);
    return true;
  }
  const bool leave = event.kind == MenuEventKind::Escaped ||
                     (event.kind == MenuEventKind::Chosen && event.item == kIncineratorReturn);
  if (leave) {
    // On leaving, the room's colours are replaced by the deck background.
    DrawScreenFrame(palette::kDeckBackground, false);
    return false;
  }
  if (event.kind != MenuEventKind::Chosen) return true;
  RunBurningScreen(event.item == kIncinerateShips ? BurnKind::Ships : BurnKind::Crew);
  // The burning screen drew over the whole menu, so the selection goes back to the first button
  // and everything is redrawn.
  menu_.selected = kIncinerateShips;
  DrawAll();
  return true;
}

void RunIncinerator() {
  IncineratorMenu menu;
  RunMenuScreen(menu);
}
