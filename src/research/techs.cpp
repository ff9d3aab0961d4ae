/*
 * Holds the research tree and each project's state. The fixed kTechTable gives every project its
 * id, title, cost, starting availability, prerequisite count and unlock ids, and the data file
 * adds the start and finish texts. AllTechs builds one TechBase per table row in table order, and
 * TechIndex maps ids to those positions by scanning the table. Spend pays down a project's
 * remaining cost and derives a whole-number percent, and SetProgress finishes the project at 100
 * and posts the news once. The save writes one TECHBASE line per project in table order except
 * Napalm Bombs, and the load checks every line before it replaces the whole array.
 */
#include "research/techs.h"

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "console/text.h"
#include "platform/data.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

// One row of the tree. The available flag and prerequisitesLeft are starting values, and unlock
// slots hold ids, with "" for an empty slot.
struct TechRow {
  const char* id;
  const char* name;
  std::int32_t cost;
  bool available;
  std::int32_t prerequisitesLeft;
  const char* unlocks[4];
};

// The research tree. The order is the order of the saved game's lines and
// the index other code reaches a tech by.
constexpr TechRow kTechTable[AllTechs::kTechCount] = {
    {"A1", "CARGO EXPANSION", 500, true, 0, {"A2", "", "", ""}},
    {"A2", "Incinerator", 600, false, 1, {"A3", "", "", ""}},
    {"A3", "Incinerator to Energy", 600, false, 1, {"", "", "", ""}},
    {"B1", "ENGINE FACTOR #2", 500, true, 0, {"B2", "B6", "B5", ""}},
    {"B2", "Engine factor #3", 700, false, 1, {"B3", "B7", "", ""}},
    {"B3", "Engine factor #4", 1000, false, 1, {"B4", "B9", "", ""}},
    {"B4", "Engine factor #5", 1500, false, 1, {"BA", "B8", "", ""}},
    {"B5", "Long Range Capsules", 700, false, 1, {"", "", "", ""}},
    {"B6", "Barge Ship", 500, false, 1, {"", "", "", ""}},
    {"B7", "Small Craft Engines", 700, false, 1, {"BB", "BC", "BD", ""}},
    {"B8", "Capsule Nuke Weapon", 2500, false, 3, {"", "", "", ""}},
    {"B9", "Saucers Stealth Engine", 1500, false, 1, {"", "", "", ""}},
    {"BA", "ENGINE FACTOR 6!", 50000, false, 1, {"", "", "", ""}},
    {"BB", "Saucer Engine Upgrade", 1500, false, 1, {"", "", "", ""}},
    {"BC", "Bomber Engine Upgrade", 1500, false, 1, {"", "", "", ""}},
    {"BD", "Fighter Engine Upgrade", 3000, false, 1, {"", "", "", ""}},
    {"C1", "HOVER FUEL REDUCTION", 500, true, 0, {"C2", "", "", ""}},
    {"C2", "Travel Fuel Reduction", 700, false, 1, {"C3", "", "", ""}},
    {"C3", "Shield Fuel Reduction", 1000, false, 1, {"C4", "", "", ""}},
    {"C4", "Ion Cannon Fuel Reduction", 1500, false, 2, {"", "", "", ""}},
    {"D1", "STUDY THE ENEMY!", 500, true, 0, {"D2", "", "", ""}},
    {"D2", "Fleepyon Cluture Studies", 500, false, 1, {"D3", "D6", "", ""}},
    {"D3", "Population Study", 500, false, 1, {"D4", "", "", ""}},
    {"D4", "Fleepyon Biology", 600, false, 1, {"D5", "", "", ""}},
    {"D5", "Entertainment Artifacts", 700, false, 1, {"", "", "", ""}},
    {"D6", "Radio communications", 1000, false, 1, {"D7", "", "", ""}},
    {"D7", "Earths impression", 1000, false, 1, {"D8", "", "", ""}},
    {"D8", "Accurate military count", 1200, false, 1, {"D9", "", "", ""}},
    {"D9", "Early warning attacks", 1000, false, 1, {"DA", "DB", "DC", ""}},
    {"DA", "Human Super Base Locations", 2000, false, 1, {"", "", "", ""}},
    {"DB", "Take me to your leader", 2500, false, 1, {"", "", "", ""}},
    {"DC", "Earth Negotiate Surrender", 2500, false, 1, {"", "", "", ""}},
    {"E1", "THE ART OF WAR", 700, false, 1, {"E3", "E2", "", ""}},
    {"E2", "Ground Weapons", 700, false, 1, {"E7", "", "", ""}},
    {"E3", "Military Tactics", 700, false, 1, {"E4", "", "", ""}},
    {"E4", "Resource Gathering", 700, false, 1, {"E5", "E6", "", ""}},
    {"E5", "Saucer Cargo hold Increase", 700, false, 1, {"", "", "", ""}},
    {"E6", "Barge Cargo hold Increase", 700, false, 1, {"", "", "", ""}},
    {"E7", "Aircraft weapon systems", 2000, false, 1, {"EA", "EB", "EC", "E8"}},
    {"E8", "MOTHERSHIP WEAPONS!", 500, false, 1, {"ED", "E9", "B8", "F5"}},
    {"E9", "Upgrade gunner spots", 1000, false, 1, {"", "", "", ""}},
    {"EA", "Bomber Payload Capacity", 1000, false, 1, {"", "", "", ""}},
    {"EB", "Fighter Weapon systems", 700, false, 1, {"", "", "", ""}},
    {"EC", "New Bomb Research", 700, false, 1, {"EE", "EF", "EG", ""}},
    {"ED", "Shield upgrade", 1500, false, 1, {"", "", "", ""}},
    {"EE", "Napalm Bombs", 1500, false, 1, {"", "", "", ""}},
    {"EF", "Nerve Gas Bombs", 1500, false, 1, {"", "", "", ""}},
    {"EG", "Plasma Bombs", 1500, false, 1, {"", "", "", ""}},
    {"F1", "SCIENCE FICTION!", 1500, true, 0, {"F2", "F3", "F4", ""}},
    {"F2", "Teleportation", 2500, false, 1, {"F5", "", "", ""}},
    {"F3", "Genetics", 2500, false, 1, {"", "", "", ""}},
    {"F4", "Telepathy", 2000, false, 1, {"", "", "", ""}},
    {"F5", "ION CANNON!", 2500, false, 2, {"C4", "", "", ""}},
    {"F6", "Widow DNA", 2500, false, 1, {"", "", "", ""}},
};

