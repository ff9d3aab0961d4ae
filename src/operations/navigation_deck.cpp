/*
 * Runs the Navigation Deck: five buttons leading to the ground campaign status, mothership
 * navigation, the radio and the ion cannon, plus the way back. NavigationDeck::Key hands each key
 * to AnswerRoomMenuKey along with three hooks: DrawButton for painting a button, Choose for acting
 * on a pick, and EraseWarning for any selection move. Choose opens a sub-screen and then redraws
 * the deck, or returns false to leave. Button numbers 1 to 5 select a painter from kPainters as n
 * - 1. RadioCommunications is a three-item menu whose save or load shows a result, waits for a key
 * and then closes.
 */
#include "operations/navigation_deck.h"

#include <array>
#include <string>
#include <string_view>

#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "campaign/status_bar.h"
#include "console/choice.h"
#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "operations/campaign_status.h"
#include "operations/ion_cannon.h"
#include "operations/mothership_navigation.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "research/buildables.h"

namespace {

// The values 1 to 5 match menu_'s first and last, and n sets the button's row through 4 * n.
// kReturn has no case of its own in Choose and falls to the default.
enum NavButton { kCampaign = 1, kNavigate, kRadio, kIonCannon, kReturn };

// One shaded button whose label sits on row 4 x n.
void DrawNavButton(int n, std::string_view label, std::uint16_t attribute) { DrawMenuButton(4 * n, label, attribute); }

using Painter = void (*)(std::uint16_t);
// The order must follow NavButton, because DrawButton indexes this array with n - 1.
constexpr std::array<Painter, 5> kPainters = {
    DrawNavButtonCampaign, DrawNavButtonNavigate, DrawNavButtonRadio, DrawNavButtonIonCannon, DrawNavButtonReturn,
};

// n must be 1 to 5; any other value indexes outside kPainters.
void DrawButton(int n, std::uint16_t attribute) { kPainters[static_cast<std::size_t>(n - 1)](attribute); }

// Open passes escapeHint true, while the redraw after a sub-screen passes false.
void DrawDeck(bool escapeHint, const Menu& menu) {
  DrawScreenFrame(palette::kDeckBackground, escapeHint);
  HideCursorHome();
  DrawMenuButtons(menu, DrawButton);
}

// The blank is 28 columns at (4, 20), exactly the span of the ion cannon warning, so any selection
// move removes that warning.
void EraseWarning() { PrintAt(std::string(28, ' '), 4, 20, palette::kHighlight); }

void OpenGroundCampaignStatus(int roomCode) { RunGroundCampaignStatus(roomCode); }
void OpenMothershipNavigation() { NavigateMothership(); }
void OpenIonCannonControl() { RunIonCannonControl(); }

// The result of a save or load, and the wait for a key.
void ShowRadioResult(std::string_view result, std::string_view returnTo) {
  PrintAt(result, 3, 15, palette::kHighlight);
  PrintAt("Press any key to return to", 3, 16, palette::kHighlight);
  PrintAt(returnTo, 3, 17, palette::kHighlight);
  // Blocks until a key, so the result stays readable before the radio closes.
  WaitForKey();
}

// Indexed by RadioItem and drawn on rows 4 + i.
constexpr std::array<std::string_view, 3> kRadioItems = {"Return to Navigation Deck ", "Save Current Game ",
                                                         "Load a Saved Game "};
// The values 0 to 2 match the radio menu_'s first and last.
enum RadioItem { kRadioReturn = 0, kRadioSave, kRadioLoad };

}  // namespace

// All five labels are 27 characters wide, so a highlighted button always covers the same span.
void DrawNavButtonCampaign(std::uint16_t attribute) {
  DrawNavButton(kCampaign, "  Ground Campaign Status   ", attribute);
}
void DrawNavButtonNavigate(std::uint16_t attribute) {
  DrawNavButton(kNavigate, "  Navigate Mothership      ", attribute);
}
void DrawNavButtonRadio(std::uint16_t attribute) { DrawNavButton(kRadio, "  Radio Communications     ", attribute); }
void DrawNavButtonIonCannon(std::uint16_t attribute) {
  DrawNavButton(kIonCannon, "  Super Ion Cannon Control ", attribute);
}
void DrawNavButtonReturn(std::uint16_t attribute) { DrawNavButton(kReturn, "  Return to Main Deck      ", attribute); }

