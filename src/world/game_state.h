#pragma once
#include <cstdint>

#include "core/game_globals.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

// Everything a campaign is, as one value: taken before a change that may
// fail half-way (loading a saved game) and put back whole if it does.
struct GameState {
  GameGlobals globals;
  Mothership mothership;
  WorldMap map;
  MessageList messages;
  AllTechs techs;
  Buildables buildables;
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