// Napalm Bombs: left out of the saved game.
constexpr int kUnsavedTech = 45;

// A project's two texts from the data file, already decoded.
struct TechTexts {
  std::string start;
  std::string finish;
};

// A text of the data file, "\n" standing for a line break.
std::string DecodeTechText(std::string_view raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Only a backslash directly followed by 'n' becomes a break; a trailing backslash or any other
    // pair is copied as it stands. Example: the six characters a\nb become "a", a line break and
    // "b".
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += raw[i];
    }
  }
  return text;
}

// Hyde's texts from the data file, one entry a tech: [<id>], start, finish.
const std::map<std::string, TechTexts, std::less<>>& LoadTechTexts() {
  // Read once, on first use. An entry whose key is not a tech id fails, and so does any field
  // besides start and finish. A duplicate key overwrites the earlier entry and so leaves the map
  // short of a tech, which the count check rejects.
  static const std::map<std::string, TechTexts, std::less<>> texts = [] {
    std::map<std::string, TechTexts, std::less<>> result;
    const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("research/data/techs.txt");
    for (const platform::DataEntry& entry : entries) {
      if (TechIndex(entry.key) < 0) entry.Fail("no tech " + entry.key);
      entry.AllowFields({"start", "finish"});
      result[entry.key] = {DecodeTechText(entry.Get("start")), DecodeTechText(entry.Get("finish"))};
    }
    // Every key has already matched a tech id, so a map of 54 entries means every tech has its
    // texts.
    if (result.size() != AllTechs::kTechCount) entries.back().Fail("every tech has its texts");
    return result;
  }();
  return texts;
}

}  // namespace

TechUnlockList::TechUnlockList(std::string_view slot0, std::string_view slot1, std::string_view slot2,
                               std::string_view slot3)
    : slots{FitField(slot0, kSlotCapacity), FitField(slot1, kSlotCapacity), FitField(slot2, kSlotCapacity),
            FitField(slot3, kSlotCapacity)} {}

