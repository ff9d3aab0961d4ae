/*
 * Tests the mothership navigation screen: the travel estimate in steps and fuel between cells, the
 * cursor's path through the ORBIT cell, and how Enter sets the destination and redraws the
 * destination panel and map marks. The screen is driven either key by key through
 * MothershipNavigation or as a whole by NavigateMothership with a queued script. Each test starts
 * from a reset game state, and PlaceShip positions the ship where needed.
 */
#include "operations/mothership_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::KeyForSpecial;
using platform::SpecialKey;
using test_support::Cells;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

platform::KeyRecord Key(SpecialKey key) { return KeyForSpecial(key); }
platform::KeyRecord Key(std::uint8_t ch) { return *platform::KeyForChar(ch); }

// The ship hovering over `sector` (0 stays in orbit).
void PlaceShip(int sector) {
  // Setting the fuel after the travel step makes the starting 50000 independent of what the step
  // spent.
  Mothership& ship = GetMothership();
  ship.SetDestination(sector);
  ship.TravelStep(false, false);
  ship.SetFuel(50000);
}

class MothershipNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(6); }
  void TearDown() override { ResetGameStateForTest(6); }
  platform::HeadlessConsole console;
};

TEST_F(MothershipNavigationTest, TravelEstimates) {
  struct Case {
    int current, target, steps;
    std::int64_t fuel;
    std::string eta, fuelText;
  };
  // Trips from orbit (0) or to OrbitCell cost 1 step and 10000 fuel; between sectors each step
  // costs 1000. The steps fit the larger of the column and row distance: 1 to 24 is 5 columns and
  // 3 rows, so 5 steps and 5000 fuel. Staying on sector 7 costs nothing.
  for (const Case& c : std::vector<Case>{{0, 5, 1, 10000, "1", "10,000"},
                                         {5, 0, 1, 10000, "1", "10,000"},
                                         {0, OrbitCell, 1, 10000, "1", "10,000"},
                                         {0, 0, 1, 10000, "1", "10,000"},
                                         {1, 24, 5, 5000, "5", "5,000"},
                                         {24, 1, 5, 5000, "5", "5,000"},
                                         {1, 8, 1, 1000, "1", "1,000"},
                                         {6, 19, 5, 5000, "5", "5,000"},
                                         {3, 15, 2, 2000, "2", "2,000"},
                                         {7, 7, 0, 0, "0", "0"}}) {
    const TravelEstimate estimate = EstimateTravel(c.current, c.target);
    EXPECT_EQ(estimate.steps, c.steps) << c.current << "->" << c.target;
    EXPECT_EQ(estimate.fuel, c.fuel) << c.current << "->" << c.target;
    // The estimate above is pure; for the drawn half the state is reset and the ship placed at the
    // case's start.
    SetUp();
    PlaceShip(c.current);
    DrawTravelEstimate(3, 20, c.target);
    EXPECT_EQ(Cells(3, 20, 5 + c.eta.size()), "ETA: " + c.eta);
    EXPECT_EQ(Cells(3, 21, 10 + c.fuelText.size()), "Fuel Req: " + c.fuelText);
    EXPECT_EQ(console.At(8, 20).attr, 14);
    EXPECT_EQ(console.At(3, 21).attr, 15);
  }
}

