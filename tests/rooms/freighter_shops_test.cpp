/*
 * Tests the freighter's shops: the docking center, the bazaar, the mercenary market, the auction
 * hall and the cosmic cafe. The menu shops are objects that are opened and then fed keys through
 * Key, which returns false once the chosen entry closes the shop; each outcome is written to the
 * status line on row 21, padded to 67 columns. The auction hall and the cafe are loops that read
 * scripted keys from the console, so they end either on Escape or by throwing ScriptExhausted.
 * State is reset before and after each test and for each table case, and SetCredits sets an exact
 * balance so that prices and limits can be checked to the credit.
 */
#include "rooms/freighter_shops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_globals.h"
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
// The largest value a 32-bit unsigned integer holds.
constexpr std::uint32_t kTopCredits = 4294967295u;

platform::KeyRecord Down() { return platform::KeyForSpecial(SpecialKey::Down); }
platform::KeyRecord Up() { return platform::KeyForSpecial(SpecialKey::Up); }
platform::KeyRecord Enter() { return *platform::KeyForChar(kEnter); }

// The status line as a shop writes it: the text padded to 67 columns.
std::string Status(std::string_view text) {
  std::string line(text);
  line.resize(67, ' ');
  return line;
}

void SetCredits(std::uint32_t credits) {
  // AddCredits takes a signed change, so subtracting the current balance brings it to zero before
  // the target is added.
  AddCredits(-static_cast<std::int64_t>(GetCredits()));
  AddCredits(credits);
}

class FreighterShopsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(4); }
  void TearDown() override { ResetGameStateForTest(4); }

  // The status line: 67 cells from column 3 of row 21.
  std::string StatusLine() const { return Cells(3, 21, 67); }
  // The credits field in the status bar at column 43 of row 23.
  std::string CreditsField() const { return Cells(43, 23, 17); }

  platform::HeadlessConsole console;
};

TEST_F(FreighterShopsTest, DockingCenterSellsWhatIsPaidForAndFitsTheBay) {
  struct Case {
    const char* name;
    int item;
    std::uint32_t credits;
    int capsulesAboard;  // 150 fill the bay
    std::string status;
    std::uint32_t creditsAfter;
    int craftAfter;
    int capsulesAfter;
  };
  const std::string shortOfCredits = "You don't have enough \x9Bo$mi\x9B \x9Bredit$ to purchase that spacecraft.";
  const std::string noSpace = "You don't have enough space in your Docking Bay for the spacecraft.";
  // A saucer costs 64000, a fighter 32000 (100000 leaves 68000) and a bomber 128000. Credits are
  // checked before the bay: with neither room nor credits, the credits message is shown. A capsule
  // is sold even with 150 capsules aboard, taking the count to 151, while a bomber with no room is
  // refused.
  const std::vector<Case> cases = {
      {"a saucer for all one has", kBuySaucer, 64000, 0, "Flying Saucer purchased and shipped to your Docking Bay!", 0,
       1, 0},
      {"a saucer one short", kBuySaucer, 63999, 0, shortOfCredits, 63999, 0, 0},
      {"a fighter", kBuyFighter, 100000, 0, "Stealth Fighter purchased and shipped to your Docking Bay!", 68000, 1,
       0},
      {"a bomber", kBuyBomber, 128000, 0, "Hulk Bomber purchased and shipped to your Docking Bay!", 0, 1, 0},
      {"a bomber without room", kBuyBomber, 500000, 150, noSpace, 500000, 0, 150},
      {"a capsule without room", kBuyCapsule, 5000, 150, "Capsule purchased and shipped to your Docking Bay!", 0, 0,
       151},
      {"a capsule one short", kBuyCapsule, 4999, 0, shortOfCredits, 4999, 0, 0},
      {"no room and no credits", kBuySaucer, 10, 150, shortOfCredits, 10, 0, 150},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(4);
    SetCredits(c.credits);
    // The difference between the wanted and current counts sets the capsules aboard to an exact
    // number.
    GetMothership().AddCapsules(c.capsulesAboard - GetMothership().GetCapsules());
    DockingCenter shop;
    shop.Open();
    // Downs from the saucer reach the item, which relies on the purchase indices being consecutive
    // from kBuySaucer.
    for (int i = kBuySaucer; i < c.item; ++i) shop.Key(Down());
    EXPECT_TRUE(shop.Key(Enter())) << c.name;
    EXPECT_EQ(StatusLine(), Status(c.status)) << c.name;
    EXPECT_EQ(console.At(3, 21).attr, 14) << c.name;
    EXPECT_EQ(GetCredits(), c.creditsAfter) << c.name;
    EXPECT_EQ(GetMothership().GetAircraftList().GetCount(), c.craftAfter) << c.name;
    EXPECT_EQ(GetMothership().GetCapsules(), c.capsulesAfter) << c.name;
    // The status bar's credits follow a purchase.
    if (c.creditsAfter == 68000) {
      EXPECT_EQ(CreditsField(), "68,000           ");
    }
  }
}

