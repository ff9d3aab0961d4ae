/*
 * Pins down crew name generation by scripting the random source. Each case queues exact draws with
 * platform::ScriptRandom, calls GenerateCrewName, and then checks the name, that the draw counter
 * rose by exactly the script length, and that no scripted draw is left over. A second test covers
 * races whose names GenerateCrewName leaves alone. A third reads the raw tables through
 * CrewNameTable and bounds every name they can form against the 19-byte name field.
 */
#include <gtest/gtest.h>

#include "crew/crew_member.h"
#include "crew/crew_names.h"
#include "platform/random.h"

namespace {

// One scripted generation: the race and sex passed to GenerateCrewName, the draws queued in order,
// and the exact name expected.
struct NameCase {
  std::int32_t race;
  bool female;
  std::vector<int> draws;
  const char* name;
};

}  // namespace

// Seeded draws give the exact names the tables produce; each case uses up
// exactly its draws.
TEST(CrewNames, ScriptedDrawsGiveTheTableNames) {
  const NameCase cases[] = {
      {kRacePovolnian, false, {0, 0, 0, 1, 1, 4}, "Amphisbaena"},          // c = 0: family name, six draws
      {kRacePovolnian, false, {29, 40, 1, 1, 1, 2}, "Dr. Podocnemis IV"},
      {kRacePovolnian, false, {0, 34, 1, 0, 2, 0}, "Umbrivaga"},          // no title, no suffix
      {kRacePovolnian, false, {0, 28, 1, 2, 1, 3}, "Leptophis Jr."},
      {kRaceGrekkp, true, {64, 62, 46}, "Vikiana"},
      {kRaceGrekkp, false, {64, 62, 46}, "Vikious"},
      {kRaceGrekkp, false, {3, 130, 0}, "Academicus"},                      // reduced by remainder
      {kRaceMako, false, {75, 75}, "Zemovit"},
      {kRaceUberfleck, true, {73, 65}, "Nathelmine"},
      {kRaceUberfleck, false, {28, 27}, "Hans-Joachim"},
      {kRaceMududu, false, {62, 87}, "Sallaykha"},
      {kRaceOblivion, false, {51, 58}, "Siegstan"},
      {kRaceDeorian, false, {144, 103}, "Yukisuke"},
      {kRaceHampster, false, {53}, "Sandy Claws "},
      {kRaceIvinian, false, {0, 40, 31}, "Buttersom"},
      {kRaceIvinian, false, {1, 37, 37}, "Veronut"},
      {kRaceHuman, false, {250, 237, 24, 10}, "Zack"},
      {kRaceHuman, true, {250, 237, 24, 10}, "Zoey"},
      {kRaceHuman, true, {0, 0, 5, 10}, "Wayne-Kerr"},                     // a joke name, whatever the sex
      {kRaceProbe, false, {4, 0, 0, 0}, "Alan-Michael"},
      {kRaceWootWoot, false, {1, 26, 0, 1, 25}, "0ABZ"},                   // digit, then capitals
      {kRaceWootWoot, false, {3, 23, 1, 2, 3, 4, 5}, "X-12345"},           // letter, "-", digits
      {kRaceWootWoot, false, {0, 42, 47, 36}, "^~-"},                      // sign, then any characters
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a non-empty value, so the final check shows the name was overwritten rather than
    // appended to.
    std::string name = "before";
    platform::ScriptRandom(c.draws);
    long before = platform::RandomDrawCount();
    GenerateCrewName(c.race, name, c.female);
    // Together these two checks show the generator took exactly the scripted draws, no more and no
    // fewer.
    EXPECT_EQ(platform::RandomDrawCount() - before, static_cast<long>(c.draws.size()));
    EXPECT_FALSE(platform::RandomScriptPending());
    EXPECT_EQ(name, c.name);
  }
}

TEST(CrewNames, RacesWithoutTablesKeepTheirNameAndDrawNothing) {
  // Mixes named races with the bare values -1 and 15; for each, the name must come back untouched
  // and the draw counter must not move.
  for (std::int32_t race : std::vector<std::int32_t>{kRaceBad, kRaceClucktillian, kRaceBlob, -1, 15}) {
    std::string name = "Blob";
    long before = platform::RandomDrawCount();
    GenerateCrewName(race, name, true);
    EXPECT_EQ(platform::RandomDrawCount(), before) << race;
    EXPECT_EQ(name, "Blob");
  }
}

// Every name any combination can make fits the 19 bytes of the field, and
// nothing the tables hold would upset the saved game.
TEST(CrewNames, TablesFitTheNameField) {
  // Returns the longest entry of one table, checking along the way that no entry is empty or holds
  // '^' or ','.
  auto longest = [](const char* key) {
    std::size_t n = 0;
    for (const std::string& entry : CrewNameTable(key)) {
      EXPECT_FALSE(entry.empty()) << key;
      EXPECT_EQ(entry.find('^'), std::string::npos) << key;
      EXPECT_EQ(entry.find(','), std::string::npos) << key;
      n = std::max(n, entry.size());
    }
    return n;
  };
  // The 4 covers a title such as the "Dr. " in the Povolnian case above and the 1 the space before
  // the suffix, so the longest titled name is 18 bytes, one under the field.
  EXPECT_EQ(4 + longest("povolnian_given") + 1 + longest("povolnian_suffix"), 18u);
  EXPECT_LE(longest("povolnian_family"), 19u);
  // A Grekkp name is a stem plus one sex-specific ending, so the longer of the two ending tables
  // sets the bound.
  EXPECT_LE(longest("grekkp_stem") + std::max(longest("grekkp_male"), longest("grekkp_female")), 19u);
  EXPECT_LE(longest("mako_first") + longest("mako_second"), 19u);
  EXPECT_LE(longest("uberfleck_first") + longest("uberfleck_second"), 19u);
  EXPECT_LE(longest("mududu_first") + longest("mududu_second"), 19u);
  EXPECT_LE(longest("oblivion_first") + longest("oblivion_second"), 19u);
  EXPECT_LE(longest("deorian_first") + longest("deorian_second"), 19u);
  EXPECT_EQ(longest("hampster"), 15u);  // "Pussamaccattus "
  EXPECT_LE(longest("ivinian_tree_stem") + longest("ivinian_tree_ending"), 19u);
  EXPECT_LE(longest("ivinian_flower_stem") + longest("ivinian_flower_ending"), 19u);
  EXPECT_LE(longest("human_male"), 19u);
  EXPECT_LE(longest("human_female"), 19u);
  EXPECT_EQ(longest("human_joke"), 17u);
  // Every pet name ends in a space, as "Sandy Claws " above does, and the length 15 counts that
  // space.
  for (const std::string& pet : CrewNameTable("hampster")) EXPECT_EQ(pet.back(), ' ');
  // The human cases script 250 and 237, one below these table sizes.
  EXPECT_EQ(CrewNameTable("human_male").size(), 251u);
  EXPECT_EQ(CrewNameTable("human_female").size(), 238u);
}