// The remaining cost starts at the full cost. The allocation and the effects flag keep their
// defaults of 0 and false.
TechBase::TechBase(bool completed, bool available, std::int32_t prerequisitesLeft, double progress,
                   std::string_view id, std::string_view name, TechUnlockList unlocks, std::int32_t cost,
                   std::string_view startText, std::string_view finishText)
    : completed_(completed),
      available_(available),
      prerequisitesLeft_(prerequisitesLeft),
      progress_(progress),
      id_(FitField(id, 3)),
      name_(FitField(name, kNameCapacity)),
      startText_(FitField(startText, kTextCapacity)),
      finishText_(FitField(finishText, kTextCapacity)),
      unlocks_(std::move(unlocks)),
      cost_(cost),
      remaining_(cost) {}

void TechBase::SetProgress(double percent) {
  // Once finished, the progress is frozen. This is why the news goes out only once, even though
  // Spend keeps calling in.
  if (progress_ >= 100) return;
  progress_ = percent;
  if (progress_ >= 100) {
    completed_ = true;
    available_ = false;
    GetMessageList().Add(name_ + " has been completely researched.", 3);
  }
}

// Example: a cost of 500 with 500 remaining, spending 130, leaves 370. The percent is then 100 -
// 74 = 26. A remaining cost at or below 0, or a cost of 0, gives 100.
void TechBase::Spend(std::int32_t points) {
  // The remaining points only run down; they stop at the bottom of their
  // range instead of wrapping when a finished tech keeps its allocation.
  std::int64_t left = static_cast<std::int64_t>(remaining_) - points;
  // The difference is taken in 64 bits and then pinned into the int32 range before it is stored.
  if (left < std::numeric_limits<std::int32_t>::min()) left = std::numeric_limits<std::int32_t>::min();
  if (left > std::numeric_limits<std::int32_t>::max()) left = std::numeric_limits<std::int32_t>::max();
  remaining_ = static_cast<std::int32_t>(left);
  double percent = 100;
  if (remaining_ > 0 && cost_ > 0) {
    percent = 100 - static_cast<double>(remaining_) / cost_ * 100;
    // A remaining cost above the full cost would give a negative percent, which is held at 0.
    if (percent < 0) percent = 0;
  }
  SetProgress(std::trunc(percent));
}

bool TechBase::UpdateAvailable() {
  // True only with no prerequisites left and progress under 100.
  available_ = prerequisitesLeft_ > 0 ? false : progress_ < 100;
  return available_;
}

void TechBase::ReleasePrerequisite() {
  // The count may go below 0. It stops at the smallest int32 instead of wrapping.
  if (prerequisitesLeft_ > std::numeric_limits<std::int32_t>::min()) --prerequisitesLeft_;
  // Sets the flag without looking at progress; UpdateAvailable is what weighs both.
  if (prerequisitesLeft_ <= 0) available_ = true;
}

void TechBase::AddAllocation(std::int32_t delta) {
  // Added in 64 bits and then kept in 0..100. Example: 95 + 5 gives 100, and 100 + 5 stays 100.
  std::int64_t allocation = static_cast<std::int64_t>(allocation_) + delta;
  if (allocation < 0) allocation = 0;
  if (allocation > 100) allocation = 100;
  allocation_ = static_cast<std::int32_t>(allocation);
}

AllTechs::AllTechs() {
  const auto& texts = LoadTechTexts();
  for (int i = 0; i < kTechCount; ++i) {
    const TechRow& row = kTechTable[i];
    // A tech with no entry gets an empty start and finish text.
    auto found = texts.find(row.id);
    const TechTexts empty;
    const TechTexts& text = found == texts.end() ? empty : found->second;
    techs_[static_cast<std::size_t>(i)] =
        TechBase(false, row.available, row.prerequisitesLeft, 0, row.id, row.name,
                 TechUnlockList(row.unlocks[0], row.unlocks[1], row.unlocks[2], row.unlocks[3]), row.cost,
                 text.start, text.finish);
  }
}

// The index comes from the fixed table, so it is valid for techs_, which keeps the same order.
TechBase* AllTechs::FindTech(std::string_view id) {
  int index = TechIndex(id);
  return index < 0 ? nullptr : &techs_[static_cast<std::size_t>(index)];
}

const TechBase* AllTechs::FindTech(std::string_view id) const {
  int index = TechIndex(id);
  return index < 0 ? nullptr : &techs_[static_cast<std::size_t>(index)];
}

