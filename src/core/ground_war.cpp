#include "core/ground_war.h"

#include <cmath>
#include <limits>
#include <string>

#include "console/text.h"
#include "platform/random.h"
#include "research/tech_effects.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Products of abilities and draws saturate instead of wrapping.
std::int64_t MulClamped(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? kInt64Max : kInt64Min;
}

// A floating value cut toward zero, held inside the 64-bit range.
std::int64_t TruncClamped(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return kInt64Max;
  if (value <= -9.2e18) return kInt64Min;
  return static_cast<std::int64_t>(value);
}

std::int32_t ClampToInt32(std::int64_t value) {
  if (value > kInt32Max) return static_cast<std::int32_t>(kInt32Max);
  if (value < kInt32Min) return static_cast<std::int32_t>(kInt32Min);
  return static_cast<std::int32_t>(value);
}

// The goodwill lost to a blow of that size.
std::int32_t GoodwillLoss(std::int64_t power) {
  if (power >= kInt32Max) return static_cast<std::int32_t>(kInt32Min);
  if (power <= -kInt32Max) return static_cast<std::int32_t>(kInt32Max);
  return static_cast<std::int32_t>(-power);
}

void AddClamped(std::int32_t& total, std::int64_t amount) {
  total = ClampToInt32(static_cast<std::int64_t>(total) + amount);
}

struct Yield {
  std::int64_t food;
  std::int64_t materials;
  std::int64_t fuel;
};

// What a day's gathering brings per performance point, by land type.
Yield LandYield(std::int32_t landType) {
  switch (landType) {
    case kLandFarm:
    case kLandCropCircle: return {100, 25, 10};
    case kLandCity: return {50, 10, 50};
    case kLandMilitaryBase: return {10, 25, 25};
    case kLandMountains: return {25, 100, 25};
    case kLandDesert: return {10, 25, 100};
    default: return {0, 0, 0};
  }
}

constexpr std::int64_t kFoodDivisor = 1500;
constexpr std::int64_t kMaterialsDivisor = 1400;
constexpr std::int64_t kFuelDivisor = 1575;

void Gather(const Sector& sector, std::int64_t perf, GroundWarTotals& totals) {
  // The last cell never yields.
  for (int k = 0; k < Sector::kCells - 1; ++k) {
    const SubSector& cell = sector.GetSubSector(k, -1);
    if (!cell.IsExplored()) continue;
    const Yield yield = LandYield(cell.GetLandType());
    AddClamped(totals.food, perf * yield.food / kFoodDivisor);
    AddClamped(totals.materials, perf * yield.materials / kMaterialsDivisor);
    AddClamped(totals.fuel, perf * yield.fuel / kFuelDivisor);
  }
  if (platform::Random() % 50 == 0) {
    ArtifactQueue& artifacts = GetMothership().GetArtifacts();
    // The campaign's first find is always the same kind.
    if (AddArtifactFind(artifacts, artifacts.GetCount() == 0 ? kArtOfWarType : -1)) AddClamped(totals.artifacts, 1);
  }
}

// The cell a bunker stands on gives a little of one stock, gathering or not.
void SiteYield(std::int32_t cellIndex, std::int64_t perf, GroundWarTotals& totals) {
  switch (cellIndex) {
    case 0: AddClamped(totals.food, perf * 100 / kFoodDivisor); break;
    case 3: AddClamped(totals.materials, perf * 100 / kMaterialsDivisor); break;
    case 4: AddClamped(totals.fuel, perf * 100 / kFuelDivisor); break;
    default: break;
  }
}

// The cell with the most enemy soldiers: each cell is measured against the
// lead kept as a whole number, so the first of equals wins and cell 0 is
// taken when none has any.
int StrongestCell(const Sector& sector) {
  int target = 0;
  std::int64_t most = 0;
  for (int k = 0; k < Sector::kCells; ++k) {
    const double military = sector.GetSubSector(k, -1).GetMilitary();
    if (military > static_cast<double>(most)) {
      most = TruncClamped(military);
      target = k;
    }
  }
  return target;
}

// How hard a stance makes it for the enemy to kill a member.
std::int64_t DefenceFactor(std::int32_t stance) {
  switch (stance) {
    case kStanceAggressive: return 4;
    case kStanceDefensive: return 8;
    default: return 6;
  }
}

