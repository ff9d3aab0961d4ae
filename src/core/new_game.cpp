/*
 * Sets up a campaign's start. ResetSector and NewGame return the map, the mothership and the
 * globals to their opening state, and SeedStartingMothership then fills the emptied ship's lists.
 * StartUpGameRecords does this seeding once per run, guarded by a run flag, so repeated calls
 * leave the ship alone.
 */
#include "core/new_game.h"

#include <array>
#include <cstdint>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/daily_research.h"
#include "research/techs.h"
#include "world/aircraft.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr std::array<std::int32_t, 3> kStartingCraft = {kSaucerTransport, kStealthFighter, kHulkBomber};
constexpr std::int32_t kPovolnian = 1;
constexpr int kPovolnianCount = 10;
// Mududu, Uberfleck, Mako, three times over.
constexpr std::array<std::int32_t, 3> kRound = {6, 4, 3};
constexpr int kRounds = 3;
// Officer 4 is not aboard at the start.
constexpr std::array<std::int32_t, 6> kStartingOfficers = {0, 1, 2, 3, 5, 6};

void AddStartingCrewMember(std::int32_t race) {
  const bool female = platform::Random() % 2 == 1;
  GetMothership().GetCrewList().AddNew(race, female);
}

void ResetSector(Sector& sector) {
  Bunker& bunker = sector.GetBunker();
  bunker.GetAircraft().Clear();
  bunker.GetCrew().Clear();
  bunker.GetBombs().Clear();
  sector.ResetGoodwill();
  bunker.SetVisible(false);
  bunker.Reset();
  sector.ResetSubSectors();
  sector.SetBunkerFound(false);
  sector.ClearConquered();
  sector.ClearPacified();
}

}  // namespace

void SeedStartingMothership() {
  Mothership& ship = GetMothership();
  for (std::int32_t type : kStartingCraft) {
    // Each craft gets the docking bay size minus the space in use at the moment of its own call.
    ship.GetAircraftList().AddNew(type, Mothership::kDockingBay - ship.GetDockingUsed(), 0);
  }
  for (int i = 0; i < kPovolnianCount; ++i) AddStartingCrewMember(kPovolnian);
  // Ten Povolnians plus three rounds of three give a starting crew of 19.
  for (int round = 0; round < kRounds; ++round) {
    for (std::int32_t race : kRound) AddStartingCrewMember(race);
  }
  for (std::int32_t id : kStartingOfficers) ship.GetLeaderList().PushId(id);
}

void StartUpGameRecords() {
  bool& started = GetRunFlags().recordsStarted;
  if (started) return;
  started = true;
  // Called only for its effect of building the campaign records.
  GetCampaign();
  SeedStartingMothership();
}

void NewGame() {
  WorldMap& map = GetWorldMap();
  for (int id = 1; id <= WorldMap::kSectors; ++id) ResetSector(map.GetSector(id, -1));
  map.Reset();

  Mothership& ship = GetMothership();
  ship.GetAircraftList().Clear();
  ship.GetCrewList().Clear();
  ship.GetLeaderList().Clear();
  ship.GetEggList().Clear();
  ship.GetBombs().Clear();
  ship.GetArtifacts().Clear();
  ship.Reset();
  // The research and buildables tables outlive the campaign; so do their
  // effects on the ship.
  ApplyBuiltGunPosts();
  ApplyFinishedCargoCapacity();

  GetMessageList().Clear();

  // Seeding comes after every ship list is cleared, so the starting population is not added on top
  // of the previous campaign's.
  SeedStartingMothership();

  GameGlobals& globals = GetGlobals();
  globals.day = 1;
  globals.credits = 100000;
  globals.gameOver = false;
  globals.freighterCountdown = 30;
  globals.captiveEventDone = false;
}
