/*
 * Tests of EndDay and ConfirmEndDay, run against a headless console and scripted random draws.
 * Each test starts from ResetGameStateForTest(5), with the low-food page re-armed and the draw
 * counter at zero. The fixture's console supplies the keys for any page that waits for one. Checks
 * read the posted messages (text plus a type number) through MessagesStarting, and also the crew
 * left, the number of draws, the game-over flag and, for endings, a ProgramExit thrown out of
 * EndDay. TearDown fails any test that leaves scripted draws unused, so each case scripts exactly
 * the draws its day makes.
 */
#include "core/end_of_day.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using test_support::Messages;
using test_support::Names;
using test_support::Posted;
using test_support::SectorAt;

// The messages whose text starts with `prefix`.
Posted MessagesStarting(const std::string& prefix) {
  Posted found;
  for (auto& message : Messages()) {
    // rfind with a start position of 0 can only match at the front, so this is a starts-with test.
    if (message.first.rfind(prefix, 0) == 0) found.push_back(message);
  }
  return found;
}

// The crew in the order given.
void Man(CrewQueue& crew, const std::vector<std::string>& names) {
  // Pushing to the front in reverse keeps the given order: for {"Ada","Bob","Cy"} Cy goes in
  // first, then Bob before it, then Ada, giving Ada, Bob, Cy.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    CrewMember member;
    member.SetName(*it);
    ASSERT_TRUE(crew.PushFront(member));
  }
}

// The ship's morale moved from 100 to `morale` before the day's change.
void SetMorale(int morale) { GetMothership().AdjustMorale(morale - GetMothership().GetMorale()); }

class EndOfDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(5);
    // Clearing the flag makes the first hungry day of each test show the low-food page.
    SetLowFoodPageShown(false);
    // Zeroing here means RandomDrawCount counts only the draws made by this test.
    platform::ResetRandomDrawCount();
  }
  // A scripted draw left over means the day drew fewer numbers than the test expected.
  void TearDown() override { EXPECT_FALSE(platform::RandomScriptPending()); }

  // Keys pressed on this console answer the pages that EndDay shows, such as the low-food page and
  // the defeat pages.
  platform::HeadlessConsole console;
};

TEST_F(EndOfDayTest, ConfirmStartsOnNoAndAnswersByKey) {
  {
    // A console of its own for this block; Enter alone accepts the highlighted No, so the answer
    // is false.
    platform::HeadlessConsole screen;
    screen.Press(13);
    EXPECT_FALSE(ConfirmEndDay());
    EXPECT_EQ(screen.Row(10).substr(35, 8), "End Day?");
    EXPECT_EQ(screen.At(35, 10).attr, 14);
    EXPECT_EQ(screen.At(40, 11).attr, 240);  // " No " highlighted first
    EXPECT_EQ(screen.At(34, 11).attr, 15);
    EXPECT_EQ(screen.At(0, 23).attr & 0xFF, 2);  // status bar in the frame's colour
  }
  struct Case {
    const char* name;
    std::vector<platform::KeyRecord> keys;
    bool answer;
  };
  auto ch = [](char c) { return *platform::KeyForChar(static_cast<std::uint8_t>(c)); };
  auto special = [](platform::SpecialKey k) { return platform::KeyForSpecial(k); };
  // Either arrow toggles between the two choices: Right or Left once moves from No to Yes, and
  // Left twice comes back to No.
  const std::vector<Case> cases = {
      {"Right then Enter", {special(platform::SpecialKey::Right), ch('\r')}, true},
      {"Left then Enter", {special(platform::SpecialKey::Left), ch('\r')}, true},
      {"Left twice then Enter", {special(platform::SpecialKey::Left), special(platform::SpecialKey::Left), ch('\r')},
       false},
      {"y", {ch('y')}, true},
      {"Y", {ch('Y')}, true},
      {"n", {ch('n')}, false},
      {"N after Right", {special(platform::SpecialKey::Right), ch('N')}, false},
      {"Escape after Right", {special(platform::SpecialKey::Right), ch(27)}, false},
      {"other keys ignored", {ch('x'), special(platform::SpecialKey::Up), ch('y')}, true},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole screen;
    // Raw queues the key record as built, with no translation.
    for (const auto& key : c.keys) screen.Raw(key);
    EXPECT_EQ(ConfirmEndDay(), c.answer) << c.name;
    // The keys must all be used up, so the answer comes from the last key and not an earlier one.
    EXPECT_TRUE(screen.ScriptDone()) << c.name;
  }
}

