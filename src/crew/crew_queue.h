#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "crew/crew_member.h"

class SaveReader;

// Sort keys; sorted lists run highest first, names alphabetically.
enum CrewSortKey : std::int32_t {
  kSortMilitary = 0,
  kSortResearch = 1,
  kSortNavigation = 2,
  kSortMaintenance = 3,
  kSortPerformance = 4,
  kSortRace = 5,
  kSortName = 6,  // any other value orders like this
};

// A crew list with a capacity: the mothership's (250), a bunker's (1000), an
// aircraft's (its seats). Positions count from 0 at the front. Sorting and
// swapping move members between positions; a position, not a member, is what
// an index names.
class CrewQueue {
 public:
  explicit CrewQueue(std::int32_t capacity) : capacity_(capacity) {}

  void Clear() { members_.clear(); }
  void SetMax(std::int32_t capacity) { capacity_ = capacity; }
  std::int32_t GetMax() const { return capacity_; }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(members_.size()); }
  bool IsFull() const { return GetCount() > capacity_ - 1; }
  std::int32_t GetSortKey() const { return sortKey_; }

  // The member at a position, or null outside the list.
  CrewMember* At(std::int32_t position);
  const CrewMember* At(std::int32_t position) const;

  // A new member of the race, placed after the members that sort before or
  // equal to it. False (and no draws) when the list is full.
  bool AddNew(std::int32_t race, bool female);
  // A copy of the member at the front; false when full.
  bool PushFront(const CrewMember& member);
  // Takes out the member at a position; returns whether members remain.
  // An empty list or a position outside it changes nothing.
  bool Remove(std::int32_t position);
  // Exchanges the members at two positions.
  void Swap(std::int32_t a, std::int32_t b);
  // Takes the member at `from` and puts it before the one standing at `to`
  // (both counted before the move); `to` at or past the end appends.
  void Move(std::int32_t from, std::int32_t to);

  void Sort(std::int32_t key);
  // True when `a` belongs after `b` under the list's sort key.
  bool Compare(const CrewMember& a, const CrewMember& b) const;

  void SetAllJobs(std::int32_t job);
  // Puts the idle and military members with the largest military x
  // performance on the mothership's `gunPosts` guns; the rest of them idle.
  void PickMilitary(std::int32_t gunPosts);
  // The living quarters' automatic assignment: gunners, researchers and
  // maintainers by ability.
  void AutoAssignJobs();
  // Everyone past the navigator and gunner goes to the front of `other`,
  // as far as it has room.
  void MoveExtrasTo(CrewQueue& other);
  // Best navigator first, then best gunner.
  void SortForAircraft();

  std::vector<CrewMember>::iterator begin() { return members_.begin(); }
  std::vector<CrewMember>::iterator end() { return members_.end(); }
  std::vector<CrewMember>::const_iterator begin() const { return members_.begin(); }
  std::vector<CrewMember>::const_iterator end() const { return members_.end(); }

  friend bool operator==(const CrewQueue&, const CrewQueue&) = default;

 private:
  friend void LoadCrewQueue(SaveReader& in, CrewQueue& list);

  std::vector<CrewMember> members_;
  std::int32_t sortKey_ = kSortName;
  std::int32_t capacity_;
};

// The CREW_QUEUE section, members from the last to the first.
std::ostream& SaveCrewQueue(std::ostream& out, const CrewQueue& list);
// Reads a CREW_QUEUE section into the list (which keeps its capacity). A
// damaged section, or more members than the capacity, throws SaveFormatError
// and leaves the list as it was.
void LoadCrewQueue(SaveReader& in, CrewQueue& list);