// The ORBIT cell sits under sectors 3 and 4 and above 21 and 22, and leads
// back the way it was entered.
TEST_F(MothershipNavigationTest, OrbitCellLinksTheTopAndBottomRows) {
  struct Case {
    std::vector<SpecialKey> keys;
    int cell;
  };
  using K = SpecialKey;
  // The cursor opens on cell 1. Right, Right reaches 3 and Up enters ORBIT, while Up from 1 itself
  // wraps to 19.
  const std::vector<Case> cases = {
      {{K::Right, K::Right, K::Up}, OrbitCell},
      {{K::Right, K::Right, K::Up, K::Up}, 21},
      {{K::Right, K::Right, K::Right, K::Up, K::Up}, 22},
      {{K::Right, K::Right, K::Up, K::Down}, 3},
      {{K::Right, K::Right, K::Right, K::Up, K::Left, K::Right, K::Down}, 4},
      {{K::Up}, 19},
      {{K::Right, K::Up}, 20},
      {{K::Right, K::Right, K::Up, K::Up, K::Down}, OrbitCell},
      {{K::Right, K::Right, K::Up, K::Up, K::Right, K::Down, K::Down}, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    MothershipNavigation screen;
    screen.Open();
    for (SpecialKey k : c.keys) EXPECT_TRUE(screen.Key(Key(k)));
    EXPECT_EQ(screen.Highlighted(), c.cell) << c.keys.size();
    if (c.cell == OrbitCell) {
      // The map sits at (15, 1), so the ORBIT box's left side is at (31, 18).
      EXPECT_EQ(console.At(15 + 16, 1 + 17).attr, 12);
      EXPECT_EQ(Cells(3, 19, 13), "Sector: Orbit");
      EXPECT_EQ(Cells(3, 20, 6), "ETA: 1");
      EXPECT_EQ(Cells(3, 21, 16), "Fuel Req: 10,000");
    }
  }
}

TEST_F(MothershipNavigationTest, EnterSetsTheDestinationAndThePanelFollows) {
  MothershipNavigation screen;
  screen.Open();
  EXPECT_EQ(Cells(49, 18, 24), "Mothership's Destination");
  EXPECT_EQ(Cells(49, 19, 28), " There is currently no      ");
  EXPECT_EQ(Cells(49, 20, 28), " destination selected.      ");
  EXPECT_EQ(Cells(3, 18, 21), "Highlighted Selection");

  // From cell 1, Down goes to 7 and two Rights reach 9.
  for (SpecialKey k : {SpecialKey::Down, SpecialKey::Right, SpecialKey::Right}) screen.Key(Key(k));
  screen.Key(Key(kEnter));  // sector 9, from orbit
  EXPECT_EQ(GetMothership().GetDestination(), 9);
  EXPECT_EQ(Cells(49, 19, 13), "Sector: T    ");
  EXPECT_EQ(Cells(49, 20, 6), "ETA: 1");
  EXPECT_EQ(Cells(49, 21, 16), "Fuel Req: 10,000");
  // Sector 9's box is at (31, 5). The mark sits above its letter at (35, 6) and takes 14.
  EXPECT_EQ(console.At(15 + 16 + 4, 1 + 4 + 1).attr, 14);  // the destination's mark
  EXPECT_EQ(console.At(15 + 16 + 4, 1 + 4 + 1).ch, 30);
  EXPECT_EQ(console.At(15 + 18, 1 + 17).attr, 13);  // the ship, in orbit

  // Orbit chosen while in orbit: no travel is pending.
  for (SpecialKey k : {SpecialKey::Down, SpecialKey::Down, SpecialKey::Down}) screen.Key(Key(k));
  ASSERT_EQ(screen.Highlighted(), OrbitCell);
  screen.Key(Key(kEnter));
  // Choosing ORBIT while in orbit stores destination 0, and the panel returns to its
  // no-destination text.
  EXPECT_EQ(GetMothership().GetDestination(), 0);
  EXPECT_EQ(Cells(49, 19, 28), " There is currently no      ");
  EXPECT_EQ(Cells(49, 21, 28), std::string(28, ' '));
  EXPECT_EQ(console.At(15 + 16 + 4, 1 + 4 + 1).ch, 0x20);  // the old mark gone with the mini-maps
  // Escape closes the screen, so Key returns false.
  EXPECT_FALSE(screen.Key(Key(kEscape)));
}

TEST_F(MothershipNavigationTest, TheShipsMarkWinsOverTheDestinations) {
  // Choosing the sector the ship already hovers over stores it as the destination. The panel still
  // reads no destination, and the ship's 13 replaces the destination's 14 on the shared mark.
  PlaceShip(9);
  console.Press(SpecialKey::Down).Press(SpecialKey::Right).Press(SpecialKey::Right).Press(kEnter).Press(kEscape);
  NavigateMothership();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(GetMothership().GetDestination(), 9);
  EXPECT_EQ(console.At(15 + 16 + 4, 1 + 4 + 1).attr, 13);
  EXPECT_EQ(Cells(49, 19, 28), " There is currently no      ");
  // From over sector 9 the estimate counts steps, not the orbit's day.
  EXPECT_EQ(Cells(3, 21, 15), "Fuel Req: 0    ");
}

}  // namespace
