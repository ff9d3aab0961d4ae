/*
 * Exercises the library deck menu: its five-button layout, wrapping selection, debug keys behind a
 * hidden key, the abort confirmation, ending the turn, and the search and bio screens it opens.
 * Most tests queue keys on the fixture's headless console and call RunLibraryMenu until the keys
 * run out. That throws ScriptExhausted and leaves the menu drawn for inspection. A call that
 * returns means a key closed the menu. The fixture resets the game, debug mode and the low-food
 * page flag, and TearDown checks that no scripted random draw was left unused.
 */
#include "core/library_deck.h"

#include <gtest/gtest.h>

#include <string>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "core/end_of_day.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

constexpr int kLabelX = 43;
// The label row of button 1 to 5.
int LabelRow(int button) { return 4 + (button - 1) * 4; }

// A copy of the key marked as released, sent after each press so every key arrives as a press and
// a release.
platform::KeyRecord Released(platform::KeyRecord key) {
  key.keyDown = false;
  return key;
}

// True only when the given member test holds for every sector from 1 to kSectors; any one failing
// sector makes it false.
bool AllSectors(bool (Sector::*test)() const) {
  for (int s = 1; s <= WorldMap::kSectors; ++s) {
    if (!(GetWorldMap().GetSector(s, -1).*test)()) return false;
  }
  return true;
}

class LibraryDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(3);
    // Debug mode is cleared in both SetUp and TearDown, so a test that turns it on cannot leak it
    // into the next.
    SetDebugMode(false);
    SetLowFoodPageShown(false);
    platform::ResetRandomDrawCount();
  }
  void TearDown() override {
    SetDebugMode(false);
    EXPECT_FALSE(platform::RandomScriptPending());
  }

  // Runs the menu until the script runs out in it; the screen then shows it.
  void RunUntilScriptEnds() { EXPECT_THROW(RunLibraryMenu(1), platform::ScriptExhausted); }

  // Finds the one button whose label cell carries attribute 241. It fails when two do or when any
  // other button is not at 31, and returns 0 when none is highlighted.
  int Selected() const {
    int selected = 0;
    for (int button = 1; button <= 5; ++button) {
      const auto attr = console.At(kLabelX, LabelRow(button)).attr;
      if (attr == 241) {
        EXPECT_EQ(selected, 0) << "two buttons selected";
        selected = button;
      } else {
        EXPECT_EQ(attr, 31) << button;
      }
    }
    return selected;
  }

  // Keys queued on this console feed the menu calls, and its cells are read back afterwards.
  platform::HeadlessConsole console;
};

TEST_F(LibraryDeckTest, MenuLayout) {
  RunUntilScriptEnds();
  const char* labels[] = {"  Interglactanet           ", "  End Turn Factor 6        ", "  Personel Bios            ",
                          "  Abort Campaign           ", "  Return to Main Deck      "};
  for (int button = 1; button <= 5; ++button) {
    const int y = LabelRow(button);
    EXPECT_EQ(Cells(kLabelX, y, 27), labels[button - 1]) << button;
    EXPECT_EQ(console.At(38, y - 1).ch, 220);
    EXPECT_EQ(console.At(38, y - 1).attr, 4);
    EXPECT_EQ(console.At(38, y + 1).ch, 223);
    EXPECT_EQ(console.At(39, y - 1).attr, 65);
    EXPECT_EQ(console.At(77, y - 1).attr, 65);  // 39 columns from 39
    EXPECT_EQ(console.At(75, y).attr, 65);      // 6 columns from 70
    EXPECT_EQ(console.At(73, y + 1).attr, 65);  // 35 columns from 39
  }
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(console.At(77, 1).attr, 78);
  EXPECT_EQ(console.At(76, 2).ch, 176);
}

TEST_F(LibraryDeckTest, UpAndDownWrapAround) {
  struct Case {
    std::vector<SpecialKey> keys;
    int selected;
  };
  const std::vector<Case> cases = {
      {{SpecialKey::Up}, 5},
      {{SpecialKey::Down}, 2},
      {{SpecialKey::Up, SpecialKey::Down}, 1},
      {{SpecialKey::Down, SpecialKey::Down, SpecialKey::Down, SpecialKey::Down, SpecialKey::Down}, 1},
      {{SpecialKey::Left, SpecialKey::Right}, 1},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole screen;
    LibraryMenu menu;
    menu.Open();
    for (SpecialKey key : c.keys) {
      // Key is expected to accept both the press and the release. Up from button 1 wraps to 5,
      // five Downs come back to 1, and Left and Right leave the selection alone.
      EXPECT_TRUE(menu.Key(platform::KeyForSpecial(key)));
      EXPECT_TRUE(menu.Key(Released(platform::KeyForSpecial(key))));
    }
    EXPECT_EQ(menu.Selected(), c.selected);
    int selected = 0;
    for (int button = 1; button <= 5; ++button) {
      if (screen.At(kLabelX, LabelRow(button)).attr == 241) selected = button;
    }
    EXPECT_EQ(selected, c.selected);
  }
}

