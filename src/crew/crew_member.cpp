/*
 * Builds crew members from a per-race table, changes their performance and abilities, and writes
 * and reads their save lines. CreateByRace takes the table row, draws the ability spreads and a
 * Human's sex from platform::Random, then passes the name to GenerateCrewName, so the order of
 * draws is fixed jointly by this code and the name generator. SaveCrewMember writes the name,
 * race, job and the SavedAbilities block. LoadCrewMember reads them in that same order into a copy
 * and assigns the copy only at the end, so a throwing reader leaves the member untouched.
 */
#include "crew/crew_member.h"

#include <array>
#include <ostream>

#include "console/text.h"
#include "crew/crew_names.h"
#include "platform/random.h"
#include "savefile/save_stream.h"

namespace {

// One row per race code. The four abilities are base values, before the 0 or 1 spread is added.
struct RaceRow {
  const char* name;  // copied into the name before the generator runs; null keeps it
  std::int32_t performance;
  std::int32_t maintenance, military, navigation, research;
  bool spread;  // the four abilities get a draw of 0 or 1 each
  bool performanceFixed;
  std::int32_t job;
};

// Rows must stay in the order of the CrewRace codes, because CreateByRace and
// IsFixedPerformanceRace index this table by the code.
constexpr std::array<RaceRow, kRaceCount> kRaceTable{{
    {"BAD", 0, 1, 1, 1, 1, true, false, kJobIdle},
    {nullptr, 50, 7, 1, 5, 9, true, false, kJobResearch},
    {"Grekkp", 50, 6, 6, 6, 6, true, false, kJobIdle},
    {"Mako", 50, 7, 5, 9, 1, true, false, kJobMaintenance},
    {"Uberfleck", 50, 9, 7, 1, 5, true, false, kJobMaintenance},
    {"Woot Woot", 50, 9, 9, 9, 3, false, true, kJobIdle},
    {"Mududu", 50, 5, 9, 7, 1, true, false, kJobIdle},
    {"Clucktillian", 50, 1, 1, 9, 9, true, false, kJobResearch},
    {"Oblivion", 50, 8, 1, 1, 8, true, false, kJobResearch},
    {"Deorian", 100, 3, 4, 3, 4, true, true, kJobIdle},
    {"Hampster", 50, 1, 9, 1, 1, true, true, kJobIdle},
    {"Ivinian", 50, 1, 5, 5, 1, true, false, kJobIdle},
    {"Blob", 25, 1, 1, 1, 1, true, false, kJobIdle},
    {"Probe", 50, 4, 4, 4, 4, true, false, kJobIdle},
    {"Human", 0, 4, 4, 4, 4, true, true, kJobIdle},
}};

bool IsKnownRace(std::int32_t race) { return race >= 0 && race < kRaceCount; }

}  // namespace

// Out-of-range codes answer false instead of indexing past the table.
bool IsFixedPerformanceRace(std::int32_t race) {
  return IsKnownRace(race) && kRaceTable[static_cast<std::size_t>(race)].performanceFixed;
}

void CrewMember::SetName(std::string_view name) { name_ = FitField(name, kCrewNameLength + 1); }

void CrewMember::CreateByRace(std::int32_t race, bool female) {
  // A code without a row is made as a Bad member rather than read past the table.
  if (!IsKnownRace(race)) race = kRaceBad;
  const RaceRow& row = kRaceTable[static_cast<std::size_t>(race)];

  // For races the generator leaves alone (Bad, Clucktillian, Blob), this table name is the final
  // name. A null name keeps whatever name_ held until the generator overwrites it.
  if (row.name != nullptr) name_ = row.name;

  // The Bad row draws its spreads too but keeps flat values.
  int dMaintenance = 0, dMilitary = 0, dNavigation = 0, dResearch = 0;
  // A Woot Woot makes none of the four draws, so its abilities are exactly the table's values and
  // the next draw in the stream goes to the name.
  if (race != kRaceWootWoot) {
    dMaintenance = platform::Random() % 2;
    dMilitary = platform::Random() % 2;
    dNavigation = platform::Random() % 2;
    dResearch = platform::Random() % 2;
  }
  if (race == kRaceBad) dMaintenance = dMilitary = dNavigation = dResearch = 0;

  // A Human's sex comes from its own draw, whatever the caller asked for.
  if (race == kRaceHuman) female = (platform::Random() % 2) != 0;

  // Race and sex are stored before the generator runs, so it sees a Human's drawn sex rather than
  // the caller's.
  race_ = race;
  female_ = female;

  GenerateCrewName(race_, name_, female_);

  performance_ = row.performance;
  // Example: a Mako (7, 5, 9, 1) that draws spreads 1, 0, 1, 1 ends with maintenance 8, military
  // 5, navigation 10 and research 2.
  maintenance_ = row.maintenance + dMaintenance;
  military_ = row.military + dMilitary;
  navigation_ = row.navigation + dNavigation;
  research_ = row.research + dResearch;
  performanceFixed_ = row.performanceFixed;
  job_ = row.job;
}

