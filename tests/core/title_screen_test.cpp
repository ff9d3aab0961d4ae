/*
 * Drives the title screen through a headless console that replays scripted key presses and idle
 * passes, then reads back the drawn cells. It checks the menu labels and their colours, the
 * selection, the marquee lights on the dotted frame, the shade sweep, the credits teaser and the
 * sex toggle. Most runs end when the script runs out, which the console signals by throwing. The
 * campaign tests replace the deck's library room so that a campaign entered from NEW GAME or LOAD
 * GAME ends at once and control returns to the title, and they restore that room afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "core/deck_rooms.h"
#include "core/main_deck.h"
#include "core/title_screen.h"
#include "platform/headless.h"
#include "support/support.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;

// Character codes read back from the screen: a light's head and a frame dot.
constexpr std::uint8_t kHead = 249;
constexpr std::uint8_t kDot = 250;

// The title reads and changes the global commander sex, so the globals are reset around every
// test.
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { GetGlobals() = GameGlobals{}; }
  void TearDown() override { GetGlobals() = GameGlobals{}; }
};

// Runs the title until the script is used up.
void RunToEndOfScript() { EXPECT_THROW(RunTitleScreen(), platform::ScriptExhausted); }

// Reads the screen of whichever headless console is live, for helpers that are not handed one.
const platform::Cell& At(int x, int y) { return platform::GetScreen().At(x, y); }

using test_support::Cells;

// The item whose label is drawn selected (column 19 lies in every label); 0
// when none or several are, or a label is in neither colour.
int SelectedItem() {
  // Items 1 to 5 sit on rows 15, 17, ..., 23 (row 13 + 2 * item); attribute 79 marks the selected
  // label and 78 the rest.
  int found = 0;
  for (int item = 1; item <= 5; ++item) {
    const std::uint16_t attr = At(19, 13 + 2 * item).attr;
    if (attr == 79) {
      if (found != 0) return 0;
      found = item;
    } else if (attr != 78) {
      return 0;
    }
  }
  return found;
}

TEST(MarqueeLightTest, StepsAnticlockwiseAndSkipsTheCorners) {
  // Each pair is a cell and the one after it: down the left side at x 2, right along the bottom at
  // y 24, up the right side at x 39 and left along the top at y 14, turning at each corner. The
  // third field is carried over unchanged, as with 8 in the 20,24 case.
  const std::vector<std::pair<MarqueeLight, MarqueeLight>> steps = {
      {{2, 14, 14}, {2, 15, 14}},  {{2, 23, 14}, {2, 24, 14}},  {{2, 24, 14}, {3, 24, 14}},
      {{20, 24, 8}, {21, 24, 8}},  {{39, 24, 14}, {39, 23, 14}}, {{39, 15, 14}, {39, 14, 14}},
      {{39, 14, 14}, {38, 14, 14}}, {{3, 14, 8}, {2, 14, 8}},
  };
  for (const auto& [from, to] : steps) {
    EXPECT_EQ(StepMarqueeLight(from), to) << from.x << "," << from.y;
  }

  // The loop is the whole dotted frame, 94 cells, each once.
  MarqueeLight light{2, 14, 14};
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < 94; ++i) {
    cells.insert({light.x, light.y});
    light = StepMarqueeLight(light);
  }
  // The frame spans x 2 to 39 and y 14 to 24, so 2 * 38 + 2 * 11 - 4 = 94, and 94 distinct cells
  // that end back at the start form one closed loop.
  EXPECT_EQ(cells.size(), 94u);
  EXPECT_EQ(light, (MarqueeLight{2, 14, 14}));
}

TEST_F(TitleScreenTest, DrawsTheTitle) {
  platform::HeadlessConsole console;
  // Nothing is scripted, so only the screen's first drawing is checked.
  RunToEndOfScript();
  EXPECT_EQ(Cells(2, 13, 14), "Uoo = FEMALE  ");
  EXPECT_EQ(console.At(2, 13).attr, 9);
  const std::vector<std::pair<int, std::string>> labels = {
      {15, "NEW GAME"}, {17, "LOAD  GAME"}, {19, " CHANGE SEX "}, {21, "VIEW CREDITS"}, {23, "EXIT"}};
  for (const auto& [row, label] : labels) {
    // Labels are centred in the 36 columns from 3 to 38: NEW GAME is 8 long, gets (36 - 8) / 2 =
    // 14 shade cells, and starts at column 17.
    const int shade = (36 - static_cast<int>(label.size())) / 2;
    EXPECT_EQ(Cells(3 + shade, row, static_cast<int>(label.size())), label);
    EXPECT_EQ(console.At(3, row).ch, 176);
    EXPECT_EQ(console.At(38, row).ch, 176);
    EXPECT_EQ(console.At(38, row).attr, 12);
  }
  EXPECT_EQ(SelectedItem(), 1);
  // The dotted frame.
  for (int x = 2; x <= 39; ++x) {
    EXPECT_EQ(console.At(x, 14).ch, kDot);
    EXPECT_EQ(console.At(x, 24).ch, kDot);
  }
  EXPECT_EQ(console.At(39, 19).ch, kDot);
  // A dot away from any light is dark grey (attribute 8), against which light heads in 14 stand
  // out.
  EXPECT_EQ(console.At(2, 19).attr, 8);
  // The logo in yellow, the numeral in green.
  EXPECT_EQ(console.At(3, 1).attr, 14);
  EXPECT_EQ(console.At(3, 1).ch, 0xDA);
  EXPECT_EQ(console.At(52, 8).attr, 10);
  EXPECT_EQ(console.Row(16).find("PRODUCER"), std::string::npos) << "the teaser shows only on VIEW CREDITS";
}

TEST_F(TitleScreenTest, LightsMoveOneEveryThirtyPasses) {
  // Light 0 stands at (5,14) with its tail at (6,14); light 1 seven cells on.
  // Idle(n) gives n + 1 passes: the last one ends the script at its key test.
  struct Case {
    int passes;
    std::vector<std::pair<int, int>> heads;  // drawn by then
    std::vector<std::pair<int, int>> dots;   // frame dots in dark grey
  };
  // Traced: Idle(29) gives 30 passes and light 0 appears, while Idle(28), at 29 passes, leaves
  // both cells as dark-grey dots; Idle(60) adds light 1 at 12,14.
  const std::vector<Case> cases = {
      {28, {}, {{5, 14}, {6, 14}}},
      {29, {{5, 14}}, {{6, 14}}},
      {60, {{5, 14}, {12, 14}}, {{6, 14}, {13, 14}}},
      // light 5 is the first round the right-hand corner, light 12 round the left
      {13 * 30, {{39, 15}, {39, 22}, {34, 24}, {6, 24}, {2, 21}}, {{2, 20}}},
      // light 0 again: its head one cell on, its tail puts the dot back
      {14 * 30, {{4, 14}}, {{5, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    // A new console per case, so each count of passes runs from a freshly drawn title.
    platform::HeadlessConsole console;
    console.Idle(c.passes);
    RunToEndOfScript();
    for (const auto& [x, y] : c.heads) {
      EXPECT_EQ(At(x, y).ch, kHead) << x << "," << y;
      EXPECT_EQ(At(x, y).attr, 14) << x << "," << y;
    }
    for (const auto& [x, y] : c.dots) {
      EXPECT_EQ(At(x, y).ch, kDot) << x << "," << y;
      EXPECT_EQ(At(x, y).attr, 8) << x << "," << y;
    }
  }
}

TEST_F(TitleScreenTest, SweepRunsOutAlongTheShadeAndBack) {
  // Dark shade positions on the NEW GAME row after n sweep steps (one per 600
  // passes), mirrored at 41 - p.
  const std::vector<std::pair<int, int>> steps = {{1, 3}, {2, 4}, {14, 16}, {15, 15}, {27, 3}, {28, 4}};
  // From column 3 the dark shade moves out to 16 over 14 steps and then comes back, so 15 gives
  // 15, 27 returns to 3 and 28 starts out again at 4; the mirror is 41 - p, as in 3 and 38.
  for (const auto& [count, column] : steps) {
    SCOPED_TRACE(count);
    platform::HeadlessConsole run;
    run.Idle(600 * count);
    RunToEndOfScript();
    std::vector<int> dark;
    for (int x = 0; x < 80; ++x) {
      if (run.At(x, 15).ch == 178) dark.push_back(x);
    }
    EXPECT_EQ(dark, (std::vector<int>{column, 41 - column}));
    EXPECT_EQ(run.At(column, 15).attr, 12);
  }
}

TEST_F(TitleScreenTest, SweepStartsAgainOnANewSelection) {
  platform::HeadlessConsole console;
  // Five sweep steps on NEW GAME, then Down to LOAD GAME and one more step's worth of idling: the
  // sweep shows at its first position on row 17, and row 15 keeps none of its dark shade.
  console.Idle(600 * 5).Press(SpecialKey::Down).Idle(600);
  RunToEndOfScript();
  EXPECT_EQ(console.At(3, 17).ch, 178);
  EXPECT_EQ(console.At(38, 17).ch, 178);
  for (int x = 3; x <= 38; ++x) EXPECT_NE(console.At(x, 15).ch, 178) << x;
}

TEST_F(TitleScreenTest, UpAndDownWrapAndTheTeaserFollowsViewCredits) {
  // How the teaser area, columns 43 to 77 on rows 15 to 24, is expected to look.
  enum Teaser { kUntouched, kShown, kBlanked };
  struct Case {
    std::vector<SpecialKey> keys;
    int selected;
    Teaser teaser;
  };
  using K = SpecialKey;
  // Up from item 1 wraps to 5 and Down from 5 wraps to 1. Landing on 4, VIEW CREDITS, shows the
  // teaser, and moving off it blanks the area in attribute 15 instead of restoring the untouched
  // attribute 7.
  const std::vector<Case> cases = {
      {{K::Up}, 5, kUntouched},
      {{K::Up, K::Down}, 1, kUntouched},
      {{K::Down}, 2, kUntouched},
      {{K::Down, K::Down, K::Down}, 4, kShown},
      {{K::Up, K::Up}, 4, kShown},
      {{K::Down, K::Down, K::Down, K::Up}, 3, kBlanked},
      {{K::Up, K::Up, K::Down}, 5, kBlanked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ends on " << c.selected);
    platform::HeadlessConsole run;
    for (K key : c.keys) run.Press(key);
    RunToEndOfScript();
    int selected = 0;
    for (int item = 1; item <= 5; ++item) {
      const std::uint16_t attr = run.At(19, 13 + 2 * item).attr;
      // A second highlighted label sets -1, so two selected items fail the comparison.
      if (attr == 79) selected = selected == 0 ? item : -1;
      else EXPECT_EQ(attr, 78) << "item " << item;
      // The left shade stays attribute 12 on every row, whatever is selected.
      EXPECT_EQ(run.At(3, 13 + 2 * item).attr, 12);
    }
    EXPECT_EQ(selected, c.selected);
    switch (c.teaser) {
      case kUntouched:
        EXPECT_EQ(run.At(43, 15).attr, 7);
        EXPECT_EQ(run.At(77, 24).attr, 7);
        break;
      case kShown:
        EXPECT_NE(run.Row(16).find("PRODUCER"), std::string::npos);
        EXPECT_EQ(run.At(43, 16).attr, 14);
        EXPECT_EQ(Cells(43, 24, 35), "PRESS ENTER TO DISPLAY FULL CREDITS");
        EXPECT_EQ(run.At(43, 24).attr, 10);
        break;
      case kBlanked:
        for (int row = 15; row <= 24; ++row) {
          EXPECT_EQ(Cells(43, row, 35), std::string(35, ' '));
          EXPECT_EQ(run.At(43, row).attr, 15);
          EXPECT_EQ(run.At(77, row).attr, 15);
        }
        break;
    }
  }
}

TEST_F(TitleScreenTest, ChangeSexTogglesTheCommander) {
  const std::vector<std::pair<int, std::string>> cases = {{1, "Uoo = MALE    "}, {2, "Uoo = FEMALE  "}};
  for (const auto& [presses, label] : cases) {
    // The toggle persists in the globals, so each case starts again from the defaults.
    GetGlobals() = GameGlobals{};
    platform::HeadlessConsole run;
    // Two Downs reach CHANGE SEX, item 3, and each Enter (13) toggles once: one press shows MALE
    // with the flag false, two show FEMALE with it true.
    run.Press(SpecialKey::Down).Press(SpecialKey::Down);
    for (int i = 0; i < presses; ++i) run.Press(13);
    RunToEndOfScript();
    EXPECT_EQ(Cells(2, 13, 14), label);
    EXPECT_EQ(run.At(8, 13).attr, 9);
    EXPECT_EQ(GetCommanderGenderFlag(), presses % 2 == 0);
  }
}

TEST_F(TitleScreenTest, ExitReturns) {
  platform::HeadlessConsole console;
  // Up from NEW GAME wraps to EXIT, and Enter returns from RunTitleScreen normally with the script
  // fully used, unlike the other runs here.
  console.Press(SpecialKey::Up).Press(13);
  EXPECT_NO_THROW(RunTitleScreen());
  EXPECT_TRUE(console.ScriptDone());
}

TEST_F(TitleScreenTest, ViewCreditsEndsTheProgram) {
  platform::HeadlessConsole console;
  // Up twice reaches VIEW CREDITS; Enter must end the program by throwing ProgramExit with code 0,
  // so returning at all fails the test.
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(13);
  try {
    RunTitleScreen();
    FAIL() << "the credits must end the program";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

// The deck's library ends the campaign at once, as Abort Campaign would.
class CampaignFromTheTitle : public TitleScreenTest {
 protected:
  void SetUp() override {
    TitleScreenTest::SetUp();
    ResetGameStateForTest(7);
    // Entering the library sets game over, which ends the campaign and brings control back to the
    // title.
    DeckRooms()[kRoomLibrary].screen = [] { SetGameOver(true); };
  }
  void TearDown() override {
    // Puts back the room saved in library_, which was copied when the fixture was constructed,
    // before SetUp replaced it.
    DeckRooms()[kRoomLibrary] = library_;
    ResetGameStateForTest(1);
    TitleScreenTest::TearDown();
  }
  // From the bridge to the library: Right, Down, Enter.
  static void AbortFromTheDeck(platform::HeadlessConsole& console) {
    console.Press(SpecialKey::Right).Press(SpecialKey::Down).Press(13);
  }
  // Initialised during construction, before SetUp runs, so it holds the real library entry and not
  // the replacement.
  const DeckRoomEntry library_ = DeckRooms()[kRoomLibrary];
  test_support::ScratchDirectory scratch_{"skorvath-title"};
};

TEST_F(CampaignFromTheTitle, NewGameGoesThroughTheLetterIntoTheDeckAndBack) {
  platform::HeadlessConsole console;
  // Day 40 is a leftover that NEW GAME must reset; it is checked at the end.
  GetGlobals().day = 40;
  GetGlobals().gameOver = true;  // left over from a lost campaign
  // CHANGE SEX comes first, so the sex chosen on the title must survive the new campaign and be
  // redrawn as MALE afterwards.
  console.Press(SpecialKey::Down).Press(SpecialKey::Down).Press(13);  // commander now male
  console.Press(SpecialKey::Up).Press(SpecialKey::Up).Press(13);     // NEW GAME
  console.Press(13).Press(13).Press(13);                               // the letter's pages
  console.Type("   ");                                                  // the campaign intro's pages
  console.Idle(3);                                                      // on the deck
  AbortFromTheDeck(console);
  RunToEndOfScript();
  // Back on the title after the aborted campaign: the day was reset, the starting crew of 19 was
  // made, and NEW GAME is selected again.
  EXPECT_EQ(GetDay(), 1);
  EXPECT_EQ(GetMothership().GetCrewList().GetCount(), 19);
  EXPECT_EQ(Cells(2, 13, 14), "Uoo = MALE    ");
  EXPECT_EQ(Cells(17, 15, 8), "NEW GAME");
  EXPECT_EQ(SelectedItem(), 1);
}

TEST_F(CampaignFromTheTitle, LoadGameWithoutASaveSaysSoAndStaysOnTheTitle) {
  platform::HeadlessConsole console;
  // A snapshot of the whole game state, which a failed load must leave exactly as it was.
  const GameState before = CaptureGameState();
  // Down to LOAD GAME and Enter; with no save in place the error appears on row 13 and LOAD GAME
  // stays selected.
  console.Press(SpecialKey::Down).Press(13).Idle(1);
  RunToEndOfScript();
  EXPECT_NE(console.Row(13).find("Game Failed to Load! Ensure SaveGame.dat exists"), std::string::npos);
  EXPECT_EQ(SelectedItem(), 2);
  EXPECT_TRUE(CaptureGameState() == before);
}

TEST_F(CampaignFromTheTitle, LoadGameEntersTheSavedCampaign) {
  GetGlobals().day = 123;
  // The save holds day 123, and changing the day to 5 afterwards shows that the load really
  // replaced the state.
  ASSERT_TRUE(SaveGame());
  GetGlobals().day = 5;
  platform::HeadlessConsole console;
  console.Press(SpecialKey::Down).Press(13).Idle(2);
  AbortFromTheDeck(console);
  RunToEndOfScript();
  EXPECT_EQ(GetDay(), 123);
  // When the campaign ends, the title comes back with NEW GAME selected, not LOAD GAME.
  EXPECT_EQ(SelectedItem(), 1);
}

TEST_F(TitleScreenTest, AKeyTypedAheadIsDropped) {
  platform::HeadlessConsole console;
  // Two keys released together: the title takes one and flushes the other.
  console.Burst({platform::KeyForSpecial(SpecialKey::Down), platform::KeyForSpecial(SpecialKey::Down)});
  RunToEndOfScript();
  // Only one Down took effect, so the selection moved from 1 to 2 and not to 3.
  EXPECT_EQ(SelectedItem(), 2);
}

}  // namespace