TEST_F(EndOfDayTest, QuietDayAdvancesCalendarWithoutDraws) {
  // A day with nothing to report moves the day from 1 to 2 and the countdown to 29, without
  // drawing any random number.
  EndDay();
  EXPECT_EQ(GetDay(), 2);
  EXPECT_EQ(GetFreighterCountdown(), 29);
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_FALSE(IsGameOver());
}

TEST_F(EndOfDayTest, FreighterNoticeFollowsTheNewCountdown) {
  struct Case {
    int before;
    std::optional<std::pair<std::string, int>> notice;
  };
  const std::vector<Case> cases = {
      {10, std::nullopt},
      {4, {{"The Super Freighter will arrive in orbit in 3 days!", 3}}},
      {3, {{"The Super Freighter will arrive in orbit in 2 days!", 3}}},
      {2, {{"The Super Freighter will arrive in orbit tomorrow!", 3}}},
      {1, {{"The Super Freighter has arrived in orbit!", 5}}},
      {0, {{"The Super Freighter is currently in orbit!", 4}}},
      {-4, {{"The Super Freighter is currently in orbit!", 4}}},
      {-5, {{"The Super Freighter leaves tomorrow!", 5}}},
      {-6, std::nullopt},
  };
  // The notice follows the value after the decrement. From 4 it reads "3 days", and from 1 it
  // announces the arrival at 0. From 0 to -4 it says "in orbit", and from -5 it says "leaves
  // tomorrow". Past -6 the countdown is reset.
  for (const Case& c : cases) {
    GetMessageList().Clear();
    SetFreighterCountdown(c.before);
    EndDay();
    const Posted notices = MessagesStarting("The Super Freighter");
    if (c.notice) {
      EXPECT_EQ(notices, Posted{*c.notice}) << c.before;
    } else {
      EXPECT_TRUE(notices.empty()) << c.before;
    }
  }
  // The last case started at -6, and its day put the countdown back to 30.
  EXPECT_EQ(GetFreighterCountdown(), 30);
}

TEST_F(EndOfDayTest, LowFoodPageOncePerRunOfEmptyDays) {
  Mothership& ship = GetMothership();
  ship.SetFood(0);
  // This key dismisses the low-food page.
  console.Press('x');
  EndDay();
  EXPECT_NE(console.Row(1).find("Captain, we are running low on food."), std::string::npos);
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(MessagesStarting("Your mothership has run out of food!"),
            (Posted{{"Your mothership has run out of food!", 6}}));
  EXPECT_TRUE(IsLowFoodPageShown());

  // A second hungry day: no page (no key is scripted for one).
  platform::ClearScreen();
  EndDay();
  EXPECT_EQ(console.Row(1).find("running low on food"), std::string::npos);

  // A fed day re-arms it.
  ship.SetFood(1000);
  // A day with food in store clears the flag again.
  EndDay();
  EXPECT_FALSE(IsLowFoodPageShown());
  ship.SetFood(0);
  console.Press('x');
  EndDay();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_TRUE(IsLowFoodPageShown());
}

TEST_F(EndOfDayTest, LowFoodPageNotShownWhenMoraleIsGone) {
  GetMothership().SetFood(0);
  SetMorale(0);
  SetLowFoodPageShown(true);
  console.Press('x');  // the crew ending's key
  EndDay();
  // The crew's ending clears the flag and shows its own page instead of the low-food page.
  EXPECT_FALSE(IsLowFoodPageShown());
  EXPECT_NE(console.Row(21).find("KRYPTAL ATE YOU!"), std::string::npos);
  EXPECT_TRUE(IsGameOver());
}

