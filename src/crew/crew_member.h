#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class SaveReader;

// Race codes. Only Povolnian, Grekkp, Mako, Uberfleck, Mududu, Oblivion,
// Deorian (hired or new game) and Human (abducted) are made in play.
enum CrewRace : std::int32_t {
  kRaceBad = 0,
  kRacePovolnian = 1,
  kRaceGrekkp = 2,
  kRaceMako = 3,
  kRaceUberfleck = 4,
  kRaceWootWoot = 5,
  kRaceMududu = 6,
  kRaceClucktillian = 7,
  kRaceOblivion = 8,
  kRaceDeorian = 9,
  kRaceHampster = 10,
  kRaceIvinian = 11,
  kRaceBlob = 12,
  kRaceProbe = 13,
  kRaceHuman = 14,
};
inline constexpr std::int32_t kRaceCount = 15;

enum CrewJob : std::int32_t {
  kJobIdle = 0,
  kJobMilitary = 1,  // a gun turret of the mothership
  kJobSpecial = 2,   // nothing assigns it
  kJobResearch = 3,
  kJobMaintenance = 7,
};

// A name field holds at most this many bytes.
inline constexpr std::size_t kCrewNameLength = 19;

// One member of the mercenary crew.
class CrewMember {
 public:
  CrewMember() = default;

  // Fills the member from the race table; draws the four spreads (none for a
  // Woot Woot), a Human's sex, then the name generator's draws.
  void CreateByRace(std::int32_t race, bool female);

  // Clamped to 0..100; does nothing for the races whose performance is fixed.
  void AddPerformance(std::int32_t delta);
  // One draw: 0 maintenance, 1 military, 2 navigation, 3 research; no cap.
  void RaiseRandomAbility();

  const std::string& GetName() const { return name_; }
  std::int32_t GetRace() const { return race_; }
  bool GetGender() const { return female_; }
  std::int32_t GetPerformance() const { return performance_; }
  std::int32_t GetNavigation() const { return navigation_; }
  std::int32_t GetMaintenance() const { return maintenance_; }
  std::int32_t GetResearch() const { return research_; }
  std::int32_t GetMilitary() const { return military_; }
  std::int32_t GetJob() const { return job_; }
  bool IsPerformanceFixed() const { return performanceFixed_; }

  void SetJob(std::int32_t job) { job_ = job; }

  // Direct setters for building a member by hand (tests, scripted events).
  // The name is cut to the field's length.
  void SetName(std::string_view name);
  void SetPerformance(std::int32_t value) { performance_ = value; }
  void SetNavigation(std::int32_t value) { navigation_ = value; }
  void SetMaintenance(std::int32_t value) { maintenance_ = value; }
  void SetResearch(std::int32_t value) { research_ = value; }
  void SetMilitary(std::int32_t value) { military_ = value; }

  friend bool operator==(const CrewMember&, const CrewMember&) = default;

 private:
  friend void LoadCrewMember(SaveReader& in, CrewMember& member);

  std::string name_ = "BAD";
  std::int32_t race_ = kRaceBad;
  bool female_ = false;
  std::int32_t performance_ = 50;
  std::int32_t navigation_ = 1;
  std::int32_t maintenance_ = 1;
  std::int32_t research_ = 1;
  std::int32_t military_ = 1;
  bool performanceFixed_ = false;
  std::int32_t job_ = kJobIdle;
};

// The races whose performance never moves (the table's fixed column).
bool IsFixedPerformanceRace(std::int32_t race);

// The part of the crew and officer save lines after the name and code:
// maintenance, military, research and navigation, female (0 or 1) and
// performance.
struct SavedAbilities {
  std::int32_t maintenance = 0;
  std::int32_t military = 0;
  std::int32_t research = 0;
  std::int32_t navigation = 0;
  bool female = false;
  std::int32_t performance = 0;
};
void WriteSavedAbilities(std::ostream& out, const SavedAbilities& abilities);
// Throws SaveFormatError on a value out of its range.
SavedAbilities ReadSavedAbilities(SaveReader& in);

// The member's "CREW" line, without a line end.
std::ostream& SaveCrewMember(std::ostream& out, const CrewMember& member);
// Reads a "CREW" line; throws SaveFormatError and leaves the member as it
// was when the line is damaged.
void LoadCrewMember(SaveReader& in, CrewMember& member);
