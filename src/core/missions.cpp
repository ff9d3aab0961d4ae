/*
 * Resolves the day's craft missions over every base: base 0 is the mothership and bases 1 to
 * kSectors are sector bunkers, each with aircraft and crew lists reached through BaseAircraft and
 * BaseCrew. A travel mission moves a craft by copying it into the destination base's list and
 * removing the original. Scouting and abductions then work on each list in place, and each result
 * posts a message that names the base. Bunker construction is its own pass over the sectors.
 */
#include "core/missions.h"

#include <cstdint>
#include <string>

#include "console/text.h"
#include "crew/crew_member.h"
#include "crew/crew_queue.h"
#include "platform/random.h"
#include "research/techs.h"
#include "world/aircraft.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr int kLastBase = WorldMap::kSectors;

bool IsSectorNumber(std::int32_t value) { return value >= 1 && value <= WorldMap::kSectors; }

AirQueue& BaseAircraft(int base) {
  if (base == 0) return GetMothership().GetAircraftList();
  return GetWorldMap().GetSector(base, -1).GetBunker().GetAircraft();
}

CrewQueue& BaseCrew(int base) {
  if (base == 0) return GetMothership().GetCrewList();
  return GetWorldMap().GetSector(base, -1).GetBunker().GetCrew();
}

// How messages name a base: where the craft is docked.
std::string BaseName(int base) {
  if (base == 0) return "Mothership";
  return std::string("Sector ") + GetWorldMap().GetSector(base, -1).GetLetter();
}

// Marks the first unexplored cell of the target's 15 sub-sectors. The cell stays 15 only when all
// of them are explored, and then the saucer goes inactive instead of earning 100 goodwill.
void ScoutSector(int base, Aircraft& aircraft) {
  Sector& target = GetWorldMap().GetSector(aircraft.GetDestination(), -1);
  int cell = 15;
  for (int k = 0; k < 15; ++k) {
    if (!target.GetSubSector(k, -1).IsExplored()) {
      cell = k;
      break;
    }
  }
  target.GetSubSector(cell, -1).SetExplored();
  if (cell == 15) {
    GetMessageList().Add("Saucer located in " + BaseName(base) +
                             " has successfully mapped all sub-sectors in its destination sector" +
                             ". It is now inactive.",
                         4);
    aircraft.SetMission(kMissionInactive);
  } else {
    GetMessageList().Add("Saucer located in " + BaseName(base) + " has successfully mapped a new sub-sector", 2);
    target.AddGoodwill(100);
  }
}

void AbductCattle(int base) {
  if (base == 0) {
    // A mothership raid yields 200 food once B9 is researched and 60 before; a bunker always gets
    // 15.
    GetMothership().AddFood(IsTechCompleted("B9") ? 200 : 60);
  } else {
    GetWorldMap().GetSector(base, -1).GetBunker().AddFood(15);
  }
  GetMessageList().Add("Saucer located in " + BaseName(base) +
                           " found a herd Large edible lifeforms. They has been added to the local food supply.",
                       1);
}

void AbductLocal(int base, Aircraft& aircraft) {
  const CrewMember* navigator = aircraft.GetCrew().At(0);
  const int divisor = IsTechCompleted("B9") ? 90 : 130;
  // Success needs a draw from 0 to divisor - 1 that is no larger than reach. For example,
  // performance 55 and navigation 10 give reach 5 * 10 = 50, so 51 of 130 draws succeed, or 51 of
  // 90 with B9.
  const std::int64_t reach =
      static_cast<std::int64_t>(navigator->GetPerformance() / 10) * navigator->GetNavigation();
  if (platform::Random() % divisor > reach) return;
  const bool female = platform::Random() % 2 == 0;
  // A full crew list refuses the captive; the crew hears of it regardless.
  BaseCrew(base).AddNew(kRaceHuman, female);
  GetMessageList().Add("Saucer located in " + BaseName(base) + " found a Fleepion. It has been added to the local crew.",
                       3);
}

}  // namespace

void ResolveAircraftTransfers() {
  for (int base = 0; base <= kLastBase; ++base) {
    AirQueue& list = BaseAircraft(base);
    int i = 0;
    while (i < list.GetCount()) {
      Aircraft* aircraft = list.GetAt(i);
      const std::int32_t destination = aircraft->GetDestination();
      // A destination that names no base (a damaged file) keeps the craft
      // where it is, still on its mission.
      if (aircraft->GetMission() != kMissionTravel || destination == aircraft->GetLocation() || destination < 0 ||
          destination > kLastBase) {
        ++i;
        continue;
      }
      // The copy is added inactive at the head of the destination list, so a list that this loop
      // walks later skips it rather than moving it again. Its extra crew, as MoveExtrasTo picks
      // them, join the destination's crew.
      AirQueue& target = BaseAircraft(destination);
      target.AddCopyAtHead(*aircraft);
      Aircraft* copy = target.GetAt(0);
      copy->SetLocation(destination);
      copy->SetMission(kMissionInactive);
      copy->GetCrew().MoveExtrasTo(BaseCrew(destination));
      // The next craft takes this index.
      list.Remove(*aircraft);
    }
  }
}

void ResolveScoutingAndAbductions() {
  for (int base = 0; base <= kLastBase; ++base) {
    AirQueue& list = BaseAircraft(base);
    // The count is read once before the walk, and a null entry ends the walk early.
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
      Aircraft* aircraft = list.GetAt(i);
      if (aircraft == nullptr) break;
      const std::int32_t destination = aircraft->GetDestination();
      // Craft whose destination is 0, the mothership, do no mission work here.
      if (destination == 0) continue;
      switch (aircraft->GetMission()) {
        case kMissionScout:
          if (IsSectorNumber(destination)) ScoutSector(base, *aircraft);
          break;
        case kMissionAbductCows:
          AbductCattle(base);
          break;
        case kMissionAbductHumans:
          if (aircraft->GetCrew().GetCount() > 0) AbductLocal(base, *aircraft);
          break;
        default:
          break;
      }
    }
  }
}

void ResolveBunkerConstruction() {
  for (int s = 1; s <= WorldMap::kSectors; ++s) {
    Sector& sector = GetWorldMap().GetSector(s, -1);
    Bunker& bunker = sector.GetBunker();
    // Only sites with crew and no finished bunker build. BuildTurn returns the days left and may
    // finish the bunker, which the second IsVisible check then reports.
    if (bunker.GetCrew().GetCount() < 1 || bunker.IsVisible()) continue;
    const std::int64_t daysLeft = bunker.BuildTurn();
    const std::string letter(1, sector.GetLetter());
    if (bunker.IsVisible()) {
      GetMessageList().Add("Bunker sucessfully built in sector " + letter, 4);
    } else if (daysLeft < 1) {
      GetMessageList().Add("Bunker in sector " + letter + " will be ready for use tomorrow!", 3);
    } else {
      // The count shown is daysLeft + 1, so daysLeft 2 reads as 3 days; daysLeft 0 or less takes
      // the tomorrow message instead.
      GetMessageList().Add(
          "Bunker in sector " + letter + " has " + NumberText(daysLeft + 1, 5) + " days until it's built.", 2);
    }
  }
}
