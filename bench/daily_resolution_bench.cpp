// The daily mission resolution on a full world: 24 bunkers of 1000 crew, each
// with a full hangar of crewed craft on missions. Reports the time of one day
// against the time of one copy of the whole game state.
#include <chrono>
#include <cstdio>

#include "campaign/campaign.h"
#include "core/end_of_day.h"
#include "world/aircraft.h"
#include "world/world_map.h"

namespace {

constexpr int kCraftPerBunker = 12;

void BuildFullWorld() {
  ResetGameStateForTest(12345);
  for (int s = 1; s <= 24; ++s) {
    Bunker& bunker = GetWorldMap().GetSector(s, -1).GetBunker();
    bunker.SetSubSectorIndex(5);
    bunker.SetVisible(true);
    bunker.AddFood(1000000);
    bunker.SetStance(s % 3);
    for (int i = 0; i < Bunker::kCrewCapacity; ++i) bunker.GetCrew().AddNew(1 + i % 6, i % 2 == 0);
    for (int c = 0; c < kCraftPerBunker; ++c) {
      int type = c % 3;  // saucers, fighters and bombers
      bunker.GetAircraft().AddNew(type, 1'000'000'000, s);
    }
    int target = s % 24 + 1;
    for (Aircraft& craft : bunker.GetAircraft()) {
      while (craft.GetCrew().AddNew(1, false)) {
      }
      static constexpr int kMissionFor[] = {5, 2, 9};  // abduct, attack, bomb
      craft.SetMission(kMissionFor[craft.GetType()]);
      craft.SetDestination(target);
    }
  }
}

using Clock = std::chrono::steady_clock;

}  // namespace

int main() {
  BuildFullWorld();
  const GameState start = CaptureGameState();

  constexpr int kCopies = 20;
  auto t0 = Clock::now();
  for (int i = 0; i < kCopies; ++i) {
    GameState copy = CaptureGameState();
    if (copy.globals.day != start.globals.day) return 1;
  }
  double copySeconds = std::chrono::duration<double>(Clock::now() - t0).count() / kCopies;

  constexpr int kDays = 10;
  double daySeconds = 0;
  for (int d = 0; d < kDays; ++d) {
    RestoreGameState(start);
    auto t1 = Clock::now();
    ResolveMissionsAndBattles();
    daySeconds += std::chrono::duration<double>(Clock::now() - t1).count();
  }
  daySeconds /= kDays;

  std::printf("whole-state copy:  %.3f ms\n", copySeconds * 1e3);
  std::printf("one day resolved:  %.3f ms (%.1f copies; goal: under 20)\n", daySeconds * 1e3,
              daySeconds / copySeconds);
  return 0;
}
