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
#include "core/end_of_day.h"
#include "core/morning_report.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/message_list.h"
#include "world/world_map.h"

namespace {

constexpr std::uint16_t kSelected = 241;
constexpr std::uint16_t kUnselected = 31;
constexpr std::uint16_t kShade = 65;
constexpr std::uint16_t kEdge = 4;
constexpr int kButtons = 5;

enum Button { kInterglactanet = 1, kEndTurn = 2, kBios = 3, kAbort = 4, kReturn = 5 };

constexpr std::array<std::string_view, kButtons> kLabels = {
    "  Interglactanet           ", "  End Turn Factor 6        ", "  Personel Bios            ",
    "  Abort Campaign           ", "  Return to Main Deck      ",
};

// The shaded box around a label, the same on every deck's buttons.
const std::string& TopShade() {
  static const std::string run =
      std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1" + std::string(5, '\xB0') + " ";
  return run;
}
const std::string& BottomShade() {
  static const std::string run = std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1\xB0\xB0";
  return run;
}

void DrawButton(int button, std::uint16_t attribute) {
  const int top = 3 + (button - 1) * 4;
  PutCharAt(0xDC, 38, top, kEdge);
  PrintAt(TopShade(), 39, top, kShade);
  PrintAt("\xB0\xB1\xB1\xB2\xB2", 38, top + 1, kShade);
  PrintAt(kLabels[static_cast<std::size_t>(button - 1)], 43, top + 1, attribute);
  PrintAt("\xB2\xB2\xB1\xB1\xB0\xB0", 70, top + 1, kShade);
  PutCharAt(0xDF, 38, top + 2, kEdge);
  PrintAt(BottomShade(), 39, top + 2, kShade);
}

void DrawButtonBySelection(int button, int selection) {
  const std::uint16_t attribute = button == selection ? kSelected : kUnselected;
  switch (button) {
    case kInterglactanet: DrawLibraryButtonInterglactanet(attribute); break;
    case kEndTurn: DrawLibraryButtonEndTurn(attribute); break;
    case kBios: DrawLibraryButtonBios(attribute); break;
    case kAbort: DrawLibraryButtonAbort(attribute); break;
    default: DrawLibraryButtonReturn(attribute); break;
  }
}

void DrawMenu(int selection) {
  HideCursorHome();
  DrawScreenFrame(78, false);
  HideCursorHome();
  for (int button = 1; button <= kButtons; ++button) DrawButtonBySelection(button, selection);
}

void ForEachSector(void (Sector::*action)()) {
  for (int number = 1; number <= WorldMap::kSectors; ++number) (GetWorldMap().GetSector(number, -1).*action)();
}

// The encyclopedia search; comes back to the menu until it is built.
void OpenInterglactanet() {
  // TODO(encyclopedia): RunInterglactanetSearch();
}

// The personnel biographies; comes back to the menu until they are built.
void OpenPersonnelBios() {
  // TODO(biographies): RunPersonalBioDatabase();
}

}  // namespace

void DrawLibraryButtonInterglactanet(std::uint16_t attribute) {
  PrintAt(" ", 77, 1, 78);
  PutCharAt(0xB0, 76, 2, kShade);
  PrintAt(" ", 77, 2, kShade);
  DrawButton(kInterglactanet, attribute);
}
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

void RunLibraryMenu(int /*roomCode*/) {
  int selection = kInterglactanet;
  DrawMenu(selection);
  bool running = true;
  while (running) {
    const platform::KeyRecord key = platform::ReadKeyRecord();
    if (key.keyDown) {
      if (key.vk == platform::vk::kUp || key.vk == platform::vk::kDown) {
        const int left = selection;
        selection = StepMenuSelection(selection, key.vk == platform::vk::kUp, 1, kButtons);
        DrawButtonBySelection(selection, selection);
        DrawButtonBySelection(left, selection);
      } else if (key.ch == 13) {
        switch (selection) {
          case kInterglactanet:
            platform::ClearScreen();
            OpenInterglactanet();
            platform::ClearScreen();
            DrawMenu(selection);
            break;
          case kEndTurn:
            platform::ClearScreen();
            if (ConfirmEndDay()) {
              EndDay();
              running = false;
              if (!IsGameOver() && GetMessageList().GetCount() != 0) ShowMorningReport();
            } else {
              SetTextColor(15);
              DrawMenu(selection);
            }
            break;
          case kBios:
            ClearScreenWhite();
            OpenPersonnelBios();
            ClearScreenWhite();
            DrawMenu(selection);
            break;
          case kAbort:
            platform::ClearScreen();
            if (ConfirmAbortCampaign()) {
              SetGameOver(true);
              running = false;
              ClearScreenWhite();
            } else {
              ClearScreenWhite();
              DrawMenu(selection);
            }
            break;
          default:
            platform::ClearScreen();
            running = false;
            break;
        }
      } else if (key.ch == 27) {
        platform::ClearScreen();
        running = false;
      } else if (key.ch == 'b' && IsDebugMode()) {
        SetDay(5499);
      } else if (key.ch == 'm' && IsDebugMode()) {
        ForEachSector(&Sector::SetConquered);
      } else if (key.ch == 'n' && IsDebugMode()) {
        ForEachSector(&Sector::SetPacified);
      } else if (key.ch == '}') {
        SetDebugMode(true);
      }
    }
    platform::FlushInput();
  }
}

bool ConfirmAbortCampaign() {
  ClearScreenWhite();
  DrawScreenFrame(185, false);
  PrintAt("WARNING:", 5, 3, 12);
  PrintAt(" Your game will not save, you must use Radio Comm. to save!!", 13, 3, 14);
  PrintAt("Quit Game?", 35, 10, 12);
  return RunYesNoChoice(/*normal=*/14, /*highlighted=*/224, /*escapeAnswersNo=*/false);
}