TEST_F(FreighterShopsTest, DockingCenterPointsAtThePriceOfTheChosenCraft) {
  DockingCenter shop;
  shop.Open();
  EXPECT_EQ(Cells(3, 16, 28), "Flying Saucer.....\x9B\x9B  64,000");
  EXPECT_EQ(Cells(3, 19, 28), "Hulk Bomber.......\x9B\x9B 128,000");
  EXPECT_EQ(Cells(46, 3, 28), "     Buy A Flying Saucer    ");
  EXPECT_EQ(console.At(46, 3).attr, 47);
  EXPECT_EQ(console.At(46, 7).attr, 15);
  // Reads the marker attribute at column 32 on each of the four price rows, 16 to 19.
  const auto markers = [&] {
    std::vector<std::uint16_t> colours;
    for (int row = 16; row <= 19; ++row) colours.push_back(console.At(32, row).attr);
    return colours;
  };
  EXPECT_EQ(Cells(32, 16, 7), "<--BUY?");
  // Only the chosen craft's price row has the marker; the others are 0.
  EXPECT_EQ(markers(), (std::vector<std::uint16_t>{12, 0, 0, 0}));
  shop.Key(Down());
  shop.Key(Down());
  EXPECT_EQ(markers(), (std::vector<std::uint16_t>{0, 0, 12, 0}));
  shop.Key(Up());
  shop.Key(Up());
  // Three Ups from the third craft come round to Return, which marks no price row.
  shop.Key(Up());  // round to Return
  EXPECT_EQ(shop.Selected(), kDockingReturn);
  EXPECT_EQ(markers(), (std::vector<std::uint16_t>{0, 0, 0, 0}));
  // Enter on Return closes the shop, so Key returns false.
  EXPECT_FALSE(shop.Key(Enter()));
}

TEST_F(FreighterShopsTest, BazaarTestsTheHoldBeforeTheCredits) {
  struct Case {
    const char* name;
    int item;
    bool bulk;
    std::int64_t room;
    std::uint32_t credits;
    std::string status;
    std::int64_t bought;
  };
  const std::string credits = "You don't have enough \x9Bo$mi\x9B \x9Bredit$ to purchase the ";
  // Bulk buys 100 units for 100 credits and single buys 1 unit for 1. The hold is tested first:
  // with 50 units of room a bulk buy is refused for space even when credits are also short. Only
  // with room does a short balance give the credits message.
  const std::vector<Case> cases = {
      {"bulk fuel", kBuyFuel, true, 1000, 1000, "100 units of FUEL purchased.", 100},
      {"one unit of food", kBuyFood, false, 1000, 1000, "1 unit of FOOD purchased.", 1},
      {"bulk materials, room for exactly that", kBuyMaterials, true, 100, 100,
       "100 units of MATERIALS purchased.", 100},
      {"bulk fuel, 50 units of room", kBuyFuel, true, 50, 1000, "You don't have enough cargo space for the fuel.", 0},
      {"bulk food, neither room nor credits", kBuyFood, true, 50, 10,
       "You don't have enough cargo space for the food.", 0},
      {"bulk materials, 99 credits", kBuyMaterials, true, 1000, 99, credits + "materials.", 0},
      {"one unit of fuel, no credits", kBuyFuel, false, 1000, 0, credits + "fuel.", 0},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(4);
    SetCredits(c.credits);
    Mothership& ship = GetMothership();
    // Capacity is set to the space already used plus the room, so exactly that many units still
    // fit.
    ship.SetCargoCapacity(static_cast<std::int32_t>(ship.GetCargoUsed() + c.room));
    const std::int64_t before = c.item == kBuyFuel ? ship.GetFuel() : c.item == kBuyMaterials ? ship.GetMaterials()
                                                                                               : ship.GetFood();
    Bazaar shop;
    shop.Open();
    if (!c.bulk) {
      // Three Downs reach the Set Bulk Buy button and Enter turns bulk off; two more Downs bring
      // the selection round to fuel, where the loop below starts counting.
      for (int i = 0; i < 3; ++i) shop.Key(Down());
      shop.Key(Enter());
      shop.Key(Down());
      shop.Key(Down());
    }
    for (int i = kBuyFuel; i < c.item; ++i) shop.Key(Down());
    shop.Key(Enter());
    const std::int64_t after = c.item == kBuyFuel ? ship.GetFuel() : c.item == kBuyMaterials ? ship.GetMaterials()
                                                                                              : ship.GetFood();
    EXPECT_EQ(StatusLine(), Status(c.status)) << c.name;
    EXPECT_EQ(after - before, c.bought) << c.name;
    // One credit per unit bought, so the balance drops by the units bought.
    EXPECT_EQ(GetCredits(), c.credits - c.bought) << c.name;
  }
}

