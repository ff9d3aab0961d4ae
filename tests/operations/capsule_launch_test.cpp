/*
 * Exercises the capsule launch screen, which moves crew between the mothership and a capsule,
 * edits the food and materials cargo digit by digit, picks a destination and landing site, and on
 * confirmation founds a bunker there. Each test opens a CapsuleLaunchScreen and then calls Play,
 * which queues keys on the headless console and runs Pass until the script runs dry (screen still
 * open) or Pass returns false (screen closed). Cargo loaded into the capsule leaves the ship's
 * stocks at once and returns to them on Escape, so the tests check the ship's totals alongside the
 * screen's own. The fixture resets game state around every test.
 */
#include "operations/capsule_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "campaign/campaign.h"
#include "platform/headless.h"
#include "research/buildables.h"
#include "savefile/save_stream.h"
#include "support/support.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using platform::SpecialKey;
using test_support::Cell;
using test_support::Cells;
using test_support::Names;
using test_support::SectorAt;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kAnyKey = 'x';
constexpr auto kUp = SpecialKey::Up;
constexpr auto kDown = SpecialKey::Down;
constexpr auto kLeft = SpecialKey::Left;
constexpr auto kRight = SpecialKey::Right;
using Row = CapsuleLaunchScreen::CargoRow;
using Keys = std::vector<std::variant<SpecialKey, std::uint8_t>>;

class CapsuleLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(9); }
  void TearDown() override { ResetGameStateForTest(9); }

  static void HoverOver(int sector) {
    // Setting the destination and taking one travel step is enough to arrive; the assertion guards
    // that.
    GetMothership().SetDestination(sector);
    GetMothership().TravelStep(false, false);
    ASSERT_EQ(GetMothership().GetCurrentSector(), sector);
  }
  static void Stocks(std::uint32_t food, std::uint32_t materials) {
    GetMothership().SetFood(food);
    GetMothership().SetMaterials(materials);
  }
  // The ship's crew, front first.
  static void ShipCrew(const std::vector<std::string>& names) {
    // Members are pushed to the front in reverse order, so names[0] ends up at the head of the
    // queue.
    CrewQueue& crew = GetMothership().GetCrewList();
    crew.Clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      CrewMember member;
      member.SetName(*it);
      ASSERT_TRUE(crew.PushFront(member));
    }
  }

  // Keys pressed, then passes of the screen until they are used up (or the
  // screen ends); returns whether it is still open.
  bool Play(CapsuleLaunchScreen& screen, const Keys& keys) {
    for (const auto& key : keys) {
      if (const auto* special = std::get_if<SpecialKey>(&key)) {
        console.Press(*special);
      } else {
        console.Press(std::get<std::uint8_t>(key));
      }
    }
    try {
      for (;;) {
        const bool more = screen.Pass();
        platform::FlushInput();
        if (!more) return false;
      }
    } catch (const platform::ScriptExhausted&) {
      return true;
    }
  }

  platform::HeadlessConsole console;
};