TEST_F(LibraryDeckTest, ReturnAndEscapeLeaveEverythingAsItWas) {
  const GameState before = CaptureGameState();
  // Up wraps to Return to Main Deck and Enter takes it; Escape then closes the menu as well. The
  // captured state must match the one before both runs.
  console.Press(SpecialKey::Up).Press(13);
  RunLibraryMenu(1);
  console.Press(27);
  RunLibraryMenu(1);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_TRUE(CaptureGameState() == before);
}

TEST_F(LibraryDeckTest, DebugKeysNeedTheHiddenKey) {
  console.Type("bmnBMN");
  RunUntilScriptEnds();
  EXPECT_FALSE(IsDebugMode());
  EXPECT_EQ(GetDay(), 1);
  EXPECT_FALSE(AllSectors(&Sector::IsConquered));
  EXPECT_FALSE(AllSectors(&Sector::IsPacified));

  // Lowercase and uppercase b, m and n did nothing before the hidden key. After it, the uppercase
  // letters still do nothing.
  console.Type("}BMN");
  RunUntilScriptEnds();
  EXPECT_TRUE(IsDebugMode());
  EXPECT_EQ(GetDay(), 1);
  EXPECT_FALSE(AllSectors(&Sector::IsConquered));
  EXPECT_FALSE(AllSectors(&Sector::IsPacified));

  // In debug mode, b moves the day to 5499, m conquers every sector and n pacifies every sector.
  console.Type("b");
  RunUntilScriptEnds();
  EXPECT_EQ(GetDay(), 5499);
  console.Type("m");
  RunUntilScriptEnds();
  EXPECT_TRUE(AllSectors(&Sector::IsConquered));
  EXPECT_FALSE(AllSectors(&Sector::IsPacified));
  console.Type("n");
  RunUntilScriptEnds();
  EXPECT_TRUE(AllSectors(&Sector::IsPacified));
}

TEST_F(LibraryDeckTest, AbortConfirmation) {
  // Abort Campaign, then the dialog.
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(13).Press(27);
  RunUntilScriptEnds();
  EXPECT_EQ(Cells(35, 10, 10), "Quit Game?");
  EXPECT_EQ(Cells(5, 3, 8), "WARNING:");
  EXPECT_EQ(Cells(13, 3, 60), " Your game will not save, you must use Radio Comm. to save!!");
  EXPECT_EQ(console.At(40, 11).attr, 224);  // Escape leaves " No " highlighted
  EXPECT_EQ(console.At(34, 11).attr, 14);
  EXPECT_EQ(console.At(0, 23).attr & 0xFF, 185);

  // Left moves the highlight onto Yes, and its attribute swaps with No's.
  console.Press(SpecialKey::Left);
  EXPECT_THROW(ConfirmAbortCampaign(), platform::ScriptExhausted);
  EXPECT_EQ(console.At(34, 11).attr, 224);
  EXPECT_EQ(console.At(40, 11).attr, 14);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> chars;
    std::vector<SpecialKey> arrows;  // pressed first
    bool answer;
  };
  const std::vector<Case> cases = {
      {"Enter on No", {13}, {}, false},
      {"Enter on Yes", {13}, {SpecialKey::Right}, true},
      {"back to No", {13}, {SpecialKey::Right, SpecialKey::Left}, false},
      {"y", {'y'}, {}, true},
      {"Y", {'Y'}, {}, true},
      {"n on Yes", {'n'}, {SpecialKey::Right}, false},
      {"N", {'N'}, {}, false},
      {"Escape ignored", {27, 'y'}, {}, true},
  };
  // Each case queues its arrows before its characters on a fresh console; the dialog must consume
  // every key.
  for (const Case& c : cases) {
    platform::HeadlessConsole screen;
    for (SpecialKey key : c.arrows) screen.Press(key);
    for (std::uint8_t ch : c.chars) screen.Press(ch);
    EXPECT_EQ(ConfirmAbortCampaign(), c.answer) << c.name;
    EXPECT_TRUE(screen.ScriptDone()) << c.name;
  }
}