TEST_F(FreighterShopsTest, BazaarSellsSingleUnitsUntilTheHoldOrTheCreditsRunOut) {
  Mothership& ship = GetMothership();
  ship.SetCargoCapacity(static_cast<std::int32_t>(ship.GetCargoUsed() + 50));
  SetCredits(60);
  Bazaar shop;
  shop.Open();
  EXPECT_EQ(Cells(3, 16, 24), "100 FUEL..........\x9B\x9B 100");
  for (int i = 0; i < 3; ++i) shop.Key(Down());
  shop.Key(Enter());
  EXPECT_FALSE(shop.Bulk());
  // With bulk off, each price row shows 1 unit for 1 credit.
  EXPECT_EQ(Cells(3, 16, 24), "  1 FUEL..........\x9B\x9B 1  ");
  EXPECT_EQ(Cells(3, 18, 24), "  1 FOOD..........\x9B\x9B 1  ");
  EXPECT_EQ(Cells(48, 15, 21), "   Set Bulk Buy (OFF)");
  EXPECT_EQ(console.At(46, 15).attr, 47);
  shop.Key(Up());
  // Two Ups from the bulk button reach materials.
  shop.Key(Up());
  // Fifty single buys fill the 50 units of room and take 60 credits down to 10.
  for (int i = 0; i < 50; ++i) shop.Key(Enter());  // materials
  EXPECT_EQ(StatusLine(), Status("1 unit of MATERIALS purchased."));
  shop.Key(Enter());
  EXPECT_EQ(StatusLine(), Status("You don't have enough cargo space for the materials."));
  EXPECT_EQ(GetCredits(), 10u);

  ship.SetCargoCapacity(9999999);
  // With room to spare, ten Enters spend the last 10 credits and the eleventh is refused.
  for (int i = 0; i < 11; ++i) shop.Key(Enter());
  EXPECT_EQ(GetCredits(), 0u);
  EXPECT_EQ(StatusLine(), Status("You don't have enough \x9Bo$mi\x9B \x9Bredit$ to purchase the materials."));
  // The tabbed label runs from the button's inside to column 76.
  EXPECT_EQ(Cells(56, 3, 21), "   Buy FUEL          ");
  EXPECT_EQ(Cells(46, 3, 10), std::string(10, ' '));
}