TEST_F(CapsuleLaunchTest, CargoEditorCapsAndSteps) {
  struct Case {
    const char* what;
    std::uint32_t food;
    std::uint32_t materials;
    Keys keys;  // from the Food row
    std::int32_t wantFood;
    std::int32_t wantMaterials;
    Row wantRow;
  };
  // From the Food row, the first Right opens the digits on the ten-thousands place, and so does
  // Enter: in the last case, Enter, Right, Right, Up gives 100. Each Up adds the place value,
  // capped by the stock aboard. In the first case, 10000 plus five thousands gives 15000 food, and
  // materials then stop at 5000.
  const Case cases[] = {
      {"room for 5000 materials beside 15000 food", 30000, 10000,
       {kRight, kUp, kRight, kUp, kUp, kUp, kUp, kUp, kEnter, kDown, kRight, kUp}, 15000, 5000,
       Row::MaterialsDigits},
      {"only 3000 materials aboard", 30000, 3000,
       {kRight, kUp, kRight, kUp, kUp, kUp, kUp, kUp, kEnter, kDown, kRight, kUp}, 15000, 3000,
       Row::MaterialsDigits},
      {"up to the whole stock, a thousand at a time", 9000, 0,
       {kRight, kRight, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp}, 9000, 0, Row::FoodDigits},
      {"never below 0", 9000, 9000, {kRight, kRight, kRight, kUp, kUp, kDown, kDown, kDown, kLeft, kDown}, 0, 0,
       Row::FoodDigits},
      {"units, then none, then tens", 900, 0, {kRight, kRight, kRight, kRight, kRight, kRight, kUp, kLeft, kUp}, 10, 0,
       Row::FoodDigits},
      {"left past ten thousand ends the editor", 900, 0, {kRight, kRight, kUp, kLeft, kLeft, kUp}, 900, 0, Row::Food},
      {"Escape ends the editor", 900, 900, {kDown, kEnter, kRight, kRight, kUp, kEscape}, 0, 100, Row::Materials},
      {"Enter opens it too", 900, 900, {kEnter, kRight, kRight, kUp}, 100, 0, Row::FoodDigits},
  };
  for (const Case& c : cases) {
    // Each case resets state itself, because the fixture resets only once per test.
    ResetGameStateForTest(9);
    GetMothership().GetCrewList().Clear();
    Stocks(c.food, c.materials);
    CapsuleLaunchScreen screen;
    screen.Open();
    // With an empty crew list the crew column passes its turn at once, so the screen starts on the
    // cargo column.
    ASSERT_TRUE(Play(screen, {}));  // no crew: straight to the cargo
    ASSERT_EQ(screen.Active(), CapsuleLaunchScreen::Column::Cargo);
    ASSERT_TRUE(Play(screen, c.keys)) << c.what;
    EXPECT_EQ(screen.Food(), c.wantFood) << c.what;
    EXPECT_EQ(screen.Materials(), c.wantMaterials) << c.what;
    EXPECT_EQ(screen.Row(), c.wantRow) << c.what;
    // What stays aboard, on the ship and on the status bar.
    EXPECT_EQ(GetMothership().GetFood(), static_cast<std::int32_t>(c.food) - c.wantFood) << c.what;
    EXPECT_EQ(GetMothership().GetMaterials(), static_cast<std::int32_t>(c.materials) - c.wantMaterials) << c.what;
  }
}

TEST_F(CapsuleLaunchTest, CargoRowsAndDigitsAsDrawn) {
  GetMothership().GetCrewList().Clear();
  Stocks(12345, 678);
  CapsuleLaunchScreen screen;
  screen.Open();
  // Right opens the food digits, Up makes 10000, and two more Rights move the cursor to the
  // hundreds, the third of the five digits drawn from column 61.
  ASSERT_TRUE(Play(screen, {kRight, kUp, kRight, kRight}));
  EXPECT_EQ(Cells(50, 4, 5), "Food:");
  EXPECT_EQ(console.At(50, 4).attr, 225);
  EXPECT_EQ(Cells(61, 4, 5), "10000");
  EXPECT_EQ(console.At(63, 4).attr, 241);  // the hundreds
  EXPECT_EQ(console.At(62, 4).attr, 15);
  EXPECT_EQ(Cells(68, 2, 9), "10000    ");
  EXPECT_EQ(console.At(68, 2).attr, 14);
  // The status bar at row 24 shows the food left on the ship, 12345 − 10000 = 2345, with a
  // thousands separator.
  EXPECT_EQ(Cells(65, 24, 5), "2,345");
  EXPECT_EQ(console.At(50, 2).attr, 225);
  // Enter closes the digits, and Down moves to the Materials row, whose digits start at zero.
  ASSERT_TRUE(Play(screen, {kEnter, kDown}));
  EXPECT_EQ(console.At(50, 4).attr, 15);
  EXPECT_EQ(console.At(50, 5).attr, 241);
  EXPECT_EQ(Cells(61, 5, 5), "00000");
  ASSERT_TRUE(Play(screen, {kDown}));
  EXPECT_EQ(screen.Row(), Row::Destination);
  EXPECT_EQ(console.At(52, 10).attr, 241);
  EXPECT_EQ(console.At(50, 5).attr, 15);  // one row highlighted at a time
  EXPECT_EQ(console.At(52, 8).attr, 225);  // the LAUNCH tab
  EXPECT_EQ(console.At(50, 2).attr, 15);
  // Without a target LAUNCH cannot be reached.
  ASSERT_TRUE(Play(screen, {kDown}));
  EXPECT_EQ(screen.Row(), Row::Destination);
  EXPECT_EQ(Cells(52, 11, 17), std::string(17, ' '));
  // Left out of the column (no crew: straight back) comes in on Food alone.
  ASSERT_TRUE(Play(screen, {kLeft}));
  EXPECT_EQ(screen.Row(), Row::Food);
  EXPECT_EQ(console.At(50, 4).attr, 241);
  EXPECT_EQ(console.At(52, 10).attr, 15);
}

