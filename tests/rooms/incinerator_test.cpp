/*
 * Tests the incinerator in two ways. BurnMarked is called directly with mark vectors, and the
 * checks cover materials, fuel, morale, crew performance and random draws. RunBurningScreen and
 * IncineratorMenu are run on a headless console from scripted keys, and the checks read screen
 * cells and colour attributes. Every case first resets the global game state, then builds rooms,
 * adds ships or crew and sets the free cargo room, because the mothership is shared and would
 * carry state between cases. A scripted screen either returns after Escape or throws
 * ScriptExhausted when its keys run out.
 */
#include "rooms/incinerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

// Raw character codes for Enter and Escape, sent through Press and KeyForChar.
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

class IncineratorTest : public ::testing::Test {
 protected:
  // Resetting both before and after keeps the shared mothership from leaking ships or crew between
  // tests.
  void SetUp() override { ResetGameStateForTest(3); }
  void TearDown() override { ResetGameStateForTest(3); }

  // Ships go into the docking bay in the given order, and ShipWords reads them back in that order.
  static void AddShips(const std::vector<int>& types) {
    for (int type : types) ASSERT_TRUE(GetMothership().GetAircraftList().AddNew(type, Mothership::kDockingBay, 0));
  }
  // Crew members whose performance moves, all at 0.
  static void AddCrew(int count) {
    CrewQueue& crew = GetMothership().GetCrewList();
    for (int i = 0; i < count; ++i) ASSERT_TRUE(crew.AddNew(kRacePovolnian, i % 2 == 0));
    // Starting every performance at 0 lets the crew test read each survivor's performance as a
    // count of times that survivor was picked.
    for (CrewMember& member : crew) member.SetPerformance(0);
    // A fixed performance would hide the changes made by burning, so the test stops here if the
    // first member's is fixed.
    ASSERT_FALSE(crew.begin()->IsPerformanceFixed());
  }
  static void LeaveCargoRoom(std::int64_t room) {
    Mothership& ship = GetMothership();
    // Capacity is set to used plus room, so room becomes the free space. A negative room sets
    // capacity below the amount used, which makes an overfull hold.
    ship.SetCargoCapacity(static_cast<std::int32_t>(ship.GetCargoUsed() + room));
  }
  static std::vector<std::string> ShipWords() {
    std::vector<std::string> words;
    for (const Aircraft& craft : GetMothership().GetAircraftList()) {
      words.emplace_back(GetAircraftTypeWord(craft.GetType()));
    }
    return words;
  }
  static std::vector<int> Performances() {
    std::vector<int> values;
    for (const CrewMember& member : GetMothership().GetCrewList()) values.push_back(member.GetPerformance());
    return values;
  }

  platform::HeadlessConsole console;
};

// The ships are saucer, fighter, bomber, barge, saucer. Marks at 1, 3 and 4 are worth 3000
// together, as the room-10000 case shows. With 2500 free the gain is capped at 2500. A full or
// overfull hold gains nothing and loses nothing. Without the energy build the ships still burn but
// give nothing. An empty mark vector burns nothing.
TEST_F(IncineratorTest, BurntShipsYieldMaterialsWithinTheFreeCargoRoom) {
  struct Case {
    const char* name;
    bool energy;
    std::vector<bool> marks;
    std::int64_t room;  // negative: the hold holds more than its capacity
    std::int64_t gained;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"three of five, 1000 + 1000 + 500", true, {false, true, false, true, true}, 2500, 2500, {"SAUCER", "BOMBER"}},
      {"all five at once", true, {true, true, true, true, true}, 2500, 2500, {}},
      {"room for all", true, {false, true, false, true, true}, 10000, 3000, {"SAUCER", "BOMBER"}},
      {"a full hold", true, {true, false, false, false, false}, 0, 0, {"FIGHTER", "BOMBER", "BARGE", "SAUCER"}},
      {"an overfull hold", true, {true, true, true, true, true}, -5000, 0, {}},
      {"no energy", false, {false, true, false, true, true}, 10000, 0, {"SAUCER", "BOMBER"}},
      {"nothing marked", true, {}, 10000, 0, {"SAUCER", "FIGHTER", "BOMBER", "BARGE", "SAUCER"}},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(3);
    test_support::Build(BuildableIndex::Incinerator);
    if (c.energy) test_support::Build(BuildableIndex::IncineratorToEnergy);
    AddShips({kSaucerTransport, kStealthFighter, kHulkBomber, kCargoBarge, kSaucerTransport});
    LeaveCargoRoom(c.room);
    const std::int32_t materials = GetMothership().GetMaterials();
    const std::int32_t fuel = GetMothership().GetFuel();
    const std::int32_t morale = GetMothership().GetMorale();
    // Cleared so the last check can prove that burning ships draws no random numbers.
    platform::ResetRandomDrawCount();
    BurnMarked(BurnKind::Ships, c.marks);
    EXPECT_EQ(GetMothership().GetMaterials() - materials, c.gained) << c.name;
    EXPECT_EQ(GetMothership().GetFuel(), fuel) << c.name;
    EXPECT_EQ(GetMothership().GetMorale(), morale) << c.name;
    EXPECT_EQ(ShipWords(), c.left) << c.name;
    EXPECT_EQ(platform::RandomDrawCount(), 0) << c.name;
  }
}

