#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class SaveReader;

// The techs a project opens, by id: up to four slots, "" for an empty one.
// The completed-research screen fills the same four rows with titles.
struct TechUnlockList {
  static constexpr std::size_t kSlotCapacity = 34;  // a slot's field, terminator included

  TechUnlockList(std::string_view slot0 = "", std::string_view slot1 = "", std::string_view slot2 = "",
                 std::string_view slot3 = "");

  std::array<std::string, 4> slots;

  friend bool operator==(const TechUnlockList&, const TechUnlockList&) = default;
};

// One research project.
class TechBase {
 public:
  static constexpr std::size_t kNameCapacity = 60;
  static constexpr std::size_t kTextCapacity = 1000;

  TechBase() = default;
  TechBase(bool completed, bool available, std::int32_t prerequisitesLeft, double progress, std::string_view id,
           std::string_view name, TechUnlockList unlocks, std::int32_t cost, std::string_view startText,
           std::string_view finishText);

  bool IsCompleted() const { return completed_; }
  bool IsAvailable() const { return available_; }
  std::int32_t GetPrerequisitesLeft() const { return prerequisitesLeft_; }
  double GetProgress() const { return progress_; }
  // Stores the percent unless the tech is already finished; reaching 100
  // completes it and posts the news.
  void SetProgress(double percent);
  // Pays points off the remaining cost and moves the progress with it.
  void Spend(std::int32_t points);
  // Recomputes the available flag and returns it.
  bool UpdateAvailable();
  // One parent finished (or an artifact found): one prerequisite fewer.
  void ReleasePrerequisite();

  TechUnlockList GetUnlocks() const { return unlocks_; }
  bool GetEffectsApplied() const { return effectsApplied_; }
  void SetEffectsApplied(bool applied) { effectsApplied_ = applied; }

  const std::string& GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetStartText() const { return startText_; }
  const std::string& GetFinishText() const { return finishText_; }

  // Changes the allocation, kept within 0..100.
  void AddAllocation(std::int32_t delta);
  std::int32_t GetAllocation() const { return allocation_; }
  std::int32_t GetCost() const { return cost_; }
  std::int32_t GetRemaining() const { return remaining_; }

  friend bool operator==(const TechBase&, const TechBase&) = default;

 private:
  bool completed_ = false;
  bool available_ = false;
  std::int32_t prerequisitesLeft_ = 0;
  double progress_ = 0;
  std::string id_;
  std::string name_;
  std::string startText_;
  std::string finishText_;
  TechUnlockList unlocks_;
  bool effectsApplied_ = false;
  std::int32_t allocation_ = 0;
  std::int32_t cost_ = 0;
  std::int32_t remaining_ = 0;

  friend void LoadTechBase(SaveReader& in, TechBase& tech);
  friend void LoadAllTechs(SaveReader& in, class AllTechs& table);
};

// The research table: the 54 projects "A1" to "F6" in their fixed order and
// the research points of one day. It lives for the whole run: a new game
// keeps it, a load overwrites what the file holds.
class AllTechs {
 public:
  static constexpr int kTechCount = 54;

  AllTechs();

  TechBase& GetTech(int index) { return techs_.at(static_cast<std::size_t>(index)); }
  const TechBase& GetTech(int index) const { return techs_.at(static_cast<std::size_t>(index)); }
  // The tech with that id, or nullptr.
  TechBase* FindTech(std::string_view id);
  const TechBase* FindTech(std::string_view id) const;

  // The points the research screen computed last; 0 until then, never saved.
  std::int32_t GetResearchPoints() const { return researchPoints_; }
  void SetResearchPoints(std::int32_t points) { researchPoints_ = points; }

  // The day's research (defined with the daily research).
  std::int32_t ComputeResearchPoints();
  void DistributeResearchPoints();
  void UpdateAllTechs();
  void UpdateTech(int index);

  friend bool operator==(const AllTechs&, const AllTechs&) = default;

 private:
  std::int32_t researchPoints_ = 0;
  std::array<TechBase, kTechCount> techs_;

  friend void LoadAllTechs(SaveReader& in, AllTechs& table);
};

// The campaign's research table (the Campaign value holds it).
AllTechs& GetAllTechs();

// Index of the tech with that id in the table, or -1.
int TechIndex(std::string_view id);
// Whether the project with that id ("C1") is finished.
bool IsTechCompleted(std::string_view id);
// One prerequisite of the project with that id released, as a finished
// parent or an artifact's first find does ("B8", "E1"). An unknown id does
// nothing.
void ReleaseTechPrerequisite(std::string_view id);

// The ALLTECHS section of the saved game. Napalm Bombs (EE) has never had a
// line of its own in the file, so the section holds 53 lines.
void SaveAllTechs(std::ostream& out, const AllTechs& table);
// Throws SaveFormatError on a damaged section and leaves the table as it was.
void LoadAllTechs(SaveReader& in, AllTechs& table);
// One project's TECHBASE line.
void SaveTechBase(std::ostream& out, const TechBase& tech);
void LoadTechBase(SaveReader& in, TechBase& tech);
