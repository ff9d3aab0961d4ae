/*
 * Tests the morning report screen and the events it can trigger. The report greets the captain
 * with the message count, shows messages six to a page with paging keys, and makes one random draw
 * that decides whether an event happens. Escape leaves the report and empties the log.
 * ApplyMorningEvent is tested directly per event number for its effects on credits, food, officers
 * and bunker crew, and for the message it posts. Tests that read the page stop the report by
 * letting the key script run out instead of leaving it.
 */
#include "core/morning_report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using test_support::Messages;
using test_support::Posted;

// Posts "News 1" up to "News count" in order, all with type 3.
void PostNumbered(int count) {
  for (int i = 1; i <= count; ++i) GetMessageList().Add("News " + std::to_string(i), 3);
}

class MorningReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed 9 and a zeroed draw counter. TearDown requires every scripted draw to be used.
    ResetGameStateForTest(9);
    platform::ResetRandomDrawCount();
  }
  void TearDown() override { EXPECT_FALSE(platform::RandomScriptPending()); }

  platform::HeadlessConsole console;
};

TEST_F(MorningReportTest, GreetingCountsTheMessages) {
  struct Case {
    int count;
    std::string row;
  };
  const std::vector<Case> cases = {
      {1, "  Corolla says, 'Good Morning captain, I have 1 message for you.'"},
      {2, "  Corolla says, 'Good Morning captain, I have 2 messages for you.'"},
      {12, "  Corolla says, 'Good Morning captain, I have 12 messages for you.'"},
  };
  for (const Case& c : cases) {
    // A fresh console per case, so keys and screen contents from one case never carry over.
    platform::HeadlessConsole screen;
    GetMessageList().Clear();
    PostNumbered(c.count);
    platform::ScriptRandom({1});  // no event
    // Leaving ends the report; stop it before so the page can be read.
    EXPECT_THROW(ShowMorningReport(), platform::ScriptExhausted);
    EXPECT_EQ(screen.Row(2).substr(0, c.row.size()), c.row) << c.count;
    // The count is drawn in 14 with the text around it in 15. With 12 messages, the two digits
    // fill columns 46-47 and column 48 is back to 15.
    EXPECT_EQ(screen.At(2, 2).attr, 15);
    EXPECT_EQ(screen.At(46, 2).attr, 14);
    EXPECT_EQ(screen.At(46 + static_cast<int>(std::to_string(c.count).size()), 2).attr, 15);
    EXPECT_NE(screen.Row(4).find("News 1"), std::string::npos);
  }
}

// Escape leaves after the single event draw. The draw of 1 is not a multiple of 50, so there is no
// event, and the log ends empty.
TEST_F(MorningReportTest, EscapeEmptiesTheLog) {
  PostNumbered(3);
  platform::ScriptRandom({1});
  console.Press(27);
  ShowMorningReport();
  EXPECT_EQ(GetMessageList().GetCount(), 0);
  EXPECT_EQ(platform::RandomDrawCount(), 1);
}

TEST_F(MorningReportTest, PagingSixAtATime) {
  using platform::SpecialKey;
  struct Case {
    const char* name;
    int count;
    std::vector<std::variant<SpecialKey, std::uint8_t>> keys;
    std::string firstRow;  // row 4 after the keys
    bool blankBelow;       // row 7 blank
    char leftMark;         // at (3, 21)
    char rightMark;        // at (71, 21)
  };
  // Pages hold six messages. Six messages give one page, so Space and Right do nothing. With
  // seven, Space or Right shows News 7 with blank rows below. Backspace or Left goes back, and
  // neither goes before the first page. With 13, two steps forward reach the third page, which
  // starts at 2 x 6 + 1 = 13. The marks at row 21 show which way more pages lie.
  const std::vector<Case> cases = {
      {"six, Space stays", 6, {std::uint8_t{' '}}, "News 1", false, ' ', ' '},
      {"six, Right stays", 6, {SpecialKey::Right}, "News 1", false, ' ', ' '},
      {"seven, first page", 7, {}, "News 1", false, ' ', '\x10'},
      {"seven, Space", 7, {std::uint8_t{' '}}, "News 7", true, '\x11', ' '},
      {"seven, Right twice", 7, {SpecialKey::Right, SpecialKey::Right}, "News 7", true, '\x11', ' '},
      {"seven, Space then Backspace", 7, {std::uint8_t{' '}, std::uint8_t{8}}, "News 1", false, ' ', '\x10'},
      {"seven, Space then Left", 7, {std::uint8_t{' '}, SpecialKey::Left}, "News 1", false, ' ', '\x10'},
      {"Backspace on the first page", 7, {std::uint8_t{8}, SpecialKey::Left}, "News 1", false, ' ', '\x10'},
      {"thirteen, two pages on", 13, {SpecialKey::Right, std::uint8_t{' '}}, "News 13", true, '\x11', ' '},
      {"other keys do nothing", 7, {std::uint8_t{'x'}, SpecialKey::Down}, "News 1", false, ' ', '\x10'},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole screen;
    GetMessageList().Clear();
    PostNumbered(c.count);
    platform::ScriptRandom({1});
    // Each key is either a special arrow key or a plain byte, pressed in order.
    for (const auto& key : c.keys) {
      if (std::holds_alternative<SpecialKey>(key)) {
        screen.Press(std::get<SpecialKey>(key));
      } else {
        screen.Press(std::get<std::uint8_t>(key));
      }
    }
    EXPECT_THROW(ShowMorningReport(), platform::ScriptExhausted) << c.name;
    EXPECT_EQ(screen.Row(4).substr(3, c.firstRow.size()), c.firstRow) << c.name;
    if (c.blankBelow) {
      EXPECT_EQ(screen.Row(7).find_first_not_of(' '), std::string::npos) << c.name;
    }
    EXPECT_EQ(static_cast<char>(screen.At(3, 21).ch), c.leftMark) << c.name;
    EXPECT_EQ(static_cast<char>(screen.At(71, 21).ch), c.rightMark) << c.name;
  }
}