// The four marks burn members 0, 2, 5 and 9. That gives 1000 fuel each (4000) when room allows,
// and only 1500 when 1500 is free. Each burnt member costs 1 morale and draws once to pick a
// survivor. Draws 0, 7, 12, 5 landing on survivors 0, 1, 0, 5 of six fit a draw modulo six. The
// nine-mark vector leaves only member 9, who is picked nine times and reaches 9. Burning all ten
// draws nothing and costs no morale.
TEST_F(IncineratorTest, BurntCrewCostMoraleAndCheerRandomSurvivorsUnlessAllBurn) {
  struct Case {
    const char* name;
    std::vector<bool> marks;
    std::int64_t room;
    std::vector<int> draws;
    std::int64_t fuelGained;
    int moraleLost;
    std::vector<int> performances;  // of the survivors, front first
  };
  const std::vector<bool> four = {true, false, true, false, false, true, false, false, false, true};
  const std::vector<Case> cases = {
      // Survivors 0, 1, 0 and 5 of six: the same one may be picked twice.
      {"four of ten", four, 100000, {0, 7, 12, 5}, 4000, 4, {2, 1, 0, 0, 0, 1}},
      {"four of ten, little room", four, 1500, {3, 3, 3, 3}, 1500, 4, {0, 0, 0, 4, 0, 0}},
      {"all but one", std::vector<bool>(9, true), 100000, {4, 4, 4, 4, 4, 4, 4, 4, 4}, 9000, 9, {9}},
      {"all ten", std::vector<bool>(10, true), 100000, {}, 10000, 0, {}},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(3);
    test_support::Build(BuildableIndex::IncineratorToEnergy);
    AddCrew(10);
    LeaveCargoRoom(c.room);
    const std::int32_t fuel = GetMothership().GetFuel();
    const std::int32_t morale = GetMothership().GetMorale();
    platform::ResetRandomDrawCount();
    // Queues these values as the next random results. The next two checks show every queued value
    // was used and no further draw was made.
    platform::ScriptRandom(c.draws);
    BurnMarked(BurnKind::Crew, c.marks);
    EXPECT_FALSE(platform::RandomScriptPending()) << c.name;
    EXPECT_EQ(platform::RandomDrawCount(), static_cast<long>(c.draws.size())) << c.name;
    EXPECT_EQ(GetMothership().GetFuel() - fuel, c.fuelGained) << c.name;
    EXPECT_EQ(morale - GetMothership().GetMorale(), c.moraleLost) << c.name;
    EXPECT_EQ(Performances(), c.performances) << c.name;
  }
}

// Yes sits left of No, and the cursor starts on No. Right twice goes Yes and then back to No.
// Escape and unknown keys leave the question open, so only the later 'y' answers it.
TEST_F(IncineratorTest, EscapeAsksBeforeBurningAndOnlyYesBurns) {
  struct Case {
    const char* name;
    std::vector<platform::KeyRecord> answer;
    bool burnt;
  };
  auto key = [](SpecialKey k) { return platform::KeyForSpecial(k); };
  auto ch = [](std::uint8_t c) { return *platform::KeyForChar(c); };
  const std::vector<Case> cases = {
      {"Enter on the first choice, No", {ch(kEnter)}, false},
      {"n", {ch('n')}, false},
      {"N", {ch('N')}, false},
      {"y", {ch('y')}, true},
      {"Y", {ch('Y')}, true},
      {"Left, then Enter on Yes", {key(SpecialKey::Left), ch(kEnter)}, true},
      {"Right twice, back on No", {key(SpecialKey::Right), key(SpecialKey::Right), ch(kEnter)}, false},
      {"Escape is no answer", {ch(kEscape), ch('x'), ch('y')}, true},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(3);
    AddCrew(3);
    // Mark the first member, then leave.
    console.Press(kEnter).Press(kEscape);
    // Each answer key goes in its own burst after the keys that mark and leave.
    for (const platform::KeyRecord& record : c.answer) console.Burst({record});
    RunBurningScreen(BurnKind::Crew);
    EXPECT_TRUE(console.ScriptDone()) << c.name;
    // Yes burns only the single marked member, so three become two.
    EXPECT_EQ(GetMothership().GetCrewList().GetCount(), c.burnt ? 2 : 3) << c.name;
  }
  // These read the last case's screen: the question in colour 14 and the two buttons.
  EXPECT_EQ(Cells(7, 11, 25), "Burn Resources for Goods?");
  EXPECT_EQ(console.At(7, 11).attr, 14);
  EXPECT_EQ(Cells(12, 12, 5), " Yes ");
  EXPECT_EQ(Cells(18, 12, 4), " No ");
}

