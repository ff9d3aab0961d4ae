/*
 * Builds the research station's lists and edits from the research table. The listed techs leave
 * out DB and DC and keep table order. The offered list refreshes each listed tech's available flag
 * on the way. The completed list takes its OPENS rows from the station's own kOpens table, not
 * from each tech's unlocks. Allocation steps of 5 are checked against the offered list's total.
 */
#include "research/tech_assignments.h"

#include <algorithm>
#include <string_view>

#include "console/text.h"

namespace {

constexpr std::int32_t kAllocationStep = 5;
constexpr std::int32_t kAllocationTotal = 100;

// What the completed list says a finished tech opens. It is the station's
// own table, not the tree's: B1 shows B2 and B6 although it releases B2 and
// B5.
struct OpensRow {
  std::string_view id;
  std::array<std::string_view, 4> opens;
};
// Looked up by exact id. A row's unused slots are empty string_views, and ids without a row, such
// as B6 or F4, get "Nothing".
constexpr OpensRow kOpens[] = {
    {"A1", {"A2"}},           {"A2", {"A3"}},
    {"B1", {"B2", "B6"}},     {"B2", {"B3", "B7"}},
    {"B3", {"B4", "B8"}},     {"B4", {"B5", "B9", "BA"}},
    {"B5", {"B4", "B8"}},     {"B7", {"BB", "BC", "BD"}},
    {"C1", {"C2"}},           {"C2", {"C3"}},
    {"C3", {"C4"}},           {"D1", {"D2"}},
    {"D2", {"D3", "D6"}},     {"D3", {"D4"}},
    {"D4", {"D5"}},           {"D6", {"D7"}},
    {"D7", {"D8"}},           {"D9", {"DA"}},
    {"E1", {"E2", "E3"}},     {"E2", {"E7"}},
    {"E3", {"E4"}},           {"E4", {"E5", "E6"}},
    {"E7", {"E8", "EA", "EB", "EC"}},
    {"E8", {"E9", "ED"}},     {"EC", {"EE", "EF", "EG"}},
    {"F1", {"F2", "F3", "F4"}},
    {"F2", {"F5"}},           {"F3", {"F6"}},
};

// Only the first matching row counts. A slot whose id FindTech does not know stays "", so a
// matched row never yields "Nothing".
std::array<std::string, 4> OpensOf(const AllTechs& table, std::string_view id) {
  std::array<std::string, 4> rows;
  for (const OpensRow& row : kOpens) {
    if (row.id != id) continue;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
      if (row.opens[slot].empty()) continue;
      const TechBase* opened = table.FindTech(row.opens[slot]);
      if (opened != nullptr) rows[slot] = opened->GetName();
    }
    return rows;
  }
  rows[0] = "Nothing";
  return rows;
}

}  // namespace

const std::vector<int>& ListedTechIndexes() {
  // Built on the first call and kept. TechIndex reads the fixed table, so this needs no AllTechs
  // to exist.
  static const std::vector<int> indexes = [] {
    std::vector<int> result;
    const int neverOpened[] = {TechIndex("DB"), TechIndex("DC")};
    for (int i = 0; i < AllTechs::kTechCount; ++i) {
      if (std::find(std::begin(neverOpened), std::end(neverOpened), i) == std::end(neverOpened)) result.push_back(i);
    }
    return result;
  }();
  return indexes;
}

std::vector<TechBase*> CollectAvailableTechs(AllTechs& table) {
  std::vector<TechBase*> offered;
  for (int index : ListedTechIndexes()) {
    TechBase& tech = table.GetTech(index);
    if (tech.UpdateAvailable()) offered.push_back(&tech);
  }
  return offered;
}

std::string AllocationText(std::int32_t allocation) { return FormatInt(allocation, false, 4) + "%"; }

std::string ResearchTurnsText(std::int32_t points, std::int32_t allocation, std::int32_t remaining) {
  if (allocation <= 0 || points <= 0 || remaining <= 0) return "N/A ";
  // Example: 40 points at 25% give 10 a day, so 95 remaining shows "9   ". A daily share that
  // rounds down to 0 counts as 1, and a quotient of 0 shows as 1.
  const std::int64_t perDay = std::max<std::int64_t>(static_cast<std::int64_t>(points) * allocation / 100, 1);
  const std::int64_t turns = std::clamp<std::int64_t>(remaining / perDay, 1, kMostTurnsShown);
  std::string text = std::to_string(turns);
  text.resize(4, ' ');
  return text;
}

void StepTechAllocation(const std::vector<TechBase*>& offered, TechBase& selected, bool raise) {
  if (!raise) {
    selected.AddAllocation(-kAllocationStep);
    return;
  }
  // The sum includes the selected tech itself. At 95 one more step brings the total to 100, and
  // AddAllocation still caps the single tech at 100.
  std::int64_t sum = 0;
  for (const TechBase* tech : offered) sum += tech->GetAllocation();
  if (sum < kAllocationTotal) selected.AddAllocation(kAllocationStep);
}

std::vector<CompletedTech> CollectCompletedTechs(const AllTechs& table) {
  std::vector<CompletedTech> completed;
  for (int index : ListedTechIndexes()) {
    const TechBase& tech = table.GetTech(index);
    // Tests the progress rather than the completed flag.
    if (tech.GetProgress() < 100) continue;
    completed.push_back({tech.GetName(), tech.GetFinishText(), OpensOf(table, tech.GetId())});
  }
  return completed;
}

void CompleteTechNow(AllTechs& table, TechBase& tech) {
  // The progress is set first so that UpdateAllTechs finds the tech finished. On a tech already at
  // 100, SetProgress does nothing and no news is posted.
  tech.SetProgress(100);
  table.UpdateAllTechs();
}
