/*
 * Builds officers from a fixed nine-row table of name, sex and four abilities, and keeps them in
 * LeaderQueue, a vector in joining order of at most 100. InitById resets an officer to its
 * defaults before copying the id's row, and PushId only appends ids the table has. SaveLeaderQueue
 * writes the queue as a tagged LEADER_QUEUE text section, and LoadLeaderQueue reads one back,
 * filling the private fields directly through friendship.
 */
#include "crew/leader.h"

#include <array>
#include <ostream>

#include "console/text.h"
#include "crew/crew_member.h"
#include "platform/random.h"
#include "savefile/save_stream.h"

namespace {

struct LeaderRow {
  const char* name;
  bool female;
  std::int32_t navigation, maintenance, research, military;
};

// Indexed by LeaderId, so the row order must follow the enum's values: InitById picks a row by the
// id alone.
constexpr std::array<LeaderRow, kLeaderCount> kLeaderTable{{
    {"Carolla", true, 6, 6, 6, 6},
    {"Emerson", false, 6, 6, 6, 6},
    {"Pinsky", false, 10, 8, 1, 5},
    {"Scruggs", false, 1, 10, 5, 8},
    {"Blobby the Blob", false, 1, 1, 1, 1},
    {"Hyde", false, 1, 1, 5, 8},
    {"Kryptal", true, 8, 5, 1, 10},
    {"Nozawa", true, 3, 3, 4, 4},
    {"Dr. Dobbs", true, 10, 1, 10, 1},
}};

bool IsKnownLeader(std::int32_t id) { return id >= 0 && id < kLeaderCount; }

constexpr std::size_t kLeaderNameLength = 19;

// Stops at INT32_MAX so that raising an ability never overflows it.
void RaiseOne(std::int32_t& ability) {
  if (ability < INT32_MAX) ++ability;
}

}  // namespace

void Leader::InitById(std::int32_t id) {
  *this = Leader();
  id_ = id;
  if (!IsKnownLeader(id)) return;
  const LeaderRow& row = kLeaderTable[static_cast<std::size_t>(id)];
  name_ = row.name;
  female_ = row.female;
  navigation_ = row.navigation;
  maintenance_ = row.maintenance;
  research_ = row.research;
  military_ = row.military;
  performance_ = 100;
}

void Leader::AddPerformance(std::int32_t delta) {
  if (!performanceChangeable_) return;
  // Adding in 64 bits keeps a huge delta from overflowing before the clamp. For example,
  // performance 95 with delta 20 gives 115, which is stored as 100.
  std::int64_t value = static_cast<std::int64_t>(performance_) + delta;
  if (value > 100) value = 100;
  if (value < 0) value = 0;
  performance_ = static_cast<std::int32_t>(value);
}

void Leader::RaiseRandomAbility() {
  switch (platform::Random() % 4) {
    case 0: RaiseOne(maintenance_); break;
    case 1: RaiseOne(military_); break;
    case 2: RaiseOne(navigation_); break;
    default: RaiseOne(research_); break;
  }
}

bool LeaderQueue::PushId(std::int32_t id) {
  if (IsFull() || !IsKnownLeader(id)) return false;
  Leader leader;
  leader.InitById(id);
  leaders_.push_back(leader);
  return true;
}

Leader* LeaderQueue::At(std::int32_t position) {
  if (position < 0 || position >= GetCount()) return nullptr;
  return &leaders_[static_cast<std::size_t>(position)];
}

const Leader* LeaderQueue::At(std::int32_t position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return &leaders_[static_cast<std::size_t>(position)];
}

bool LeaderQueue::ContainsId(std::int32_t id) const {
  for (const Leader& leader : leaders_)
    if (leader.GetId() == id) return true;
  return false;
}

std::ostream& SaveLeaderQueue(std::ostream& out, const LeaderQueue& list) {
  out << "LEADER_QUEUE " << list.GetCount() << '\n';
  for (const Leader& leader : list) {
    std::string name = leader.GetName();
    SpacesToCarets(name);
    out << "LEADER " << name << ' ' << leader.GetId() << ' ';
    WriteSavedAbilities(out, {leader.GetMaintenance(), leader.GetMilitary(), leader.GetResearch(),
                              leader.GetNavigation(), leader.GetFemale(), leader.GetPerformance()});
    out << " LEADER_END\n";
  }
  out << "LEADER_QUEUE_END\n";
  return out;
}

void LoadLeaderQueue(SaveReader& in, LeaderQueue& list) {
  // Each Word call takes one of the tags SaveLeaderQueue writes: the section name here, LEADER and
  // LEADER_END around each officer, and the section end last.
  in.Word();
  // The count is limited to 0 through kCapacity, which is also the most the queue may hold, so a
  // loaded list is never over capacity.
  const auto count = static_cast<std::size_t>(in.Int(0, LeaderQueue::kCapacity));
  std::vector<Leader> leaders;
  // One Leader is reused for every row. Each field the save holds is overwritten, and
  // performanceChangeable_ keeps its default.
  Leader read;
  for (std::size_t i = 0; i < count; ++i) {
    in.Word();
    read.name_ = in.Name(kLeaderNameLength);
    read.id_ = static_cast<std::int32_t>(in.Int(0, kLeaderCount - 1));
    const SavedAbilities abilities = ReadSavedAbilities(in);
    read.maintenance_ = abilities.maintenance;
    read.military_ = abilities.military;
    read.research_ = abilities.research;
    read.navigation_ = abilities.navigation;
    read.female_ = abilities.female;
    read.performance_ = abilities.performance;
    in.Word();
    leaders.push_back(read);
  }
  in.Word();
  // Officers are gathered in a local vector and moved in only after the closing word. A read that
  // throws partway therefore leaves the list as it was.
  list.leaders_ = std::move(leaders);
}
