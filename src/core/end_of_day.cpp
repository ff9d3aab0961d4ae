/*
 * Runs the end-of-day turn. EndDay advances the day and the freighter countdown and posts notices.
 * It feeds the ship and updates morale, feeds the bunkers, resolves missions and battles in a
 * fixed order, and moves the ship. It then warns about fuel, advances research and buildables, and
 * checks for endings. Later steps read what earlier ones changed; for example, the end tests see
 * the fuel left after travel.
 */
#include "core/end_of_day.h"

#include <cstdint>
#include <string>

#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "campaign/status_bar.h"
#include "console/choice.h"
#include "console/draw.h"
#include "campaign/status_bar.h"
#include "console/palette.h"
#include "core/air_battles.h"
#include "core/ground_war.h"
#include "core/missions.h"
#include "crew/crew_queue.h"
#include "lore/story_screens.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/daily_research.h"
#include "research/tech_effects.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr std::int32_t kDeadlineDay = 5500;

void Post(const std::string& text, int type) { GetMessageList().Add(text, type); }

void PostFreighterNotice() {
  // Negative countdowns cover the days in orbit, -6 being the last, and 1-3 count the days to
  // arrival. Any other value posts nothing.
  const std::int32_t countdown = GetFreighterCountdown();
  if (countdown == -6) {
    Post("The Super Freighter leaves tomorrow!", 5);
  } else if (countdown >= -5 && countdown <= -1) {
    Post("The Super Freighter is currently in orbit!", 4);
  } else if (countdown == 0) {
    Post("The Super Freighter has arrived in orbit!", 5);
  } else if (countdown == 1) {
    Post("The Super Freighter will arrive in orbit tomorrow!", 3);
  } else if (countdown == 2) {
    Post("The Super Freighter will arrive in orbit in 2 days!", 3);
  } else if (countdown == 3) {
    Post("The Super Freighter will arrive in orbit in 3 days!", 3);
  }
}

void FeedMothership() {
  Mothership& ship = GetMothership();
  ship.EatFood();
  if (ship.GetFood() == 0) Post("Your mothership has run out of food!", 6);
  // The page comes once per run of empty days; the morale read here is
  // still yesterday's.
  if (ship.GetFood() != 0 || ship.GetMorale() == 0) {
    SetLowFoodPageShown(false);
  } else if (!IsLowFoodPageShown()) {
    ShowLowFoodWarning();
    SetLowFoodPageShown(true);
  }
}

void UpdateMorale() {
  Mothership& ship = GetMothership();
  ship.DailyMorale();
  const std::int32_t morale = ship.GetMorale();
  // Below 10 the crew riot. From 10 to 19 a random crew member is quoted, but only if there is any
  // crew. From 20 to 39 a mild warning is posted, and from 40 up nothing is posted.
  if (morale < 10) {
    Post("Frequent Riots in the crew quarters! The natives are restless sir! Do something!", 6);
  } else if (morale < 20) {
    const CrewQueue& crew = ship.GetCrewList();
    if (crew.GetCount() > 0) {
      const std::string& name = crew.At(platform::Random() % crew.GetCount())->GetName();
      Post("I heard " + name + " in the hall repeating, \"All work and no play makes " + name +
               " a dull boy...\" Throw a party to lighten the mood!",
           5);
    }
  } else if (morale < 40) {
    Post("Emerson mentioned something about the crew becoming agitated, you may want to check that out", 4);
  }
}

void FeedBunkers() {
  for (int number = 1; number <= WorldMap::kSectors; ++number) {
    Sector& sector = GetWorldMap().GetSector(number, -1);
    Bunker& bunker = sector.GetBunker();
    const std::string letter(1, sector.GetLetter());
    // The crew count is read before eating. An empty store removes one random crew member each
    // day, and "low" means under 4 food per member: 3 crew with 11 food gets the warning.
    const std::int32_t crewCount = bunker.GetCrew().GetCount();
    bunker.ConsumeFood();
    sector.DailyScoutCheck();
    if (bunker.GetFood() == 0 && crewCount > 0) {
      const int victim = platform::Random() % crewCount;
      const std::string name = bunker.GetCrew().At(victim)->GetName();
      if (crewCount != 1) {
        Post("Bunker " + letter + " is out of food. The crew there turned to canibalism and ate " + name + "!", 5);
      } else {
        Post("Bunker " + letter + " is out of food. " + name + " died of starvation!", 5);
      }
      bunker.GetCrew().Remove(victim);
    } else if (bunker.GetFood() < 4 * static_cast<std::int64_t>(crewCount)) {
      Post("Bunker " + letter + " is low on food. Get them some before they start eating each other!", 5);
    }
  }
}

void PostFuelWarning() {
  const std::uint32_t fuel = GetMothership().GetFuel();
  if (fuel < 10000) {
    Post("We dont even have enough fuel to get into orbit! Perhaps we should use an alternative energy source... "
         "I'll talk to Hyde.",
         6);
  } else if (fuel < 30000) {
    Post("Were running low on fuel in the mothership.", 4);
  }
}

// Takes a pointer to a const Sector test and is true only when every sector from 1 to kSectors
// passes it.
bool AllSectors(bool (Sector::*test)() const) {
  for (int number = 1; number <= WorldMap::kSectors; ++number) {
    if (!(GetWorldMap().GetSector(number, -1).*test)()) return false;
  }
  return true;
}

// Each test stands alone: both defeats may come on one day, and the later
// tests still run after them.
void RunEndTests() {
  if (GetMothership().GetFuel() == 0) {
    ShowFuelEnding();
    SetGameOver(true);
  }
  if (GetMothership().GetMorale() <= 0) {
    ShowCrewEnding();
    SetGameOver(true);
  }
  if (AllSectors(&Sector::IsPacified)) ShowPeaceVictory();
  if (AllSectors(&Sector::IsConquered)) ShowConquestVictory();
  // A loaded day past the deadline ends the campaign as well.
  if (GetDay() >= kDeadlineDay) {
    Post("The Povolnian Ship has arrived! The Campaign is over!", 6);
    ShowTimeoutEnding();
  }
}

}  // namespace

// Escape counts as No.
bool ConfirmEndDay() {
  ClearScreenWhite();
  DrawScreenFrame(palette::kBoxLines, false);
  PrintAt("End Day?", 35, 10, palette::kHighlight);
  return RunYesNoChoice(/*normal=*/palette::kWhite, /*highlighted=*/palette::kChoiceSelected,
                        /*escapeAnswersNo=*/true);
}

// The ground war comes first and the air battles last, each reading the world as the steps before
// it left it.
void ResolveMissionsAndBattles() {
  ResolveGroundWar();
  ResolveAircraftTransfers();
  ResolveScoutingAndAbductions();
  ResolveBunkerConstruction();
  ResolveAirBattles();
}

void EndDay() {
  AdvanceDay();
  StepFreighterCountdown();
  PostFreighterNotice();

  FeedMothership();
  UpdateMorale();
  FeedBunkers();

  ResolveMissionsAndBattles();

  // The ship moves before the fuel warning, so both the warning and the fuel ending read the fuel
  // left after travel.
  TravelMothership(GetMothership());
  PostFuelWarning();

  RunDailyResearch();
  GetBuildables().UpdateTurn();

  RunEndTests();
}
