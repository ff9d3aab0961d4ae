/*
 * The code draws one aircraft's card on screen rows 19 to 21. Row 19 shows the name and row 20 the
 * base. The navigator (crew slot 0) fills the right side of row 19, and the gunner (crew slot 1)
 * fills row 20, but only for armed types. Row 21 shows the mission. When a slot is empty, its area
 * is blanked so an earlier card's text does not show through.
 */
#include "world/aircraft_card.h"

#include <string>
#include <string_view>

#include "console/draw.h"
#include "world/world_map.h"

namespace {

constexpr std::uint16_t kLabelColour = 15;
constexpr std::uint16_t kValueColour = 14;
constexpr std::uint16_t kNavigatorColour = 11;
constexpr std::uint16_t kGunnerColour = 12;

// The card names the craft's destination as its base.
std::string BaseText(const Aircraft& aircraft) {
  // The destination, not the current location, decides the base text.
  const std::int32_t sector = aircraft.GetDestination();
  // Zero, negative or too-large sectors all read as the mothership. Sector 3 gives the letter
  // kLetters[2].
  if (sector < 1 || sector > WorldMap::kSectors) return "on the mothership.";
  return std::string("in Sector ") + WorldMap::kLetters[static_cast<std::size_t>(sector - 1)];
}

std::string_view BombWords(const BombQueue& bombs) {
  // With no bomb entry, or an unknown type, the bombing line reads "Bombing with " straight
  // followed by the base.
  if (bombs.GetCount() == 0) return "";
  switch (bombs.At(0)) {
    case kBombFlak: return "flack bombs ";
    case kBombPlasma: return "plasma bombs ";
    case kBombNapalm: return "napalm bombs ";
    case kBombNerveGas: return "nerve gas bombs ";
    default: return "";
  }
}

std::string MissionText(const Aircraft& aircraft) {
  const std::string base = BaseText(aircraft);
  // kMissionShuttle and kMissionEscort have no case and show "Error!!!!".
  switch (aircraft.GetMission()) {
    case kMissionInactive: return "Docked without further orders.";
    case kMissionScout: return "Scouting for new areas " + base;
    case kMissionAttack: return "Attacking the Fleepyons " + base;
    case kMissionDefend: return "Defending the bunker " + base;
    case kMissionTravel: return "Traveling to its new base " + base;
    case kMissionAbductCows: return "Abducting large life-forms " + base;
    case kMissionAbductHumans: return "Abducting Fleepyons " + base;
    case kMissionBomb: return "Bombing with " + std::string(BombWords(aircraft.GetBombs())) + base;
    default: return "Error!!!!";
  }
}

// A value padded to the end of its slot, so a shorter value drawn over a
// longer one leaves no stale digit behind.
void Value(std::int32_t value, int x, int y) { PrintIntAtWidth(value, x, y, kValueColour, 3); }

}  // namespace

void DrawAircraftCard(std::int32_t index, const AirQueue& list) {
  const Aircraft* aircraft = list.GetAt(index);
  if (aircraft == nullptr) return;

  // The trailing blanks overwrite a longer earlier name before the new value is drawn.
  PrintAt("TYPE:                   ", 4, 19, kLabelColour);
  PrintAt("BASE:                   ", 4, 20, kLabelColour);
  PrintAtWidth(aircraft->GetName(), 10, 19, kValueColour, 24);
  // This row always says "Docked", whatever the mission.
  PrintAtWidth("Docked " + BaseText(*aircraft), 10, 20, kValueColour, 66);

  const CrewQueue& crew = aircraft->GetCrew();
  if (const CrewMember* navigator = crew.At(0)) {
    PrintAt("NAVIGATOR:", 34, 19, kNavigatorColour);
    PrintAt("NAVIGATION:    ", 45, 19, kLabelColour);
    Value(navigator->GetNavigation(), 57, 19);
    PrintAt("PERFORMANCE:    ", 60, 19, kLabelColour);
    Value(navigator->GetPerformance(), 73, 19);
    const CrewMember* gunner = crew.At(1);
    // Only fighters and bombers show a gunner, even when a second crew member is aboard.
    const bool armed = aircraft->GetType() == kStealthFighter || aircraft->GetType() == kHulkBomber;
    if (armed && gunner != nullptr) {
      PrintAt("GUNNER:", 37, 20, kGunnerColour);
      PrintAt("MILITARY:      ", 45, 20, kLabelColour);
      Value(gunner->GetMilitary(), 57, 20);
      PrintAt("PERFORMANCE:    ", 60, 20, kLabelColour);
      Value(gunner->GetPerformance(), 73, 20);
    } else {
      // 39 blanks cover columns 37 to 75, the whole gunner area.
      PrintAt(std::string(39, ' '), 37, 20, kLabelColour);
    }
  } else {
    // 42 blanks cover columns 34 to 75 of row 19 only.
    PrintAt(std::string(42, ' '), 34, 19, kLabelColour);
  }

  PrintAt("MISSION: ", 4, 21, kLabelColour);
  PrintAtWidth(MissionText(*aircraft), 13, 21, kValueColour, 63);
}