// The sum is taken in 64 bits, so a delta near the int32 limits cannot overflow before the clamp.
// For example, 90 + 25 gives 100 and 10 - 40 gives 0.
void CrewMember::AddPerformance(std::int32_t delta) {
  if (performanceFixed_) return;
  std::int64_t value = static_cast<std::int64_t>(performance_) + delta;
  if (value > 100) value = 100;
  if (value < 0) value = 0;
  performance_ = static_cast<std::int32_t>(value);
}

namespace {
// Stops at INT32_MAX instead of overflowing.
void RaiseOne(std::int32_t& ability) {
  if (ability < INT32_MAX) ++ability;
}
}  // namespace

void CrewMember::RaiseRandomAbility() {
  switch (platform::Random() % 4) {
    case 0: RaiseOne(maintenance_); break;
    case 1: RaiseOne(military_); break;
    case 2: RaiseOne(navigation_); break;
    default: RaiseOne(research_); break;
  }
}

namespace {
// Abilities only grow by one a battle; anything beyond this is damage.
constexpr std::int64_t kMaxSavedAbility = 100000;
}  // namespace

// The field order (maintenance, military, research, navigation) differs from the member's own
// field order and must match ReadSavedAbilities exactly.
void WriteSavedAbilities(std::ostream& out, const SavedAbilities& abilities) {
  out << abilities.maintenance << ' ' << abilities.military << ' ' << abilities.research << ' '
      << abilities.navigation << ' ' << (abilities.female ? 1 : 0) << ' ' << abilities.performance;
}

// The fields are read in the written order. An ability above kMaxSavedAbility or a performance
// outside 0..100 is rejected by the reader.
SavedAbilities ReadSavedAbilities(SaveReader& in) {
  SavedAbilities abilities;
  abilities.maintenance = static_cast<std::int32_t>(in.Int(0, kMaxSavedAbility));
  abilities.military = static_cast<std::int32_t>(in.Int(0, kMaxSavedAbility));
  abilities.research = static_cast<std::int32_t>(in.Int(0, kMaxSavedAbility));
  abilities.navigation = static_cast<std::int32_t>(in.Int(0, kMaxSavedAbility));
  abilities.female = in.Bool();
  abilities.performance = static_cast<std::int32_t>(in.Int(0, 100));
  return abilities;
}

// Fields on the line are separated by single blanks, so the name goes through SpacesToCarets
// first. LoadCrewMember reads it back with in.Name.
std::ostream& SaveCrewMember(std::ostream& out, const CrewMember& member) {
  std::string name = member.GetName();
  SpacesToCarets(name);
  out << "CREW " << name << ' ' << member.GetRace() << ' ' << member.GetJob() << ' ';
  WriteSavedAbilities(out, {member.GetMaintenance(), member.GetMilitary(), member.GetResearch(),
                            member.GetNavigation(), member.GetGender(), member.GetPerformance()});
  out << " CREW_END";
  return out;
}

// The race is limited to 0..kRaceCount-1 and the job to 0..kJobMaintenance, so job codes in
// between that CrewJob does not name are accepted.
void LoadCrewMember(SaveReader& in, CrewMember& member) {
  CrewMember read = member;
  // Skips the leading CREW word; its text is not checked here.
  in.Word();
  read.name_ = in.Name(kCrewNameLength);
  read.race_ = static_cast<std::int32_t>(in.Int(0, kRaceCount - 1));
  read.job_ = static_cast<std::int32_t>(in.Int(0, kJobMaintenance));
  const SavedAbilities abilities = ReadSavedAbilities(in);
  read.maintenance_ = abilities.maintenance;
  read.military_ = abilities.military;
  read.research_ = abilities.research;
  read.navigation_ = abilities.navigation;
  read.female_ = abilities.female;
  read.performance_ = abilities.performance;
  // Consumes the closing CREW_END word.
  in.Word();
  // Not in the line: only the race table ever sets it.
  read.performanceFixed_ = IsFixedPerformanceRace(read.race_);
  member = read;
}
