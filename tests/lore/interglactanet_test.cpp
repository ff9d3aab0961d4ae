#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/draw.h"
#include "lore/encyclopedia.h"
#include "platform/headless.h"
#include "support/support.h"

namespace {

using platform::HeadlessConsole;
using platform::SpecialKey;
using test_support::Cells;

constexpr int kRow = 4;

// The typed query as the line shows it: columns 11 to 39 of row 4.
std::string QueryLine() { return Cells(11, kRow, 29); }
std::string Padded(std::string text) {
  text.resize(29, ' ');
  return text;
}

// Runs the screen until it returns (true) or the key script runs out.
bool RunSearch() {
  try {
    RunInterglactanetSearch();
    return true;
  } catch (const platform::ScriptExhausted&) {
    return false;
  }
}

// The first lines of a text as the data pane wraps it, read back from a
// scratch drawing.
std::string FirstPaneLine(const std::string& text) {
  PrintWrapped(text, 38, 9, 37, 15, false, 1, 0, true);
  return Cells(38, 9, 37);
}

TEST(InterglactanetSearch, TypesLettersAndSpacesOnlyUpToTwentyNine) {
  {
    HeadlessConsole console;
    console.Press(8).Type("Ion Cannon!?").Press(8).Press(8);
    for (SpecialKey key : {SpecialKey::Up, SpecialKey::Down, SpecialKey::Left, SpecialKey::Right, SpecialKey::PageUp,
                           SpecialKey::PageDown, SpecialKey::Home, SpecialKey::End, SpecialKey::Insert,
                           SpecialKey::Delete}) {
      console.Press(key);
    }
    console.Raw({true, 112, 0, true}).Raw({true, 123, 0, false});  // function keys
    console.Type("s");
    EXPECT_FALSE(RunSearch());
    // Backspace at the start wrote nothing, the two after the text took "o"
    // and "n", and no extended key typed the letter of its second code.
    EXPECT_EQ(QueryLine(), Padded("Ion Canns"));
    EXPECT_EQ(console.At(10, kRow).ch, 0xBA);
    EXPECT_EQ(console.At(11, kRow).attr, 15);
    EXPECT_EQ(console.At(3, kRow).attr, 225);
  }
  HeadlessConsole full;
  full.Type(std::string(35, 'x')).Press(8).Type("yz");
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(QueryLine(), std::string(28, 'x') + "y");
  EXPECT_EQ(full.At(40, kRow).ch, 0xBA);
}

TEST(InterglactanetSearch, ListsTheRankedTopicsAndShowsTheHighlightedText) {
  const Encyclopedia encyclopedia;
  const std::vector<int> hits = encyclopedia.Search("widow");
  ASSERT_GE(hits.size(), 2u);
  ASSERT_LT(hits.size(), 10u);
  const std::string second = FirstPaneLine(encyclopedia.GetText(hits[1]));
  {
    HeadlessConsole console;
    console.Type("WiDoW\r").Press(SpecialKey::Down);
    EXPECT_FALSE(RunSearch());
    EXPECT_EQ(Cells(4, 7, 7), " TOPIC ");
    EXPECT_EQ(console.At(4, 7).attr, 225);
    const std::string count = std::to_string(hits.size()) + " topics found";
    EXPECT_EQ(Cells(16, 7, static_cast<int>(count.size())), count);
    EXPECT_EQ(Cells(46, kRow, 28), "Press Escape To Search Again");
    EXPECT_EQ(console.At(3, kRow).attr, 15);
    for (std::size_t k = 0; k < hits.size(); ++k) {
      const std::string& title = encyclopedia.GetTitle(hits[k]);
      EXPECT_EQ(Cells(5, 9 + static_cast<int>(k), static_cast<int>(title.size())), title);
    }
    EXPECT_EQ(console.At(5, 10).attr, 241);  // the second topic highlighted
    EXPECT_EQ(Cells(38, 9, 37), second);
  }
  // Escape in the list: the text stays, the query is cleared and typing
  // starts again at the start of the line.
  HeadlessConsole console;
  console.Type("widow\r").Press(SpecialKey::Down).Press(27).Type("ab");
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(Cells(38, 9, 37), second);
  EXPECT_EQ(Cells(46, kRow, 28), std::string(28, ' '));
  EXPECT_EQ(console.At(3, kRow).attr, 225);
  EXPECT_EQ(console.At(4, 7).attr, 15);
  EXPECT_EQ(Cells(16, 7, 15), std::string(15, ' '));
  EXPECT_EQ(QueryLine(), Padded("ab"));
}

TEST(InterglactanetSearch, OpensOnTheFirstTopicsText) {
  const Encyclopedia encyclopedia;
  const std::vector<int> hits = encyclopedia.Search("hyde");
  ASSERT_FALSE(hits.empty());
  const std::string first = FirstPaneLine(encyclopedia.GetText(hits.front()));
  HeadlessConsole console;
  console.Type("hyde\r");
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(Cells(38, 9, 37), first);
}

TEST(InterglactanetSearch, ArrowsTypedAheadInTheListAllCount) {
  const Encyclopedia encyclopedia;
  const std::vector<int> hits = encyclopedia.Search("hampster");
  ASSERT_GE(hits.size(), 4u);
  const std::string fourth = FirstPaneLine(encyclopedia.GetText(hits[3]));
  HeadlessConsole console;
  const platform::KeyRecord down = platform::KeyForSpecial(SpecialKey::Down);
  console.Type("hampster\r").Burst({down, down, down});
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(console.At(5, 12).attr, 241);
  EXPECT_EQ(Cells(38, 9, 37), fourth);
}

// A player who asks how a campaign is won finds the terms of the contract
// first, whichever word they try.
TEST(InterglactanetSearch, VictoryAndConquerFindTheTermsOfTheContract) {
  const Encyclopedia encyclopedia;
  const std::string terms = encyclopedia.GetText(8);
  for (const char* term : {"all 24 sectors", "5500 days", "fuel", "morale"}) {
    EXPECT_NE(terms.find(term), std::string::npos) << term;
  }
  const std::string first = FirstPaneLine(terms);
  for (const char* query : {"victory", "CONQUER"}) {
    HeadlessConsole console;
    console.Type(std::string(query) + "\r");
    EXPECT_FALSE(RunSearch());
    EXPECT_EQ(Cells(5, 9, 16), "Povolnian Exodus") << query;
    EXPECT_EQ(Cells(38, 9, 37), first) << query;
  }
}

// The daily morale check raises the men's performance when women are at
// least three in four of the maintenance crew; a player who asks finds it.
TEST(InterglactanetSearch, WomenFindThePerformanceTheyGiveTheMen) {
  const Encyclopedia encyclopedia;
  const std::string performance = encyclopedia.GetText(44);
  for (const char* term : {"morale check", "women are at least 75 percent of the maintenance crew",
                           "every man on maintenance gains 4", "every other man 1"}) {
    EXPECT_NE(performance.find(term), std::string::npos) << term;
  }
  const std::string first = FirstPaneLine(performance);
  HeadlessConsole console;
  console.Type("women\r");
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(Cells(5, 9, 11), "Performance");
  EXPECT_EQ(Cells(38, 9, 37), first);
}

TEST(InterglactanetSearch, NoMatchShowsTheNoticeUntilAKey) {
  {
    HeadlessConsole console;
    console.Type("zzyzx\r");
    EXPECT_FALSE(RunSearch());
    EXPECT_EQ(Cells(50, kRow, 16), "No Results Found");
    EXPECT_EQ(console.At(50, kRow).attr, 14);
    EXPECT_EQ(console.At(3, kRow).attr, 15);
  }
  HeadlessConsole console;
  console.Type("zzyzx\r").Type("q").Press(8).Press(8).Type("k");
  EXPECT_FALSE(RunSearch());
  EXPECT_EQ(Cells(50, kRow, 16), std::string(16, ' '));
  EXPECT_EQ(console.At(3, kRow).attr, 225);
  // The query was cleared: the Backspaces found nothing to erase.
  EXPECT_EQ(QueryLine(), Padded("k"));
}

TEST(InterglactanetSearch, DrawsItsFrameAndLeavesOnEscape) {
  HeadlessConsole console;
  console.Press(27);
  EXPECT_TRUE(RunSearch());
  EXPECT_EQ(Cells(21, 0, 39), "Press Escape To Return To Previous Menu");
  EXPECT_EQ(console.At(0, 0).attr, 78);
  EXPECT_EQ(Cells(3, 2, 64), "         Enter text to search - Highlight topic to view its data");
  EXPECT_EQ(Cells(3, 4, 7), "SEARCH:");
  EXPECT_EQ(Cells(5, 7, 5), "TOPIC");
  EXPECT_EQ(Cells(38, 7, 4), "DATA");
  EXPECT_EQ(Cells(10, 3, 1) + Cells(40, 3, 1) + Cells(10, 5, 1) + Cells(40, 5, 1), "\xC9\xBB\xC8\xBC");
  EXPECT_EQ(Cells(3, 8, 1) + Cells(11, 8, 1) + Cells(36, 8, 1) + Cells(43, 8, 1) + Cells(76, 8, 1), "\xCC\xCA\xCE\xCA\xBB");
  EXPECT_EQ(Cells(3, 22, 1) + Cells(36, 22, 1) + Cells(76, 22, 1), "\xC8\xCA\xBC");
  for (int row = 9; row <= 21; ++row) {
    EXPECT_EQ(Cells(3, row, 1) + Cells(36, row, 1) + Cells(76, row, 1), "\xBA\xBA\xBA") << row;
  }
  EXPECT_EQ(console.At(3, 8).attr, 2);
}

}  // namespace