TEST_F(LibraryDeckTest, AbortCampaignFromTheMenu) {
  // No: back on the menu with Abort selected.
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(13).Press('n');
  RunUntilScriptEnds();
  EXPECT_EQ(Selected(), 4);
  EXPECT_FALSE(IsGameOver());

  // Yes: the campaign is over and the menu ends.
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(13).Press('y');
  RunLibraryMenu(1);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_TRUE(IsGameOver());
  EXPECT_EQ(GetDay(), 1);
}

TEST_F(LibraryDeckTest, EndTurnDeclinedComesBackToItsButton) {
  // Down and Enter open End Turn, and Escape declines it, returning to button 2 on the same day.
  console.Press(SpecialKey::Down).Press(13).Press(27);
  RunUntilScriptEnds();
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(GetDay(), 1);
}

TEST_F(LibraryDeckTest, EndTurnWithoutNewsReturnsToTheDeck) {
  // Accepting ends the turn without posting news, so the day advances and no random draw is made.
  console.Press(SpecialKey::Down).Press(13).Press('y');
  RunLibraryMenu(1);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(GetDay(), 2);
  EXPECT_EQ(platform::RandomDrawCount(), 0);  // no morning report
}

TEST_F(LibraryDeckTest, EndTurnWithNewsShowsTheMorningReport) {
  GetMothership().SetFuel(20000);  // the low-fuel notice
  platform::ScriptRandom({1});
  // The single scripted draw is consumed during the day, and Escape closes the morning report,
  // which leaves the message list empty.
  console.Press(SpecialKey::Down).Press(13).Press('y').Press(27);
  RunLibraryMenu(1);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(GetDay(), 2);
  EXPECT_NE(console.Row(2).find("I have 1 message for you."), std::string::npos);
  EXPECT_EQ(GetMessageList().GetCount(), 0);
}

TEST_F(LibraryDeckTest, DefeatSkipsTheMorningReport) {
  GetMothership().SetFuel(0);
  // With no fuel the day ends in defeat; the report is skipped and no draws are made.
  console.Press(SpecialKey::Down).Press(13).Press('y').Press('x');  // the fuel page's key
  RunLibraryMenu(1);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_TRUE(IsGameOver());
  EXPECT_GT(GetMessageList().GetCount(), 0);  // left for the next campaign to clear
  EXPECT_EQ(platform::RandomDrawCount(), 0);
}

TEST_F(LibraryDeckTest, SearchAndBiosOpenAndComeBackToTheMenu) {
  // Enter on button 1 opens the search screen, and Enter then Escape come back to the menu on
  // button 1. Button 3 opens the bios, and Escape returns to it.
  console.Press(13);
  RunUntilScriptEnds();
  EXPECT_EQ(Cells(3, 4, 7), "SEARCH:");
  console.Press(13).Press(27);
  RunUntilScriptEnds();
  EXPECT_EQ(Selected(), 1);
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(13);
  RunUntilScriptEnds();
  EXPECT_EQ(Cells(4, 8, 37), "Welcome to the Personal Bio DataBase!");
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(13).Press(27);
  RunUntilScriptEnds();
  EXPECT_EQ(Selected(), 3);
}

TEST_F(LibraryDeckTest, DebugDayEndsTheCampaignAtTheNextEndOfDay) {
  console.Type("}b");
  // The hidden key and b set day 5499; ending the turn reaches day 5500 and the run exits through
  // ProgramExit.
  console.Press(SpecialKey::Down).Press(13).Press('y').Press('x');  // the deadline page's key
  EXPECT_THROW(RunLibraryMenu(1), platform::ProgramExit);
  EXPECT_EQ(GetDay(), 5500);
}

TEST_F(LibraryDeckTest, LibrarySign) {
  // Draws the sign with its left edge at column 14, the frame starting one column to the left and
  // one row up.
  DrawLibrarySign(14);
  EXPECT_EQ(Cells(14, 10, 8), " LIBRARY");
  EXPECT_EQ(console.At(13, 9).ch, 0xC9);
  EXPECT_EQ(console.At(22, 12).ch, 0xBC);
  EXPECT_EQ(console.At(16, 10).attr, 14);
}

}  // namespace
