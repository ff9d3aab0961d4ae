/*
 * Resolves the day's air war. ResolveAirBattles walks the mothership's aircraft list and then each
 * sector's bunker list. Each crewed craft with a bomb or attack mission and a sector destination
 * flies a fighter sortie or a bombing run, and craft shot down are removed. The ship's military
 * crew then fire turrets, and reports are posted from the shared day totals. Every outcome comes
 * from platform::Random draws made in a fixed order.
 */
#include "core/air_battles.h"

#include <cmath>
#include <cstdint>
#include <limits>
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

// Base 0 is the mothership and bases 1..kSectors are the sector bunkers, so the loop below runs up
// to and including this value.
constexpr int kLastBase = WorldMap::kSectors;

// A floating total as a whole number, cut toward zero and kept in range.
std::int64_t TruncToInt64(double value) {
  // NaN gives 0, and totals beyond about ±9.2e18 are clamped there, since converting an
  // out-of-range double to an integer is undefined.
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(value);
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  // On overflow the product clamps to the largest or smallest int64, whichever matches the sign of
  // the true product.
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return product;
}

std::int64_t Skill(const CrewMember& member, std::int32_t ability) {
  // The ability is widened before multiplying; ability 40 with performance 3 gives 120.
  return static_cast<std::int64_t>(ability) * member.GetPerformance();
}

// Index of the first cell holding the most by `value`, measured against a
// running whole-number maximum from 0; cell 0 when none holds any.
template <typename Value>
int MostHeld(const Sector& sector, Value value) {
  // Each cell is compared with the truncated maximum so far, so any fraction above it counts.
  // Cells holding 5.7 then 5.2 pick the second cell, since 5.2 exceeds 5.
  std::int64_t most = 0;
  int target = 0;
  for (int k = 0; k < Sector::kCells; ++k) {
    const double held = value(sector.GetSubSector(k, -1));
    if (held > static_cast<double>(most)) {
      target = k;
      most = TruncToInt64(held);
    }
  }
  return target;
}

int MostAircraft(const Sector& sector) {
  return MostHeld(sector, [](const SubSector& cell) { return cell.GetAircraft(); });
}

// The enemy's answer to a sortie. Both draws are always made; a navigator
// with no skill counts as 1 and a divisor of 0 as a certain hit. Returns
// whether the craft is lost; a craft that is not hit may teach its navigator.
bool LossRoll(CrewMember& navigator) {
  // r1 is drawn before the skill is read and r2 after it. divisor = 5000 / skill + (r2 % 10) - 5:
  // skill 500 gives 10 plus 0..9 minus 5, that is 5..14. The craft is hit when r1 is a multiple of
  // the divisor.
  const std::int64_t r1 = platform::Random();
  std::int64_t skill = Skill(navigator, navigator.GetNavigation());
  if (skill == 0) skill = 1;
  const std::int64_t r2 = platform::Random();
  std::int64_t divisor = 5000 / skill + (r2 % 10) - 5;
  if (divisor == 0) divisor = 1;
  if (r1 % divisor == 0) {
    // Small craft engines give one chance in two to get away.
    if (IsTechCompleted("B7")) return platform::Random() % 2 == 0;
    return true;
  }
  // A surviving craft makes one more draw, and one time in three the navigator learns.
  if (platform::Random() % 3 == 0) navigator.RaiseRandomAbility();
  return false;
}

// Kill and structure power of one bomb run, one draw each in this order.
struct BombPower {
  std::int64_t kill = 0;
  std::int64_t structure = 0;
};

BombPower DrawBombPower(std::uint32_t bombType, std::int64_t gunnery) {
  BombPower power;
  // Each power is the gunnery skill times base plus Random() % range, so a flak kill draw is
  // 80..129. Nerve gas draws once, for kill only. An unknown bomb type draws nothing and gives no
  // power.
  auto draw = [](int range, int base) { return static_cast<std::int64_t>(platform::Random() % range + base); };
  switch (bombType) {
    case kBombFlak:
      power.kill = SaturatingMul(gunnery, draw(50, 80));
      power.structure = SaturatingMul(gunnery, draw(10, 10));
      break;
    case kBombPlasma:
      power.kill = SaturatingMul(gunnery, draw(100, 160));
      power.structure = SaturatingMul(gunnery, draw(20, 20));
      break;
    case kBombNapalm:
      power.kill = SaturatingMul(gunnery, draw(25, 40));
      power.structure = SaturatingMul(gunnery, draw(30, 30));
      break;
    case kBombNerveGas:
      power.kill = SaturatingMul(gunnery, draw(150, 240));
      break;
    default:
      break;
  }
  return power;
}

