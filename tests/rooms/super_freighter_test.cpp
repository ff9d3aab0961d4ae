/*
 * Checks the super freighter visit: walking its map with arrows, how the map colours the current
 * place and the ship, entering each shop and returning to a whole map, and when the main deck lets
 * the visit open. Tests either feed key records to a FreighterVisit directly or queue keys on the
 * fixture's console and run VisitSuperFreighter until the script is used up. Colours are read from
 * one cell inside each place's picture. The fixture resets the game with seed 9 and sets the
 * freighter countdown to 0, a state in which the last test shows the visit opens.
 */
#include "rooms/super_freighter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_globals.h"
#include "core/deck_rooms.h"
#include "core/main_deck.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/mothership.h"

namespace {

using platform::SpecialKey;
using test_support::Cells;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

// One cell that each place's picture covers, by place.
struct Spot {
  int x;
  int y;
};
const std::vector<Spot> kCorners = {{0, 0}, {8, 1}, {61, 2}, {19, 8}, {47, 8}, {7, 17}, {42, 13}};

class SuperFreighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(9);
    SetFreighterCountdown(0);
  }
  void TearDown() override { ResetGameStateForTest(9); }

  std::uint16_t PlaceColour(int place) const {
    const Spot& spot = kCorners[static_cast<std::size_t>(place)];
    return console.At(spot.x, spot.y).attr;
  }

  platform::HeadlessConsole console;
};

TEST_F(SuperFreighterTest, ArrowsWalkTheMapFromTheShip) {
  struct Case {
    std::vector<SpecialKey> keys;
    int place;
  };
  using K = SpecialKey;
  // The map as the cases trace it. Up from the ship reaches the bazaar, and Up again the auction.
  // Right from the auction is the cafe, Right from the bazaar the mercenary, and Right from the
  // ship docking. Up from docking is the mercenary, and Up from the mercenary the cafe. A move
  // with no neighbour, such as Left at the ship or Up at the auction, leaves the place as it is.
  const std::vector<Case> cases = {
      {{}, kPlaceShip},
      {{K::Left, K::Down}, kPlaceShip},
      {{K::Up}, kPlaceBazaar},
      {{K::Up, K::Left}, kPlaceBazaar},
      {{K::Up, K::Up}, kPlaceAuction},
      {{K::Up, K::Up, K::Up, K::Left}, kPlaceAuction},
      {{K::Up, K::Up, K::Down}, kPlaceBazaar},
      {{K::Up, K::Up, K::Right}, kPlaceCafe},
      {{K::Up, K::Up, K::Right, K::Up, K::Right}, kPlaceCafe},
      {{K::Up, K::Up, K::Right, K::Left}, kPlaceAuction},
      {{K::Up, K::Up, K::Right, K::Down}, kPlaceMercenary},
      {{K::Up, K::Right}, kPlaceMercenary},
      {{K::Up, K::Right, K::Right}, kPlaceMercenary},
      {{K::Up, K::Right, K::Left}, kPlaceBazaar},
      {{K::Up, K::Right, K::Up}, kPlaceCafe},
      {{K::Up, K::Right, K::Down}, kPlaceDocking},
      {{K::Right}, kPlaceDocking},
      {{K::Right, K::Right, K::Down}, kPlaceDocking},
      {{K::Right, K::Up}, kPlaceMercenary},
      {{K::Right, K::Left}, kPlaceShip},
      {{K::Up, K::Down}, kPlaceShip},
  };
  for (const Case& c : cases) {
    FreighterVisit visit;
    visit.Open();
    for (SpecialKey key : c.keys) {
      EXPECT_TRUE(visit.Key(platform::KeyForSpecial(key)));
      // Key must return true for the press and for its release alike, so neither one ends the
      // visit.
      platform::KeyRecord release = platform::KeyForSpecial(key);
      release.keyDown = false;
      EXPECT_TRUE(visit.Key(release));  // a release moves nothing
    }
    EXPECT_EQ(visit.Place(), c.place) << c.keys.size();
    for (int place = kPlaceAuction; place <= kPlaceDocking; ++place) {
      EXPECT_EQ(PlaceColour(place), place == c.place ? 14 : 15) << c.keys.size() << " place " << place;
    }
  }
}

TEST_F(SuperFreighterTest, TheShipShowsItsShieldsAndItsCannon) {
  struct Case {
    bool shields;
    bool cannon;
    std::uint16_t shipColour;
  };
  // Shields alone change the ship's colour, to 10. The cannon only adds its barrel at (3, 19).
  for (const Case& c : std::vector<Case>{{false, false, 15}, {true, false, 10}, {true, true, 10}, {false, true, 15}}) {
    ResetGameStateForTest(9);
    if (c.shields) GetMothership().ToggleShields();
    if (c.cannon) test_support::Build(BuildableIndex::IonCannon);
    RedrawFreighterMap(kPlaceDocking);
    EXPECT_EQ(PlaceColour(kPlaceShip), c.shipColour);
    EXPECT_EQ(PlaceColour(kPlaceDocking), 14);
    EXPECT_EQ(Cells(3, 19, 3), c.cannon ? " ==" : "   ");
    RedrawFreighterMap(kPlaceShip);
    EXPECT_EQ(PlaceColour(kPlaceShip), 14);
  }
}

