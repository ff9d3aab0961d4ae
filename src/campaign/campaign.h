#pragma once
#include <cstdint>

#include "campaign/game_globals.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

// Every saved record of the campaign in one value, one instance for the
// run. GetGlobals(), GetMothership(), GetWorldMap(), GetMessageList(),
// GetAllTechs() and GetBuildables() hand out its members.
struct Campaign {
  GameGlobals globals;
  Mothership mothership;
  WorldMap map;
  MessageList messages;
  AllTechs techs;
  Buildables buildables;

  friend bool operator==(const Campaign&, const Campaign&) = default;
};

Campaign& GetCampaign();

// The campaign and the generator, as one value: taken before a change that
// may fail half-way (loading a saved game) and put back whole if it does.
struct GameState : Campaign {
  platform::RandomState random;

  friend bool operator==(const GameState&, const GameState&) = default;
};

GameState CaptureGameState();
void RestoreGameState(const GameState& state);

// Every global record as the program builds it (a ship with empty lists, the
// starting map, an empty log, fresh tables) and the generator seeded with
// `seed`: a known start for tests. The starting crew and craft are the new
// game's to add.
void ResetGameStateForTest(std::uint32_t seed);