TEST_F(CapsuleLaunchTest, EscapePutsCrewAndStocksBack) {
  ShipCrew({"A", "B", "C", "D", "E", "F"});
  Stocks(8000, 7000);
  CapsuleLaunchScreen screen;
  screen.Open();
  // With six members aboard the screen opens on the crew column, and Remaining starts at 20.
  EXPECT_EQ(Cells(4, 2, 10), "   CREW   ");
  EXPECT_EQ(Cells(38, 1, 9), "Remaining");
  EXPECT_EQ(Cells(45, 2, 3), "20 ");
  EXPECT_EQ(Cells(61, 4, 5), "00000");
  EXPECT_EQ(Cells(52, 10, 18), "Select Destination");
  EXPECT_EQ(Cells(4, 19, 6), "NAME: ");  // the first member's card
  // Each Enter moves the ship's front member to the front of the capsule, so five Enters leave the
  // capsule in reverse order with F still on the ship, and Remaining drops by one per member.
  ASSERT_TRUE(Play(screen, {kEnter, kEnter, kEnter, kEnter, kEnter}));
  EXPECT_EQ(Names(screen.Capsule()), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"F"}));
  EXPECT_EQ(Cells(45, 2, 3), "15 ");
  EXPECT_EQ(Cells(27, 4, 1), "E");
  // Cargo loaded, then Escape from the Food row.
  ASSERT_TRUE(Play(screen, {kRight, kRight, kEnter, kRight, kUp, kUp, kEnter}));
  // The 2000 food loaded was taken from the ship's 8000 straight away.
  EXPECT_EQ(screen.Food(), 2000);
  EXPECT_EQ(GetMothership().GetFood(), 6000);
  // Escape closes the screen (Play returns false) and undoes everything: the crew return in their
  // first order, both stocks are restored, and the capsule count is unchanged.
  EXPECT_FALSE(Play(screen, {kEscape}));
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(GetMothership().GetFood(), 8000);
  EXPECT_EQ(GetMothership().GetMaterials(), 7000);
  EXPECT_EQ(GetMothership().GetCapsules(), 2);
}

TEST_F(CapsuleLaunchTest, MembersMoveBackAndEmptyListsPassTheirTurn) {
  ShipCrew({"A", "B"});
  CapsuleLaunchScreen screen;
  screen.Open();
  ASSERT_TRUE(Play(screen, {kEnter, kEnter}));
  // The ship is empty: its column passes to the capsule's.
  EXPECT_EQ(screen.Active(), CapsuleLaunchScreen::Column::Onboard);
  EXPECT_EQ(Names(screen.Capsule()), (std::vector<std::string>{"B", "A"}));
  // Down then Enter sends A, the second member, back; members coming back go to the front of the
  // ship's list, so B later returns ahead of A.
  ASSERT_TRUE(Play(screen, {kDown, kEnter}));
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"A"}));
  ASSERT_TRUE(Play(screen, {kEnter}));
  // The capsule is empty: back to the ship's crew.
  EXPECT_EQ(screen.Active(), CapsuleLaunchScreen::Column::Crew);
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"B", "A"}));
  ASSERT_TRUE(Play(screen, {kRight}));
  EXPECT_EQ(screen.Active(), CapsuleLaunchScreen::Column::Cargo);
  ASSERT_TRUE(Play(screen, {kLeft}));
  EXPECT_EQ(screen.Active(), CapsuleLaunchScreen::Column::Crew);
}

