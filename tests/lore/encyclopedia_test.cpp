/*
 * Tests the encyclopedia's search and data. CountOccurrences counts case-insensitive, overlapping
 * matches that lie wholly inside the field. RankEntries adds the title count to the text count for
 * each entry. It drops entries with a zero total, sorts the rest by total, highest first, with
 * ties going to the lower index, and cuts the list at the limit. The built-in Encyclopedia is
 * checked for its 85 titles, for size limits that fit the data pane, and for Search returning at
 * most twenty case-insensitive results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/draw.h"
#include "lore/encyclopedia.h"

namespace {

struct CountCase {
  const char* field;
  const char* query;
  int expected;
};

TEST(EncyclopediaSearch, CountsOccurrencesWithoutCaseOverlappingAndNeverPastTheEnd) {
  // "aaa" with "aa" matches at positions 0 and 1. An empty query matches once at each start
  // position, so "abc" gives 3, not 4.
  const std::vector<CountCase> cases = {
      {"Hampsters and hampsters", "HAMPSTER", 2},
      {"aaa", "aa", 2},             // overlapping ones all count
      {"abc", "bcd", 0},            // would run past the end
      {"abc", "", 3},               // an empty query: the field's length
      {"", "", 0},
      {"", "a", 0},
      {"caf\xE9 CAF\xC9", "caf\xE9", 1},  // bytes of 128 and over compare as they are
      {"\xFF\xFF", "\xFF", 2},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(CountOccurrences(c.field, c.query), c.expected) << '"' << c.field << "\" / \"" << c.query << '"';
  }
}

// Worked totals: entry 3 scores 2 + 1 = 3, and entries 0 and 5 score 2 each, with 0 ranked first
// on the tie. Entry 4 scores 1, and entries 1 and 2 score 0 and are dropped.
TEST(EncyclopediaSearch, RanksByTitlePlusTextCountsWithTiesToTheLowerIndex) {
  const std::vector<EncyclopediaEntry> entries = {
      {"Fuel", "fuel"},           // 2
      {"Food", "none here"},      // 0
      {"fu", "el"},               // 0: title and text are searched apart
      {"Fuel Fuel", "fuel"},      // 3
      {"x", "FUEL"},              // 1
      {"Fuel", "FUEL"},           // 2, after the first 2
  };
  EXPECT_EQ(RankEntries(entries, "fuel", 20), (std::vector<int>{3, 0, 5, 4}));
  EXPECT_EQ(RankEntries(entries, "fuel", 2), (std::vector<int>{3, 0}));
  // A query found nowhere leaves every total at zero, so nothing is listed.
  EXPECT_TRUE(RankEntries(entries, "zebra", 20).empty());
  // An empty query ranks by the length of title and text.
  EXPECT_EQ(RankEntries(entries, "", 3), (std::vector<int>{1, 3, 0}));
}

// Lines a text wraps into at the data pane's width.
int PaneLines(const std::string& text) { return PrintWrapped(text, 38, 9, 37, 15, false, 0, 0, false) - 1; }

// Bounds checked for each entry: a non-empty title of at most 29 characters, text of at most 443
// characters, at most 13 wrapped lines in the pane, and printable ASCII only.
TEST(Encyclopedia, EveryEntryFitsItsFieldsAndTheDataPane) {
  const Encyclopedia encyclopedia;
  ASSERT_EQ(encyclopedia.Entries().size(), 85u);
  for (int i = 0; i < Encyclopedia::kEntries; ++i) {
    const std::string& title = encyclopedia.GetTitle(i);
    const std::string& text = encyclopedia.GetText(i);
    EXPECT_FALSE(title.empty()) << i;
    EXPECT_LE(title.size(), 29u) << i;
    EXPECT_LE(text.size(), 443u) << i;
    EXPECT_LE(PaneLines(text), 13) << i << ' ' << title;
    // The range from ' ' to '~' excludes control characters and bytes of 128 and over.
    for (char c : title + text) EXPECT_TRUE(c >= ' ' && c <= '~') << i << ' ' << title;
  }
}

TEST(Encyclopedia, HoldsTheGameTitlesAndTheFixedTexts) {
  const std::vector<std::string> titles = {
      "IIDs", "IID War", "Pharmacon Corp", "Thailon Conglomerate", "Intergalactinet", "Povolnian Race",
      "Povolny Star System", "Cosmic Confederacy", "Povolnian Exodus", "Fleepyon Star System", "Fleepyon III",
      "Cosmic Credits", "Mako Race", "Uberfleck Race", "Deorian Race", "Grekkp Race", "Clucktillian Race",
      "Blob Race", "Oblivion Race", "Mududu Race", "Ship Maintenance", "Materials", "Food", "Fuel",
      "Abducting Aliens", "Bunkers", "Ion Cannon Technology", "Flak Bombs", "Napalm Bombs", "Nerve Bombs",
      "Plasma Bombs", "Super Freighter Ships", "Hampsters", "Widows", "Saucer/Scout Ships", "Fighter Ships",
      "Bomber Ships", "Capsules", "Morale", "Engineering", "Squad Leaders", "Skorvaths", "Skorvath XIV(SK14)",
      "Factor 6", "Performance", "Maintenance", "Military", "Navigation", "Research", "Research Facility",
      "Bio-Planet", "LOSERS", "Colossus Cruiser", "Verlion Star System", "Verlion IV", "Super Mothership",
      "Deorian Centerfolds", "Cloning the Enemy", "Cloaked Figures", "Ivinian Race", "Aibmuloc Coffee Co",
      "Adnoh's Space Ships", "Roswell, New Mexico", "Area 51", "BunkerTech Inc.", "Frontier Space",
      "Astronomical Auction House", "Bobs Bizarre Bazaar", "Mercenary Market", "Cosmic Cafe",
      "Sals Select Spacecraft", "Nanabel IV", "Torvane", "Bio-Planet R485SGA", "Hampster Trade",
      "Hampsters and IIDs", "GFIPC", "Arlonius I Incident", "Omega Warp Drive(c)", "Board of Worker Ratings(BOWR)",
      "Scouting", "Hamsters", "Bug Squad", "Arlonius Relief Fund", "Quorin Tabb Incident",
  };
  const Encyclopedia encyclopedia;
  ASSERT_EQ(titles.size(), 85u);
  // Titles are checked in index order, so entries may not be reordered without changing this list.
  for (int i = 0; i < Encyclopedia::kEntries; ++i) EXPECT_EQ(encyclopedia.GetTitle(i), titles[static_cast<std::size_t>(i)]);

  const std::vector<std::pair<int, std::string>> fixed = {
      {42,
       "After coming out of the IID war undamaged, Skorvath XIV(SK14) made a name for themselves by going straight "
       "back to work and cornering the SK market. Now the wealthiest, and possibly most well known mercenaries in the "
       "galaxy, SK14 is known for their bravery, and for taking the job that pays the best, no matter how dangerous "
       "it might be. Led by Uuo, the greatest space captain alive, SK14 is bound to go down in history."},
      {69, "One of the chains that operates on the Super Freighters, the Cosmic Cafe"},
      {81, "(see Hampsters)"},
      {82, "A site about bug mercenaries."},
      {83, "please send money etc."},
      {84, "The price of Aibmuloc made a sevear jump after an accident invloving ... this is the monkey thing..."},
  };
  // These texts are compared byte for byte, spelling included.
  for (const auto& [index, text] : fixed) EXPECT_EQ(encyclopedia.GetText(index), text) << index;
  const std::string agree = "Press ENTER if you agree with this statement, and wish to continue.";
  EXPECT_TRUE(encyclopedia.GetText(56).ends_with(agree));
}

TEST(Encyclopedia, SearchIgnoresCaseAndListsTwentyAtMost) {
  const Encyclopedia encyclopedia;
  const std::vector<int> small = encyclopedia.Search("hampster");
  ASSERT_FALSE(small.empty());
  // Any mix of case must give the same list in the same order.
  EXPECT_EQ(encyclopedia.Search("HAMPSTER"), small);
  EXPECT_EQ(encyclopedia.Search("HaMpStEr"), small);
  // Exactly twenty results for "the" shows the cap of twenty cutting a longer list.
  EXPECT_EQ(encyclopedia.Search("the").size(), 20u);
  EXPECT_TRUE(encyclopedia.Search("qqq").empty());
  // An empty query: the longest title plus text first.
  const std::vector<int> all = encyclopedia.Search("");
  ASSERT_EQ(all.size(), 20u);
  // With an empty query each score equals the title length plus the text length. So the first
  // result must be the longest entry, and the scores never rise down the list.
  auto length = [&](int i) { return encyclopedia.GetTitle(i).size() + encyclopedia.GetText(i).size(); };
  for (int i = 0; i < Encyclopedia::kEntries; ++i) EXPECT_LE(length(i), length(all.front())) << i;
  for (std::size_t k = 1; k < all.size(); ++k) EXPECT_GE(length(all[k - 1]), length(all[k]));
}

}  // namespace
