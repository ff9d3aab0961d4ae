#include "operations/navigation_deck.h"

#include <array>
#include <string>
#include <string_view>

#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "campaign/status_bar.h"
#include "console/choice.h"
#include "console/draw.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "research/buildables.h"

namespace {

enum NavButton { kCampaign = 1, kNavigate, kRadio, kIonCannon, kReturn };
constexpr int kButtonCount = 5;

constexpr std::uint16_t kDeckColour = 78;
constexpr std::uint16_t kSelectedColour = 241;
constexpr std::uint16_t kButtonColour = 31;
constexpr std::uint16_t kShadeColour = 65;
constexpr std::uint16_t kEdgeColour = 4;
constexpr std::uint16_t kWarningColour = 14;

constexpr std::uint8_t kEnterChar = 13;
constexpr std::uint8_t kEscapeChar = 27;

// One shaded button whose label sits on row 4 x n.
void DrawNavButton(int n, std::string_view label, std::uint16_t attribute) {
  static const std::string kTopShade =
      std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1" + std::string(5, '\xB0') + " ";
  static const std::string kBottomShade =
      std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1\xB0\xB0";
  const int row = 4 * n;
  PrintAt(" ", 77, row - 3, kDeckColour);
  PrintAt("\xB0 ", 76, row - 2, kShadeColour);
  PutCharAt(220, 38, row - 1, kEdgeColour);
  PrintAt(kTopShade, 39, row - 1, kShadeColour);
  PrintAt("\xB0\xB1\xB1\xB2\xB2", 38, row, kShadeColour);
  PrintAt(label, 43, row, attribute);
  PrintAt("\xB2\xB2\xB1\xB1\xB0\xB0", 70, row, kShadeColour);
  PutCharAt(223, 38, row + 1, kEdgeColour);
  PrintAt(kBottomShade, 39, row + 1, kShadeColour);
}

using ButtonPainter = void (*)(std::uint16_t);
constexpr std::array<ButtonPainter, kButtonCount> kPainters = {
    DrawNavButtonCampaign, DrawNavButtonNavigate, DrawNavButtonRadio, DrawNavButtonIonCannon, DrawNavButtonReturn,
};

void DrawButton(int n, std::uint16_t attribute) { kPainters[static_cast<std::size_t>(n - 1)](attribute); }

void DrawAllButtons(int selected) {
  for (int n = 1; n <= kButtonCount; ++n) DrawButton(n, n == selected ? kSelectedColour : kButtonColour);
}

void DrawDeck(bool escapeHint, int selected) {
  DrawScreenFrame(kDeckColour, escapeHint);
  HideCursorHome();
  DrawAllButtons(selected);
}

void EraseWarning() { PrintAt(std::string(28, ' '), 4, 20, kWarningColour); }

// The deck's other screens. Until they are built, choosing one comes
// straight back to the deck.
void OpenGroundCampaignStatus([[maybe_unused]] int roomCode) {}
void OpenMothershipNavigation() {}
void OpenIonCannonControl() {}

// The result of a save or load, and the wait for a key.
void ShowRadioResult(std::string_view result, std::string_view returnTo) {
  PrintAt(result, 3, 15, kWarningColour);
  PrintAt("Press any key to return to", 3, 16, kWarningColour);
  PrintAt(returnTo, 3, 17, kWarningColour);
  WaitForKey();
}

}  // namespace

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

void RunNavigationDeck(int roomCode) {
  HideCursorHome();
  int selected = kCampaign;
  DrawDeck(true, selected);

  for (;;) {
    const platform::KeyRecord key = platform::ReadKeyRecord();
    if (key.keyDown) {
      if (key.vk == platform::vk::kUp || key.vk == platform::vk::kDown) {
        EraseWarning();
        const int previous = selected;
        selected = StepMenuSelection(selected, key.vk == platform::vk::kUp, 1, kButtonCount);
        DrawButton(selected, kSelectedColour);
        DrawButton(previous, kButtonColour);
      } else if (key.ch == kEscapeChar) {
        ClearScreenWhite();
        platform::FlushInput();
        return;
      } else if (key.ch == kEnterChar) {
        switch (selected) {
          case kCampaign:
            ClearScreenWhite();
            OpenGroundCampaignStatus(roomCode);
            DrawDeck(false, selected);
            break;
          case kNavigate:
            ClearScreenWhite();
            OpenMothershipNavigation();
            DrawDeck(false, selected);
            break;
          case kRadio:
            RunRadioCommunications();
            DrawDeck(false, selected);
            break;
          case kIonCannon:
            if (!GetBuildables().Get(BuildableIndex::IonCannon).IsBuilt()) {
              PrintAt("You Don't Have An Ion Cannon", 4, 20, kWarningColour);
              break;
            }
            ClearScreenWhite();
            OpenIonCannonControl();
            // The last shot may have ended the campaign.
            if (IsGameOver()) {
              platform::FlushInput();
              return;
            }
            DrawDeck(false, selected);
            break;
          case kReturn:
            ClearScreenWhite();
            platform::FlushInput();
            return;
        }
      }
    }
    platform::FlushInput();
  }
}

void RunRadioCommunications() {
  PrintAt("SELECT AN OPTION", 3, 3, 15);
  constexpr std::array<std::string_view, 3> kItems = {"Return to Navigation Deck ", "Save Current Game ",
                                                      "Load a Saved Game "};
  int selected = 0;
  for (;;) {
    for (int i = 0; i < static_cast<int>(kItems.size()); ++i) {
      PrintAt(kItems[static_cast<std::size_t>(i)], 3, 4 + i, i == selected ? 12 : 15);
    }
    const platform::KeyRecord key = platform::ReadKeyRecord();
    if (!key.keyDown) continue;
    switch (key.vk) {
      case platform::vk::kUp:
      case platform::vk::kDown:
        selected = StepMenuSelection(selected, key.vk == platform::vk::kUp, 0, static_cast<int>(kItems.size()) - 1);
        break;
      case platform::vk::kEscape:
        return;
      case platform::vk::kEnter:
        if (selected == 1) {
          ShowRadioResult(SaveGame() ? "Game Progress Saved!" : "Failed to Save! Could not Open SaveGame.dat",
                          "the Navigation Deck");
        } else if (selected == 2) {
          ShowRadioResult(LoadGame() ? "Game Loaded Successfully!" : kLoadFailedText,
                          "the Navigation Menu");
        }
        return;
      default:
        break;
    }
  }
}