// Linear scan of the constant table, not of a live AllTechs. This lets LoadTechTexts use it while
// the first table is still being built.
int TechIndex(std::string_view id) {
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    if (id == kTechTable[i].id) return i;
  }
  return -1;
}

bool IsTechCompleted(std::string_view id) {
  // Works on the campaign's table from GetAllTechs, not on a table passed in.
  const TechBase* tech = GetAllTechs().FindTech(id);
  return tech != nullptr && tech->IsCompleted();
}

void ReleaseTechPrerequisite(std::string_view id) {
  TechBase* tech = GetAllTechs().FindTech(id);
  if (tech != nullptr) tech->ReleasePrerequisite();
}

void SaveTechBase(std::ostream& out, const TechBase& tech) {
  // The field order here must match the reads in LoadTechBase.
  out << "TECHBASE " << tech.GetPrerequisitesLeft() << ' ' << FormatSaveFloat(tech.GetProgress()) << ' '
      << tech.GetAllocation() << ' ' << tech.GetCost() << ' ' << tech.GetRemaining() << ' '
      << (tech.IsCompleted() ? 1 : 0) << ' ' << (tech.GetEffectsApplied() ? 1 : 0) << ' '
      << (tech.IsAvailable() ? 1 : 0) << ' ' << "TECHBASE_END\n";
}

void LoadTechBase(SaveReader& in, TechBase& tech) {
  // The two Word calls take the line's opening and closing tags.
  in.Word();
  // A tech can lose more prerequisites than it has: every campaign of a run
  // releases E1 and B8 again.
  auto prerequisitesLeft = static_cast<std::int32_t>(in.Int(-1000000, 1000000));
  double progress = in.Float(0, 100);
  auto allocation = static_cast<std::int32_t>(in.Int(0, 100));
  // Cost and remaining are read unbounded. Remaining may be below 0, since Spend runs it down past
  // zero.
  auto cost = static_cast<std::int32_t>(in.Int());
  auto remaining = static_cast<std::int32_t>(in.Int());
  bool completed = in.Bool();
  bool effectsApplied = in.Bool();
  bool available = in.Bool();
  in.Word();
  // The cost is the table's and only ever paid off; a finished tech shows
  // 100, and only a finished tech can have had its effects.
  if (cost != tech.cost_) in.Fail("a research project's cost does not match");
  if (remaining > cost) in.Fail("a research project needs more than its cost");
  if (completed != (progress >= 100)) in.Fail("a research project's progress does not match its state");
  if (effectsApplied && !completed) in.Fail("an unfinished research project has its effects");
  tech.prerequisitesLeft_ = prerequisitesLeft;
  tech.progress_ = progress;
  tech.allocation_ = allocation;
  tech.remaining_ = remaining;
  tech.completed_ = completed;
  tech.effectsApplied_ = effectsApplied;
  tech.available_ = available;
}

void SaveAllTechs(std::ostream& out, const AllTechs& table) {
  out << "ALLTECHS\n";
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    // Index 45, Napalm Bombs, writes no line, which is why loading must skip the same index.
    if (i == kUnsavedTech) continue;
    SaveTechBase(out, table.GetTech(i));
  }
  out << "ALLTECHS_END\n";
}

void LoadAllTechs(SaveReader& in, AllTechs& table) {
  // Works on a copy, so a failure partway through leaves the live table as it was. Napalm Bombs
  // keeps the values the table held before the load.
  std::array<TechBase, AllTechs::kTechCount> techs = table.techs_;
  in.Word();
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    if (i == kUnsavedTech) continue;
    LoadTechBase(in, techs[static_cast<std::size_t>(i)]);
  }
  in.Word();
  // Napalm Bombs has no line: when the file shows its parent's effects
  // applied, a Napalm Bombs still locked here would stay locked for good.
  const int parent = TechIndex("EC");
  TechBase& napalm = techs[kUnsavedTech];
  // Example: EC shows its effects applied while Napalm Bombs still has 1 prerequisite left. The
  // count is set to 0, and UpdateAvailable then offers the project unless its progress is 100.
  if (techs[static_cast<std::size_t>(parent)].GetEffectsApplied() && napalm.prerequisitesLeft_ > 0) {
    napalm.prerequisitesLeft_ = 0;
    napalm.UpdateAvailable();
  }
  // The table is replaced only after every line has loaded. The research points are left
  // untouched.
  table.techs_ = std::move(techs);
}