// The focused list's header has attribute 225 and the other's has 15. With nothing marked, Right
// is refused, and the script runs out while the left list still has focus.
TEST_F(IncineratorTest, FocusMovesOnlyToAListWithItems) {
  AddCrew(2);
  // Right with nothing marked stays on the left.
  console.Press(SpecialKey::Right);
  EXPECT_THROW(RunBurningScreen(BurnKind::Crew), platform::ScriptExhausted);
  EXPECT_EQ(console.At(4, 4).attr, 225);
  EXPECT_EQ(console.At(40, 4).attr, 15);
  EXPECT_EQ(Cells(4, 4, 13), " CREW MEMBER ");

  // Both marked: the left list is empty and the focus goes right by itself;
  // Enter there brings one back, Left goes back to it.
  console.Press(kEnter).Press(kEnter).Press(kEnter).Press(SpecialKey::Left);
  EXPECT_THROW(RunBurningScreen(BurnKind::Crew), platform::ScriptExhausted);
  EXPECT_EQ(console.At(4, 4).attr, 225);
  EXPECT_EQ(Cells(34, 18, 5), "1    ");
  EXPECT_EQ(Cells(74, 18, 3), "1  ");

  // No crew at all: Enter does nothing and Escape asks nothing.
  GetMothership().GetCrewList().Clear();
  console.Press(kEnter).Press(kEscape);
  RunBurningScreen(BurnKind::Crew);
  EXPECT_TRUE(console.ScriptDone());
}

// Ten fighters and one Enter give 9 in the bay, 1 in the incinerator and 1000 materials. The
// trailing spaces show that the old "10" was blanked rather than left as "90".
TEST_F(IncineratorTest, BurningScreenCountsWithoutStaleDigits) {
  test_support::Build(BuildableIndex::IncineratorToEnergy);
  AddShips(std::vector<int>(10, kStealthFighter));
  console.Press(kEnter);
  EXPECT_THROW(RunBurningScreen(BurnKind::Ships), platform::ScriptExhausted);
  EXPECT_EQ(Cells(3, 2, 46), "Burn Ships In The Cargo Hold to make Materials");
  EXPECT_EQ(Cells(6, 18, 27), "Total Ships in Docking Bay:");
  EXPECT_EQ(Cells(39, 18, 32), "Total Spacecraft In Incinerator:");
  EXPECT_EQ(Cells(15, 20, 45), "Total Materials Gained From Destroying Ships:");
  EXPECT_EQ(Cells(34, 18, 5), "9    ");
  EXPECT_EQ(Cells(72, 18, 5), "1    ");
  EXPECT_EQ(Cells(61, 20, 9), "1000     ");
  EXPECT_EQ(Cells(4, 6, 8), "FIGHTER ");
  EXPECT_EQ(Cells(40, 6, 8), "FIGHTER ");
  EXPECT_EQ(console.At(40, 4).attr, 15);

  // Without energy the screen promises no gain.
  ResetGameStateForTest(3);
  AddCrew(1);
  EXPECT_THROW(RunBurningScreen(BurnKind::Crew), platform::ScriptExhausted);
  EXPECT_EQ(Cells(3, 2, 30), std::string(30, ' '));
  EXPECT_EQ(Cells(4, 18, 29), "Total Crew in their Quarters:");
  EXPECT_EQ(Cells(15, 20, 44), std::string(44, ' '));
}

// Up from the first button wraps to Return. The second Up selects the button that opens the crew
// screen, and Enter runs that screen, where the queued Escape leaves it. After that the highlight
// (241) is back on the first button, the ships one. Key returns true while the menu stays open and
// false after Escape.
TEST_F(IncineratorTest, MenuOpensEachBurningScreenAndComesBackToItsFirstButton) {
  IncineratorMenu menu;
  menu.Open();
  EXPECT_EQ(Cells(4, 3, 13), " INCINERATOR ");
  EXPECT_EQ(Cells(3, 6, 29), "The incinerator allows you to");
  EXPECT_EQ(Cells(3, 17, 30), "Move an items that you wish to");
  EXPECT_EQ(Cells(43, 16, 27), "  Return to Cargo Bay Menu ");
  EXPECT_EQ(console.At(43, 8).attr, 241);
  EXPECT_EQ(console.At(39, 7).attr, 33);
  EXPECT_EQ(console.At(38, 7).attr, 2);
  EXPECT_EQ(console.At(0, 5).attr, 46);

  EXPECT_TRUE(menu.Key(platform::KeyForSpecial(SpecialKey::Up)));
  EXPECT_EQ(menu.Selected(), kIncineratorReturn);
  EXPECT_TRUE(menu.Key(platform::KeyForSpecial(SpecialKey::Up)));
  console.Press(kEscape);  // the crew's screen, left at once
  EXPECT_TRUE(menu.Key(*platform::KeyForChar(kEnter)));
  EXPECT_EQ(menu.Selected(), kIncinerateShips);
  EXPECT_EQ(console.At(43, 8).attr, 241);
  EXPECT_EQ(console.At(43, 12).attr, 31);

  EXPECT_FALSE(menu.Key(*platform::KeyForChar(kEscape)));
  EXPECT_EQ(console.At(0, 5).attr, 78);
}

}  // namespace
