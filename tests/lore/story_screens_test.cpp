/*
 * Tests the story pages on a headless console. Each page runs until it waits for a key the script
 * does not supply; the ScriptExhausted throw then leaves the drawn page on screen to inspect.
 * Pages lists each page's text lines with position and attribute, its optional portrait and row,
 * and whether it ends the game. The main test also checks that every cell not listed is a blank
 * with attribute 15. The fixture resets the globals and the mothership, and the main test calls
 * SetUp again for each page because page callbacks change food. Further tests cover credit
 * payouts, including the cap at the 32-bit maximum. Others check which pages return and which end
 * the program, and that keys pressed before a page are dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/game_globals.h"
#include "console/picture.h"
#include "lore/story_screens.h"
#include "platform/data.h"
#include "platform/headless.h"
#include "support/support.h"
#include "world/mothership.h"

namespace {

// One expected run of text. Every character in it must carry attr.
struct Line {
  int x;
  int y;
  int attr;
  std::string text;
};

struct PageCase {
  const char* name;
  std::function<void()> show;
  int keysBefore;  // earlier screens of the same call to get past
  // Also the number of Enter presses that ShowUntilTheKey feeds before the page under test.
  std::vector<Line> lines;
  const char* portrait;  // drawn at column 19
  // Top row that each portrait run's dy is added to.
  int portraitRow;
  // Chooses the end-game prompt plus the profits line on row 23. Otherwise the continue prompt is
  // expected and row 23 must be blank.
  bool ending;
};

// Shared by both fuel endings, which differ only in their middle lines.
const std::string kFuelFirst = "Your ship has no fuel and you die.";
const Line kFuelClose1{0, 21, 14, "YOU ARE DEAD CAPTAIN! YOUR SHIP RAN OUT OF FUEL!"};
const Line kFuelClose2{0, 22, 14, "YOUR PRETTY MOTHERSHIP CRASHED INTO THE GROUND! GOOD BYE!"};

std::vector<PageCase> Pages() {
  return {
      {"intro 1", ShowCampaignIntro, 0,
       {{1, 1, 12, "Carolla says, \"Good morning Captain. We have made it to Fleepyon III."},
        {1, 2, 12, "Pinsky has completed the ground map for this campaign. Oh! Here he is now!\""},
        {0, 21, 14, "Pinsky walks in and nods at you as he brings up a map on a screen."},
        {0, 22, 14, "Carolla and Pinsky are the best when it comes to starting a new campaign."}},
       "Carolla", 3, false},
      {"intro 2", ShowCampaignIntro, 1,
       {{1, 1, 12, "Pinsky says, \"Captain, I have mapped out the entire Fleepyon III region."},
        {1, 2, 12, "I've marked the map according to what early scout reports show as priority"},
        {1, 3, 12, "regions to take over. I suggest to start in sector A, but as usual, that"},
        {1, 4, 12, "descision is up to you.\""},
        {0, 21, 14, "You consider their words of wisdom and dismiss them."},
        {0, 22, 14, "Pinsky is the best navigator and Carolla is ALWAYS right."}},
       "Pinsky", 5, false},
      {"intro 3", ShowCampaignIntro, 2,
       {{1, 1, 14, "Nozawa enters the room and salutes."},
        {1, 2, 12, "\"Captain... I've delayed the Cosmic Confederacy. We should have enough"},
        {1, 3, 12, "time to complete this campaign. I trust that you will accomplish this"},
        {1, 4, 12, "mission. There are a million Povolnian lives at stake.\""},
        {0, 21, 14, "And with that, Nozawa sheds a tear, and tries to stop herself from crying."},
        {0, 22, 14, "She turns around and leaves the room. CAPTAIN PREPARE FOR ULTIMATE WAR!!!"}},
       "Nozawa", 5, false},
      {"low food", ShowLowFoodWarning, 0,
       {{1, 1, 12, "Carolla says, \"Captain, we are running low on food.\""},
        {0, 21, 14, "Hurry Find some food... Or prepare to die"},
        {0, 22, 14, "at the hands of your crew! They'll turn you to Stew!"}},
       "Carolla", 2, false},
      {"crew, fed",
       [] {
         // With food at 1, the crew ending shows the text where the crew hates you. With 0
         // (below), it shows the starved text.
         GetMothership().SetFood(1);
         ShowCrewEnding();
       },
       0,
       {{1, 1, 12, "You go sleep that night in your warm comfy bed."},
        {2, 2, 12, "Unfortunately your crew hates you and you are killed in your sleep"},
        {3, 3, 12, "As you fade from existance you smell the faint scent of Kryptal's Perfume."},
        {0, 21, 14, "YOU ARE DEAD CAPTAIN! KRYPTAL KICKED YOUR SEAT REGION!"},
        {0, 22, 14, "KRYPTAL DRINK BLOOD! NEXT TIME DONT OVERWORK YOUR CREW!"}},
       "Kryptal", 4, true},
      {"crew, starved",
       [] {
         GetMothership().SetFood(0);
         ShowCrewEnding();
       },
       0,
       {{1, 1, 12, "You go sleep that night in your warm comfy bed."},
        {2, 2, 12, "Unfortunately your crew have no food and they decide it's your fault."},
        {3, 3, 12, "Your crew decides to eat you because they are hungry! YUM YUM!"},
        {0, 21, 14, "YOU ARE DEAD CAPTAIN! KRYPTAL ATE YOU!"},
        {0, 22, 14, "KRYPTAL DRINK BLOOD...LITERALY!! NEXT TIME REMEMBER TO FEED YOUR CREW!"}},
       "Kryptal", 4, true},
      {"fuel", ShowFuelEnding, 0,
       {{1, 1, 12, kFuelFirst},
        {2, 2, 12, "Next time, don't listen to those liberal pinkos."},
        {3, 3, 12, "Suck up all the oil and fuel resources you need."},
        {10, 4, 15, "SHIP GO BOOM"},
        kFuelClose1,
        kFuelClose2},
       nullptr, 0, true},
      {"ion cannon fuel", ShowIonCannonFuelEnding, 0,
       {{1, 1, 12, kFuelFirst},
        {2, 2, 12, "Maybe you should check your fuel levels next time"},
        {3, 3, 12, "before you fire your Ion Cannon."},
        {10, 6, 15, "AT LEAST YA WENT OUT WITH A BANG!"},
        kFuelClose1,
        kFuelClose2},
       nullptr, 0, true},
      {"conquest", ShowConquestVictory, 0,
       {{1, 1, 12, "You destroyed America on Fleepyon III!"},
        {2, 2, 12, "You Owned EVERYONE"},
        {3, 3, 12, "Now the Povolnians have a new home. and you get 100,000,000"},
        {4, 4, 12, "Cosmic Credits. MAXIMIZED PROFITS! Carolla is proud of you!"},
        {10, 6, 15, "PAT YOURSELF ON THE BACK! GREAT JOB!"},
        {0, 21, 14, "YOU WIN THE GAME!"},
        {0, 22, 14, "YOU GOT MAD SKILLS!"}},
       nullptr, 0, true},
      {"peace", ShowPeaceVictory, 0,
       {{1, 1, 12, "The president of a country called America on Fleepyon III!"},
        {2, 2, 12, "Has sent a message of love to you and your crew!"},
        {3, 3, 12, "They have agreed to live peacefully with the Povolnians!"},
        {4, 4, 12, "The Povolnians have agreed to give you an extra 200,000,000"},
        {5, 5, 12, "Cosmic Credits! You are awesome!"},
        {6, 6, 15, "Super Bonus!! You peacefully won the game and the Povolnians are happy."},
        {0, 21, 14, "YOU WIN THE GAME! You got MAD SKILLZ!"},
        {0, 22, 14, "Maybe you should become a diplomat in the Cosmic Confederacy."}},
       nullptr, 0, true},
      {"timeout", ShowTimeoutEnding, 0,
       {{1, 1, 12, "It's day 5500! The Povolnians have arrived in their"},
        {2, 2, 12, "Colonization Craft! They are angry that you didn't win"},
        {3, 3, 12, "You get paid nothing from the Povolnians, Carolla is angry!"},
        {10, 6, 15, "Maybe you should get into real estate."},
        {0, 21, 14, "YOU SURVIVED THE GAME!"},
        {0, 22, 14, "BUT YOU ARE NO GOOD AS AN SKORVATH LEADER!"}},
       nullptr, 0, true},
  };
}

void ExpectLine(const platform::HeadlessConsole& console, const Line& line) {
  // The text is compared through Cells first. Then each character's attribute is checked, and the
  // first wrong one stops this line's check.
  EXPECT_EQ(test_support::Cells(line.x, line.y, static_cast<int>(line.text.size())), line.text) << "row " << line.y;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    ASSERT_EQ(console.At(line.x + int(i), line.y).attr, line.attr) << "row " << line.y << " col " << line.x + i;
  }
}

// Runs a page until it waits for the key no one presses; the screen then
// shows the page.
void ShowUntilTheKey(platform::HeadlessConsole& console, const std::function<void()>& show, int keysBefore) {
  // Key code 13 is a carriage return; it gets past each earlier screen of the same call.
  for (int i = 0; i < keysBefore; ++i) console.Press(13);
  // The page must then wait for another key. If it returned instead, the expected throw is missing
  // and the test fails.
  EXPECT_THROW(show(), platform::ScriptExhausted);
}

class StoryScreens : public ::testing::Test {
 protected:
  // Default-constructed state, so credits or food set by one test never reach the next.
  void SetUp() override {
    GetGlobals() = GameGlobals{};
    GetMothership() = Mothership{};
  }
};

}  // namespace

TEST_F(StoryScreens, EveryPageShowsItsLinesPortraitAndPrompt) {
  const auto pictures = LoadPictures("crew/data/portraits.txt");
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.name);
    // The fixture runs SetUp only once per TEST_F, so each page in the loop calls it again for
    // fresh state.
    SetUp();
    platform::HeadlessConsole console;
    ShowUntilTheKey(console, page.show, page.keysBefore);
    for (const Line& line : page.lines) ExpectLine(console, line);

    if (page.ending) {
      ExpectLine(console, {0, 24, 15, "<Press Any Key To End Game>"});
      ExpectLine(console, {1, 23, 12, "Total Maximized Profits ----->"});
    } else {
      ExpectLine(console, {0, 24, 15, "<Press Any Key To Continue>"});
      // Pages that are not endings must leave the whole of row 23 blank.
      EXPECT_EQ(console.Row(23), std::string(80, ' '));
    }

    // The portrait's cells, but for those the closing lines print over; every
    // other cell stays blank.
    std::vector<std::vector<bool>> used(25, std::vector<bool>(80, false));
    // used marks cells that text covers. Portrait cells under them are skipped, because the text
    // is printed over them.
    auto mark = [&](int x, int y, std::size_t length) {
      for (std::size_t i = 0; i < length; ++i) used[y][x + i] = true;
    };
    for (const Line& line : page.lines) mark(line.x, line.y, line.text.size());
    // Both prompts are 27 characters long.
    mark(0, 24, 27);
    // Covers columns 1–59: the 30-character profits line from column 1, the gap, and the 17-wide
    // credits field at 43–59.
    if (page.ending) mark(1, 23, 59);  // the profits line and the credits field
    int portraitCells = 0;
    if (page.portrait) {
      for (const PictureRun& run : pictures.at(page.portrait).runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
          const int x = 19 + run.dx + int(i);
          const int y = page.portraitRow + run.dy;
          // A cell already marked is skipped, so it is neither checked nor counted.
          if (used[y][x]) continue;
          used[y][x] = true;
          ++portraitCells;
          ASSERT_EQ(console.At(x, y).ch, static_cast<std::uint8_t>(run.text[i])) << x << "," << y;
          ASSERT_EQ(console.At(x, y).attr, run.attr) << x << "," << y;
        }
      }
      // More than 400 checked cells shows the portrait was really drawn, not mostly hidden under
      // text.
      EXPECT_GT(portraitCells, 400);
    }
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (!used[y][x]) {
          ASSERT_EQ(console.At(x, y), (platform::Cell{' ', 15})) << x << "," << y;
        }
      }
    }
    // One clear per screen: the keysBefore earlier screens plus this page.
    EXPECT_EQ(console.screen().ClearCount(), page.keysBefore + 1);
  }
}

TEST_F(StoryScreens, VictoriesPayBeforeTheKeyAndTheTotalShows) {
  struct Case {
    const char* name;
    void (*show)();
    std::uint32_t before;
    std::uint32_t after;
    const char* field;
  };
  // The credits must already be paid while the page waits for its key. The last case shows the
  // cap: 4,200,000,000 plus 200,000,000 would be 4,400,000,000, so the total stops at
  // 4,294,967,295 instead of wrapping to 105,032,704.
  for (const Case& c : {Case{"conquest", ShowConquestVictory, 100000, 100100000, "100,100,000"},
                        Case{"peace", ShowPeaceVictory, 100000, 200100000, "200,100,000"},
                        Case{"timeout", ShowTimeoutEnding, 100000, 100000, "100,000"},
                        Case{"fuel", ShowFuelEnding, 100000, 100000, "100,000"},
                        Case{"peace at the top", ShowPeaceVictory, 4200000000u, 4294967295u, "4,294,967,295"}}) {
    SCOPED_TRACE(c.name);
    GetGlobals().credits = c.before;
    platform::HeadlessConsole console;
    EXPECT_THROW(c.show(), platform::ScriptExhausted);
    EXPECT_EQ(GetCredits(), c.after);
    // The field starts at column 43 and is padded with spaces to 17 characters. For example,
    // "100,000" is followed by 10 spaces.
    ExpectLine(console, {43, 23, 14, std::string(c.field) + std::string(17 - std::string(c.field).size(), ' ')});
  }
}

TEST_F(StoryScreens, DefeatsAndTheIntroReturnWhileTheLastEndingsEndTheProgram) {
  {
    platform::HeadlessConsole console;
    // Three keys of different kinds, one per intro screen. ScriptDone then shows that the call
    // used all three and returned.
    console.Press(13).Press('x').Press(' ');
    ShowCampaignIntro();  // one key per screen
    EXPECT_TRUE(console.ScriptDone());
  }
  // Each of these takes one key and then returns to the caller.
  for (void (*page)() : {ShowLowFoodWarning, ShowCrewEnding, ShowFuelEnding, ShowIonCannonFuelEnding}) {
    platform::HeadlessConsole console;
    console.Press('a');
    page();
    EXPECT_TRUE(console.ScriptDone());
  }
  // These never return. They throw ProgramExit with code 0, and the recorded pauses show a timed
  // sequence ran before the exit.
  for (void (*page)() : {ShowConquestVictory, ShowPeaceVictory, ShowTimeoutEnding}) {
    platform::HeadlessConsole console;
    console.Press('a');
    try {
      page();
      ADD_FAILURE() << "an ending came back";
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
    EXPECT_FALSE(console.Pauses().empty());  // the credits rolled
  }
}

TEST_F(StoryScreens, KeysPressedBeforeThePageAreDropped) {
  platform::HeadlessConsole console;
  console.Press('a');
  // The key is queued before the page is drawn. The ScriptExhausted throw below shows the page
  // discarded it rather than taking it as its key.
  ASSERT_TRUE(platform::KeyHit());  // the key is waiting before the page is drawn
  EXPECT_THROW(ShowLowFoodWarning(), platform::ScriptExhausted);
  ExpectLine(console, {0, 24, 15, "<Press Any Key To Continue>"});
}
