/*
 * Exercises the navigation deck and its radio screen through a headless console that replays
 * scripted key presses and records every cell's character and attribute. A run returns when the
 * screen leaves on its own, or throws ScriptExhausted when it asks for a key after the script has
 * run out, which leaves its last screen in place to be read. Button and menu highlighting are read
 * from cell attributes, and saving and loading go through SaveGame.dat in a scratch directory. The
 * game state is reset before and after each test, so one test's changes to the globals and the
 * mothership do not reach the next.
 */
#include "operations/navigation_deck.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "platform/headless.h"
#include "support/support.h"
#include "world/mothership.h"

namespace {

namespace fs = std::filesystem;
using platform::SpecialKey;
using test_support::Cells;
using test_support::ReadFile;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

// The deck's tests save and load in a directory of their own.
class NavigationDeckTest : public ::testing::Test {
 protected:
  // The reset runs on both sides, so a test that fails midway still hands a fresh state to the
  // next one.
  void SetUp() override { ResetGameStateForTest(5); }
  void TearDown() override { ResetGameStateForTest(5); }

  // Runs the deck until the script is used up, leaving its screen to read.
  void RunDeckUntilIdle() { EXPECT_THROW(RunNavigationDeck(0), platform::ScriptExhausted); }
  // The expectation holds only if the screen is still waiting for input when the keys run out, so
  // a test using it must not end its script on a key that closes the screen.
  void RunRadioUntilIdle() { EXPECT_THROW(RunRadioCommunications(), platform::ScriptExhausted); }

  // Searches the whole row, so a match says nothing about the column; tests that care about
  // placement compare a substring instead.
  bool RowHas(int y, std::string_view text) const { return console.Row(y).find(text) != std::string::npos; }

  // The label's colour of button n.
  std::uint16_t ButtonColour(int n) const { return console.At(43, 4 * n).attr; }

