/*
 * Puts the game into its starting state from a seed, then audits the campaign and collects one
 * readable line for each broken rule rather than stopping at the first. StartProgram clears the
 * run flags, resets the records with the seed and then loads the start-up records, in that order.
 * CampaignFaults only reads the day, the ship, every sector's bunker and the message log.
 */
#include "support/campaign_checks.h"

#include <cstdint>
#include <utility>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "core/new_game.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace test_support {

void StartProgram(std::uint32_t seed) {
  GetRunFlags() = RunFlags{};
  ResetGameStateForTest(seed);
  StartUpGameRecords();
}

std::vector<std::string> CampaignFaults() {
  std::vector<std::string> faults;
  auto check = [&faults](bool sound, std::string what) {
    if (!sound) faults.push_back(std::move(what));
  };
  const Mothership& ship = GetMothership();
  const auto day = GetDay();
  check(day >= 1 && day <= 5500, "day " + std::to_string(day) + " is outside 1..5500");
  // Food and fuel are unsigned: a fall below zero shows as a wrap to the top.
  constexpr std::uint32_t kWrapped = 1u << 31;
  check(ship.GetFood() < kWrapped, "food " + std::to_string(ship.GetFood()) + " fell below zero");
  check(ship.GetFuel() < kWrapped, "fuel " + std::to_string(ship.GetFuel()) + " fell below zero");
  check(ship.GetMorale() >= 0 && ship.GetMorale() <= 100,
        "morale " + std::to_string(ship.GetMorale()) + " is outside 0..100");
  check(ship.GetCrewList().GetCount() <= Mothership::kCrewCapacity,
        "the ship holds " + std::to_string(ship.GetCrewList().GetCount()) + " crew");
  for (int s = 1; s <= WorldMap::kSectors; ++s) {
    const Bunker& bunker = GetWorldMap().GetSector(s, -1).GetBunker();
    check(bunker.GetCrew().GetCount() <= Bunker::kCrewCapacity,
          "the bunker of sector " + std::to_string(s) + " holds " + std::to_string(bunker.GetCrew().GetCount()) +
              " crew");
  }
  const MessageList& log = GetMessageList();
  // Types must never rise from one message to the next. For example, 3, 3, 1 passes, while 1 then
  // 3 is reported at the 3.
  for (int i = 0; i < log.GetCount(); ++i) {
    check(log.At(i)->text.size() <= 149u, "message " + std::to_string(i) + " is too long: " + log.At(i)->text);
    if (i > 0) {
      check(log.At(i - 1)->type >= log.At(i)->type, "message " + std::to_string(i) + " is out of type order");
    }
  }
  return faults;
}

}  // namespace test_support