TEST_F(SuperFreighterTest, EnterOnTheShipLeavesAndEscapeDoesNothing) {
  console.Press(kEnter);
  VisitSuperFreighter();
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(console.Pauses(), std::vector<int>(7, 80));

  console.Press(kEscape);
  // Escape is ignored, so the visit goes on until the queued key runs out, with the map's bazaar
  // label still drawn.
  EXPECT_THROW(VisitSuperFreighter(), platform::ScriptExhausted);
  EXPECT_EQ(Cells(19, 9, 20), "BOB'S BIZARRE BAZAAR");
  EXPECT_EQ(console.At(0, 23).attr, 32);
}

TEST_F(SuperFreighterTest, EachPlaceOpensItsShopAndTheMapComesBackWholeOnIt) {
  struct Case {
    std::vector<SpecialKey> walk;
    int place;
    Spot at;
    std::string shopText;
    std::uint8_t leave;
  };
  const std::vector<Case> cases = {
      {{SpecialKey::Right}, kPlaceDocking, {3, 2}, "As you and your officers", kEscape},
      {{SpecialKey::Up}, kPlaceBazaar, {3, 2}, "As you walk into Bob's", kEscape},
      {{SpecialKey::Up, SpecialKey::Right}, kPlaceMercenary, {3, 2}, "As you walk into the Mercenary", kEscape},
      {{SpecialKey::Up, SpecialKey::Up}, kPlaceAuction, {3, 2}, "You walk into the large auction", kEscape},
      {{SpecialKey::Up, SpecialKey::Up, SpecialKey::Right}, kPlaceCafe, {1, 10}, "You walk into the cosmic cafe", 'x'},
  };
  for (const Case& c : cases) {
    for (SpecialKey key : c.walk) console.Press(key);
    // The cafe draws from the random source on entry. Scripting 1 fixes that draw, and the second
    // entry below needs it scripted again.
    if (c.place == kPlaceCafe) platform::ScriptRandom({1});  // an ordinary day at the cafe
    console.Press(kEnter);
    EXPECT_THROW(VisitSuperFreighter(), platform::ScriptExhausted);
    EXPECT_EQ(Cells(c.at.x, c.at.y, static_cast<int>(c.shopText.size())), c.shopText);

    for (SpecialKey key : c.walk) console.Press(key);
    if (c.place == kPlaceCafe) platform::ScriptRandom({1});
    // Enter opens the shop and the leave key closes it: Escape for every shop but the cafe, which
    // is left with 'x'. The visit then stays on the map until the keys run out.
    console.Press(kEnter).Press(c.leave);
    EXPECT_THROW(VisitSuperFreighter(), platform::ScriptExhausted);
    EXPECT_EQ(PlaceColour(c.place), 14) << c.place;
    // Nothing of the shop is left on the map.
    EXPECT_EQ(Cells(21, 0, 20).find("Press"), std::string::npos) << c.place;
    EXPECT_EQ(Cells(0, 21, 3), "   ") << c.place;
    EXPECT_EQ(Cells(19, 9, 20), "BOB'S BIZARRE BAZAAR") << c.place;
  }
}

TEST_F(SuperFreighterTest, TheDeckOpensTheVisitOnlyWhileTheFreighterIsInOrbitAndSoIsTheShip) {
  struct Case {
    std::int32_t countdown;
    int sector;
    bool open;
  };
  // A countdown of 0 or below with the ship still at sector 0 opens the visit. A countdown above
  // 0, or a travel step toward another sector, keeps it shut.
  const std::vector<Case> cases = {
      {1, 0, false}, {0, 0, true}, {-6, 0, true}, {30, 0, false}, {0, 5, false}, {-3, 12, false},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(9);
    SetFreighterCountdown(c.countdown);
    if (c.sector != 0) {
      GetMothership().SetDestination(c.sector);
      GetMothership().TravelStep(false, false);
    }
    DrawMothershipPicture();
    // From the library room, Down and Enter reach the freighter when it is open. Whether the
    // bazaar label is on screen then shows whether the visit ran.
    console.Press(SpecialKey::Down).Press(kEnter);
    EXPECT_THROW(RunMainDeck(kRoomLibrary), platform::ScriptExhausted);
    EXPECT_EQ(Cells(19, 9, 20) == "BOB'S BIZARRE BAZAAR", c.open) << c.countdown << ' ' << c.sector;
  }
}

}  // namespace
