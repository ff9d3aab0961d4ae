/*
 * Tests the biography viewer at two levels: the paging functions and data accessors are called
 * directly, and RunPersonalBioDatabase is driven by HeadlessConsole key scripts. NextBiography and
 * PreviousBiography take a BioUnlocks built from which of officers 7, 8 and 4 are aboard, and skip
 * the pages those officers lock. In the screen tests the key script runs out while the viewer
 * still waits for input, so RunViewer returns false and the screen is left as the last key drew
 * it. The BioViewer fixture seeds the mothership's leader list before each test and resets it and
 * the game globals afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_globals.h"
#include "crew/leader.h"
#include "lore/biographies.h"
#include "crew/portraits.h"
#include "platform/headless.h"
#include "support/support.h"
#include "world/mothership.h"

namespace {

using platform::HeadlessConsole;
using platform::SpecialKey;
using test_support::Cells;

// One row of the paging table: the officers aboard, the page to start from, and the pages that
// Next and Back must reach from it.
struct PageCase {
  const char* aboard;  // officers 7, 8 and 4 serving: "784", "" ...
  int from;
  int next;
  int back;
};

// The flags are filled in order from '7', '8' and '4', and any other character is ignored. An
// empty string therefore locks all three optional pages.
BioUnlocks Unlocks(std::string_view aboard) {
  return {aboard.find('7') != std::string_view::npos, aboard.find('8') != std::string_view::npos,
          aboard.find('4') != std::string_view::npos};
}

TEST(Biographies, NextAndBackPassOverTheLockedOnes) {
  // With nothing aboard, Next cycles through pages 0 to 6, and 6 wraps to 0. From the welcome page
  // Next goes to 0, and Back goes to the last unlocked page. With "8" aboard, Next from 6 skips 7
  // and reaches 8. Officer 4 unlocks page 9, so with "74" aboard Next from 7 skips 8 and reaches
  // 9.
  const std::vector<PageCase> cases = {
      {"", kBioWelcome, 0, 6}, {"", 0, 1, 6}, {"", 3, 4, 2}, {"", 5, 6, 4}, {"", 6, 0, 5},
      {"8", kBioWelcome, 0, 8}, {"8", 0, 1, 8}, {"8", 6, 8, 5}, {"8", 8, 0, 6},
      {"7", 6, 7, 5}, {"7", 7, 0, 6}, {"7", 0, 1, 7},
      {"4", 6, 9, 5}, {"4", 9, 0, 6}, {"4", 0, 1, 9},
      {"784", 6, 7, 5}, {"784", 7, 8, 6}, {"784", 8, 9, 7}, {"784", 9, 0, 8}, {"784", kBioWelcome, 0, 9},
      {"74", 7, 9, 6}, {"74", 9, 0, 7},
  };
  for (const PageCase& c : cases) {
    // The streamed officers and start page tell which table row failed.
    EXPECT_EQ(NextBiography(c.from, Unlocks(c.aboard)), c.next) << c.aboard << " from " << c.from;
    EXPECT_EQ(PreviousBiography(c.from, Unlocks(c.aboard)), c.back) << c.aboard << " from " << c.from;
  }
}

TEST(Biographies, ScrollLimitsFollowTheWrappedTexts) {
  const std::vector<std::string> names = {"Uoo",     "Carolla", "Dr. Emerson", "Prof. Hyde", "Scruggs",
                                          "Pinsky",  "Kryptal", "Nozawa",      "Dr. Dobbs",  "Blobby"};
  // These are the largest scroll offsets; 0 means the text fits without scrolling. Kryptal's 25 is
  // the limit the scrolling test below runs into.
  const std::vector<int> lastOffsets = {0, 11, 1, 16, 9, 9, 25, 9, 0, 0};
  // The names table has ten entries, so this loop needs kBiographies to be at most ten.
  for (int i = 0; i < kBiographies; ++i) {
    EXPECT_EQ(BiographyName(i), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(BiographyLastOffset(i), lastOffsets[static_cast<std::size_t>(i)]) << names[static_cast<std::size_t>(i)];
  }
  EXPECT_EQ(BiographyText(0),
            "Commander of Skorvath XIV, Uoo is considered to be among one of the best starship commanders in the "
            "galaxy.  With Skorvath's elite crewmembers and the help of strategist Carolla, Commander Uoo has led the "
            "team to the top, and it is wondered where they'll be led next!");
  EXPECT_EQ(BiographyText(9),
            "He's a Blob who loves beach resorts and high life living. He's not good at anything except lounging and "
            "having fun. Blobby the Blob is a rare character and randomly appears on the super freighter when it "
            "comes around every year. Yay Blobby!");
}

// Runs the viewer until it returns (true) or the key script runs out.
bool RunViewer() {
  // Catching ScriptExhausted is what lets each test run a viewer that never returns on its own.
  try {
    RunPersonalBioDatabase();
    return true;
  } catch (const platform::ScriptExhausted&) {
    return false;
  }
}

// The screen's text column, rows 2 to 21.
std::string TextColumn() {
  std::string text;
  // The newline ends each 33-cell row, so a later find() cannot match text that spans two rows.
  for (int row = 2; row <= 21; ++row) text += Cells(44, row, 33) + '\n';
  return text;
}

std::string PortraitArea() {
  std::string cells;
  // The portrait rectangle at (2, 2) is read row by row with no separators, so it can be compared
  // as one string.
  for (int row = 2; row < 2 + kPortraitHeight; ++row) cells += Cells(2, row, kPortraitWidth);
  return cells;
}

class BioViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    GetMothership().GetLeaderList().Clear();
    // None of the ids 4, 7 or 8 is pushed, so the viewer pages over entries 0 to 6 unless a test
    // adds one.
    for (int id : {0, 1, 2, 3, 5, 6}) GetMothership().GetLeaderList().PushId(id);
  }
  void TearDown() override {
    GetMothership().GetLeaderList().Clear();
    GetGlobals() = GameGlobals{};
  }
  // Next focused, then Enter `pages` times from the welcome page.
  static void Page(HeadlessConsole& console, int pages) {
    // From the welcome page, one Enter shows entry 0 (Uoo) and seven Enters show entry 6
    // (Kryptal).
    console.Press(SpecialKey::Right);
    for (int i = 0; i < pages; ++i) console.Press(13);
  }
};

TEST_F(BioViewer, KryptalScrollsLineByLineToTheLastOffset) {
  const std::string lastWords = "bigger plasma axe.";
  std::string at24;
  {
    // After 24 Downs the offset is 24, one short of the limit, so the text's last words are still
    // below the column.
    HeadlessConsole console;
    Page(console, 7);
    for (int i = 0; i < 24; ++i) console.Press(SpecialKey::Down);
    EXPECT_FALSE(RunViewer());
    EXPECT_EQ(Cells(44, 1, 7), "Kryptal");
    EXPECT_EQ(TextColumn().find(lastWords), std::string::npos);
    at24 = TextColumn();
  }
  HeadlessConsole console;
  Page(console, 7);
  // Thirty Downs stop at 25. Two Ups bring the offset to 23, and four Downs would reach 27 but
  // stop at 25 again.
  for (int i = 0; i < 30; ++i) console.Press(SpecialKey::Down);
  console.Press(SpecialKey::Up).Press(SpecialKey::Up);
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(SpecialKey::Down).Press(SpecialKey::Down);
  EXPECT_FALSE(RunViewer());
  // Offset 25 puts the text's end on the last row; Up twice and Down four
  // times lands there again.
  EXPECT_NE(Cells(44, 21, 33).find(lastWords), std::string::npos);
  EXPECT_EQ(console.At(76, 2).ch, 24);
  // The screen at offset 25 differs from the one at 24, so the clamped offset really is one line
  // further.
  EXPECT_NE(TextColumn(), at24);
}

// Uoo's last offset is 0, so Down and Up must leave the screen exactly as the first run drew it.
TEST_F(BioViewer, ATextThatFitsDoesNotScroll) {
  std::string shown;
  {
    HeadlessConsole console;
    Page(console, 1);
    EXPECT_FALSE(RunViewer());
    shown = console.screen().Text();
    EXPECT_EQ(Cells(44, 1, 3), "Uoo");
    EXPECT_EQ(Cells(44, 2, 10), "Commander ");
    EXPECT_EQ(console.At(76, 2).ch, 22);
    EXPECT_EQ(console.At(76, 21).ch, 22);
  }
  HeadlessConsole console;
  Page(console, 1);
  // Two Downs and one Up would end one line down if the text could scroll.
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(SpecialKey::Up);
  EXPECT_FALSE(RunViewer());
  EXPECT_EQ(console.screen().Text(), shown);
}

TEST_F(BioViewer, TheWelcomePageScrollsNothingAndUpShowsTheCommandersText) {
  {
    HeadlessConsole console;
    console.Press(SpecialKey::Down);
    EXPECT_FALSE(RunViewer());
    EXPECT_EQ(Cells(4, 8, 37), "Welcome to the Personal Bio DataBase!");
    EXPECT_EQ(Cells(44, 2, 26), "Press UP or DOWN to scroll");
    EXPECT_EQ(Cells(44, 3, 16), "through the text");
    EXPECT_EQ(Cells(18, 21, 8), "|+MENU+|");
    EXPECT_EQ(console.At(20, 21).attr, 224);
    EXPECT_EQ(Cells(3, 20, 23), "Return to previous menu");
  }
  HeadlessConsole console;
  // Up on the welcome page shows Uoo's text in the text column but leaves the name row blank and
  // the welcome line in place.
  console.Press(SpecialKey::Up);
  EXPECT_FALSE(RunViewer());
  EXPECT_EQ(Cells(4, 8, 37), "Welcome to the Personal Bio DataBase!");
  EXPECT_EQ(Cells(44, 1, 11), std::string(11, ' '));
  EXPECT_EQ(Cells(44, 2, 10), "Commander ");
}

TEST_F(BioViewer, TheCommandersSexPicksThePortraitAndBlobbyHasNone) {
  for (bool female : {true, false}) {
    std::string expected;
    {
      HeadlessConsole blank;
      (female ? DrawPortraitUooFemale : DrawPortraitUooMale)(2, 2);
      // The expected picture is taken from the portrait function drawn alone on a blank console at
      // the same origin the viewer uses.
      expected = PortraitArea();
    }
    // The isFemale global is the only input changed between the two passes, so it alone chooses
    // the portrait.
    GetGlobals().isFemale = female;
    HeadlessConsole console;
    Page(console, 1);
    EXPECT_FALSE(RunViewer());
    EXPECT_EQ(PortraitArea(), expected) << female;
  }
  // Adding id 4 unlocks page 9. Left moves focus to Back, and Back from the welcome page goes to
  // the last unlocked page.
  GetMothership().GetLeaderList().PushId(4);
  HeadlessConsole console;
  console.Press(SpecialKey::Left).Press(13);  // Back from the welcome page: Blobby
  EXPECT_FALSE(RunViewer());
  EXPECT_EQ(Cells(44, 1, 11), "Blobby     ");
  EXPECT_EQ(PortraitArea(), std::string(kPortraitWidth * kPortraitHeight, ' '));
}

TEST_F(BioViewer, ButtonsMoveWithWrapAndLeave) {
  {
    HeadlessConsole console;
    // Two Lefts wrap focus round to the Next button, which the label and the attributes below
    // check.
    console.Press(SpecialKey::Left).Press(SpecialKey::Left);
    EXPECT_FALSE(RunViewer());
    EXPECT_EQ(Cells(3, 20, 23), "Read next Biography    ");
    EXPECT_EQ(console.At(30, 21).attr, 224);
    EXPECT_EQ(console.At(20, 21).attr, 15);
    EXPECT_EQ(console.At(28, 21).attr, 228);
    EXPECT_EQ(console.At(29, 21).attr, 227);
    EXPECT_EQ(console.At(8, 21).attr, 4);
    EXPECT_EQ(console.At(9, 21).attr, 3);
  }
  for (bool escape : {true, false}) {
    HeadlessConsole console;
    if (escape) {
      console.Press(27);
    } else {
      // Three Rights bring focus back round to the menu button, whose Enter leaves the viewer just
      // as Escape (27) does.
      console.Press(SpecialKey::Right).Press(SpecialKey::Right).Press(SpecialKey::Right).Press(13);
    }
    EXPECT_TRUE(RunViewer()) << escape;
    // Both ways out must leave the same cells behind, so the two exits can be told apart only by
    // their keys.
    EXPECT_EQ(console.At(0, 0).attr, 95);
    EXPECT_EQ(Cells(3, 1, 37), " ------------------------------------");
    EXPECT_EQ(console.At(2, 19).ch, 236);
  }
}

}  // namespace
