/*
 * Runs the research half of each day. DistributeResearchPoints spends each project's allocated
 * share of the points last stored by ComputeResearchPoints. UpdateAllTechs then lets every project
 * that has reached 100 percent take effect exactly once, marked by its effects-applied flag.
 * Taking effect offers engineering plans through OfferPlans and walks up to four unlock slots,
 * where the rules from SlotRules decide which successors have a prerequisite released. The same
 * flag lets ApplyFinishedCargoCapacity restore the expanded hold.
 */
#include "research/daily_research.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "crew/crew_queue.h"
#include "crew/leader.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "world/mothership.h"

namespace {

constexpr std::int32_t kResearchDivisor = 150;
// A leader id; when it is in the leader list, the research points are doubled.
constexpr std::int32_t kDrDobbs = 8;
constexpr std::int32_t kExpandedCargoCapacity = 9999999;

// How one slot of a finished project's unlock list is read: the ids it
// releases, the ids it knows but leaves alone, and what an id of neither
// kind does. The sets are the tree's own; some successors are never opened.
enum class Unknown { Stop, Next };

// The slot's position picks its rule. Stop ends the walk at an id found in neither list, and Next
// moves on to the following slot.
struct SlotRule {
  std::vector<std::string_view> releases;
  std::vector<std::string_view> ignores;
  Unknown unknown;
};

// Example: "B6" in slot 1 is ignored. An id in slot 0 that appears in neither list stops the walk,
// so slots 1 to 3 are never read.
const std::array<SlotRule, 4>& SlotRules() {
  static const std::array<SlotRule, 4> rules = {{
      {{"A2", "A3", "B2", "B3", "B4", "BA", "C2", "C3", "C4", "D2", "D3", "D4",
        "D7", "D8", "DA", "E3", "E4", "E7", "EA", "ED", "EE", "F2", "F5"},
       {"BB", "D5", "D9", "E5"},
       Unknown::Stop},
      {{"B7", "B9", "D6", "DB", "E2", "E9", "EB", "EF"}, {"B6", "B8", "BC", "E6", "F3"}, Unknown::Next},
      {{"B5", "B8", "DC", "EC", "EG", "F4"}, {"BD"}, Unknown::Next},
      {{"E8", "F5"}, {}, Unknown::Stop},
  }};
  return rules;
}

bool Contains(const std::vector<std::string_view>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The engineers' side of a finished project: the plans it hands them.
void OfferPlans(std::string_view id) {
  using Index = BuildableIndex;
  Buildables& table = GetBuildables();
  auto offer = [&](Index index) { table.Get(index).Offer(); };
  // Unlike offer, withdraw clears the entry whether or not it is built.
  auto withdraw = [&](std::initializer_list<Index> indexes) {
    for (Index index : indexes) table.Get(index).SetAvailable(false);
  };
  if (id == "A2") {
    offer(Index::Incinerator);
  } else if (id == "A3") {
    // If the Incinerator is not built yet, Complete offers IncineratorToEnergy later, once it is
    // built and A3 is done.
    if (table.Get(Index::Incinerator).IsBuilt()) offer(Index::IncineratorToEnergy);
  } else if (id == "B1") {
    offer(Index::EngineUpgrade2);
  } else if (id == "B2") {
    offer(Index::EngineUpgrade3);
    withdraw({Index::EngineUpgrade2});
  } else if (id == "B3") {
    offer(Index::EngineUpgrade4);
    withdraw({Index::EngineUpgrade3, Index::EngineUpgrade2});
  } else if (id == "B4") {
    offer(Index::EngineUpgrade5);
    withdraw({Index::EngineUpgrade4, Index::EngineUpgrade3, Index::EngineUpgrade2});
  } else if (id == "BA") {
    // Usually #5 stands long before this finishes; a built upgrade is not
    // offered again.
    offer(Index::EngineUpgrade5);
  } else if (id == "B5") {
    offer(Index::LongRangeCapsule);
  } else if (id == "B9") {
    offer(Index::SaucerStealthEngine);
  } else if (id == "E2") {
    offer(Index::GroundWeapons);
  } else if (id == "ED") {
    offer(Index::ShieldUpgrade);
  } else if (id == "E9") {
    offer(Index::MoreMothershipGuns);
  } else if (id == "F5") {
    offer(Index::IonCannon);
  }
}

}  // namespace

// Example: 60×80 plus 40×90 is 8400, and 8400 / 150 gives 56, doubled to 112 with leader 8. A
// negative sum becomes 0.
std::int32_t AllTechs::ComputeResearchPoints() {
  // Summed wide: abilities have no upper bound.
  std::int64_t points = 0;
  for (const CrewMember& member : GetMothership().GetCrewList()) {
    if (member.GetJob() == kJobResearch) {
      points += static_cast<std::int64_t>(member.GetResearch()) * member.GetPerformance();
    }
  }
  points /= kResearchDivisor;
  if (GetMothership().GetLeaderList().ContainsId(kDrDobbs)) points *= 2;
  points = std::clamp<std::int64_t>(points, 0, std::numeric_limits<std::int32_t>::max());
  researchPoints_ = static_cast<std::int32_t>(points);
  return researchPoints_;
}

void AllTechs::DistributeResearchPoints() {
  for (TechBase& tech : techs_) {
    // Example: 112 points at 25% give 28, truncated. The product is taken in 64 bits, and
    // allocations are not checked to sum to 100.
    std::int64_t share = static_cast<std::int64_t>(tech.GetAllocation()) * researchPoints_ / 100;
    tech.Spend(static_cast<std::int32_t>(share));
  }
}

void AllTechs::UpdateAllTechs() {
  for (int i = 0; i < kTechCount; ++i) UpdateTech(i);
}

void ApplyFinishedCargoCapacity() {
  const TechBase* first = GetAllTechs().FindTech("A1");
  if (first && first->GetEffectsApplied()) GetMothership().SetCargoCapacity(kExpandedCargoCapacity);
}

// The flag is set before anything else, so a finished project takes effect only once however many
// days follow. An empty slot ends the walk.
void AllTechs::UpdateTech(int index) {
  TechBase& tech = GetTech(index);
  if (tech.GetProgress() < 100 || tech.GetEffectsApplied()) return;
  tech.SetEffectsApplied(true);
  OfferPlans(tech.GetId());

  const TechUnlockList unlocks = tech.GetUnlocks();
  const auto& rules = SlotRules();
  for (std::size_t slot = 0; slot < rules.size(); ++slot) {
    const std::string& id = unlocks.slots[slot];
    if (id.empty()) break;
    const SlotRule& rule = rules[slot];
    if (Contains(rule.releases, id)) {
      // The hold expands when a project that lists A2 in its first slot finishes, not when A2
      // itself finishes. An id with no project is skipped.
      if (slot == 0 && id == "A2") GetMothership().SetCargoCapacity(kExpandedCargoCapacity);
      if (TechBase* child = FindTech(id)) child->ReleasePrerequisite();
    } else if (!Contains(rule.ignores, id) && rule.unknown == Unknown::Stop) {
      break;
    }
  }
}

// Does not recompute the points; it uses those already stored by ComputeResearchPoints.
void RunDailyResearch() {
  AllTechs& table = GetAllTechs();
  table.DistributeResearchPoints();
  table.UpdateAllTechs();
}
