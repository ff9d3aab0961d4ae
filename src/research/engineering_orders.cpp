/*
 * Backs the engineers' BUILD screen. CollectAvailableProjects lists offered entries as rows in
 * display order. StepBuildAllocation moves one row's percent by 5 and refreshes its estimate
 * through EstimateBuildTurns, and BuildTurnsText formats that estimate. The file also forces a
 * build to finish, switches shields with their fuel charge, and builds the engineer's report from
 * two parts chosen by what is built, each looked up in a data file.
 */
#include "research/engineering_orders.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "console/text.h"
#include "platform/data.h"
#include "research/tech_assignments.h"
#include "world/mothership.h"

namespace {

using Index = BuildableIndex;

constexpr std::int32_t kAllocationStep = 5;
constexpr std::int32_t kAllocationTotal = 100;
constexpr std::int32_t kShieldsFuel = 50;

constexpr Index kDisplayOrder[] = {Index::Capsule,        Index::Fighter,        Index::Saucer,
                                   Index::Bomber,         Index::Incinerator,    Index::IncineratorToEnergy,
                                   Index::EngineUpgrade2, Index::EngineUpgrade3, Index::EngineUpgrade4,
                                   Index::EngineUpgrade5, Index::SaucerStealthEngine, Index::LongRangeCapsule,
                                   Index::ShieldUpgrade,  Index::GroundWeapons,  Index::MoreMothershipGuns,
                                   Index::IonCannon};

// A report part and the entries that must all be built for it; a later
// choice that holds replaces the one before.
struct ReportChoice {
  std::string_view key;
  // An empty list always holds, so the first choice of each list is the fallback.
  std::initializer_list<Index> built;
};

const std::initializer_list<ReportChoice> kEngineChoices = {
    {"engine_none", {}},
    {"engine_2", {Index::EngineUpgrade2}},
    {"engine_3", {Index::EngineUpgrade3}},
    {"engine_4", {Index::EngineUpgrade4}},
    {"engine_5", {Index::EngineUpgrade5}},
};

// Later choices override earlier ones. With Incinerator and IonCannon built, ion_cannon wins;
// all_done wins only when all nine listed entries are built.
const std::initializer_list<ReportChoice> kClosingChoices = {
    {"closing_none", {}},
    {"incinerator", {Index::Incinerator}},
    {"incinerator_energy", {Index::IncineratorToEnergy, Index::LongRangeCapsule, Index::SaucerStealthEngine}},
    {"ground_weapons", {Index::GroundWeapons, Index::ShieldUpgrade, Index::MoreMothershipGuns}},
    {"ion_cannon", {Index::IonCannon}},
    {"all_done",
     {Index::GroundWeapons, Index::Incinerator, Index::IncineratorToEnergy, Index::LongRangeCapsule,
      Index::MoreMothershipGuns, Index::EngineUpgrade5, Index::SaucerStealthEngine, Index::ShieldUpgrade,
      Index::IonCannon}},
};

const std::vector<platform::DataEntry>& ScruggsTexts() {
  static const std::vector<platform::DataEntry> texts = platform::LoadDataEntries("research/data/scruggs.txt");
  return texts;
}

// Keeps the last choice whose entries are all built. It returns empty only if no choice holds.
std::string_view LastChoice(const Buildables& table, const std::initializer_list<ReportChoice>& choices) {
  std::string_view chosen;
  for (const ReportChoice& choice : choices) {
    if (std::all_of(choice.built.begin(), choice.built.end(),
                    [&](Index index) { return table.Get(index).IsBuilt(); })) {
      chosen = choice.key;
    }
  }
  return chosen;
}

}  // namespace

std::vector<BuildRow> CollectAvailableProjects(const Buildables& table) {
  std::vector<BuildRow> rows;
  for (Index index : kDisplayOrder) {
    const BuildableStuff& entry = table.Get(index);
    if (!entry.IsAvailable()) continue;
    rows.push_back({index, entry.GetName(), FormatInt(entry.GetAllocation(), false, 4), entry.GetAllocation(),
                    entry.GetTurnsLeft()});
  }
  return rows;
}

std::int32_t EstimateBuildTurns(std::int32_t capability, std::int32_t allocation, std::int32_t remaining) {
  // Example: capability 50 at 20% gives 70 per day, and 200 remaining gives trunc(2.86) = 2 days.
  // Capability 1 at 5% rounds to 0 per day, so the result is -1.
  const std::int64_t perDay = static_cast<std::int64_t>(capability) * 7 * allocation / 100;
  if (capability == 0 || perDay == 0) return -1;
  const double turns = std::trunc(static_cast<double>(remaining) / static_cast<double>(perDay));
  return static_cast<std::int32_t>(std::clamp<double>(turns, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

std::string BuildTurnsText(const BuildRow& row) {
  // Past kMostTurnsShown the number shown is capped there.
  if (row.allocation == 0 || row.turnsLeft == -1) return "N/A ";
  return CleanNumberField(FormatInt(std::min(row.turnsLeft, kMostTurnsShown), false, 4));
}

void StepBuildAllocation(Buildables& table, const std::vector<BuildRow>& rows, const BuildRow& selected, bool raise,
                         std::int32_t capability) {
  BuildableStuff& entry = table.Get(selected.index);
  if (raise) {
    std::int64_t sum = 0;
    for (const BuildRow& row : rows) sum += row.allocation;
    // The sum comes from the shown rows only. A sum of 95 still allows one more step, up to 100.
    if (sum >= kAllocationTotal) return;
    entry.SetAllocation(std::min(entry.GetAllocation() + kAllocationStep, kAllocationTotal));
  } else {
    if (entry.GetAllocation() <= 0) return;
    entry.SetAllocation(std::max(entry.GetAllocation() - kAllocationStep, 0));
  }
  entry.SetTurnsLeft(EstimateBuildTurns(capability, entry.GetAllocation(), entry.GetRemaining()));
}

void CompleteBuildNow(Buildables& table, BuildableIndex index) {
  // Runs a full day's update, so every entry also spends its share of points and materials. With
  // no materials UpdateTurn returns early and nothing completes.
  table.Get(index).SetRemaining(0);
  table.UpdateTurn();
}

// Switching off costs nothing. Switching on costs 50 fuel, or all that is left; for example, 30
// fuel ends at 0 and the call returns true. The result is true when the fuel is now empty.
bool SwitchShields(Mothership& ship) {
  ship.ToggleShields();
  if (!ship.AreShieldsOn()) return false;
  if (ship.GetFuel() > kShieldsFuel) {
    ship.AddFuel(-kShieldsFuel);
  } else {
    ship.SetFuel(0);
  }
  return ship.GetFuel() == 0;
}

std::vector<std::string_view> ScruggsReportParts(const Buildables& table) {
  // The engine part always comes first, then the closing part.
  return {LastChoice(table, kEngineChoices), LastChoice(table, kClosingChoices)};
}

const std::string& ScruggsScene() { return platform::FindEntry(ScruggsTexts(), "scene").Get("text"); }

std::string ScruggsReport(const Buildables& table) {
  std::string report = "Scruggs says, ";
  // The parts' texts are joined in order after the prefix.
  for (std::string_view part : ScruggsReportParts(table)) report += platform::FindEntry(ScruggsTexts(), part).Get("text");
  return report;
}