TEST_F(EndOfDayTest, MoraleThresholds) {
  // The work schedule takes 1 off each day before the test.
  struct Case {
    int before;
    std::string prefix;  // empty: none of the three
    int type;
  };
  // After the day's 1 is taken off, these are the bands: 9 or less brings riots (type 6), 10 to 19
  // brings the rumour (type 5), 20 to 39 brings Emerson (type 4), and 40 brings none.
  const std::vector<Case> cases = {
      {10, "Frequent Riots in the crew quarters!", 6},
      {11, "I heard ", 5},
      {20, "I heard ", 5},
      {21, "Emerson mentioned something", 4},
      {40, "Emerson mentioned something", 4},
      {41, "", 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh state, because EndDay changes the morale, the day and the
    // messages.
    ResetGameStateForTest(5);
    Man(GetMothership().GetCrewList(), {"Ada"});
    SetMorale(c.before);
    // Only the rumour draws a number. Scripting a draw for the other cases would leave it pending
    // and fail TearDown.
    if (c.prefix == "I heard ") platform::ScriptRandom({0});
    EndDay();
    Posted found;
    for (const char* prefix : {"Frequent Riots", "I heard ", "Emerson mentioned"}) {
      for (auto& m : MessagesStarting(prefix)) found.push_back(m);
    }
    if (c.prefix.empty()) {
      EXPECT_TRUE(found.empty()) << c.before;
    } else {
      ASSERT_EQ(found.size(), 1u) << c.before;
      EXPECT_EQ(found[0].first.rfind(c.prefix, 0), 0u) << c.before;
      EXPECT_EQ(found[0].second, c.type) << c.before;
    }
  }
}

TEST_F(EndOfDayTest, RumourNamesTheDrawnMemberTwice) {
  Man(GetMothership().GetCrewList(), {"Ada", "Bob Wug", "Cy"});
  SetMorale(16);
  platform::ScriptRandom({7});  // 7 mod 3: the second member
  EndDay();
  EXPECT_EQ(MessagesStarting("I heard "),
            (Posted{{"I heard Bob Wug in the hall repeating, \"All work and no play makes Bob Wug a dull boy...\" "
                     "Throw a party to lighten the mood!",
                     5}}));
  // The rumour draws once, even though it names the member twice.
  EXPECT_EQ(platform::RandomDrawCount(), 1);
}

TEST_F(EndOfDayTest, RumourWithoutCrewPostsNothingAndDrawsNothing) {
  SetMorale(16);
  EndDay();
  // With no crew to pick from, the rumour is skipped along with its draw.
  EXPECT_TRUE(MessagesStarting("I heard ").empty());
  EXPECT_EQ(platform::RandomDrawCount(), 0);
}

TEST_F(EndOfDayTest, BunkerFoodLoop) {
  struct Case {
    const char* name;
    std::vector<std::string> crew;
    int food;
    std::vector<int> draws;
    std::string message;  // empty: no bunker message
    std::vector<std::string> after;
  };
  // A starving bunker's victim is the draw taken modulo the crew size: 7 mod 3 = 1 picks Ben, and
  // 0 picks Ann. Negative food is treated like none.
  const std::vector<Case> cases = {
      {"one member starves", {"Ann"}, 0, {5}, "Bunker L is out of food. Ann died of starvation!", {}},
      {"cannibals eat the drawn member",
       {"Ann", "Ben", "Col"},
       2,
       {7},
       "Bunker L is out of food. The crew there turned to canibalism and ate Ben!",
       {"Ann", "Col"}},
      {"no crew, no food", {}, 0, {}, "", {}},
      {"low after eating", {"Ann", "Ben", "Col"}, 11, {},
       "Bunker L is low on food. Get them some before they start eating each other!", {"Ann", "Ben", "Col"}},
      {"just enough", {"Ann", "Ben", "Col"}, 15, {}, "", {"Ann", "Ben", "Col"}},
      {"debt counts as empty", {"Ann", "Ben"}, -40, {0},
       "Bunker L is out of food. The crew there turned to canibalism and ate Ann!", {"Ben"}},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(5);
    platform::ResetRandomDrawCount();
    Sector& sector = SectorAt(3);  // letter V
    Bunker& bunker = sector.GetBunker();
    Man(bunker.GetCrew(), c.crew);
    bunker.AddFood(c.food);
    platform::ScriptRandom(c.draws);
    EndDay();
    std::string expected = c.message;
    // "Bunker " is seven characters long, so index 7 is the letter slot, and the L placeholder is
    // overwritten with the sector's letter.
    if (!expected.empty()) expected[7] = sector.GetLetter();
    const Posted posted = MessagesStarting(std::string("Bunker ") + sector.GetLetter() + " is ");
    if (expected.empty()) {
      EXPECT_TRUE(posted.empty()) << c.name;
    } else {
      EXPECT_EQ(posted, (Posted{{expected, 5}})) << c.name;
    }
    EXPECT_EQ(Names(bunker.GetCrew()), c.after) << c.name;
    // Bunkers with food or with no crew draw nothing, so the count equals the scripted draws.
    EXPECT_EQ(platform::RandomDrawCount(), static_cast<long>(c.draws.size())) << c.name;
  }
}

// The whole unsigned stock counts: a full tank never reads as empty.
TEST_F(EndOfDayTest, FuelWarnings) {
  const Posted orbit = {
      {"We dont even have enough fuel to get into orbit! Perhaps we should use an alternative energy source... "
       "I'll talk to Hyde.",
       6}};
  const Posted low = {{"Were running low on fuel in the mothership.", 4}};
  struct Case {
    std::uint32_t fuel;
    Posted expected;
    bool defeat;
  };
  // The thresholds are 10000 and 30000. Values from 0x80000000 up would be negative if read as
  // signed, yet they raise no warning.
  const std::vector<Case> cases = {
      {0, orbit, true},
      {9999, orbit, false},
      {10000, low, false},
      {29999, low, false},
      {30000, {}, false},
      {0x7FFFFFFFu, {}, false},
      {0x80000000u, {}, false},
      {0xFFFFFFFFu, {}, false},
  };
  for (const Case& c : cases) {
    GetMessageList().Clear();
    SetGameOver(false);
    GetMothership().SetFuel(c.fuel);
    // A fuel defeat shows a page, and this key answers it.
    if (c.defeat) console.Press('x');
    EndDay();
    Posted found = MessagesStarting("We dont even");
    for (auto& m : MessagesStarting("Were running low")) found.push_back(m);
    EXPECT_EQ(found, c.expected) << c.fuel;
    EXPECT_EQ(IsGameOver(), c.defeat) << c.fuel;
    EXPECT_EQ(GetMothership().GetFuel(), c.fuel) << "nothing burns fuel in orbit";
    EXPECT_TRUE(console.ScriptDone()) << c.fuel;
  }
}

// The day's draws in their one order: the rumour, then sector by sector the
// scouts' search and the starving bunker's victim, then the battles.
TEST_F(EndOfDayTest, DrawOrderOfOneDay) {
  Man(GetMothership().GetCrewList(), {"Ada", "Bob", "Cy"});
  SetMorale(16);

  // Sector 1: a hostile sector with a placed, empty bunker the scouts search.
  Sector& hostile = SectorAt(1);
  hostile.ResetGoodwill();
  hostile.AddGoodwill(-100000);
  // Military strength in every cell makes the sector hostile enough for the scouts to search it.
  for (int k = 0; k < Sector::kCells; ++k) hostile.GetSubSector(k, -1).SetMilitary(3000);
  hostile.GetBunker().SetSubSectorIndex(5);

  // Sector 2: three members without food.
  Bunker& hungry = SectorAt(2).GetBunker();
  Man(hungry.GetCrew(), {"Dee", "Eve", "Fox"});

  // Rumour 1 -> Bob; scout roll 99 -> not found; victim 5 mod 3 -> Fox.
  platform::ScriptRandom({1, 99, 5});
  EndDay();
  // One draw each for the rumour, the sector 1 scouts and the sector 2 victim, in that order.
  EXPECT_EQ(platform::RandomDrawCount(), 3);
  EXPECT_EQ(MessagesStarting("I heard Bob ").size(), 1u);
  EXPECT_FALSE(hostile.IsBunkerFound());
  EXPECT_EQ(Names(hungry.GetCrew()), (std::vector<std::string>{"Dee", "Eve"}));

  // And with a low scout roll the bunker is found.
  GetMothership().AdjustMorale(10);
  platform::ScriptRandom({0});
  EndDay();
  EXPECT_TRUE(hostile.IsBunkerFound());
}

TEST_F(EndOfDayTest, BothDefeatsShowTheirPagesFuelFirst) {
  GetMothership().SetFuel(0);
  SetMorale(0);
  // One key for each defeat page. The fuel page comes first and the crew's page last.
  console.Press('x').Press('x');
  EndDay();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_TRUE(IsGameOver());
  // The crew's page came last.
  EXPECT_NE(console.Row(21).find("KRYPTAL KICKED YOUR SEAT REGION!"), std::string::npos);
}

TEST_F(EndOfDayTest, EachDefeatAlone) {
  {
    GetMothership().SetFuel(0);
    console.Press('x');
    EndDay();
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_TRUE(IsGameOver());
    EXPECT_NE(console.Row(21).find("YOUR SHIP RAN OUT OF FUEL!"), std::string::npos);
  }
  {
    // Resetting restores the fuel, so only the morale defeat happens in this block.
    ResetGameStateForTest(5);
    SetMorale(1);  // 1 - 1 = 0 after the day's change
    console.Press('x');
    EndDay();
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_TRUE(IsGameOver());
    EXPECT_NE(console.Row(21).find("KRYPTAL KICKED YOUR SEAT REGION!"), std::string::npos);
  }
}

// Victories and the deadline end the program.
TEST_F(EndOfDayTest, EndingsOfTheCampaign) {
  struct Case {
    const char* name;
    int day;
    bool conquered;
    bool pacified;
    bool noFuel;
    int keys;
    std::uint32_t pay;
    const char* lastPageLine;  // row 21
    bool deadlineMessage;
  };
  // Peace outranks conquest and pays 200000000 instead of 100000000. A fuel defeat on the last day
  // takes two keys, one for its own page and one for the survival page, and the game-over flag
  // stays set.
  const std::vector<Case> cases = {
      {"deadline", 5499, false, false, false, 1, 0, "YOU SURVIVED THE GAME!", true},
      {"loaded past the deadline", 6000, false, false, false, 1, 0, "YOU SURVIVED THE GAME!", true},
      {"conquest", 10, true, false, false, 1, 100000000, "YOU WIN THE GAME!", false},
      {"peace wins over conquest", 10, true, true, false, 1, 200000000, "YOU WIN THE GAME! You got MAD SKILLZ!",
       false},
      {"conquest on the last day", 5499, true, false, false, 1, 100000000, "YOU WIN THE GAME!", false},
      {"fuel defeat on the last day", 5499, false, false, true, 2, 0, "YOU SURVIVED THE GAME!", true},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(5);
    platform::HeadlessConsole screen;
    SetDay(c.day);
    for (int s = 1; s <= WorldMap::kSectors; ++s) {
      if (c.conquered) SectorAt(s).SetConquered();
      if (c.pacified) SectorAt(s).SetPacified();
    }
    if (c.noFuel) GetMothership().SetFuel(0);
    for (int k = 0; k < c.keys; ++k) screen.Press('x');
    // The credits are read before the day, so the payout is the difference afterwards.
    const std::uint32_t credits = GetCredits();
    try {
      // Every ending throws ProgramExit, so a normal return from EndDay fails the case.
      EndDay();
      ADD_FAILURE() << c.name << ": the program went on";
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0) << c.name;
    }
    EXPECT_TRUE(screen.ScriptDone()) << c.name;
    EXPECT_EQ(GetCredits(), credits + c.pay) << c.name;
    EXPECT_EQ(IsGameOver(), c.noFuel) << c.name;
    EXPECT_EQ(MessagesStarting("The Povolnian Ship has arrived! The Campaign is over!").size(),
              c.deadlineMessage ? 1u : 0u)
        << c.name;
  }
}

}  // namespace