TEST_F(CapsuleLaunchTest, LaunchFoundsTheBunker) {
  HoverOver(7);
  Bunker& bunker = SectorAt(7).GetBunker();
  // A site already set on the bunker lets the destination line show the sector and land type at
  // once and makes LAUNCH reachable.
  bunker.SetSubSectorIndex(2);  // the site is already chosen
  Cell(7, 2).SetLandType(kLandDesert);
  ShipCrew({"A", "B", "C"});
  Stocks(30000, 500);
  CapsuleLaunchScreen screen;
  screen.Open();
  EXPECT_EQ(Cells(52, 11, 15), "Sector M Desert");
  EXPECT_EQ(Cells(61, 13, 6), "LAUNCH");
  // Two Enters board A and B and leave C on the ship; Right moves to the cargo column.
  ASSERT_TRUE(Play(screen, {kEnter, kEnter, kRight}));
  // 15000 food and 500 materials.
  ASSERT_TRUE(Play(screen, {kRight, kRight, kUp, kRight, kUp, kUp, kUp, kUp, kUp, kEnter}));
  ASSERT_TRUE(Play(screen, {kDown, kRight, kRight, kRight, kUp, kUp, kUp, kUp, kUp, kEnter, kDown, kEnter}));
  ASSERT_EQ(screen.Row(), Row::Launch);
  // The confirmation opens with "no" highlighted, and Enter on it returns to the Destination row
  // without launching.
  EXPECT_EQ(console.At(66, 15).attr, 240);  // "no" first
  EXPECT_EQ(Cells(60, 15, 8), "yes   no");
  // "no" goes back; then "yes".
  ASSERT_TRUE(Play(screen, {kEnter}));
  EXPECT_EQ(screen.Row(), Row::Destination);
  ASSERT_TRUE(Play(screen, {kDown, kLeft}));
  EXPECT_EQ(console.At(60, 15).attr, 240);
  // Enter on "yes" launches, the message waits for one more key, and then the screen closes.
  EXPECT_FALSE(Play(screen, {kEnter, kAnyKey}));
  EXPECT_EQ(Cells(56, 14, 16), "CAPSULE LAUNCHED");
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(bunker.GetSubSectorIndex(), 2);
  EXPECT_EQ(bunker.GetFood(), 15000);
  EXPECT_EQ(bunker.GetMaterials(), 500);
  // The capsule held B ahead of A, and the bunker receives them as A, B.
  EXPECT_EQ(Names(bunker.GetCrew()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"C"}));
  EXPECT_EQ(GetMothership().GetFood(), 15000);
  EXPECT_EQ(GetMothership().GetMaterials(), 0);
  // Launching used one of the ship's two capsules, and the loaded cargo does not return to the
  // ship.
  EXPECT_EQ(GetMothership().GetCapsules(), 1);
}