std::string ConquestText(char letter) {
  return std::string("Scouts in Sector ") + letter +
         " report they've crushed the local military resistance. They're all dead or fleeing, just a simple "
         "cleanup job now sir.";
}

void ShipSurplus(Bunker& bunker, const GroundWarTotals& totals) {
  Mothership& ship = GetMothership();
  if (totals.food != 0) bunker.AddFood(totals.food);
  if (totals.fuel != 0) bunker.AddFuel(totals.fuel);
  if (totals.materials != 0) bunker.AddMaterials(totals.materials);

  const std::int64_t foodKept = 50LL * bunker.GetCrew().GetCount();
  if (bunker.GetFood() > foodKept) {
    const std::int64_t excess = bunker.GetFood() - foodKept;
    bunker.AddFood(-excess);
    ship.AddFood(excess);
  }
  const std::int64_t materialsKept = 50LL * bunker.GetAircraft().GetCount();
  if (bunker.GetMaterials() > materialsKept) {
    const std::int64_t excess = bunker.GetMaterials() - materialsKept;
    bunker.AddMaterials(-excess);
    ship.AddMaterials(excess);
  }
  if (bunker.GetFuel() > 0) {
    const std::int64_t fuel = bunker.GetFuel();
    bunker.AddFuel(-fuel);
    ship.AddFuel(fuel);
  }
}

void PostGroundReports(const GroundWarTotals& totals) {
  MessageList& log = GetMessageList();
  if (totals.kills > 0 || totals.casualties > 0) {
    log.Add("Ground Battle Report: Troops have destroyed " + NumberText(TruncClamped(totals.kills), 9) +
                " enemy soilders, and taken " + NumberText(TruncClamped(totals.casualties), 3) + " casualties.",
            5);
  }
  if (totals.artifacts != 0) {
    if (totals.artifacts != 1) {
      log.Add("Ground crew has found " + NumberText(totals.artifacts, 9) +
                  " Fleepion artifacts. We should sell them to maximize profits.",
              4);
    } else {
      log.Add("Ground crew has found a Fleepion artifact. We should sell it to maximize profits.", 4);
    }
  }
}

void AttackMothership() {
  Mothership& ship = GetMothership();
  const int current = ship.GetCurrentSector();
  if (current < 1 || current > WorldMap::kSectors) return;
  const Sector& sector = GetWorldMap().GetSector(current, -1);
  if (!(sector.GetGoodwill() < 0) || ship.AreShieldsOn()) return;

  const std::int64_t damage = TruncClamped(sector.SumAircraft(true) / 10);
  ship.AddHull(-ClampToInt32(damage < 0 ? 0 : damage));

  const std::int32_t hull = ship.GetHull();
  std::string text = "Fleepion Aircraft are attacking the Mothership! We've taken ";
  int type = 0;
  // A hull above 100 cannot come from an attack; it reads as the lightest.
  if (hull >= 80) {
    text += "minor damage, but you should raise shields quickly before things get worse!";
    type = 2;
  } else if (hull >= 50) {
    text += "moderate damage, raise shields before it's too late!";
    type = 4;
  } else if (hull >= 20) {
    text += "serious damage! Raise sheields before were toast!";
    type = 5;
  } else {
    text += "critical damage! I suggest we raise shields and escape to orbit immediately!";
    type = 6;
  }
  GetMessageList().Add(text, type);
}

}  // namespace