TEST_F(FreighterShopsTest, MercenaryMarketHiresTheChosenRaceAndSexWhileThereIsRoom) {
  MercenaryMarket shop;
  shop.Open();
  EXPECT_EQ(Cells(3, 16, 16), "RACE:  POVOLNIAN");
  EXPECT_EQ(Cells(3, 17, 16), "SEX:   FEMALE   ");
  EXPECT_EQ(Cells(3, 18, 16), "PRICE: \x9B\x9B  500  ");
  // Each Enter on the race row moves to the next race; seven presses come back round to Povolnian.
  const std::vector<std::string> races = {"GREKKP   ", "MAKO     ", "UBERFLECK", "MUDUDU   ",
                                          "OBLIVION ", "DEORIAN  ", "POVOLNIAN"};
  for (const std::string& race : races) {
    shop.Key(Enter());
    EXPECT_EQ(Cells(10, 16, 9), race);
  }
  shop.Key(Enter());
  // Two more Enters choose GREKKP and then Mako.
  shop.Key(Enter());  // Mako
  shop.Key(Down());
  // Down moves to the sex row and Enter switches it from female to male.
  shop.Key(Enter());
  EXPECT_EQ(Cells(10, 17, 9), "MALE     ");
  EXPECT_FALSE(shop.Female());

  struct Case {
    const char* name;
    std::uint32_t credits;
    int crewAboard;
    std::string status;
    int crewAfter;
  };
  // A mercenary costs 500, and 250 crew fill the ship: with 249 aboard one more is hired, and with
  // 250 the space message is shown.
  const std::vector<Case> cases = {
      {"hired for all one has", 500, 0, "Mercenary has been hired!", 1},
      {"one credit short", 499, 0, "You don't have enough \x9Bo$mi\x9B \x9Bredit$ to hire the mercenary.", 0},
      {"a full ship", 100000, 250, "You don't have enough space on your mothership for the mercenary.", 250},
      {"room for one more", 100000, 249, "Mercenary has been hired!", 250},
  };
  // Down moves to the hire button, which each case presses.
  shop.Key(Down());
  for (const Case& c : cases) {
    CrewQueue& crew = GetMothership().GetCrewList();
    // The crew is cleared before each case so the count starts at exactly crewAboard.
    crew.Clear();
    for (int i = 0; i < c.crewAboard; ++i) crew.AddNew(kRacePovolnian, true);
    SetCredits(c.credits);
    EXPECT_TRUE(shop.Key(Enter()));
    EXPECT_EQ(StatusLine(), Status(c.status)) << c.name;
    EXPECT_EQ(crew.GetCount(), c.crewAfter) << c.name;
    const bool hired = c.crewAfter > c.crewAboard;
    EXPECT_EQ(GetCredits(), hired ? c.credits - 500 : c.credits) << c.name;
    if (c.crewAboard == 0 && hired) {
      // The hired mercenary is the Mako male chosen above.
      EXPECT_EQ(crew.At(0)->GetRace(), kRaceMako);
      EXPECT_FALSE(crew.At(0)->GetGender());
    }
  }
  // Down from hire reaches Return, and Enter there closes the shop.
  shop.Key(Down());
  EXPECT_FALSE(shop.Key(Enter()));  // Return To Super Freighter.
}

TEST_F(FreighterShopsTest, AuctionHallBuysEachArtifactForFiveHundredAndKeepsTheKindListed) {
  ArtifactQueue& artifacts = GetMothership().GetArtifacts();
  artifacts.Add(40);  // pen
  artifacts.Add(1);   // television
  artifacts.Add(1);
  SetCredits(1000);
  // Three Enters and a Down make two sales of 500: the pen and one television. The pen stays
  // listed at 0, so both kinds remain.
  console.Press(kEnter).Press(kEnter).Press(SpecialKey::Down).Press(kEnter);
  EXPECT_THROW(RunAuctionHall(), platform::ScriptExhausted);
  EXPECT_EQ(Cells(40, 2, 8), "pen (0) ");
  EXPECT_EQ(Cells(40, 3, 15), "television (1) ");
  EXPECT_EQ(GetCredits(), 2000u);
  EXPECT_EQ(CreditsField(), "2,000            ");
  EXPECT_EQ(artifacts.GetCount(), 2);

  // Sales near the top of the count stop there.
  SetCredits(kTopCredits - 100);
  // Down then Enter sells the last television, leaving its quantity at 0.
  console.Press(SpecialKey::Down).Press(kEnter).Press(kEscape);
  RunAuctionHall();
  EXPECT_EQ(GetCredits(), kTopCredits);
  EXPECT_EQ(artifacts.At(1).GetQuantity(), 0);

  // Nothing to sell: Enter does nothing.
  artifacts.Clear();
  // With nothing to sell, Enter leaves the balance where it was.
  console.Press(kEnter).Press(kEscape);
  RunAuctionHall();
  EXPECT_EQ(GetCredits(), kTopCredits);
}