// People on the target cell die; the survivors flee to the neighbours.
void BombPeople(Sector& sector, int cell, double power, CrewMember& gunner, BomberAccumulators& acc) {
  SubSector& target = sector.GetSubSector(cell, -1);
  // 199/200 of the power comes off the civilians, then DiffuseValueA runs before 1/200 comes off
  // the military. Power 2000 removes 1990 civilians and 10 military, and the full 2000 is counted
  // as soldiers.
  target.AddCivilians(-(power * 199 / 200));
  sector.DiffuseValueA(cell);
  target.AddMilitary(-(power / 200));
  acc.soldiers += power;
  if (platform::Random() % 4 == 0) gunner.RaiseRandomAbility();
}

bool IsSectorNumber(std::int32_t value) { return value >= 1 && value <= WorldMap::kSectors; }

// A craft flies only with a navigator and a gunner, to a sector.
bool CanFly(const Aircraft& aircraft) {
  return aircraft.GetCrew().GetCount() >= 2 && IsSectorNumber(aircraft.GetDestination());
}

AirQueue& BaseAircraft(int base) {
  if (base == 0) return GetMothership().GetAircraftList();
  return GetWorldMap().GetSector(base, -1).GetBunker().GetAircraft();
}

// The materials are paid before the run, whether or not the craft comes back.
void PayForBombs(int base) {
  // A bunker's stock may run into debt; the ship's stops at 0.
  if (base == 0) {
    GetMothership().AddMaterials(-7);
  } else {
    GetWorldMap().GetSector(base, -1).GetBunker().AddMaterials(-7);
  }
}

// Turrets fire only while the ship is over a sector with negative goodwill. Each military crew
// member adds a sortie, so turrets alone can bring out the air report. A member hits when their
// military exceeds Random() % 15; military 10 hits on draws 0..9. The target cell is chosen again
// for every shot.
void FireTurrets(AirAccumulators& acc, std::int32_t& sorties) {
  const std::int32_t current = GetMothership().GetCurrentSector();
  if (!IsSectorNumber(current)) return;
  Sector& sector = GetWorldMap().GetSector(current, -1);
  if (sector.GetGoodwill() >= 0) return;
  for (const CrewMember& member : GetMothership().GetCrewList()) {
    if (member.GetJob() != kJobMilitary) continue;
    ++sorties;
    const int hit = member.GetMilitary() > platform::Random() % 15 ? 1 : 0;
    acc.kills += hit;
    sector.GetSubSector(MostAircraft(sector), -1).AddAircraft(-hit);
    sector.AddGoodwill(-hit);
  }
}

}  // namespace

bool ResolveFighterSortie(std::int32_t sectorNumber, Aircraft& aircraft, AirAccumulators& acc) {
  if (aircraft.GetCrew().GetCount() < 2 || !IsSectorNumber(sectorNumber)) return false;
  Sector& sector = GetWorldMap().GetSector(sectorNumber, -1);
  CrewMember& navigator = *aircraft.GetCrew().At(0);
  CrewMember& gunner = *aircraft.GetCrew().At(1);

  // The target is fixed before any kills are taken off.
  SubSector& target = sector.GetSubSector(MostAircraft(sector), -1);
  const bool luckless = platform::Random() % 4 == 0;
  // A sortie gets the bonus of 3 unless it is luckless (one time in four) without tech EA. Gunner
  // skill 250 then gives 250/100 + 3 = 5 kills. Only a sortie with the bonus teaches the gunner.
  const std::int64_t bonus = luckless && !IsTechCompleted("EA") ? 0 : 3;
  const std::int64_t kills = Skill(gunner, gunner.GetMilitary()) / 100 + bonus;
  if (kills > 0) {
    target.AddAircraft(-static_cast<double>(kills));
    acc.kills += static_cast<double>(kills);
    if (bonus == 3) gunner.RaiseRandomAbility();
  }

  const bool lost = LossRoll(navigator);
  if (lost) acc.casualties += 1;
  // The locals count every plane downed over the planet today.
  sector.AddGoodwill(-TruncToInt64(acc.kills));
  return lost;
}