void ResolveSectorGroundBattle(int sectorNumber, int memberIndex, GroundWarTotals& totals) {
  Sector& sector = GetWorldMap().GetSector(sectorNumber, -1);
  Bunker& bunker = sector.GetBunker();
  CrewQueue& crew = bunker.GetCrew();
  const CrewMember* member = crew.At(memberIndex);
  if (member == nullptr) return;

  const std::int64_t perf = member->GetPerformance();
  const std::int64_t military = member->GetMilitary();
  // A bunker never placed has no cell: what needs one is skipped, the draws
  // still come in their order.
  const bool placed = bunker.IsPlaced();
  const int siteIndex = bunker.GetSubSectorIndex();

  if (bunker.IsGatheringResources()) Gather(sector, perf, totals);
  if (placed) SiteYield(siteIndex, perf, totals);

  const std::int32_t stance = bunker.GetStance();
  const std::int64_t f = DefenceFactor(stance);
  switch (stance) {
    case kStanceAggressive: {
      const std::int64_t power = MulClamped(MulClamped(military, perf), platform::Random() % 3 + 1);
      totals.kills += static_cast<double>(power);
      const int target = StrongestCell(sector);
      sector.DiffuseValueA(target);
      SubSector& cell = sector.GetSubSector(target, -1);
      cell.AddMilitary(-static_cast<double>(power / 10));
      cell.AddCivilians(-static_cast<double>(MulClamped(power, 9) / 10));
      sector.AddGoodwill(GoodwillLoss(power));
      break;
    }
    case kStanceDefensive: {
      const std::int64_t draw = platform::Random();
      const std::int64_t q = MulClamped(military, perf) / 10;
      // (draw x q) mod 3, worked out by residues so it cannot overflow.
      const std::int64_t v = (draw % 3) * (q % 3) % 3;
      totals.kills += static_cast<double>(v);
      if (placed) sector.GetSubSector(siteIndex, -1).AddMilitary(-static_cast<double>(v));
      sector.AddGoodwill(GoodwillLoss(v));
      break;
    }
    case kStancePassive:
      if (totals.casualties > 0) bunker.SetStance(kStanceDefensive);
      break;
    default: break;
  }

  if (crew.GetCount() == 0 || !bunker.IsVisible() || !(sector.GetGoodwill() < 0) || !placed) return;
  const std::int64_t shots = TruncClamped(sector.GetSubSector(siteIndex, -1).GetMilitary() / 1000.0);
  const std::int64_t w = bunker.IsGatheringResources() ? 2 : 1;
  bool memberAlive = true;
  for (std::int64_t shot = 0; shot < shots && crew.GetCount() > 0; ++shot) {
    const int victimIndex = platform::Random() % crew.GetCount();
    const int e = platform::Random() % 140;
    const CrewMember& victim = *crew.At(victimIndex);
    const std::int64_t product = MulClamped(MulClamped(victim.GetMilitary(), victim.GetPerformance()), f);
    // No defence at all is a certain death.
    const bool killed = product == 0 || 8000 / product * w >= e;
    if (killed) {
      crew.Remove(victimIndex);
      totals.casualties += 1;
      if (memberAlive) {
        if (victimIndex == memberIndex) {
          memberAlive = false;
        } else if (victimIndex < memberIndex) {
          --memberIndex;
        }
      }
    } else if (memberAlive) {
      crew.At(memberIndex)->RaiseRandomAbility();
    }
  }
}

void ResolveGroundWar() {
  GroundWarTotals totals;
  WorldMap& map = GetWorldMap();
  MessageList& log = GetMessageList();

  for (int s = 1; s <= WorldMap::kSectors; ++s) {
    Sector& sector = map.GetSector(s, -1);
    Bunker& bunker = sector.GetBunker();

    if (bunker.GetStance() == kStancePassive) sector.AddGoodwill(4000);

    // Enemy fire may take members out as the walk goes; it goes on by index.
    for (int i = 0; i < bunker.GetCrew().GetCount(); ++i) ResolveSectorGroundBattle(s, i, totals);

    if (bunker.IsGatheringResources()) ShipSurplus(bunker, totals);

    // The military spread leaves fractions of soldiers behind for ever; a
    // sector without one whole soldier, as every screen shows it, is taken.
    if (std::trunc(sector.SumMilitary(true)) <= 0 && !sector.IsConquered()) {
      sector.SetConquered();
      log.Add(ConquestText(sector.GetLetter()), 5);
      for (int k = 0; k < Sector::kCells; ++k) sector.GetSubSector(k, -1).MarkExploredClear();
      bunker.SetStance(kStancePassive);
    }

    // Only a sector that once had a bunker site can lose it.
    if (bunker.IsPlaced() && bunker.GetCrew().GetCount() == 0 && sector.GetGoodwill() <= 0 &&
        !sector.IsConquered()) {
      log.Add(std::string("Bunker in Sector ") + sector.GetLetter() +
                  " has been destroyed by the Fleepion forces! We've lost that sector, Captain...",
              5);
    }
  }

  PostGroundReports(totals);
  AttackMothership();
}
