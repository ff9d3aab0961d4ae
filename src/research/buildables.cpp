/*
 * Keeps the engineers' table of sixteen upgrades and craft and runs its daily build. Names, costs
 * and messages are read once from a data file. UpdateTurn lowers each entry's remaining points by
 * its share of the engineering points, then charges the mothership's materials in one fixed order,
 * then finishes upgrades through Complete and makes craft through Produce, both of which post a
 * message. Save and load handle one line per entry in a separate fixed order; a load fills a copy,
 * replaces the table only when every line has been read, and then calls ApplyBuiltGunPosts.
 */
#include "research/buildables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "crew/crew_member.h"
#include "crew/crew_queue.h"
#include "platform/data.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/aircraft.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace {

using Index = BuildableIndex;

// One entry of the data file. messageType is passed to the message list with either message, and
// bayFullMessage stays empty when the entry has no bay_full field.
struct BuildableText {
  std::int32_t cost = 0;
  int messageType = 4;
  std::string name;
  std::string builtMessage;
  std::string bayFullMessage;
};

// The table's names, costs and messages, read once from the data file: one
// entry an index, in order.
const std::array<BuildableText, Buildables::kCount>& Texts() {
  // Built on first use and kept for the run. A file whose entry count is not kCount is reported
  // through its last entry. Each entry may hold only the five listed fields, and bay_full is read
  // only when present.
  static const std::array<BuildableText, Buildables::kCount> texts = [] {
    const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("research/data/buildables.txt");
    if (entries.size() != Buildables::kCount) entries.back().Fail("the buildables table has 16 entries");
    std::array<BuildableText, Buildables::kCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      const platform::DataEntry& entry = entries[i];
      entry.AllowFields({"name", "cost", "message_type", "built", "bay_full"});
      table[i] = {entry.GetInt("cost"), entry.GetInt("message_type"), entry.Get("name"), entry.Get("built"),
                  entry.Has("bay_full") ? entry.Get("bay_full") : std::string()};
    }
    return table;
  }();
  return texts;
}

// Index values 0 to 15 follow the file's order, so the cast picks the entry read at that position.
const BuildableText& TextOf(Index index) { return Texts()[static_cast<std::size_t>(index)]; }

// The craft are indexes 8 to 11 (Fighter, Saucer, Bomber, Capsule), which sit next to each other
// in the enum.
bool IsCraftIndex(int index) { return index >= static_cast<int>(Index::Fighter) && index <= static_cast<int>(Index::Capsule); }

// Clamps before the cast because converting an out-of-range double to an integer is undefined; for
// example, 3e9 becomes 2147483647.
std::int32_t ClampToInt32(double value) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

// The orders of the day's passes.
constexpr Index kMaterialsOrder[] = {Index::Incinerator,   Index::IncineratorToEnergy, Index::EngineUpgrade2,
                                     Index::EngineUpgrade5, Index::SaucerStealthEngine, Index::GroundWeapons,
                                     Index::ShieldUpgrade,  Index::MoreMothershipGuns,  Index::IonCannon,
                                     Index::Fighter,        Index::Bomber,              Index::Saucer,
                                     Index::Capsule,        Index::LongRangeCapsule,    Index::EngineUpgrade3,
                                     Index::EngineUpgrade4};
// Completions are checked in this order. If EngineUpgrade2 and EngineUpgrade3 both finish on the
// same day, #2 completes first and #3 then takes it off the list.
constexpr Index kUpgradeOrder[] = {Index::Incinerator,    Index::IncineratorToEnergy, Index::EngineUpgrade2,
                                   Index::EngineUpgrade3, Index::EngineUpgrade4,      Index::EngineUpgrade5,
                                   Index::LongRangeCapsule, Index::SaucerStealthEngine, Index::GroundWeapons,
                                   Index::ShieldUpgrade,  Index::MoreMothershipGuns,  Index::IonCannon};
constexpr Index kCraftOrder[] = {Index::Fighter, Index::Bomber, Index::Saucer, Index::Capsule};
// The saved game lists the entries in this order.
constexpr Index kSaveOrder[] = {Index::Bomber,         Index::Fighter,        Index::GroundWeapons,
                                Index::IonCannon,      Index::Incinerator,    Index::IncineratorToEnergy,
                                Index::LongRangeCapsule, Index::MoreMothershipGuns, Index::EngineUpgrade2,
                                Index::EngineUpgrade3, Index::EngineUpgrade4, Index::EngineUpgrade5,
                                Index::Saucer,         Index::SaucerStealthEngine, Index::ShieldUpgrade,
                                Index::Capsule};

// Gun posts without More Mothership Guns; Complete and ApplyBuiltGunPosts set the upgraded count
// instead.
constexpr std::int32_t kGunPostsStart = 10;
constexpr std::int32_t kGunPostsUpgraded = 20;

}  // namespace