TEST_F(CapsuleLaunchTest, SitePickerChoosesOrLeavesNoSite) {
  HoverOver(11);
  // Sub-sector 1 is explored rubble the site picker can choose; the bunker has no site beforehand,
  // so Site starts at -1.
  Cell(11, 1).SetLandType(kLandRubble);
  Cell(11, 1).SetExplored();
  GetMothership().GetCrewList().Clear();
  CapsuleLaunchScreen screen;
  screen.Open();
  EXPECT_EQ(screen.Target(), 11);
  EXPECT_EQ(screen.Site(), -1);
  // Escape in the site picker: no site, and Down stays put.
  ASSERT_TRUE(Play(screen, {kDown, kDown, kEnter, kEscape, kDown}));
  EXPECT_EQ(screen.Row(), Row::Destination);
  EXPECT_EQ(screen.Site(), -1);
  EXPECT_EQ(console.At(52, 8).attr, 225);  // the screen is back whole
  EXPECT_EQ(Cells(52, 10, 18), "Select Destination");
  // Enter reopens the picker, Right moves to sub-sector 1, and Enter picks it, which moves the
  // cursor on to Launch.
  ASSERT_TRUE(Play(screen, {kEnter, kRight, kEnter}));
  EXPECT_EQ(screen.Site(), 1);
  EXPECT_EQ(screen.Row(), Row::Launch);
  EXPECT_EQ(Cells(61, 11, 6), "Rubble");
  EXPECT_EQ(SectorAt(11).GetBunker().GetSubSectorIndex(), -1);  // nothing until LAUNCH
}

TEST_F(CapsuleLaunchTest, LongRangeCapsuleTakesATargetFromOrbit) {
  BuildableStuff& entry = GetBuildables().Get(BuildableIndex::LongRangeCapsule);
  const std::string line =
      "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
  SaveReader in(line);
  LoadBuildableStuff(in, entry);
  SectorAt(4).GetBunker().SetSubSectorIndex(9);
  GetMothership().GetCrewList().Clear();
  CapsuleLaunchScreen screen;
  screen.Open();
  // With the long-range capsule built and the ship in orbit, the target starts at 0 and is chosen
  // on a map instead.
  EXPECT_EQ(screen.Target(), 0);
  // The map from the DOCK cell: down and right to sector 4, whose site is set.
  ASSERT_TRUE(Play(screen, {kDown, kDown, kEnter, kDown, kRight, kEnter}));
  EXPECT_EQ(screen.Target(), 4);
  // The site is taken from the bunker's existing sub-sector index 9, so the site picker is
  // skipped.
  EXPECT_EQ(screen.Site(), 9);
  EXPECT_EQ(screen.Row(), Row::Launch);
  // Escape on the map: no target any more.
  ASSERT_TRUE(Play(screen, {kUp, kEnter, kEscape}));
  EXPECT_EQ(screen.Target(), 0);
  EXPECT_EQ(screen.Row(), Row::Destination);
}

TEST_F(CapsuleLaunchTest, ABunkerFullAtLaunchLeavesTheRestOnTheShip) {
  HoverOver(2);
  Bunker& bunker = SectorAt(2).GetBunker();
  bunker.SetSubSectorIndex(0);
  // 995 crew already in the bunker leave room for five more; the count stops at 1000 below.
  for (int i = 0; i < 995; ++i) ASSERT_TRUE(bunker.GetCrew().AddNew(kRaceMako, true));
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("M" + std::to_string(i));
  ShipCrew(names);
  CapsuleLaunchScreen screen;
  screen.Open();
  // Ten Enters board M0 to M9, front first, so the capsule holds M9 first and the ship keeps M10
  // and M11.
  ASSERT_TRUE(Play(screen, Keys(10, kEnter)));
  EXPECT_EQ(screen.Capsule().GetCount(), 10);
  // These keys reach LAUNCH, confirm it and dismiss the message, which closes the screen.
  EXPECT_FALSE(Play(screen, {kRight, kRight, kDown, kDown, kDown, kLeft, kEnter, kAnyKey}));
  EXPECT_EQ(bunker.GetCrew().GetCount(), 1000);
  // M9 to M5 went first and found room; M4 to M0 are back on the ship.
  EXPECT_EQ(Names(bunker.GetCrew())[0], "M5");
  // Each member that finds room goes to the front of the bunker's list, so M5, the last to fit,
  // heads it; the five that did not fit return in front of M10 and M11.
  EXPECT_EQ(Names(GetMothership().GetCrewList()),
            (std::vector<std::string>{"M0", "M1", "M2", "M3", "M4", "M10", "M11"}));
}

}  // namespace