TEST_F(FreighterShopsTest, DrDobbsJoinsAtTheCafeOnceOnAOneInThirtyDraw) {
  struct Case {
    const char* name;
    int draw;
    bool aboard;
    int keys;  // waited for
    bool joins;
  };
  // A draw of 30 brings Dr. Dobbs aboard and the scene waits for three keys; a draw of 31 does not
  // and waits for one. When she is already aboard, the cafe still makes exactly one draw but adds
  // nobody.
  const std::vector<Case> cases = {
      {"the lucky draw", 30, false, 3, true},
      {"another draw", 31, false, 1, false},
      {"already aboard", 0, true, 1, false},
  };
  for (const Case& c : cases) {
    ResetGameStateForTest(4);
    LeaderQueue& officers = GetMothership().GetLeaderList();
    if (c.aboard) officers.PushId(kLeaderDobbs);
    // Queues the next random result and zeroes the draw counter, so the count below covers only
    // this visit.
    platform::ScriptRandom({c.draw});
    platform::ResetRandomDrawCount();
    for (int i = 0; i < c.keys; ++i) console.Press('x');
    RunCosmicCafe();
    EXPECT_TRUE(console.ScriptDone()) << c.name;
    EXPECT_EQ(platform::RandomDrawCount(), 1) << c.name;
    // Dobbs must be aboard whenever she is expected to join.
    EXPECT_TRUE(officers.ContainsId(kLeaderDobbs) || !c.joins) << c.name;
    EXPECT_EQ(officers.GetCount(), c.joins || c.aboard ? 1 : 0) << c.name;
    if (c.joins) {
      EXPECT_EQ(Cells(1, 1, 37), "Dr. Dobbs looks at you and she says, ");
      EXPECT_EQ(Cells(0, 23, 27), "<Press Any Key To Continue>");
      EXPECT_EQ(Cells(0, 24, 27), "<Press Any Key To Continue>");
    } else {
      EXPECT_EQ(Cells(1, 13, 66), "in here, except for Emerson over at the bar hitting on the ladies.");
      EXPECT_EQ(console.At(1, 13).attr, 12);
    }
  }
}

TEST_F(FreighterShopsTest, TheCafeIntroducesDrDobbsBeforeSheSpeaks) {
  platform::ScriptRandom({0});
  // Draw 0 also brings her in, but with no keys the script ends at the first wait, after the
  // introduction and before she joins.
  EXPECT_THROW(RunCosmicCafe(), platform::ScriptExhausted);
  EXPECT_EQ(Cells(1, 1, 70), "You walk into the cosmic cafe and take in the scenery. This time seems");
  EXPECT_EQ(Cells(1, 20, 59), "\"Captain, this here is Dr. Dobbs an old associate of mine. ");
  EXPECT_EQ(Cells(1, 23, 22), "will double for sure!\"");
  EXPECT_EQ(console.At(1, 20).attr, 14);
  EXPECT_EQ(Cells(0, 24, 27), "<Press Any Key To Continue>");
  EXPECT_FALSE(GetMothership().GetLeaderList().ContainsId(kLeaderDobbs));

  platform::ScriptRandom({0});
  // One key gets her through the introduction to her own line; the next wait throws, and by then
  // she is aboard.
  console.Press('x');
  EXPECT_THROW(RunCosmicCafe(), platform::ScriptExhausted);
  EXPECT_EQ(Cells(1, 2, 56), "Cluck Cluck Clu-Cluck-uck, Cluck cluck cluck cluck-uck!\"");
  EXPECT_EQ(Cells(1, 20, 20), std::string(20, ' '));
  EXPECT_TRUE(GetMothership().GetLeaderList().ContainsId(kLeaderDobbs));
}

}  // namespace