// A new entry still owes its whole cost, both in build points and in materials.
BuildableStuff::BuildableStuff(std::string_view name, std::int32_t cost, bool available, bool built, bool craft)
    : name_(name),
      cost_(cost),
      remaining_(cost),
      materialsLeft_(cost),
      available_(available),
      built_(built),
      craft_(craft) {}

// Only the four craft start available and built, because they are always on offer; upgrades stay
// off the BUILD list until research offers them.
Buildables::Buildables() {
  for (int i = 0; i < kCount; ++i) {
    const BuildableText& text = Texts()[static_cast<std::size_t>(i)];
    bool craft = IsCraftIndex(i);
    entries_[static_cast<std::size_t>(i)] = BuildableStuff(text.name, text.cost, craft, craft, craft);
  }
}

// The sum is taken in 64 bits so large abilities cannot overflow. For example, 50×90 plus 30×100
// is 7500, and 7500 / 150 gives 50 points; the division truncates.
std::int32_t ComputeEngineeringPoints() {
  std::int64_t sum = 0;
  for (const CrewMember& member : GetMothership().GetCrewList()) {
    if (member.GetJob() == kJobMaintenance)
      sum += static_cast<std::int64_t>(member.GetMaintenance()) * member.GetPerformance();
  }
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(sum / 150, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

void Buildables::UpdateTurn() {
  const std::int32_t points = ComputeEngineeringPoints();
  Mothership& ship = GetMothership();
  // With no materials the whole day is skipped, including completion of an entry already paid off;
  // it then waits for a day with materials.
  if (ship.GetMaterials() <= 0) return;

  // Each entry's share is its own percent of the points; the allocations
  // are not normalised.
  auto share = [points](const BuildableStuff& entry) { return points * 7.0 * entry.allocation_ / 100.0; };

  // Worked example: 50 points at a 20% allocation give a share of 50×7×20/100 = 70. An entry with
  // 100 remaining ends at 30, and a fractional result is truncated toward zero. Entries at 0% do
  // not change.
  for (BuildableStuff& entry : entries_) entry.remaining_ = ClampToInt32(std::trunc(entry.remaining_ - share(entry)));

  for (Index index : kMaterialsOrder) {
    BuildableStuff& entry = Get(index);
    // The same share, truncated, counts as materials spent. materialsLeft_ falls for every entry,
    // but built upgrades do not charge the ship.
    const std::int64_t spent = static_cast<std::int64_t>(std::trunc(share(entry)));
    entry.materialsLeft_ = ClampToInt32(static_cast<double>(entry.materialsLeft_ - spent));
    if (entry.built_ && !entry.craft_) continue;  // built upgrades pay nothing more
    // The stock is widened to 64 bits before the compare and subtract. A stock of 40 against a
    // spend of 70 leaves 0.
    const std::int64_t stock = ship.GetMaterials();
    ship.SetMaterials(stock > spent ? static_cast<std::uint32_t>(stock - spent) : 0);
  }

  auto updateProgress = [](BuildableStuff& entry) {
    // Percent of the cost paid; for example, cost 200 with 50 remaining gives 75.
    entry.progress_ = (static_cast<double>(entry.cost_) - entry.remaining_) / entry.cost_ * 100;
  };
  for (Index index : kUpgradeOrder) {
    BuildableStuff& entry = Get(index);
    // An upgrade completes when its remaining points drop below 1. A built one only has its
    // progress refreshed, and that progress counts up again from the cost that Complete restored.
    if (entry.remaining_ >= 1 || entry.built_) {
      updateProgress(entry);
    } else {
      Complete(index);
    }
  }
  for (Index index : kCraftOrder) {
    BuildableStuff& entry = Get(index);
    // Craft are always built, so only the remaining points decide. Each craft entry makes at most
    // one craft per day, whatever its share.
    if (entry.remaining_ >= 1) {
      updateProgress(entry);
    } else {
      Produce(index);
    }
  }
}

// Marks the entry built, takes it off the list and restores its remaining points. Finishing engine
// #5 withdraws #4, #3 and #2 through the fallthrough, and finishing #4 withdraws #3 and #2.
void Buildables::Complete(Index index) {
  BuildableStuff& entry = Get(index);
  entry.built_ = true;
  entry.available_ = false;
  entry.remaining_ = entry.cost_;
  switch (index) {
    case Index::Incinerator:
      // OfferPlans in daily_research offers IncineratorToEnergy when A3 finishes after the
      // Incinerator is built, so whichever of the two finishes second puts it on the list.
      if (IsTechCompleted("A3")) Get(Index::IncineratorToEnergy).Offer();
      break;
    case Index::EngineUpgrade5:
      Get(Index::EngineUpgrade4).SetAvailable(false);
      [[fallthrough]];
    case Index::EngineUpgrade4:
      Get(Index::EngineUpgrade3).SetAvailable(false);
      [[fallthrough]];
    case Index::EngineUpgrade3:
      Get(Index::EngineUpgrade2).SetAvailable(false);
      break;
    case Index::MoreMothershipGuns:
      GetMothership().SetGunPosts(kGunPostsUpgraded);
      break;
    default:
      break;
  }
  const BuildableText& text = TextOf(index);
  GetMessageList().Add(text.builtMessage, text.messageType);
}

// Resets the entry for the next craft. Capsules go straight into the ship's capsule count, with no
// docking-bay check.
void Buildables::Produce(Index index) {
  BuildableStuff& entry = Get(index);
  entry.progress_ = 0;
  entry.turnsLeft_ = -1;
  entry.remaining_ = entry.cost_;
  // Each new craft needs its materials again.
  entry.materialsLeft_ = entry.cost_;

  const BuildableText& text = TextOf(index);
  Mothership& ship = GetMothership();
  if (index == Index::Capsule) {
    ship.AddCapsules(1);
    GetMessageList().Add(text.builtMessage, text.messageType);
    return;
  }
  // Capsule has already returned, so any other index here is the Saucer.
  const AircraftType type = index == Index::Fighter  ? kStealthFighter
                            : index == Index::Bomber ? kHulkBomber
                                                     : kSaucerTransport;
  // Kept signed so an over-full bay gives a negative space. The entry restarts whether or not
  // AddNew docks the craft; its result only chooses between the built message and the bay-full
  // message.
  const std::int64_t freeSpace = Mothership::kDockingBay - static_cast<std::int64_t>(ship.GetDockingUsed());
  const bool docked = ship.GetAircraftList().AddNew(type, freeSpace, 0);
  GetMessageList().Add(docked ? text.builtMessage : text.bayFullMessage, text.messageType);
}

// The fields must come in the same order that LoadBuildableStuff reads them: available, built,
// allocation, turnsLeft, progress, remaining, cost, materialsLeft.
void SaveBuildableStuff(std::ostream& out, const BuildableStuff& entry) {
  out << "BUILDABLE_STUFF " << (entry.IsAvailable() ? 1 : 0) << ' ' << (entry.IsBuilt() ? 1 : 0) << ' '
      << entry.GetAllocation() << ' ' << entry.GetTurnsLeft() << ' ' << FormatSaveFloat(entry.GetProgress()) << ' '
      << entry.GetRemaining() << ' ' << entry.GetCost() << ' ' << entry.GetMaterialsLeft()
      << " BUILDABLE_STUFF_END\n";
}

// Reads every field into locals and assigns them only after the last check, so a failing read
// leaves the entry unchanged. Name, cost and the craft flag stay as the table has them.
void LoadBuildableStuff(SaveReader& in, BuildableStuff& entry) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  in.Word();
  const bool available = in.Bool();
  const bool built = in.Bool();
  const auto allocation = static_cast<std::int32_t>(in.Int(0, 100));
  const auto turnsLeft = static_cast<std::int32_t>(in.Int(-1, kMax));
  const double progress = in.Float(0, 1e300);
  const auto remaining = static_cast<std::int32_t>(in.Int(kMin, kMax));
  // The cost is the table's own; any other value is damage.
  in.Int(entry.cost_, entry.cost_);
  const auto materialsLeft = static_cast<std::int32_t>(in.Int(kMin, kMax));
  in.Word();
  // Matches the constructor, which makes every craft both available and built.
  if (entry.craft_ && !(available && built)) in.Fail("a craft is always on offer");

  entry.available_ = available;
  entry.built_ = built;
  entry.allocation_ = allocation;
  entry.turnsLeft_ = turnsLeft;
  entry.progress_ = progress;
  entry.remaining_ = remaining;
  entry.materialsLeft_ = materialsLeft;
}

void SaveBuildables(std::ostream& out, const Buildables& table) {
  out << "BUILDABLE\n";
  for (Index index : kSaveOrder) SaveBuildableStuff(out, table.Get(index));
  out << "BUILDABLE_END\n";
}

void LoadBuildables(SaveReader& in, Buildables& table) {
  // Loading into a copy means a section that fails partway leaves the live table as it was.
  Buildables loaded = table;
  in.Word();
  for (Index index : kSaveOrder) LoadBuildableStuff(in, loaded.Get(index));
  in.Word();
  table = std::move(loaded);
  // The gun posts are not in the file; they follow the upgrade.
  ApplyBuiltGunPosts();
}

// Reads the campaign's table through GetBuildables, not any table that was passed to a load.
void ApplyBuiltGunPosts() {
  const bool built = GetBuildables().Get(Index::MoreMothershipGuns).IsBuilt();
  GetMothership().SetGunPosts(built ? kGunPostsUpgraded : kGunPostsStart);
}
