#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class SaveReader;

// The entries of the buildables table.
enum class BuildableIndex : int {
  Incinerator = 0,
  IncineratorToEnergy = 1,
  EngineUpgrade2 = 2,
  EngineUpgrade3 = 3,
  EngineUpgrade4 = 4,
  EngineUpgrade5 = 5,
  SaucerStealthEngine = 6,
  LongRangeCapsule = 7,
  Fighter = 8,
  Saucer = 9,
  Bomber = 10,
  Capsule = 11,
  GroundWeapons = 12,
  ShieldUpgrade = 13,
  MoreMothershipGuns = 14,
  IonCannon = 15,
};

// One upgrade or craft the engineers can build. Upgrades are built once;
// the four craft are always on offer and start again after each one made.
class BuildableStuff {
 public:
  BuildableStuff() = default;
  BuildableStuff(std::string_view name, std::int32_t cost, bool available, bool built, bool craft);

  const std::string& GetName() const { return name_; }
  bool IsCraft() const { return craft_; }

  // Percent of the engineering effort, 0 to 100 in steps of 5.
  std::int32_t GetAllocation() const { return allocation_; }
  void SetAllocation(std::int32_t allocation) { allocation_ = allocation; }
  double GetProgress() const { return progress_; }
  std::int32_t GetCost() const { return cost_; }
  // Build points still needed; falls below 0 on the day it is paid off.
  std::int32_t GetRemaining() const { return remaining_; }
  void SetRemaining(std::int32_t remaining) { remaining_ = remaining; }
  // Days until done as the BUILD screen last estimated it; -1 for none.
  std::int32_t GetTurnsLeft() const { return turnsLeft_; }
  void SetTurnsLeft(std::int32_t turns) { turnsLeft_ = turns; }
  std::int32_t GetMaterialsLeft() const { return materialsLeft_; }

  // On the BUILD list.
  bool IsAvailable() const { return available_; }
  void SetAvailable(bool available) { available_ = available; }
  // Puts an upgrade on the BUILD list unless it is built already.
  void Offer() {
    if (!built_) available_ = true;
  }
  // Finished (upgrades); always true for the craft.
  bool IsBuilt() const { return built_; }

  friend bool operator==(const BuildableStuff&, const BuildableStuff&) = default;

 private:
  std::string name_;  // all its characters, the longest 28
  std::int32_t allocation_ = 0;
  double progress_ = 0;
  std::int32_t cost_ = 0;
  std::int32_t remaining_ = 0;
  std::int32_t turnsLeft_ = -1;
  std::int32_t materialsLeft_ = 0;
  bool available_ = false;
  bool built_ = false;
  bool craft_ = false;

  friend class Buildables;
  friend void LoadBuildableStuff(SaveReader& in, BuildableStuff& entry);
};

// The engineers' table of 16 upgrades and craft. It lives for the whole run:
// a new game keeps it, a load overwrites everything but the names.
class Buildables {
 public:
  static constexpr int kCount = 16;

  Buildables();

  BuildableStuff& Get(BuildableIndex index) { return At(static_cast<int>(index)); }
  const BuildableStuff& Get(BuildableIndex index) const { return At(static_cast<int>(index)); }
  BuildableStuff& At(int index) { return entries_.at(static_cast<std::size_t>(index)); }
  const BuildableStuff& At(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

  // The day's building: the engineering points shared out by the
  // allocations, paid for with the mothership's materials; finished entries
  // take effect and post their news.
  void UpdateTurn();

  friend bool operator==(const Buildables&, const Buildables&) = default;

 private:
  void Complete(BuildableIndex index);
  void Produce(BuildableIndex index);

  std::array<BuildableStuff, kCount> entries_;
};

// The campaign's buildables table (the Campaign value holds it).
Buildables& GetBuildables();

// The mothership's gun posts as the More Mothership Guns entry has them (20
// when built, else 10): after a load and for a new campaign, whose ship
// starts anew while the table keeps what was built.
void ApplyBuiltGunPosts();

// The day's engineering points: maintenance x performance summed over the
// mothership's maintenance crew, divided by 150.
std::int32_t ComputeEngineeringPoints();

// The BUILDABLE section of the saved game, sixteen lines in its own fixed
// order. After a load the mothership's gun posts follow the More Mothership
// Guns entry (20 when built, else 10).
void SaveBuildables(std::ostream& out, const Buildables& table);
// Throws SaveFormatError on a damaged section and leaves the table as it was.
void LoadBuildables(SaveReader& in, Buildables& table);
// One entry's BUILDABLE_STUFF line.
void SaveBuildableStuff(std::ostream& out, const BuildableStuff& entry);
void LoadBuildableStuff(SaveReader& in, BuildableStuff& entry);
