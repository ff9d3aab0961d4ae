/*
 * Checks that NewGame and SeedStartingMothership build the same starting mothership from the same
 * seed, drawing random numbers in a fixed order. It also checks that a new game after a lost
 * campaign resets the globals, ship, map and messages while keeping the tech and buildable tables
 * and their effects on the new ship. All of this state is global, so the fixture resets it around
 * each test, and the GameGlobals tests reassign the globals themselves at both ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "core/new_game.h"
#include "crew/crew_member.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// Every test here changes the global game state, so it is reset with a fixed seed before each test
// and again after, keeping one test's ship, tables and generator from reaching the next.
class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(1234); }
  void TearDown() override { ResetGameStateForTest(1); }
};

// Sets a buildable's state by loading a save line into it instead of through setters; the line
// carries the entry's own cost, so that field comes back unchanged. The last NewGame test relies
// on this to show a finished gun upgrade reaching the new ship.
void MarkBuilt(BuildableIndex index) {
  BuildableStuff& entry = GetBuildables().Get(index);
  const std::string line =
      "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
  SaveReader in(line);
  LoadBuildableStuff(in, entry);
}

// The crew a new game must make when the generator starts at `seed`: each
// member's sex drawn (odd: female) just before the member is made.
CrewQueue ExpectedStartingCrew(std::uint32_t seed) {
  // Seeding here and again before NewGame makes both walk the same draw sequence; the crew
  // comparison holds only if NewGame draws in exactly this order.
  platform::SeedRandom(seed);
  CrewQueue crew(Mothership::kCrewCapacity);
  // Nineteen members: ten of race 1, then races 6, 4 and 3 three times over; the first test counts
  // the same totals.
  const std::vector<std::int32_t> races = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 4, 3, 6, 4, 3, 6, 4, 3};
  for (std::int32_t race : races) {
    // The sex draw comes before AddNew, which then makes the member's own draws, so each member
    // costs one draw more than its creation.
    const bool female = platform::Random() % 2 == 1;
    crew.AddNew(race, female);
  }
  return crew;
}

std::vector<std::int32_t> CraftTypes(const Mothership& ship) {
  std::vector<std::int32_t> types;
  // Besides collecting types, this checks that every craft starts at location 0 as the list is
  // walked.
  for (const Aircraft& craft : ship.GetAircraftList()) {
    types.push_back(craft.GetType());
    EXPECT_EQ(craft.GetLocation(), 0);
  }
  return types;
}

std::vector<std::int32_t> OfficerIds(const Mothership& ship) {
  std::vector<std::int32_t> ids;
  for (const Leader& leader : ship.GetLeaderList()) ids.push_back(leader.GetId());
  return ids;
}

}  // namespace

TEST_F(NewGameTest, StartingPopulationComesInOrderWithOneSexDrawBeforeEachMember) {
  const CrewQueue expected = ExpectedStartingCrew(77);

  GetMothership() = Mothership{};
  // Reseeding with 77 rewinds the generator that ExpectedStartingCrew has already used, and
  // zeroing the counter makes 173 count NewGame's draws only.
  platform::SeedRandom(77);
  platform::ResetRandomDrawCount();
  NewGame();
  EXPECT_EQ(platform::RandomDrawCount(), 173);

  const Mothership& ship = GetMothership();
  EXPECT_EQ(ship.GetCrewList(), expected);
  std::map<std::int32_t, int> races;
  int women = 0;
  for (const CrewMember& m : ship.GetCrewList()) {
    ++races[m.GetRace()];
    women += m.GetGender() ? 1 : 0;
  }
  EXPECT_EQ(races, (std::map<std::int32_t, int>{{1, 10}, {3, 3}, {4, 3}, {6, 3}}));
  // At this seed the sexes are mixed: at least one woman and fewer than all 19.
  EXPECT_GT(women, 0);
  EXPECT_LT(women, 19);

  EXPECT_EQ(CraftTypes(ship), (std::vector<std::int32_t>{kSaucerTransport, kStealthFighter, kHulkBomber}));
  // Six officers in this order, with id 4 absent.
  EXPECT_EQ(OfficerIds(ship), (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6}));
}

TEST_F(NewGameTest, ScriptedDrawsDecideTheSexes) {
  // How many draws making each member takes.
  auto drawsToMake = [](std::int32_t race) {
    // Counts with the live generator, before any script is set, so the script below can hold
    // exactly one zero per creation draw.
    platform::ResetRandomDrawCount();
    CrewMember member;
    member.CreateByRace(race, false);
    return static_cast<int>(platform::RandomDrawCount());
  };
  const std::vector<std::int32_t> order = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 4, 3, 6, 4, 3, 6, 4, 3};
  // Only the Mududus' draws are odd; the Povolnians' are even but not 0.
  std::vector<int> script;
  for (std::int32_t race : order) {
    // Each member's part of the script starts with its sex draw: 32767 % 2 == 1 makes a race-6
    // member female, while 2 and 0 are even; then comes one 0 for each draw its creation makes.
    script.push_back(race == 6 ? 32767 : race == 1 ? 2 : 0);
    for (int i = drawsToMake(race); i > 0; --i) script.push_back(0);
  }
  platform::ScriptRandom(script);
  SeedStartingMothership();
  // Nothing left over means SeedStartingMothership took exactly one sex draw plus the creation
  // draws for each member, in this order.
  EXPECT_FALSE(platform::RandomScriptPending());

  std::map<std::int32_t, int> women;
  for (const CrewMember& m : GetMothership().GetCrewList()) {
    if (m.GetGender()) ++women[m.GetRace()];
  }
  // Only the three race-6 members come out female, so the sex follows the scripted draw.
  EXPECT_EQ(women, (std::map<std::int32_t, int>{{6, 3}}));
}

TEST_F(NewGameTest, NewGameAfterALostCampaignStartsAfreshButKeepsSexAndTables) {
  const std::uint32_t seed = 99;
  // The start a new game must reach, given the same draws.
  platform::SeedRandom(seed);
  SeedStartingMothership();
  const Mothership freshShip = GetMothership();
  // A default-constructed map is the blank map a new game must leave behind.
  const WorldMap freshMap;

  // A campaign played for a while and lost.
  ToggleCommanderSex();
  SetDay(812);
  AddCredits(-99990);
  SetFreighterCountdown(-4);
  SetGameOver(true);
  SetCaptiveEventDone(true);
  GetAllTechs().GetTech(3).SetProgress(55.0);
  MarkBuilt(BuildableIndex::IonCannon);
  // These copies are taken after the tech progress and the finished ion cannon, so equality after
  // NewGame shows that the tables were kept and not rebuilt.
  const AllTechs techs = GetAllTechs();
  const Buildables buildables = GetBuildables();
  Mothership& ship = GetMothership();
  ship.SetFuel(3);
  ship.ToggleShields();
  ship.SetGunPosts(20);
  ship.AddCapsules(3);
  ship.GetCrewList().AddNew(2, true);
  ship.GetLeaderList().PushId(4);
  ship.GetBombs().Push(1, 1000000);
  ship.GetArtifacts().Add(7);
  WorldMap& map = GetWorldMap();
  Sector& sector = map.GetSector(7, -1);
  sector.AddGoodwill(5000);
  sector.SetBunkerFound(true);
  sector.SetConquered();
  sector.SetPacified();
  sector.GetBunker().SetVisible(true);
  sector.GetBunker().AddFood(900);
  sector.GetBunker().GetCrew().AddNew(1, false);
  sector.GetBunker().GetAircraft().AddNew(kHulkBomber, 6000000, 7);
  sector.GetBunker().GetBombs().Push(2, 1000000);
  sector.GetSubSector(2, -1).MarkExploredClear();
  GetMessageList().Add("The campaign is lost.", 3);

  // Reseeding with the same 99 lets NewGame reproduce freshShip draw for draw; any other seed
  // would give a different crew and fail the ship comparison.
  platform::SeedRandom(seed);
  NewGame();

  EXPECT_FALSE(GetCommanderGenderFlag());
  EXPECT_EQ(GetDay(), 1);
  // Credits, day, freighter countdown and the game-over and captive flags are back at their
  // starting values, whatever the lost campaign left.
  EXPECT_EQ(GetCredits(), 100000u);
  EXPECT_EQ(GetFreighterCountdown(), 30);
  EXPECT_FALSE(IsGameOver());
  EXPECT_FALSE(IsCaptiveEventDone());
  EXPECT_EQ(GetAllTechs(), techs);
  EXPECT_EQ(GetBuildables(), buildables);
  EXPECT_EQ(GetMothership(), freshShip);
  EXPECT_EQ(GetWorldMap(), freshMap);
  EXPECT_EQ(GetMessageList().GetCount(), 0);
}

// The tables outlive the campaign, and so do their effects on the new ship.
TEST_F(NewGameTest, NewGameKeepsTheGunsAndTheHoldThatWereFinished) {
  // A fresh campaign's defaults: 10 gun posts and a hold of 5000000.
  NewGame();
  EXPECT_EQ(GetMothership().GetGunPosts(), 10);
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 5000000);

  MarkBuilt(BuildableIndex::MoreMothershipGuns);
  TechBase* hold = GetAllTechs().FindTech("A1");
  // Both the progress and the applied flag are set on tech A1; the second NewGame then gives 20
  // gun posts and a hold of 9999999.
  hold->SetProgress(100);
  hold->SetEffectsApplied(true);
  NewGame();
  EXPECT_EQ(GetMothership().GetGunPosts(), 20);
  EXPECT_EQ(GetMothership().GetCargoCapacity(), 9999999);
}

TEST(GameGlobalsTest, CreditsStopAtBothEnds) {
  // This test is outside the fixture, so the globals are reset by hand at both ends.
  GetGlobals() = GameGlobals{};
  AddCredits(-100000);
  EXPECT_EQ(GetCredits(), 0u);
  // Credits never wrap: 2 - 3 stops at 0 instead of going below zero into the unsigned range.
  AddCredits(2);
  AddCredits(-3);  // the morning's lost wallet at 2 credits
  EXPECT_EQ(GetCredits(), 0u);
  AddCredits(4294967290LL);
  // 4294967290 + 100 stops at 4294967295, the largest unsigned 32-bit value; subtracting that much
  // then lands exactly on 0.
  AddCredits(100);
  EXPECT_EQ(GetCredits(), 4294967295u);
  AddCredits(-4294967295LL);
  EXPECT_EQ(GetCredits(), 0u);
  GetGlobals() = GameGlobals{};
}

TEST(GameGlobalsTest, FreighterCountdownSteps) {
  GetGlobals() = GameGlobals{};
  // Positive and zero values count down by one, down to -6; from -6 or anything lower, INT_MIN
  // included, the next step restarts at 30, and INT_MAX simply counts down.
  const std::vector<std::pair<std::int32_t, std::int32_t>> steps = {
      {30, 29}, {1, 0}, {0, -1}, {-5, -6}, {-6, 30}, {-7, 30}, {31, 30}, {INT_MIN, 30}, {INT_MAX, INT_MAX - 1}};
  for (const auto& [from, to] : steps) {
    SetFreighterCountdown(from);
    StepFreighterCountdown();
    EXPECT_EQ(GetFreighterCountdown(), to) << from;
  }

  // From a new game: 30 days to the freighter, seven days in orbit, and the
  // same again every 37 days.
  SetFreighterCountdown(30);
  std::vector<int> orbitDays;
  // Traced: 30 steps reach 0 on day 30, and days 31 to 36 take it to -6, so seven days sit at or
  // below 0. Day 37 restarts at 30, which reaches 0 again on day 67, and day 74 leaves it at 30.
  for (int day = 1; day <= 74; ++day) {
    StepFreighterCountdown();
    if (GetFreighterCountdown() <= 0) orbitDays.push_back(day);
  }
  EXPECT_EQ(orbitDays, (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 67, 68, 69, 70, 71, 72, 73}));
  EXPECT_EQ(GetFreighterCountdown(), 30);
  GetGlobals() = GameGlobals{};
}