bool ResolveBombingRun(std::int32_t sectorNumber, Aircraft& aircraft, BomberAccumulators& acc) {
  if (aircraft.GetCrew().GetCount() < 2 || !IsSectorNumber(sectorNumber)) return false;
  Sector& sector = GetWorldMap().GetSector(sectorNumber, -1);
  CrewMember& navigator = *aircraft.GetCrew().At(0);
  CrewMember& gunner = *aircraft.GetCrew().At(1);
  const std::uint32_t bombType = aircraft.GetBombType();
  const bool twoTargets = IsTechCompleted("EA");

  // The lead cell, and the one that led before it.
  std::int64_t most = 0;
  int first = 0;
  int previous = 0;
  for (int k = 0; k < Sector::kCells; ++k) {
    const SubSector& cell = sector.GetSubSector(k, -1);
    const double held = bombType == kBombNapalm ? cell.GetBuildings() : cell.GetCivilians();
    if (held > static_cast<double>(most)) {
      previous = first;
      first = k;
      most = TruncToInt64(held);
    }
  }

  const BombPower power = DrawBombPower(bombType, Skill(gunner, gunner.GetMilitary()));
  if (power.kill > 0) {
    const double kill = static_cast<double>(power.kill);
    BombPeople(sector, first, kill, gunner, acc);
    // With tech EA the second cell takes the same full power, and it counts again in the totals.
    if (twoTargets) BombPeople(sector, previous, kill, gunner, acc);
  }
  if (power.structure > 0) {
    const double structure = static_cast<double>(power.structure);
    sector.GetSubSector(first, -1).AddBuildings(-structure);
    acc.structures += structure;
    if (twoTargets) {
      sector.GetSubSector(previous, -1).AddBuildings(-structure);
      acc.structures += structure;
    }
    // This check runs after both hits, and only the lead cell can turn to ruins.
    SubSector& lead = sector.GetSubSector(first, -1);
    if (lead.GetBuildings() <= 0) {
      lead.SetLandType(kLandRuins);
      sector.DiffuseValueB(first);
    }
  }

  const bool lost = LossRoll(navigator);
  if (lost) acc.casualties += 1;
  // Goodwill falls by all the soldiers killed today so far, not only by this run.
  sector.AddGoodwill(-TruncToInt64(acc.soldiers));
  return lost;
}

void ResolveAirBattles() {
  AirAccumulators air;
  BomberAccumulators bombers;
  std::int32_t airSorties = 0;
  std::int32_t bomberSorties = 0;

  for (int base = 0; base <= kLastBase; ++base) {
    AirQueue& list = BaseAircraft(base);
    int i = 0;
    while (i < list.GetCount()) {
      Aircraft& aircraft = *list.GetAt(i);
      bool lost = false;
      const std::int32_t mission = aircraft.GetMission();
      // An attack mission flies only for the two fighter and bomber types checked below; a bomb
      // mission flies for any type.
      if ((mission == kMissionBomb || mission == kMissionAttack) && CanFly(aircraft)) {
        if (mission == kMissionBomb) {
          PayForBombs(base);
          ++bomberSorties;
          lost = ResolveBombingRun(aircraft.GetDestination(), aircraft, bombers);
        } else if (aircraft.GetType() == kStealthFighter) {
          ++airSorties;
          lost = ResolveFighterSortie(aircraft.GetDestination(), aircraft, air);
        } else if (aircraft.GetType() == kHulkBomber) {
          ++bomberSorties;
          lost = ResolveBombingRun(aircraft.GetDestination(), aircraft, bombers);
        }
      }
      // A lost craft goes with its crew and bombs; the next one takes its index.
      if (lost) {
        list.Remove(aircraft);
      } else {
        ++i;
      }
    }
  }

  // The turrets fire after every list has flown, so they aim at cells the fighters have already
  // thinned.
  FireTurrets(air, airSorties);

  MessageList& log = GetMessageList();
  if (airSorties > 0) {
    // NumberText cuts each total to its width, so 12345 kills in width 4 show as "2345".
    log.Add("Air Battle Report: Fighers have destroyed " + NumberText(TruncToInt64(air.kills), 4) +
                " enemy fighters, and taken " + NumberText(TruncToInt64(air.casualties), 4) + " casualties",
            5);
  }
  if (bomberSorties > 0) {
    log.Add("Bomber Battle Report: Bombers have destroyed " + NumberText(TruncToInt64(bombers.soldiers), 9) +
                " enemy soilders, destroyed " + NumberText(TruncToInt64(bombers.structures), 9) +
                " structures, and taken " + NumberText(TruncToInt64(bombers.casualties), 3) + " casualties",
            5);
  }
}
