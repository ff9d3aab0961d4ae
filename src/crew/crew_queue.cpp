/*
 * Keeps an ordered, capacity-limited crew list and the operations on it: insertion by sort key,
 * removal, swaps and moves by position, stable sorting, job assignment, aircraft seating and its
 * save section. Compare is the single ordering rule. It answers whether `a` belongs after `b`:
 * descending for the ability, performance and race keys, ascending and case-blind for names. Both
 * AddNew and Sort rely on it. AutoAssignJobs re-sorts as it works and restores only the remembered
 * key, not the previous order. SaveCrewQueue writes members from last to first and LoadCrewQueue
 * fills them back from the end, so a round trip keeps the order.
 */
#include "crew/crew_queue.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>

#include "savefile/save_stream.h"

namespace {

// The product is 64 bits wide so it cannot overflow. For example, military 9 at performance 50
// scores 450.
std::int64_t GunnerScore(const CrewMember& m) {
  return static_cast<std::int64_t>(m.GetMilitary()) * m.GetPerformance();
}

std::int64_t NavigatorScore(const CrewMember& m) {
  return static_cast<std::int64_t>(m.GetNavigation()) * m.GetPerformance();
}

// True when a's name sorts after b's: case ignored, a name before its own
// extensions.
bool NameAfter(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i]));
    int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca > cb;
  }
  // Example: "bob" against "Bobby" ties on the first three letters when case is ignored, so the
  // longer name sorts after.
  return a.size() > b.size();
}

}  // namespace

CrewMember* CrewQueue::At(std::int32_t position) {
  if (position < 0 || position >= GetCount()) return nullptr;
  return &members_[static_cast<std::size_t>(position)];
}

const CrewMember* CrewQueue::At(std::int32_t position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return &members_[static_cast<std::size_t>(position)];
}

bool CrewQueue::Compare(const CrewMember& a, const CrewMember& b) const {
  switch (sortKey_) {
    case kSortMilitary: return a.GetMilitary() < b.GetMilitary();
    case kSortResearch: return a.GetResearch() < b.GetResearch();
    case kSortNavigation: return a.GetNavigation() < b.GetNavigation();
    case kSortMaintenance: return a.GetMaintenance() < b.GetMaintenance();
    case kSortPerformance: return a.GetPerformance() < b.GetPerformance();
    case kSortRace: return a.GetRace() < b.GetRace();
    default: return NameAfter(a.GetName(), b.GetName());
  }
}

bool CrewQueue::AddNew(std::int32_t race, bool female) {
  if (IsFull()) return false;
  CrewMember member;
  member.CreateByRace(race, female);
  // Inserts before the first member that sorts after the new one, so the new member goes behind
  // its equals. For example, on the military key with 9, 7, 7, 5, a new 7 lands between the second
  // 7 and the 5.
  auto place = std::find_if(members_.begin(), members_.end(),
                            [&](const CrewMember& m) { return Compare(m, member); });
  members_.insert(place, member);
  return true;
}

bool CrewQueue::PushFront(const CrewMember& member) {
  if (IsFull()) return false;
  members_.insert(members_.begin(), member);
  return true;
}

bool CrewQueue::Remove(std::int32_t position) {
  if (position < 0 || position >= GetCount()) return !members_.empty();
  members_.erase(members_.begin() + position);
  return !members_.empty();
}

void CrewQueue::Swap(std::int32_t a, std::int32_t b) {
  if (At(a) == nullptr || At(b) == nullptr) return;
  std::swap(members_[static_cast<std::size_t>(a)], members_[static_cast<std::size_t>(b)]);
}

// Example: moving from 1 to 4 in A B C D E takes out B (leaving A C D E) and inserts it at 3,
// giving A C D B E. A `to` past the end is clamped to an append.
void CrewQueue::Move(std::int32_t from, std::int32_t to) {
  if (from < 0 || from >= GetCount() || to == from || to < 0) return;
  CrewMember member = members_[static_cast<std::size_t>(from)];
  members_.erase(members_.begin() + from);
  // The member that stood at `to` moved up one place if it was behind `from`.
  std::int32_t place = to > from ? to - 1 : to;
  if (place > GetCount()) place = GetCount();
  members_.insert(members_.begin() + place, member);
}

