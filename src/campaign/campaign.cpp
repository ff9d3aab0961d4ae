/*
 * Holds the single campaign as a function-local static and hands out its parts; capturing copies
 * the whole campaign together with the random generator's state, and restoring or resetting
 * overwrites both.
 */
#include "campaign/campaign.h"

Campaign& GetCampaign() {
  static Campaign campaign;
  return campaign;
}

GameGlobals& GetGlobals() { return GetCampaign().globals; }
Mothership& GetMothership() { return GetCampaign().mothership; }
WorldMap& GetWorldMap() { return GetCampaign().map; }
MessageList& GetMessageList() { return GetCampaign().messages; }
AllTechs& GetAllTechs() { return GetCampaign().techs; }
Buildables& GetBuildables() { return GetCampaign().buildables; }

GameState CaptureGameState() { return GameState{{GetCampaign()}, platform::GetRandomState()}; }

void RestoreGameState(const GameState& state) {
  // The cast takes only the Campaign part of the state; the random state is restored separately.
  GetCampaign() = static_cast<const Campaign&>(state);
  platform::SetRandomState(state.random);
}

void ResetGameStateForTest(std::uint32_t seed) {
  GetCampaign() = Campaign{};
  platform::SeedRandom(seed);
}
