#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "research/techs.h"

// What the research station shows and changes in the research table.

// The indexes of the techs the station's lists consider, in table order:
// every tech but the two the tree never opens ("DB", "DC").
const std::vector<int>& ListedTechIndexes();

// The listed techs on offer now, in table order; each one's available flag
// is refreshed on the way.
std::vector<TechBase*> CollectAvailableTechs(AllTechs& table);

// An allocation as its list row: four columns and a percent sign ("  25%").
std::string AllocationText(std::int32_t allocation);

// The turns fields of the research and BUILD screens hold four digits: a
// longer estimate shows as this.
inline constexpr std::int32_t kMostTurnsShown = 9999;

// The days a tech needs at the day's points, as its four-column field:
// "N/A " without points, allocation or anything left to pay; otherwise at
// least "1" and at most "9999", left-justified.
std::string ResearchTurnsText(std::int32_t points, std::int32_t allocation, std::int32_t remaining);

// Left (-5) or Right (+5) on the selected tech of the offered list. Right
// only while the offered techs' allocations add up to less than 100; Left
// never goes below 0.
void StepTechAllocation(const std::vector<TechBase*>& offered, TechBase& selected, bool raise);

// A finished tech as the completed-research list shows it: its title, its
// report, and the four "OPENS" rows (titles, "Nothing" or "").
struct CompletedTech {
  std::string title;
  std::string finishText;
  std::array<std::string, 4> opens;
};
std::vector<CompletedTech> CollectCompletedTechs(const AllTechs& table);

// Debug mode: the tech finishes now, with its news, and its effects and
// releases apply at once.
void CompleteTechNow(AllTechs& table, TechBase& tech);
