/*
 * Runs the library room's five-button menu. RunLibraryMenu hands a LibraryMenu to RunMenuScreen.
 * The menu draws itself in Open and takes one key record at a time in Key, which passes the record
 * to AnswerRoomMenuKey with callbacks for drawing a button, choosing one, any other key and
 * leaving. Choose runs the chosen screen, redraws the menu and answers true to stay. It answers
 * false when the player returns, ends the day or abandons the campaign.
 */
#include "core/library_deck.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "campaign/status_bar.h"
#include "console/choice.h"
#include "console/draw.h"
#include "campaign/status_bar.h"
#include "console/menu.h"
#include "console/palette.h"
#include "core/end_of_day.h"
#include "core/morning_report.h"
#include "lore/biographies.h"
#include "lore/encyclopedia.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/message_list.h"
#include "world/world_map.h"

namespace {


constexpr std::uint16_t kAbortFrame = 185;  // light blue on light cyan

enum Button { kInterglactanet = 1, kEndTurn = 2, kBios = 3, kAbort = 4, kReturn = 5 };

constexpr std::array<std::string_view, 5> kLabels = {
    "  Interglactanet           ", "  End Turn Factor 6        ", "  Personel Bios            ",
    "  Abort Campaign           ", "  Return to Main Deck      ",
};

// Button n's label row; only the first button draws the shade above it.
void DrawButton(int button, std::uint16_t attribute) {
  // Button n sits on row 4n, so Return (5) is on row 20. n must be 1 to 5, since it also indexes
  // kLabels at n - 1.
  DrawMenuButton(4 * button, kLabels[static_cast<std::size_t>(button - 1)], attribute, button == kInterglactanet);
}

void DrawButtonByNumber(int button, std::uint16_t attribute) {
  // Any number other than 1 to 4 draws the Return button.
  switch (button) {
    case kInterglactanet: DrawLibraryButtonInterglactanet(attribute); break;
    case kEndTurn: DrawLibraryButtonEndTurn(attribute); break;
    case kBios: DrawLibraryButtonBios(attribute); break;
    case kAbort: DrawLibraryButtonAbort(attribute); break;
    default: DrawLibraryButtonReturn(attribute); break;
  }
}

void DrawMenu(const Menu& menu) {
  HideCursorHome();
  DrawScreenFrame(palette::kDeckBackground, false);
  HideCursorHome();
  DrawMenuButtons(menu, DrawButtonByNumber);
}

// Calls the given Sector member on each sector, 1 to WorldMap::kSectors.
void ForEachSector(void (Sector::*action)()) {
  for (int number = 1; number <= WorldMap::kSectors; ++number) (GetWorldMap().GetSector(number, -1).*action)();
}

// The encyclopedia search.
void OpenInterglactanet() { RunInterglactanetSearch(); }

// The personnel biographies.
void OpenPersonnelBios() { RunPersonalBioDatabase(); }

// The debug keys answer the exact character: "B", "M" and "N" do nothing.
void AnswerDebugKey(const platform::KeyRecord& key) {
  // Only '}' works outside debug mode, and it only ever turns the mode on; the other three keys
  // are ignored until it has been pressed.
  if (key.ch == 'b' && IsDebugMode()) {
    SetDay(5499);
  } else if (key.ch == 'm' && IsDebugMode()) {
    ForEachSector(&Sector::SetConquered);
  } else if (key.ch == 'n' && IsDebugMode()) {
    ForEachSector(&Sector::SetPacified);
  } else if (key.ch == '}') {
    SetDebugMode(true);
  }
}

}  // namespace


void DrawLibraryButtonInterglactanet(std::uint16_t attribute) { DrawButton(kInterglactanet, attribute); }
void DrawLibraryButtonEndTurn(std::uint16_t attribute) { DrawButton(kEndTurn, attribute); }
void DrawLibraryButtonBios(std::uint16_t attribute) { DrawButton(kBios, attribute); }
void DrawLibraryButtonAbort(std::uint16_t attribute) { DrawButton(kAbort, attribute); }
void DrawLibraryButtonReturn(std::uint16_t attribute) { DrawButton(kReturn, attribute); }

void DrawLibrarySign(std::uint16_t attribute) {
  PrintAt("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 13, 9, attribute);
  PrintAt("\xBA LIBRARY\xBA", 13, 10, attribute);
  PrintAt("\xBA        \xBA", 13, 11, attribute);
  PrintAt("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", 13, 12, attribute);
}

void LibraryMenu::Open() { DrawMenu(menu_); }

bool LibraryMenu::Key(const platform::KeyRecord& key) {
  // The choose lambda captures this, so Choose acts on this menu's own state.
  return AnswerRoomMenuKey(menu_, key,
                           {.draw = DrawButtonByNumber,
                            .choose = [this](int item) { return Choose(item); },
                            .other = AnswerDebugKey,
                            .leave = platform::ClearScreen});
}

bool LibraryMenu::Choose(int button) {
  switch (button) {
    case kInterglactanet:
      platform::ClearScreen();
      OpenInterglactanet();
      platform::ClearScreen();
      DrawMenu(menu_);
      return true;
    case kEndTurn:
      platform::ClearScreen();
      // After EndDay returns, the morning report is shown only if the day did not end the game and
      // left at least one message; either way the menu is left, answering false.
      if (ConfirmEndDay()) {
        EndDay();
        if (!IsGameOver() && GetMessageList().GetCount() != 0) ShowMorningReport();
        return false;
      }
      // Declining leaves the screen cleared, so the colour is reset and the whole menu is drawn
      // again.
      SetTextColor(palette::kWhite);
      DrawMenu(menu_);
      return true;
    case kBios:
      ClearScreenWhite();
      OpenPersonnelBios();
      ClearScreenWhite();
      DrawMenu(menu_);
      return true;
    case kAbort:
      platform::ClearScreen();
      // Confirming sets the game-over flag and leaves; declining redraws the menu and stays.
      if (ConfirmAbortCampaign()) {
        SetGameOver(true);
        ClearScreenWhite();
        return false;
      }
      ClearScreenWhite();
      DrawMenu(menu_);
      return true;
    default:
      platform::ClearScreen();
      return false;
  }
}

void RunLibraryMenu(int /*roomCode*/) {
  LibraryMenu menu;
  RunMenuScreen(menu);
}

// Unlike the end-of-day question, this one is asked with escapeAnswersNo false.
bool ConfirmAbortCampaign() {
  ClearScreenWhite();
  DrawScreenFrame(kAbortFrame, false);
  PrintAt("WARNING:", 5, 3, palette::kWarning);
  PrintAt(" Your game will not save, you must use Radio Comm. to save!!", 13, 3, palette::kHighlight);
  PrintAt("Quit Game?", 35, 10, palette::kWarning);
  return RunYesNoChoice(/*normal=*/palette::kHighlight, /*highlighted=*/palette::kValueSelected,
                        /*escapeAnswersNo=*/false);
}
