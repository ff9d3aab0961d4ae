/*
 * Keeps the ship's stocks, lists, position, morale and settings, with the day's meal, morale and
 * travel steps and the MOTHERSHIP save section. Stock and counter changes pass through clamping
 * helpers, so they stop at their type's bounds instead of wrapping. The stored cargo and docking
 * totals are refreshed by the Get accessors, by Reset and by loading. TravelStep posts to the
 * message log and reads sector letters from the world map.
 */
#include "world/mothership.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "savefile/save_stream.h"
#include "world/message_list.h"
#include "world/world_map.h"

namespace {

// Adds in 64 bits, then clamps into the unsigned 32-bit range: a stock of 100 minus 250 leaves 0,
// and a gift past 4294967295 leaves 4294967295.
std::uint32_t AddStock(std::uint32_t stock, std::int64_t amount) {
  std::int64_t sum = static_cast<std::int64_t>(stock) + amount;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t ClampToUInt32(std::int64_t value) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Morale beyond this is damage, not play (the incinerator can push it a
// little below 0 before the day's clamp).
constexpr double kMaxSavedMorale = 1e9;

// One coordinate moved by up to `step` toward the target, never past it.
int StepToward(int from, int to, int step) {
  if (from < to) return std::min(from + step, to);
  if (from > to) return std::max(from - step, to);
  return from;
}

}  // namespace

void Mothership::AddFood(std::int64_t amount) { food_ = AddStock(food_, amount); }
void Mothership::AddFuel(std::int64_t amount) { fuel_ = AddStock(fuel_, amount); }
void Mothership::AddMaterials(std::int64_t amount) { materials_ = AddStock(materials_, amount); }

void Mothership::BurnFuel(std::uint32_t amount) { fuel_ = fuel_ > amount ? fuel_ - amount : 0; }

void Mothership::AddCapsules(std::int32_t count) {
  capsules_ = ClampToInt32(static_cast<std::int64_t>(capsules_) + count);
}

void Mothership::AddHull(std::int32_t amount) { hull_ = ClampToInt32(static_cast<std::int64_t>(hull_) + amount); }

// With the starting stocks and no eggs this is 10000 + 50000 + 5000 = 65000, the initial value of
// cargoUsed_.
std::uint32_t Mothership::ComputeCargoUsed() const {
  return ClampToUInt32(static_cast<std::int64_t>(food_) + fuel_ + materials_ +
                       static_cast<std::int64_t>(EggList::kCargoPerEgg) * eggs_.GetCount());
}

std::uint32_t Mothership::ComputeDockingUsed() const {
  return ClampToUInt32(aircraft_.TotalSize() + kDockingPerCapsule * capsules_);
}

void Mothership::RecalcCargoUsed() { cargoUsed_ = ComputeCargoUsed(); }
void Mothership::RecalcDockingUsed() { dockingUsed_ = ComputeDockingUsed(); }

// Recalculates before returning, so the result reflects the stocks at the time of the call; that
// store is why it is not const.
std::uint32_t Mothership::GetCargoUsed() {
  RecalcCargoUsed();
  return cargoUsed_;
}

std::uint32_t Mothership::GetDockingUsed() {
  RecalcDockingUsed();
  return dockingUsed_;
}

std::int64_t Mothership::GetFreeDockingSpace() { return kDockingBay - GetDockingUsed(); }

// A morale of -0.7 reads as 0 and 99.9 as 99; the clamp keeps the value inside the int32 range
// before the cast.
std::int32_t Mothership::GetMorale() const {
  double morale = std::trunc(static_cast<double>(morale_));
  return static_cast<std::int32_t>(std::clamp(morale, -2147483648.0, 2147483647.0));
}

void Mothership::AdjustMorale(std::int32_t amount) {
  morale_ = static_cast<float>(static_cast<double>(morale_) + amount);
}

void Mothership::IncreaseEngineLevel() {
  if (engineLevel_ < kMaxEngineLevel) ++engineLevel_;
}

// Only the listed fields are set; the totals are then worked out from the lists as they stand, so
// aircraft still aboard count toward docking.
void Mothership::Reset() {
  food_ = 10000;
  fuel_ = 50000;
  materials_ = 5000;
  capsules_ = 2;
  currentSector_ = 0;
  destinationSector_ = 0;
  hull_ = 100;
  morale_ = 100.0f;
  engineLevel_ = 0;
  shieldsOn_ = false;
  workSchedule_ = kSchedulePlan925;
  cargoCapacity_ = 5000000;
  gunPosts_ = 10;
  RecalcCargoUsed();
  RecalcDockingUsed();
}

void Mothership::EatFood() {
  // With 40 crew and 3 officers the meal costs 44; with only 30 food in store the store drops to
  // 0.
  const auto need = static_cast<std::uint32_t>(crew_.GetCount() + leaders_.GetCount() + 1);
  food_ = food_ > need ? food_ - need : 0;
}

void Mothership::DailyMorale() {
  double morale = morale_;
  // No food overrides the schedule: the day costs 15 whatever the crew is set to, and a schedule
  // value outside the five cases changes nothing.
  if (food_ == 0) {
    morale -= 15.0;
  } else {
    switch (workSchedule_) {
      case kScheduleParty: morale += 10.0; break;
      case kScheduleSlacker: morale += 1.0; break;
      case kSchedulePlan925: morale -= 1.0; break;
      case kScheduleAllWork: morale -= 3.0; break;
      case kScheduleNaziRegime: morale -= 15.0; break;
      default: break;
    }
  }
  morale_ = static_cast<float>(morale);
  // The crew bonus is added before the clamp, so at 100 it is lost: Party gives 110, the bonus
  // 111, the clamp 100.
  EvaluateCrewMorale();
  if (morale_ >= 100.0f) morale_ = 100.0f;
  if (morale_ <= 0.0f) morale_ = 0.0f;
}

void Mothership::EvaluateCrewMorale() {
  int maintainers = 0;
  int women = 0;
  for (const CrewMember& member : crew_) {
    if (member.GetJob() >= kJobMaintenance) {
      ++maintainers;
      if (member.GetGender()) ++women;
    }
  }
  // Needs at least 75 percent: 3 of 4 passes, while 2 of 3 (66.7) returns with no change.
  if (maintainers == 0 || static_cast<double>(women) * 100 / maintainers < 75.0) return;

  for (CrewMember& member : crew_) {
    // Members whose GetGender() is true are skipped; maintainers gain 4, other members with a job
    // of 0 or more gain 1, and a negative job gains nothing.
    if (member.GetGender()) continue;
    const std::int32_t job = member.GetJob();
    if (job >= kJobMaintenance) {
      member.AddPerformance(4);
    } else if (job >= 0) {
      member.AddPerformance(1);
    }
  }
  morale_ = static_cast<float>(static_cast<double>(morale_) + 1.0);
}

bool Mothership::TravelStep(bool hoverFuelCut, bool shieldFuelCut) {
  // Shields burn fuel every day, in orbit or not, before any move.
  if (shieldsOn_) BurnFuel(shieldFuelCut ? 50 : 200);

  if (currentSector_ == destinationSector_) {
    if (currentSector_ != 0) BurnFuel(hoverFuelCut ? 100 : 200);
    return false;
  }

  // From orbit the ship reaches its destination in one day, whatever the distance, for a flat
  // 10000 fuel.
  if (currentSector_ == 0) {
    currentSector_ = destinationSector_;
    BurnFuel(10000);
    GetMessageList().Add(std::string("Mothership has successfully moved to Sector ") +
                             GetWorldMap().GetSector(destinationSector_, -1).GetLetter(),
                         3);
    return true;
  }

  if (destinationSector_ == 0) {
    currentSector_ = 0;
    BurnFuel(10000);
    GetMessageList().Add("The mothership has successfully moved to orbit", 3);
    return true;
  }

  // Both coordinates move on the same day, so a diagonal costs one step.
  const int step = engineLevel_ + 1;
  // Sectors 1 to 24 lie six to a row: sector 15 is row 2, column 2. From sector 1 toward 15 at
  // engine level 0, one step reaches row 1, column 1, which is sector 8, for 1000 fuel.
  const int row = StepToward((currentSector_ - 1) / 6, (destinationSector_ - 1) / 6, step);
  const int column = StepToward((currentSector_ - 1) % 6, (destinationSector_ - 1) % 6, step);
  currentSector_ = row * 6 + column + 1;
  BurnFuel(static_cast<std::uint32_t>((hoverFuelCut ? 500 : 1000) * step));
  return true;
}

// Morale is written truncated, and the two totals are written although loading skips them; hull,
// gun posts, eggs and bombs are not written.
void SaveMothership(std::ostream& out, const Mothership& ship) {
  out << "MOTHERSHIP\n"
      << ship.GetCurrentSector() << ' ' << ship.GetEngineLevel() << ' ' << ship.GetWorkSchedule() << ' '
      << (ship.AreShieldsOn() ? 1 : 0) << ' ' << ship.GetMorale() << ' ' << ship.GetFood() << ' ' << ship.GetFuel()
      << ' ' << ship.GetMaterials() << ' ' << ship.GetCapsules() << ' ' << ship.ComputeDockingUsed() << ' '
      << ship.ComputeCargoUsed() << ' ' << ship.GetCargoCapacity() << '\n';
  SaveCrewQueue(out, ship.GetCrewList());
  SaveAirQueue(out, ship.GetAircraftList());
  SaveArtifactQueue(out, ship.GetArtifacts());
  SaveLeaderQueue(out, ship.GetLeaderList());
  out << "MOTHERSHIP_END\n";
}

void LoadMothership(SaveReader& in, Mothership& ship) {
  // Reading into a copy means a throw part-way leaves the ship as it was; fields the file lacks,
  // such as hull and gun posts, keep the ship's current values.
  Mothership read = ship;
  in.Word();
  read.currentSector_ = static_cast<std::int32_t>(in.Int(0, WorldMap::kSectors));
  read.engineLevel_ = static_cast<std::int32_t>(in.Int(0, Mothership::kMaxEngineLevel));
  read.workSchedule_ = static_cast<std::int32_t>(in.Int(kScheduleParty, kScheduleNaziRegime));
  read.shieldsOn_ = in.Bool();
  read.morale_ = static_cast<float>(in.Float(-kMaxSavedMorale, kMaxSavedMorale));
  read.food_ = in.UInt32();
  read.fuel_ = in.UInt32();
  read.materials_ = in.UInt32();
  read.capsules_ = static_cast<std::int32_t>(in.Int(0));
  in.UInt32();  // the totals are worked out again
  in.UInt32();
  read.cargoCapacity_ = static_cast<std::int32_t>(in.Int(0));
  LoadCrewQueue(in, read.crew_);
  LoadAirQueue(in, read.aircraft_);
  LoadArtifactQueue(in, read.artifacts_);
  LoadLeaderQueue(in, read.leaders_);
  in.Word();
  // No journey was saved: the ship stays where it is.
  read.destinationSector_ = read.currentSector_;
  read.RecalcCargoUsed();
  read.RecalcDockingUsed();
  ship = std::move(read);
}
