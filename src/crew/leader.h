#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class SaveReader;

// The nine officers of the story.
enum LeaderId : std::int32_t {
  kLeaderCarolla = 0,
  kLeaderEmerson = 1,
  kLeaderPinsky = 2,
  kLeaderScruggs = 3,
  kLeaderBlobby = 4,
  kLeaderHyde = 5,
  kLeaderKryptal = 6,
  kLeaderNozawa = 7,
  kLeaderDobbs = 8,
};
inline constexpr std::int32_t kLeaderCount = 9;

// One officer: fixed abilities from the officer table, kept by the
// mothership's officer list.
class Leader {
 public:
  Leader() = default;

  // The id's row of the officer table, performance 100. An id outside the
  // table gives an officer with the id, no name of its own and flat abilities.
  void InitById(std::int32_t id);

  // Clamped to 0..100.
  void AddPerformance(std::int32_t delta);
  // One draw: 0 maintenance, 1 military, 2 navigation, 3 research; no cap.
  void RaiseRandomAbility();

  const std::string& GetName() const { return name_; }
  std::int32_t GetId() const { return id_; }
  bool GetFemale() const { return female_; }
  std::int32_t GetPerformance() const { return performance_; }
  std::int32_t GetNavigation() const { return navigation_; }
  std::int32_t GetMaintenance() const { return maintenance_; }
  std::int32_t GetResearch() const { return research_; }
  std::int32_t GetMilitary() const { return military_; }

  friend bool operator==(const Leader&, const Leader&) = default;

 private:
  friend void LoadLeaderQueue(SaveReader& in, class LeaderQueue& list);

  std::string name_ = "BAD";
  std::int32_t id_ = 0;
  bool female_ = false;
  std::int32_t performance_ = 100;
  std::int32_t navigation_ = 1;
  std::int32_t maintenance_ = 1;
  std::int32_t research_ = 1;
  std::int32_t military_ = 1;
  // Officers' moods move with the morning's events.
  bool performanceChangeable_ = true;
};

// The mothership's officers, in the order they joined; at most 100.
class LeaderQueue {
 public:
  static constexpr std::int32_t kCapacity = 100;

  void Clear() { leaders_.clear(); }
  bool IsFull() const { return GetCount() > kCapacity - 1; }
  // Appends the officer with that id; false when full or the id has no row.
  bool PushId(std::int32_t id);
  // The officer at a position, or null outside the list.
  Leader* At(std::int32_t position);
  const Leader* At(std::int32_t position) const;
  bool ContainsId(std::int32_t id) const;
  std::int32_t GetCount() const { return static_cast<std::int32_t>(leaders_.size()); }

  std::vector<Leader>::const_iterator begin() const { return leaders_.begin(); }
  std::vector<Leader>::const_iterator end() const { return leaders_.end(); }

  friend bool operator==(const LeaderQueue&, const LeaderQueue&) = default;

 private:
  friend void LoadLeaderQueue(SaveReader& in, LeaderQueue& list);

  std::vector<Leader> leaders_;
};

// The LEADER_QUEUE section, officers from the first to the last.
std::ostream& SaveLeaderQueue(std::ostream& out, const LeaderQueue& list);
// Reads a LEADER_QUEUE section; a damaged section (an unknown id, more than
// 100 officers) throws SaveFormatError and leaves the list as it was.
void LoadLeaderQueue(SaveReader& in, LeaderQueue& list);
