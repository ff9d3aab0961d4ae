#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "research/buildables.h"

class Mothership;

// What the engineering deck shows and changes in the buildables table.

// One row of the BUILD list: an entry on offer, as it stood when collected.
struct BuildRow {
  BuildableIndex index;
  std::string name;
  std::string allocationText;  // four columns, no percent sign
  std::int32_t allocation;
  std::int32_t turnsLeft;
};

// The entries on offer in the list's order: the four craft first (Capsule,
// Fighter, Saucer, Bomber), then the upgrades.
std::vector<BuildRow> CollectAvailableProjects(const Buildables& table);

// Days to finish at `capability` engineering points with `allocation`
// percent of them: remaining / (capability x 7 x allocation / 100), cut
// toward zero; -1 when that daily share is 0.
std::int32_t EstimateBuildTurns(std::int32_t capability, std::int32_t allocation, std::int32_t remaining);

// The turns field of a row: "N/A " without an allocation or an estimate,
// else the number, at most 9999, left-justified in four columns.
std::string BuildTurnsText(const BuildRow& row);

// Left (-5, not below 0) or Right (+5, only while the listed rows'
// allocations add up to less than 100) on one row's entry; its estimate is
// taken again at the capability.
void StepBuildAllocation(Buildables& table, const std::vector<BuildRow>& rows, const BuildRow& selected, bool raise,
                         std::int32_t capability);

// Debug mode: the entry is paid off and the day's building runs at once.
void CompleteBuildNow(Buildables& table, BuildableIndex index);

// The shields switch. Switching them on costs 50 fuel, or what is left of
// it; returns true when that leaves the tank empty (the campaign is lost).
bool SwitchShields(Mothership& ship);

// The keys of Scruggs' report parts, in the report's order: one engine part
// and one closing part, each the last choice whose built entries all stand.
std::vector<std::string_view> ScruggsReportParts(const Buildables& table);

// The scene before Scruggs' report, and the report: "Scruggs says, " with
// the two parts chosen above.
const std::string& ScruggsScene();
std::string ScruggsReport(const Buildables& table);