TEST_F(MorningReportTest, EventTriggerOnAMultipleOfFifty) {
  PostNumbered(1);
  // 50: an event; 35 mod 18 = 17, the merchandise.
  platform::ScriptRandom({50, 35});
  console.Press(27);
  const std::uint32_t credits = GetCredits();
  ShowMorningReport();
  EXPECT_EQ(GetCredits(), credits + 10000);
  EXPECT_EQ(platform::RandomDrawCount(), 2);

  PostNumbered(1);
  platform::ResetRandomDrawCount();
  // 51 is not a multiple of 50, so only one draw is made and credits stay the same.
  platform::ScriptRandom({51});
  console.Press(27);
  const std::uint32_t before = GetCredits();
  ShowMorningReport();
  EXPECT_EQ(platform::RandomDrawCount(), 1);
  EXPECT_EQ(GetCredits(), before);
}

// The event's own message joins the log before the greeting is drawn, so one message becomes two.
TEST_F(MorningReportTest, EventJoinsTheGreetingCount) {
  PostNumbered(1);
  platform::ScriptRandom({100, 1});  // event 1: a message, no effect
  EXPECT_THROW(ShowMorningReport(), platform::ScriptExhausted);
  EXPECT_NE(console.Row(2).find("I have 2 messages for you."), std::string::npos);
  EXPECT_EQ(GetMessageList().GetCount(), 2);
}

TEST_F(MorningReportTest, EventsWithStockEffects) {
  struct Case {
    int event;
    std::uint32_t creditsBefore;
    std::uint32_t creditsAfter;
    int foodChange;
    std::string text;
    int type;
  };
  // Event 9 takes 3 credits but never goes below 0 (2 becomes 0). Event 13 adds 5 food, event 16
  // adds 5 credits and event 17 adds 10000 credits. Events 1 and 5 only post a message.
  const std::vector<Case> cases = {
      {1, 100, 100, 0, "Deca Durabolin will no longer be available on credit", 1},
      {5, 100, 100, 0, "Pinksy got drunk and flashed everybody. Good think he has internal genitalia.", 1},
      {9, 100, 97, 0, "Scruggs showed me how to bend cosmic credits coins in the engine room.", 1},
      {9, 2, 0, 0, "Scruggs showed me how to bend cosmic credits coins in the engine room.", 1},
      {13, 100, 100, 5, "Someone left a WHOLE pizza in the lunch room. No one claimed it, so we just ate it.", 1},
      {16, 100, 105, 0, "I decided to switch from chunky to creamy peanut butter to maxize profits.", 1},
      {17, 100, 10100, 0,
       "The Povolnians want to make Skorvath 14 merchandise to support us. Thats some extra pocket change for us", 1},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    // Credits are set directly so each case starts from a known balance.
    GetGlobals().credits = c.creditsBefore;
    const int food = GetMothership().GetFood();
    ApplyMorningEvent(c.event);
    EXPECT_EQ(GetCredits(), c.creditsAfter) << c.event;
    EXPECT_EQ(GetMothership().GetFood() - food, c.foodChange) << c.event;
    EXPECT_EQ(Messages(), (Posted{{c.text, c.type}})) << c.event;
  }
}

TEST_F(MorningReportTest, EveryEventPostsWithItsType) {
  // Events 1-17 each post exactly one message. Event 3 posts with type 6, every other one with
  // type 1.
  for (int e = 1; e < 18; ++e) {
    ResetGameStateForTest(9);
    ApplyMorningEvent(e);
    ASSERT_EQ(GetMessageList().GetCount(), 1) << e;
    EXPECT_EQ(GetMessageList().At(0)->type, e == 3 ? 6 : 1) << e;
  }
}

