/*
 * TerminalColourFor turns a console attribute, foreground in the low four bits and background in
 * the next four, into a curses foreground, background, pair number and bold flag. With sixteen
 * colours each attribute gets a pair of its own; with eight, a bright foreground becomes bold and
 * a bright background loses its brightness, which folds the 256 attributes into 64 pairs.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/colours.h"

using platform::TerminalColourFor;

TEST(TerminalColours, ConsoleOrderBecomesCursesOrder) {
  struct Case {
    std::uint16_t attribute;
    int foreground, background;
  };
  // 12 light red on black, 78 yellow on red, 225 blue on yellow, 31 white on blue.
  for (const Case& c : {Case{12, 9, 0}, Case{78, 11, 1}, Case{225, 4, 11}, Case{31, 15, 4}, Case{0, 0, 0}}) {
    // The two colour orders swap the values 1 and 4 and keep 2 and 8: 78 is 0x4E, so foreground 14
    // = 8+4+2 becomes 8+1+2 = 11 and background 4 becomes 1.
    auto colour = TerminalColourFor(c.attribute, true);
    EXPECT_EQ(colour.foreground, c.foreground) << c.attribute;
    EXPECT_EQ(colour.background, c.background) << c.attribute;
    EXPECT_FALSE(colour.bold);
  }
}

TEST(TerminalColours, EveryAttributeHasItsPairWithSixteenColours) {
  std::set<int> pairs;
  // The 256 pairs are all distinct and run from 1 to 256, so none takes curses pair 0.
  for (int a = 0; a < 256; ++a) pairs.insert(TerminalColourFor(static_cast<std::uint16_t>(a), true).pair);
  EXPECT_EQ(pairs.size(), 256u);
  EXPECT_EQ(*pairs.begin(), 1);
  EXPECT_EQ(*pairs.rbegin(), 256);
}

// Pairs stay under 64 and bold follows the attribute's 8 bit; 0x9C and 0x1C differ only in the
// bright background bit and get the same background.
TEST(TerminalColours, EightColoursFitSixtyFourPairsWithBrightAsBold) {
  std::set<int> pairs;
  for (int a = 0; a < 256; ++a) {
    auto colour = TerminalColourFor(static_cast<std::uint16_t>(a), false);
    ASSERT_GE(colour.pair, 0);
    ASSERT_LT(colour.pair, 64);
    EXPECT_EQ(colour.bold, (a & 8) != 0);
    pairs.insert(colour.pair);
  }
  EXPECT_EQ(pairs.size(), 64u);
  EXPECT_EQ(TerminalColourFor(7, false).pair, 0);   // the terminal's own white on black
  EXPECT_NE(TerminalColourFor(0, false).pair, 0);   // black on black stays hidden
  EXPECT_EQ(TerminalColourFor(15, false).pair, 0);  // white: grey made bold
  EXPECT_EQ(TerminalColourFor(0x9C, false).background, TerminalColourFor(0x1C, false).background);
}