  // Declared before console, so it is set up before the console exists and outlives it.
  test_support::ScratchDirectory scratch_{"skorvath-deck"};
  platform::HeadlessConsole console;
};

// The labels sit in rows 4, 8, 12, 16 and 20, which is why ButtonColour reads row 4·n at column
// 43. A fresh deck highlights button 1 with 241 and gives the other four 31.
TEST_F(NavigationDeckTest, DeckShowsFiveShadedButtons) {
  RunDeckUntilIdle();
  EXPECT_TRUE(RowHas(0, "Press Escape To Return To Previous Menu"));
  EXPECT_TRUE(RowHas(4, "  Ground Campaign Status   "));
  EXPECT_TRUE(RowHas(8, "  Navigate Mothership      "));
  EXPECT_TRUE(RowHas(12, "  Radio Communications     "));
  EXPECT_TRUE(RowHas(16, "  Super Ion Cannon Control "));
  EXPECT_TRUE(RowHas(20, "  Return to Main Deck      "));
  EXPECT_EQ(ButtonColour(1), 241);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(ButtonColour(n), 31) << n;
  // The shade around button 2.
  EXPECT_EQ(console.At(77, 5).attr, 78);
  // Sample cells around and under button 2 pin the shade's characters and, at a few points, its
  // attributes.
  EXPECT_EQ(console.At(76, 6).ch, 176);
  EXPECT_EQ(console.At(38, 7).ch, 220);
  EXPECT_EQ(console.At(38, 7).attr, 4);
  EXPECT_EQ(console.At(39, 7).ch, 176);
  EXPECT_EQ(console.At(45, 7).ch, 178);
  EXPECT_EQ(console.At(77, 7).ch, ' ');
  EXPECT_EQ(console.At(77, 7).attr, 65);
  EXPECT_EQ(console.At(42, 8).ch, 178);
  EXPECT_EQ(console.At(75, 8).ch, 176);
  EXPECT_EQ(console.At(38, 9).ch, 223);
  EXPECT_EQ(console.At(73, 9).ch, 176);
}

// Up from the first button wraps to the fifth, and the two Downs go 5 → 1 → 2; after each move
// only the chosen button carries 241. Opening the deck directly draws it without a script, so no
// ScriptExhausted is expected here.
TEST_F(NavigationDeckTest, SelectionWrapsBothWays) {
  NavigationDeck deck(0);
  deck.Open();
  EXPECT_TRUE(deck.Key(platform::KeyForSpecial(SpecialKey::Up)));
  EXPECT_EQ(deck.Selected(), 5);
  EXPECT_EQ(ButtonColour(5), 241);
  EXPECT_EQ(ButtonColour(1), 31);

  for (SpecialKey key : {SpecialKey::Down, SpecialKey::Down}) EXPECT_TRUE(deck.Key(platform::KeyForSpecial(key)));
  EXPECT_EQ(deck.Selected(), 2);
  EXPECT_EQ(ButtonColour(2), 241);
  EXPECT_EQ(ButtonColour(1), 31);
  EXPECT_EQ(ButtonColour(5), 31);
}

// The Escape run returns without throwing, so the deck left before asking for another key. The
// second run goes Up from button 1 to 5, Return to Main Deck, where Enter also leaves. ScriptDone
// shows both keys were read, and the missing label shows the deck's buttons are no longer on
// screen.
TEST_F(NavigationDeckTest, EscapeAndReturnLeaveTheDeck) {
  console.Press(kEscape);
  RunNavigationDeck(0);
  EXPECT_FALSE(RowHas(4, "Ground Campaign"));
  console.Press(SpecialKey::Up).Press(kEnter);
  RunNavigationDeck(0);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_FALSE(RowHas(20, "Return to Main Deck"));
}

// Up twice from button 1 reaches button 4; with no cannon, Enter writes the warning at column 4 of
// row 20 in attribute 14, and a second Enter leaves it there. The next run repeats those keys and
// adds one Up to button 3, and that move blanks all 28 columns of the warning.
TEST_F(NavigationDeckTest, IonCannonWarningStaysUntilTheNextMove) {
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(kEnter).Press(kEnter);
  RunDeckUntilIdle();
  EXPECT_EQ(console.Row(20).substr(4, 28), "You Don't Have An Ion Cannon");
  EXPECT_EQ(console.At(4, 20).attr, 14);
  EXPECT_EQ(ButtonColour(4), 241);

  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(kEnter).Press(kEnter).Press(SpecialKey::Up);
  RunDeckUntilIdle();
  EXPECT_EQ(console.Row(20).substr(4, 28), std::string(28, ' '));
  EXPECT_EQ(ButtonColour(3), 241);
}

// Down chooses button 2, Enter opens mothership navigation and Escape comes back. The deck returns
// with row 0 blanked in attribute 78 instead of the Escape hint, and with button 2 still
// highlighted rather than the first.
TEST_F(NavigationDeckTest, DeckIsRedrawnWithoutTheHintAfterAScreen) {
  // Into mothership navigation and out again.
  console.Press(SpecialKey::Down).Press(kEnter).Press(kEscape);
  RunDeckUntilIdle();
  EXPECT_EQ(console.Row(0), std::string(80, ' '));
  EXPECT_EQ(console.At(0, 0).attr, 78);
  EXPECT_EQ(ButtonColour(2), 241);
  EXPECT_EQ(ButtonColour(1), 31);

  // After the radio too, with the radio's button still chosen.
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(kEnter).Press(kEscape);
  // The radio's "SELECT AN OPTION" heading on row 3 must be gone, so the deck was redrawn over the
  // whole radio screen and not just where its buttons are.
  RunDeckUntilIdle();
  EXPECT_FALSE(RowHas(3, "SELECT AN OPTION"));
  EXPECT_EQ(ButtonColour(3), 241);
  EXPECT_EQ(console.Row(0), std::string(80, ' '));
}

// The three items sit on rows 4 to 6 from column 3, the chosen one in attribute 12 and the others
// in 15. Selected counts from 0 here: Up from the first item wraps to the third (index 2), and the
// two Downs go 2 → 0 → 1, the save item on row 5.
TEST_F(NavigationDeckTest, RadioMenuWrapsOverItsThreeItems) {
  RunRadioUntilIdle();
  EXPECT_EQ(console.Row(3).substr(3, 16), "SELECT AN OPTION");
  EXPECT_EQ(console.Row(4).substr(3, 26), "Return to Navigation Deck ");
  EXPECT_EQ(console.Row(5).substr(3, 18), "Save Current Game ");
  EXPECT_EQ(console.Row(6).substr(3, 18), "Load a Saved Game ");
  EXPECT_EQ(console.At(3, 4).attr, 12);
  EXPECT_EQ(console.At(3, 6).attr, 15);

  RadioCommunications radio;
  radio.Open();
  EXPECT_TRUE(radio.Key(platform::KeyForSpecial(SpecialKey::Up)));
  EXPECT_EQ(console.At(3, 6).attr, 12);
  EXPECT_EQ(console.At(3, 4).attr, 15);
  for (SpecialKey key : {SpecialKey::Down, SpecialKey::Down}) EXPECT_TRUE(radio.Key(platform::KeyForSpecial(key)));
  EXPECT_EQ(radio.Selected(), 1);
  EXPECT_EQ(console.At(3, 5).attr, 12);

  console.Press(kEnter);  // on "Return to Navigation Deck"
  RunRadioCommunications();
  EXPECT_TRUE(console.ScriptDone());
}

// The day is set before saving so the file is compared with the text of a state that holds it.
// Down chooses Save, Enter saves, and 'x' answers the "Press any key" prompt, after which the
// radio returns without throwing.
TEST_F(NavigationDeckTest, RadioSavesAndSaysSo) {
  GetGlobals().day = 321;
  console.Press(SpecialKey::Down).Press(kEnter).Press('x');
  RunRadioCommunications();  // the key after the news returns to the deck
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(console.Row(15).substr(3, 20), "Game Progress Saved!");
  EXPECT_EQ(console.At(3, 15).attr, 14);
  EXPECT_EQ(console.Row(16).substr(3, 26), "Press any key to return to");
  EXPECT_EQ(console.Row(17).substr(3, 19), "the Navigation Deck");
  EXPECT_EQ(ReadFile("SaveGame.dat"), SaveGameText());
}

// The old save is written first so the final check can tell that the failed save left its content
// as it was.
TEST_F(NavigationDeckTest, RadioSaysWhenTheSaveFailed) {
  std::ofstream("SaveGame.dat") << "the old save\n";
  console.Press(SpecialKey::Down).Press(kEnter);
  // A file-size limit far below a save (in a child, whose limit stays low):
  // the player is told and the game waits for the next key.
  auto saveUnderTheLimit = [&] {
    // Both the soft and the hard limit become 512 bytes; if setrlimit fails, the child reports
    // failure even when every other check passes.
    const rlimit tiny{512, 512};
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    bool waiting = false;
    try {
      // A ScriptExhausted here means the failure message was shown and the radio then waited for a
      // key the script no longer had.
      RunRadioCommunications();
    } catch (const platform::ScriptExhausted&) {
      waiting = true;
    }
    const bool told = console.Row(15).substr(3, 43) == "Failed to Save! Could not Open SaveGame.dat" &&
                      RowHas(16, "Press any key to return to");
    return limited && waiting && told && ReadFile("SaveGame.dat") == "the old save\n";
  };
  // EXPECT_EXIT runs the lambda in a child process, so the lowered limit never reaches the parent;
  // std::_Exit turns the lambda's one verdict into exit code 0 or 1 without running destructors or
  // exit handlers in the child.
  EXPECT_EXIT(std::_Exit(saveUnderTheLimit() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// The day is set to 77 and a crew member added before saving; both are then changed, so only a
// real load brings back day 77 and a crew list equal to the captured one. From the first item, Up
// wraps to Load a Saved Game.
TEST_F(NavigationDeckTest, RadioLoadsTheSavedGame) {
  GetGlobals().day = 77;
  GetMothership().GetCrewList().AddNew(kRaceMako, true);
  ASSERT_TRUE(SaveGame());
  const GameState saved = CaptureGameState();
  GetGlobals().day = 90;
  GetMothership().GetCrewList().Clear();

  console.Press(SpecialKey::Up).Press(kEnter);
  RunRadioUntilIdle();
  EXPECT_EQ(console.Row(15).substr(3, 25), "Game Loaded Successfully!");
  EXPECT_EQ(console.Row(17).substr(3, 19), "the Navigation Menu");
  EXPECT_EQ(GetDay(), 77);
  EXPECT_EQ(GetMothership().GetCrewList(), saved.mothership.GetCrewList());
}

// With no save at all the load must fail, show the message and keep the captured state. The second
// half writes the first half of a valid save's text, which must be refused the same way with
// nothing changed.
TEST_F(NavigationDeckTest, RadioSaysWhenTheLoadFailed) {
  GetGlobals().day = 90;
  const GameState before = CaptureGameState();
  console.Press(SpecialKey::Up).Press(kEnter);
  RunRadioUntilIdle();  // no save at all
  EXPECT_EQ(console.Row(15).substr(3, 47), "Game Failed to Load! Ensure SaveGame.dat exists");
  EXPECT_EQ(console.Row(16).substr(3, 26), "Press any key to return to");
  EXPECT_EQ(console.Row(17).substr(3, 19), "the Navigation Menu");
  EXPECT_EQ(CaptureGameState(), before);

  // A damaged save says the same and changes nothing either.
  std::string text = SaveGameText();
  std::ofstream("SaveGame.dat") << text.substr(0, text.size() / 2);
  console.Press(SpecialKey::Up).Press(kEnter);
  RunRadioUntilIdle();
  EXPECT_EQ(console.Row(15).substr(3, 47), "Game Failed to Load! Ensure SaveGame.dat exists");
  EXPECT_EQ(CaptureGameState(), before);
}

// DrawNavComBox takes the box's attribute; the box spans columns 3 to 11 and rows 2 to 5, with NAV
// and COM centred in seven columns on rows 3 and 4, and the corner carries the given 13.
TEST_F(NavigationDeckTest, NavComBoxOfTheMainDeck) {
  DrawNavComBox(13);
  EXPECT_EQ(console.At(3, 2).ch, 201);
  EXPECT_EQ(console.At(4, 2).ch, 205);
  EXPECT_EQ(console.At(11, 2).ch, 187);
  EXPECT_EQ(console.At(3, 3).ch, 186);
  EXPECT_EQ(Cells(4, 3, 7), "  NAV  ");
  EXPECT_EQ(Cells(4, 4, 7), "  COM  ");
  EXPECT_EQ(console.At(3, 5).ch, 200);
  EXPECT_EQ(console.At(11, 5).ch, 188);
  EXPECT_EQ(console.At(11, 5).attr, 13);
}

}  // namespace