TEST_F(MorningReportTest, LongEventTextIsCutToTheField) {
  ApplyMorningEvent(4);
  const std::string& text = GetMessageList().At(0)->text;
  // Event 4's text is cut to 149 characters, ending partway through the quote.
  EXPECT_EQ(text.size(), 149u);
  EXPECT_EQ(text.substr(text.size() - 27), "use the phrase \"It's coming");
}

TEST_F(MorningReportTest, CaptiveEventHappensOnce) {
  ApplyMorningEvent(2);
  EXPECT_TRUE(IsCaptiveEventDone());
  ASSERT_EQ(GetMessageList().GetCount(), 1);
  EXPECT_EQ(GetMessageList().At(0)->type, 1);
  EXPECT_NE(GetMessageList().At(0)->text.find("Fleepion captive"), std::string::npos);
  // The flag set by the first call stops a second message.
  ApplyMorningEvent(2);
  EXPECT_EQ(GetMessageList().GetCount(), 1);
}

TEST_F(MorningReportTest, WanderingSoldiersComeFromTheHighestBuiltBunker) {
  // No built bunker: nothing at all.
  ApplyMorningEvent(0);
  EXPECT_EQ(GetMessageList().GetCount(), 0);

  // Makes a sector's bunker visible, adds one crew member and returns that member as stored in the
  // bunker, so later checks see what the event changed.
  auto build = [](int number, int performance) -> CrewMember* {
    Bunker& bunker = GetWorldMap().GetSector(number, -1).GetBunker();
    bunker.SetVisible(true);
    CrewMember member;
    member.SetName("Grunt");
    member.SetPerformance(performance);
    bunker.GetCrew().PushFront(member);
    return bunker.GetCrew().At(0);
  };
  CrewMember* low = build(4, 50);
  CrewMember* high = build(11, 60);
  // A placed but unbuilt bunker above them does not count.
  GetWorldMap().GetSector(20, -1).GetBunker().SetSubSectorIndex(3);

  ApplyMorningEvent(0);
  const char letter = GetWorldMap().GetSector(11, -1).GetLetter();
  EXPECT_EQ(Messages(), (Posted{{std::string("Soldiers in Sector ") + letter +
                                     " drank too much cough syrup and just kind of wandered off...",
                                 1}}));
  // Only the front member of the highest-numbered visible bunker, 11, loses 20 performance (60 ->
  // 40). Bunker 4 is untouched and the unbuilt bunker at 20 is skipped.
  EXPECT_EQ(high->GetPerformance(), 40);
  EXPECT_EQ(low->GetPerformance(), 50);

  // A built bunker without crew still gives its letter.
  GetMessageList().Clear();
  // Bunker 15 is now the highest visible one. It has no crew, so the message names it and nobody
  // loses performance.
  GetWorldMap().GetSector(15, -1).GetBunker().SetVisible(true);
  ApplyMorningEvent(0);
  EXPECT_EQ(GetMessageList().GetCount(), 1);
  EXPECT_NE(GetMessageList().At(0)->text.find(std::string("Sector ") + GetWorldMap().GetSector(15, -1).GetLetter()),
            std::string::npos);
  EXPECT_EQ(high->GetPerformance(), 40);
}

TEST_F(MorningReportTest, OfficerEventsByPosition) {
  LeaderQueue& officers = GetMothership().GetLeaderList();
  // Officer 4 is left out, so list position 4 holds id 5.
  for (int id : {0, 1, 2, 3, 5, 6}) ASSERT_TRUE(officers.PushId(id));

  auto abilities = [](const Leader& l) {
    return l.GetMaintenance() + l.GetMilitary() + l.GetNavigation() + l.GetResearch();
  };
  // Emerson (position 1) and Kryptal (position 5) each gain one point.
  const int emerson = abilities(*officers.At(1));
  const int kryptal = abilities(*officers.At(5));
  // Events 7 and 8 each use one draw.
  platform::ScriptRandom({2, 3});
  ApplyMorningEvent(7);
  ApplyMorningEvent(8);
  EXPECT_EQ(abilities(*officers.At(1)), emerson + 1);
  EXPECT_EQ(abilities(*officers.At(5)), kryptal + 1);
  EXPECT_EQ(platform::RandomDrawCount(), 2);

  // Position 4 (Hyde in the starting list) loses his performance.
  ApplyMorningEvent(3);
  // Event 3 hits whoever is at position 4, which is id 5 here because id 4 was never added.
  EXPECT_EQ(officers.At(4)->GetPerformance(), 0);
  EXPECT_EQ(officers.At(4)->GetId(), 5);
}

TEST_F(MorningReportTest, OfficerEventsWithNobodyInPlace) {
  LeaderQueue& officers = GetMothership().GetLeaderList();
  ASSERT_TRUE(officers.PushId(0));
  // With only id 0 aboard, events 3, 7 and 8 still post their messages but draw nothing and change
  // nobody.
  for (int e : {3, 7, 8}) ApplyMorningEvent(e);
  EXPECT_EQ(GetMessageList().GetCount(), 3);  // the messages still post
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_EQ(officers.At(0)->GetPerformance(), 100);
}

}  // namespace
