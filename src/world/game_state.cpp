/*
 * Copies the campaign's global records and the generator state into one GameState, writes such a
 * value back over them, or resets them to fresh values and a given seed for tests.
 */
#include "world/game_state.h"

GameState CaptureGameState() {
  return GameState{GetGlobals(), GetMothership(),  GetWorldMap(),  GetMessageList(),
                   GetAllTechs(), GetBuildables(), platform::GetRandomState()};
}

void RestoreGameState(const GameState& state) {
  GetGlobals() = state.globals;
  GetMothership() = state.mothership;
  GetWorldMap() = state.map;
  GetMessageList() = state.messages;
  GetAllTechs() = state.techs;
  GetBuildables() = state.buildables;
  // Restoring the generator state as well makes the rolls after a restore repeat those that
  // followed the capture.
  platform::SetRandomState(state.random);
}

void ResetGameStateForTest(std::uint32_t seed) {
  GetGlobals() = GameGlobals{};
  GetMothership() = Mothership{};
  GetWorldMap() = WorldMap{};
  GetMessageList().Clear();
  GetAllTechs() = AllTechs{};
  GetBuildables() = Buildables{};
  platform::SeedRandom(seed);
}