// The key is stored even for lists shorter than two, so later AddNew calls place members by it.
void CrewQueue::Sort(std::int32_t key) {
  sortKey_ = key;
  const std::size_t count = members_.size();
  if (count < 2) return;
  // Adjacent exchanges only, so equal members keep their order.
  for (std::size_t pass = 0; pass < count; ++pass) {
    bool swapped = false;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      if (Compare(members_[i], members_[i + 1])) {
        std::swap(members_[i], members_[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

void CrewQueue::SetAllJobs(std::int32_t job) {
  for (CrewMember& m : members_) m.SetJob(job);
}

// Scans front to back and first sets every idle or military member to idle. The first gunPosts
// candidates are chosen; each later candidate replaces the weakest chosen one only if it scores
// strictly higher. Research and maintenance members are never touched.
void CrewQueue::PickMilitary(std::int32_t gunPosts) {
  const std::size_t posts = gunPosts > 0 ? static_cast<std::size_t>(gunPosts) : 0;
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    CrewMember& m = members_[i];
    if (m.GetJob() != kJobIdle && m.GetJob() != kJobMilitary) continue;
    m.SetJob(kJobIdle);
    if (chosen.size() < posts) {
      chosen.push_back(i);
      continue;
    }
    // With gunPosts at zero or below, nobody is chosen and every candidate ends idle.
    if (chosen.empty()) continue;
    // The weakest chosen gunner; among equals the earliest chosen.
    std::size_t weakest = chosen.size() - 1;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    // Walks from the back with <=, so among equal scores the earlier index wins. The walk stops at
    // the first zero score it meets.
    for (std::size_t c = chosen.size(); c-- > 0;) {
      std::int64_t score = GunnerScore(members_[chosen[c]]);
      if (score <= lowest) {
        lowest = score;
        weakest = c;
        if (lowest == 0) break;
      }
    }
    // Example: with chosen scores 450 and 300, a candidate scoring 400 replaces the 300.
    if (GunnerScore(m) > lowest) chosen[weakest] = i;
  }
  for (std::size_t i : chosen) members_[i].SetJob(kJobMilitary);
}

// With ten or more members, the first ten after a stable military sort become gunners. Every other
// member researches unless its maintenance is higher than its research. With fewer members, all
// are gunners except the best researcher and the best maintainer.
void CrewQueue::AutoAssignJobs() {
  const std::int32_t rememberedKey = sortKey_;
  Sort(kSortMilitary);
  const std::size_t count = members_.size();
  if (count >= 10) {
    for (std::size_t i = 0; i < count; ++i) {
      CrewMember& m = members_[i];
      if (i < 10) {
        m.SetJob(kJobMilitary);
      } else {
        m.SetJob(m.GetResearch() < m.GetMaintenance() ? kJobMaintenance : kJobResearch);
      }
    }
  } else if (count > 0) {
    SetAllJobs(kJobMilitary);
    // The list ends in maintenance order, not in the remembered one.
    Sort(kSortResearch);
    members_[0].SetJob(kJobResearch);
    Sort(kSortMaintenance);
    // The best maintainer may be the researcher just chosen: then the next one.
    if (members_[0].GetJob() != kJobResearch) {
      members_[0].SetJob(kJobMaintenance);
    } else if (count > 1) {
      members_[1].SetJob(kJobMaintenance);
    }
  }
  sortKey_ = rememberedKey;
}

// Walks from the back so Remove never shifts an unvisited position. Each copy pushed to the front
// of `other` lands before the one pushed earlier, so their order is kept. Members that find
// `other` full stay here, and positions 0 and 1 are never moved.
void CrewQueue::MoveExtrasTo(CrewQueue& other) {
  for (std::int32_t i = GetCount() - 1; i >= 2; --i) {
    if (other.PushFront(members_[static_cast<std::size_t>(i)])) Remove(i);
  }
}

// The highest navigation x performance of all is rotated to position 0, then the highest military
// x performance among the rest to position 1. On ties the earlier member is picked, because only a
// strictly higher score moves the pick.
void CrewQueue::SortForAircraft() {
  if (members_.size() < 2) return;
  auto best = [this](std::size_t from, auto score) {
    std::size_t pick = from;
    for (std::size_t i = from + 1; i < members_.size(); ++i)
      if (score(members_[i]) > score(members_[pick])) pick = i;
    return pick;
  };
  // The others keep their order behind the navigator and the gunner.
  std::size_t navigator = best(0, NavigatorScore);
  std::rotate(members_.begin(), members_.begin() + static_cast<std::ptrdiff_t>(navigator),
              members_.begin() + static_cast<std::ptrdiff_t>(navigator) + 1);
  std::size_t gunner = best(1, GunnerScore);
  std::rotate(members_.begin() + 1, members_.begin() + static_cast<std::ptrdiff_t>(gunner),
              members_.begin() + static_cast<std::ptrdiff_t>(gunner) + 1);
}

std::ostream& SaveCrewQueue(std::ostream& out, const CrewQueue& list) {
  out << "CREW_QUEUE " << list.GetCount() << ' ' << list.GetSortKey() << '\n';
  for (std::int32_t i = list.GetCount() - 1; i >= 0; --i) {
    SaveCrewMember(out, *list.At(i));
    out << '\n';
  }
  out << "CREW_QUEUE_END\n";
  return out;
}

void LoadCrewQueue(SaveReader& in, CrewQueue& list) {
  in.Word();
  // The count may not exceed the capacity (a negative capacity allows only 0). Any integer is
  // accepted as the sort key, and Compare orders an unknown key by name.
  const auto count = static_cast<std::size_t>(in.Int(0, std::max<std::int32_t>(list.capacity_, 0)));
  const auto sortKey = static_cast<std::int32_t>(in.Int());
  // Written from the last member to the first.
  std::vector<CrewMember> members(count);
  for (std::size_t i = count; i-- > 0;) LoadCrewMember(in, members[i]);
  in.Word();
  list.members_ = std::move(members);
  list.sortKey_ = sortKey;
}
