/*
 * Runs the docking bay room menu of five buttons and draws the room's box on the main deck
 * picture. Key hands each key to AnswerRoomMenuKey with three callbacks: draw repaints a button,
 * choose runs Choose, and moved shows the ready capsule count while the capsule button is selected
 * and blanks it when the selection leaves. Choose opens the crew loading, missions or capsule
 * screen and redraws the menu after it; the return button clears the screen and ends the menu.
 */
#include "operations/docking_bay.h"

#include <array>
#include <string>
#include <string_view>

#include "console/draw.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "operations/aircraft_missions.h"
#include "operations/capsule_launch.h"
#include "operations/crew_loading.h"
#include "research/buildables.h"
#include "world/mothership.h"

namespace {

// Numbering starts at 1 to match the menu's items; DrawButton indexes kPainters with n - 1, so the
// enum and the array must keep the same order.
enum DockButton { kNothing = 1, kLoad, kMissions, kCapsule, kReturn };

std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

// Buttons are placed four apart: 4 for the first and 20 for kReturn.
void DrawDockButton(int n, std::string_view label, std::uint16_t attribute) { DrawMenuButton(4 * n, label, attribute); }

using Painter = void (*)(std::uint16_t);
constexpr std::array<Painter, 5> kPainters = {
    DrawDockButtonNothing, DrawDockButtonLoad, DrawDockButtonMissions, DrawDockButtonCapsule, DrawDockButtonReturn,
};

void DrawButton(int n, std::uint16_t attribute) { kPainters[static_cast<std::size_t>(n - 1)](attribute); }

bool HasLongRangeCapsule() { return GetBuildables().Get(BuildableIndex::LongRangeCapsule).IsBuilt(); }

void ShowCapsuleCount() {
  PrintAt("Ready Space Capsules:", 4, 16, palette::kWhite);
  PrintIntAt(GetMothership().GetCapsules(), 26, 16, palette::kWhite);
}

// The count line is blanked wider when the selection leaves it downwards.
void EraseCapsuleCount(bool downwards) {
  PrintAt(std::string(downwards ? 30 : 28, ' '), 4, 16, palette::kWhite);
}

}  // namespace

void DrawDockButtonNothing(std::uint16_t attribute) {
  DrawDockButton(kNothing, "  This Button Does Nothing ", attribute);
}
void DrawDockButtonLoad(std::uint16_t attribute) { DrawDockButton(kLoad, "  Load Cargo And Crew      ", attribute); }
void DrawDockButtonMissions(std::uint16_t attribute) {
  DrawDockButton(kMissions, "  Assign Aircraft Missions ", attribute);
}
void DrawDockButtonCapsule(std::uint16_t attribute) {
  // The label is chosen at each draw, so it changes once the long-range capsule is built.
  DrawDockButton(kCapsule, HasLongRangeCapsule() ? "  Launch Space Capsule     " : "  Drop Space Capsule       ",
                 attribute);
}
void DrawDockButtonReturn(std::uint16_t attribute) { DrawDockButton(kReturn, "  Return to Main Deck      ", attribute); }

void DrawDockingRoomBox(std::uint16_t attribute) {
  // Column 62 of the top edge is the way up to the cargo space.
  PrintAt("\xC9" + Bar(13), 48, 11, attribute);
  // The two top pieces leave column 62 unprinted: 48 plus the corner and 13 bars ends at column
  // 61, and this piece starts at 63, its corner landing on 75 like the side walls below.
  PrintAt(Bar(12) + "\xBB", 63, 11, attribute);
  PrintAt("\xBA" + std::string(26, ' ') + "\xBA", 48, 12, attribute);
  PrintAt("\xBA        DOCKING BAY       \xBA", 48, 13, attribute);
  PrintAt("\xBA" + std::string(26, ' ') + "\xBA", 48, 14, attribute);
  PrintAt("\xC8" + Bar(26) + "\xBC", 48, 15, attribute);
}

void DockingBayMenu::Open() {
  HideCursorHome();
  DrawScreenFrame(palette::kDeckBackground, true);
  HideCursorHome();
  DrawMenuButtons(menu_, DrawButton);
}

// After a screen of the bay: the frame without the hint, the button used
// still selected.
void DockingBayMenu::Redraw() {
  DrawScreenFrame(palette::kDeckBackground, false);
  DrawMenuButtons(menu_, DrawButton);
}

bool DockingBayMenu::Key(const platform::KeyRecord& key) {
  return AnswerRoomMenuKey(menu_, key,
                           {.draw = DrawButton,
                            .choose = [this](int item) { return Choose(item); },
                            .moved =
                                [](const MenuEvent& moved) {
                                  if (moved.item == kCapsule) ShowCapsuleCount();
                                  if (moved.previous == kCapsule && moved.item != kCapsule) {
                                    EraseCapsuleCount(moved.item == kReturn);
                                  }
                                }});
}

bool DockingBayMenu::Choose(int button) {
  switch (button) {
    // Returning true keeps the menu running; only the default case answers false.
    case kNothing: return true;
    case kLoad:
      RunLoadCargoAndCrewScreen();
      Redraw();
      return true;
    case kMissions:
      RunAssignAircraftMissionsScreen();
      Redraw();
      return true;
    case kCapsule: {
      const Mothership& ship = GetMothership();
      // With no capsule ready the button does nothing.
      if (ship.GetCapsules() <= 0) return true;
      // Sector 0 is orbit; only the long-range capsule can be launched from there.
      if (ship.GetCurrentSector() == 0 && !HasLongRangeCapsule()) {
        // These stay until the screen is next drawn whole.
        PrintAt("First navigate the mothership to a", 4, 17, palette::kWhite);
        PrintAt("sector to drop a space capsule.", 4, 18, palette::kWhite);
        return true;
      }
      LaunchSpaceCapsule();
      Redraw();
      // Redraw does not print the count, and the capsule button is still selected, so it is
      // printed here with its value after the launch.
      ShowCapsuleCount();
      return true;
    }
    default:
      ClearScreenWhite();
      return false;
  }
}

void RunDockingBayMenu() {
  DockingBayMenu menu;
  RunMenuScreen(menu);
}
