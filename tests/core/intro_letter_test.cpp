/*
 * Runs ShowIntroLetter on a headless console fed with scripted key records and checks how its
 * three-page letter turns pages and how it frames and lays out the text. When the records run out
 * the console throws ScriptExhausted. The tests use this to stop the letter mid-page and read the
 * screen. A call that returns instead has consumed every record, including the campaign intro's
 * keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/intro_letter.h"
#include "platform/data.h"
#include "platform/headless.h"

namespace {

using platform::KeyRecord;

// Puts the same character into both code fields of the record, pressed or released.
KeyRecord Key(bool down, char ch) { return KeyRecord{down, static_cast<std::uint16_t>(ch), static_cast<std::uint8_t>(ch)}; }

// Six characters from column 30 of row 20, where the letter shows its page as pg n/3.
std::string PageMark(const platform::HeadlessConsole& console) { return console.Row(20).substr(30, 6); }

TEST(IntroLetterTest, EnterTurnsThePagesOnItsReleaseAndOtherKeysDoNothing) {
  struct Case {
    const char* name;
    std::vector<KeyRecord> records;  // raw records after the opening
    const char* mark;                // nullptr: the letter has returned
  };
  const KeyRecord enterDown = Key(true, 13), enterUp = Key(false, 13);
  const KeyRecord xDown = Key(true, 'X'), xUp = Key(false, 'X');
  // An Enter release alone turns nothing, yet after a press of any key, even X, it turns the page.
  // An Enter press followed by another key turns nothing.
  const std::vector<Case> cases = {
      {"no key", {}, "pg 1/3"},
      {"one Enter", {enterDown, enterUp}, "pg 2/3"},
      {"another key", {xDown, xUp}, "pg 1/3"},
      {"a lone Enter release", {enterUp}, "pg 1/3"},
      {"Enter pressed, then another key pressed", {enterDown, xDown}, "pg 1/3"},
      {"another key pressed, then Enter released", {xDown, enterUp}, "pg 2/3"},
      {"two Enters", {enterDown, enterUp, enterDown, enterUp}, "pg 3/3"},
      {"three Enters, then a key for each page of the campaign intro",
       {enterDown, enterUp, enterDown, enterUp, enterDown, enterUp, xDown, xDown, xDown},
       nullptr},
      {"last page, Enter pressed then another key",
       {enterDown, enterUp, enterDown, enterUp, enterDown, xDown},
       "pg 3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::HeadlessConsole console;
    for (const KeyRecord& record : c.records) console.Raw(record);
    // A letter that returns has used up every record, the last three X presses going to the
    // campaign intro's pages.
    if (c.mark == nullptr) {
      EXPECT_NO_THROW(ShowIntroLetter());
      EXPECT_TRUE(console.ScriptDone());
      continue;
    }
    // Otherwise the letter is still waiting when the records run out, and the screen shows the
    // page it stopped on.
    EXPECT_THROW(ShowIntroLetter(), platform::ScriptExhausted);
    EXPECT_EQ(PageMark(console), c.mark);
  }
}

TEST(IntroLetterTest, TheLastPageGoesOnToTheCampaignIntro) {
  platform::HeadlessConsole console;
  console.Press(13).Press(13).Press(13);
  EXPECT_THROW(ShowIntroLetter(), platform::ScriptExhausted);  // waiting on the intro's first page
  // Three Enters leave the letter: the bottom row asks for any key and no page mark remains on
  // screen.
  EXPECT_NE(console.Row(24).find("Press Any Key"), std::string::npos);
  EXPECT_EQ(console.screen().Text().find("pg 3/3"), std::string::npos);
}

TEST(IntroLetterTest, FramesTheLetterAndOpensWithTheSender) {
  platform::HeadlessConsole console;
  // With no keys queued the letter stops on its first page, so the frame and header can be read.
  EXPECT_THROW(ShowIntroLetter(), platform::ScriptExhausted);
  EXPECT_EQ(console.Row(1).substr(3, 12), "New Message:");
  EXPECT_EQ(console.At(3, 1).attr, 10);
  for (int row = 3; row <= 20; ++row) {
    EXPECT_EQ(console.At(4, row).ch, '*');
    EXPECT_EQ(console.At(74, row).ch, '*');
    EXPECT_EQ(console.At(74, row).attr, 9);
  }
  EXPECT_EQ(console.Row(22).substr(7, 23), "Press ENTER to continue");
  EXPECT_EQ(console.Row(3).substr(6, 25), "From: Eribith Mahyron III");
  EXPECT_EQ(console.At(6, 3).attr, 15);
  EXPECT_EQ(console.At(30, 20).attr, 14);
}

TEST(IntroLetterTest, TheShortLastPageLeavesNothingOfTheLongerOnesAndKeepsTheFrame) {
  platform::HeadlessConsole console;
  console.Press(13).Press(13);
  EXPECT_THROW(ShowIntroLetter(), platform::ScriptExhausted);
  EXPECT_EQ(PageMark(console), "pg 3/3");
  const std::string page = console.screen().Text();
  EXPECT_NE(page.find("Sincerely,"), std::string::npos);
  EXPECT_NE(page.find("Eribith Mahyron III"), std::string::npos);
  EXPECT_NE(page.find("Representative of the Povlonian Race"), std::string::npos);
  // The short third page must leave rows 11 to 19 blank between the frame's stars, while the stars
  // at columns 4 and 74 stay in place.
  for (int row = 11; row <= 19; ++row) {
    EXPECT_EQ(console.Row(row).substr(5, 69), std::string(69, ' ')) << "row " << row;
    EXPECT_EQ(console.At(4, row).ch, '*');
    EXPECT_EQ(console.At(74, row).ch, '*');
  }
}

TEST(IntroLetterTest, EveryPageFitsBetweenTheStars) {
  // Three pages of at most 17 lines of 68 columns, so the text stays clear of
  // the stars, the page mark and the blanking of page 4.
  std::vector<std::size_t> lines;
  for (const auto& page : platform::DataFilePages("core/data/letter.txt")) {
    lines.push_back(page.size());
    for (std::string_view line : page) EXPECT_LE(line.size(), 68u) << line;
  }
  // The third page has 8 lines, which is why rows further down are blank in the test above.
  EXPECT_EQ(lines, (std::vector<std::size_t>{17, 17, 8}));
}

}  // namespace
