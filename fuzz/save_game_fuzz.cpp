// Feeds mutated saved games to the loader. A file it refuses must leave the
// game exactly as it was; a file it takes must save again into a file that
// loads, and that file must save the same way twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "campaign/campaign.h"
#include "campaign/save_game.h"
#include "world/mothership.h"

namespace {

const GameState& StartingState() {
  static const GameState state = [] {
    ResetGameStateForTest(1);
    Mothership& ship = GetMothership();
    for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber}) {
      ship.GetAircraftList().AddNew(type, ship.GetFreeDockingSpace(), 0);
    }
    for (int i = 0; i < 19; ++i) ship.GetCrewList().AddNew(kRacePovolnian, i % 2 == 1);
    for (int id : {0, 1, 2, 3, 5, 6}) ship.GetLeaderList().PushId(id);
    return CaptureGameState();
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreGameState(StartingState());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!LoadGameText(text)) {
    if (!(CaptureGameState() == StartingState())) __builtin_trap();
    return 0;
  }
  const std::string first = SaveGameText();
  if (!LoadGameText(first)) __builtin_trap();
  const std::string second = SaveGameText();
  if (!LoadGameText(second)) __builtin_trap();
  if (SaveGameText() != second) __builtin_trap();
  return 0;
}