void DrawNavComBox(std::uint16_t attribute) {
  PrintAt("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 3, 2, attribute);
  PrintAt("\xBA  NAV  \xBA", 3, 3, attribute);
  PrintAt("\xBA  COM  \xBA", 3, 4, attribute);
  PrintAt("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", 3, 5, attribute);
}

void NavigationDeck::Open() {
  HideCursorHome();
  DrawDeck(true, menu_);
}

bool NavigationDeck::Key(const platform::KeyRecord& key) {
  return AnswerRoomMenuKey(menu_, key,
                           {.draw = DrawButton,
                            .choose = [this](int item) { return Choose(item); },
                            .moved = [](const MenuEvent&) { EraseWarning(); }});
}

bool NavigationDeck::Choose(int button) {
  // Every branch except the radio clears the screen first. The radio draws over the deck, and
  // after a break the whole deck is redrawn.
  switch (button) {
    case kCampaign:
      ClearScreenWhite();
      OpenGroundCampaignStatus(roomCode_);
      break;
    case kNavigate:
      ClearScreenWhite();
      OpenMothershipNavigation();
      break;
    case kRadio:
      RunRadioCommunications();
      break;
    case kIonCannon:
      // Without a built cannon the warning is printed and true is returned without a redraw. The
      // warning stays until the selection moves.
      if (!GetBuildables().Get(BuildableIndex::IonCannon).IsBuilt()) {
        PrintAt("You Don't Have An Ion Cannon", 4, 20, palette::kHighlight);
        return true;
      }
      ClearScreenWhite();
      OpenIonCannonControl();
      // The last shot may have ended the campaign.
      if (IsGameOver()) return false;
      break;
    default:
      // Any other button, kReturn included, clears the screen and returns false, which leaves the
      // deck.
      ClearScreenWhite();
      return false;
  }
  DrawDeck(false, menu_);
  return true;
}

void RunNavigationDeck(int roomCode) {
  NavigationDeck deck(roomCode);
  RunMenuScreen(deck);
}

void RadioCommunications::Open() {
  PrintAt("SELECT AN OPTION", 3, 3, palette::kWhite);
  DrawItems();
}

void RadioCommunications::DrawItems() const {
  // Items sit on rows 4 to 6 under the header on row 3, and only the selected item uses
  // kItemSelected.
  for (int i = menu_.first; i <= menu_.last; ++i) {
    PrintAt(kRadioItems[static_cast<std::size_t>(i)], 3, 4 + i,
            i == menu_.selected ? palette::kItemSelected : palette::kItem);
  }
}

bool RadioCommunications::Key(const platform::KeyRecord& key) {
  const MenuEvent event = MenuStep(menu_, key);
  if (event.kind == MenuEventKind::Escaped) return false;
  // Any choice closes the radio after at most one action. Return to Navigation Deck does nothing
  // but return false.
  if (event.kind == MenuEventKind::Chosen) {
    if (event.item == kRadioSave) {
      ShowRadioResult(SaveGame() ? "Game Progress Saved!" : "Failed to Save! Could not Open SaveGame.dat",
                      "the Navigation Deck");
    } else if (event.item == kRadioLoad) {
      // Load gives a different return text from save.
      ShowRadioResult(LoadGame() ? "Game Loaded Successfully!" : kLoadFailedText, "the Navigation Menu");
    }
    return false;
  }
  // Every other key redraws the items so they show where the selection has moved.
  DrawItems();
  return true;
}

void RunRadioCommunications() {
  RadioCommunications radio;
  // The radio leaves keys typed ahead waiting.
  RunMenuScreen(radio, /*keepTypedAhead=*/true);
}
