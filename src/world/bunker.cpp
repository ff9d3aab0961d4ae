/*
 * Bunker holds stores, cached cargo and docking totals, build progress and standing orders. The
 * getters that hand out lists refresh a cached total first. BuildTurn turns crew work into
 * materials spent and progress, and makes the bunker visible at 100. SaveBunker writes one BUNKER
 * section. LoadBunker reads it into a copy and recomputes both totals before assigning, so a throw
 * leaves the bunker unchanged.
 */
#include "world/bunker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// A floating value cut toward zero into a 32-bit whole number.
std::int32_t TruncToInt32(double value) {
  // The value is clamped after truncating, so the cast stays defined. For example, 99.7 gives 99
  // and 3e10 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Progress beyond this is damage, not building.
constexpr double kMaxSavedProgress = 1e9;

}  // namespace

// The sum is taken in 64 bits and clamped, so a large delivery saturates instead of wrapping.
void Bunker::AddFood(std::int64_t amount) { food_ = ClampToInt32(food_ + amount); }
void Bunker::AddFuel(std::int64_t amount) { fuel_ = ClampToInt32(fuel_ + amount); }
void Bunker::AddMaterials(std::int64_t amount) { materials_ = ClampToInt32(materials_ + amount); }

AirQueue& Bunker::GetAircraft() {
  // The total is refreshed at the call, not after changes made later through the returned
  // reference.
  RecalcDocking();
  return aircraft_;
}

CrewQueue& Bunker::GetCrew() {
  RecalcCargo();
  return crew_;
}

BombQueue& Bunker::GetBombs() {
  RecalcDocking();
  return bombs_;
}

std::int32_t Bunker::ComputeCargoUsed() const {
  return ClampToInt32(static_cast<std::int64_t>(food_) + fuel_ + materials_ + artifacts_ +
                      static_cast<std::int64_t>(BombQueue::kCargoPerBomb) * bombs_.GetCount());
}

std::int32_t Bunker::ComputeDockingUsed() const { return ClampToInt32(aircraft_.TotalSize()); }

void Bunker::RecalcCargo() { cargoUsed_ = ComputeCargoUsed(); }
void Bunker::RecalcDocking() { dockingUsed_ = ComputeDockingUsed(); }

std::int32_t Bunker::GetCargoUsed() {
  RecalcCargo();
  return cargoUsed_;
}

std::int32_t Bunker::GetDockingUsed() {
  RecalcDocking();
  return dockingUsed_;
}

std::int32_t Bunker::GetProgress() const { return TruncToInt32(progress_); }

// Each crew member eats one unit a turn, and food never drops below 0.
void Bunker::ConsumeFood() { food_ = std::max<std::int64_t>(0, static_cast<std::int64_t>(food_) - crew_.GetCount()); }

std::int32_t Bunker::BuildTurn() {
  std::int64_t work = 0;
  for (const CrewMember& member : crew_) {
    // For example, two members with maintenance 50 and performance 100 give work 10000. That is 40
    // points, costing 2000 materials.
    work += static_cast<std::int64_t>(member.GetMaintenance()) * member.GetPerformance();
  }
  double points = static_cast<double>(work) / 250.0;

  const double left = std::trunc(static_cast<double>(materials_) - points * 50.0);
  // When materials run short, the stock is spent and only half the points count. For example, 1500
  // materials against 40 points ends with 0 materials and 20 points.
  if (left < 0) {
    materials_ = 0;
    points = points / 2;
  } else {
    materials_ = static_cast<std::int32_t>(left);
  }

  progress_ += points;
  if (progress_ >= 100.0) {
    visible_ = true;
    return 0;
  }

  // A crew that cannot work at all makes no progress; the days never run out.
  std::int32_t daysLeft = kNoProgressDays;
  if (points > 0) {
    // The result is cut toward zero. For example, progress 50 at 20 points a turn gives trunc(2.5)
    // = 2 days.
    daysLeft = static_cast<std::int32_t>(std::min(std::trunc((100.0 - progress_) / points),
                                                  static_cast<double>(kNoProgressDays)));
  }
  // This message fires only when materials are gone and at least two days remain.
  if (materials_ == 0 && daysLeft >= 2) {
    GetMessageList().Add(std::string("Bunker in sector ") + sectorLetter_ +
                             " is low on materials. Send more so the crew can build faster.",
                         4);
  }
  return daysLeft;
}

void Bunker::Reset() {
  // Only the stores, totals, progress and orders are reset; the aircraft, crew and bomb lists are
  // untouched.
  food_ = fuel_ = materials_ = artifacts_ = 0;
  cargoUsed_ = dockingUsed_ = 0;
  visible_ = false;
  subSectorIndex_ = -1;
  progress_ = 0;
  sectorLetter_ = '?';
  groundStance_ = kStancePassive;
  fighterOrders_ = kStancePassive;
  bomberOrders_ = kBomberPassive;
  saucerOrders_ = kSaucerPassive;
  bombOrder_ = kBombOrderFlak;
  gatherResources_ = false;
}

void SaveBunker(std::ostream& out, const Bunker& bunker) {
  // Progress is written through GetProgress as a whole number and read back by Float as a double.
  out << "BUNKER " << (bunker.IsVisible() ? 1 : 0) << ' ' << bunker.ComputeCargoUsed() << '\n'
      << bunker.GetFood() << ' ' << bunker.GetFuel() << ' ' << bunker.GetMaterials() << ' '
      << bunker.ComputeDockingUsed() << ' ' << bunker.GetProgress() << ' ' << (bunker.IsGatheringResources() ? 1 : 0)
      << ' ' << bunker.GetSubSectorIndex() << ' ' << bunker.GetBomberOrders() << ' ' << bunker.GetBombOrder() << ' '
      << bunker.GetFighterOrders() << ' ' << bunker.GetStance() << ' ' << bunker.GetSaucerOrders() << '\n';
  SaveAirQueue(out, bunker.GetAircraft());
  SaveCrewQueue(out, bunker.GetCrew());
  out << "BUNKER_END\n";
}

void LoadBunker(SaveReader& in, Bunker& bunker) {
  // Every field is read into this copy and assigned only after the end marker.
  Bunker read = bunker;
  in.Word();
  read.visible_ = in.Bool();
  // The saved cargo total is skipped here, and so is the docking total four reads below.
  in.Int();  // the totals are worked out again
  read.food_ = static_cast<std::int32_t>(in.Int());
  read.fuel_ = static_cast<std::int32_t>(in.Int());
  read.materials_ = static_cast<std::int32_t>(in.Int());
  in.Int();
  read.progress_ = in.Float(0, kMaxSavedProgress);
  read.gatherResources_ = in.Bool();
  // A standing bunker always stands on a cell.
  read.subSectorIndex_ = static_cast<std::int32_t>(in.Int(read.visible_ ? 0 : -1, 15));
  // Orders are read in the same order SaveBunker writes them. Each must lie within its own enum's
  // range.
  read.bomberOrders_ = static_cast<std::int32_t>(in.Int(kBomberAggressive, kBomberPassive));
  read.bombOrder_ = static_cast<std::int32_t>(in.Int(kBombOrderFlak, kBombOrderPlasma));
  read.fighterOrders_ = static_cast<std::int32_t>(in.Int(kStanceAggressive, kStancePassive));
  read.groundStance_ = static_cast<std::int32_t>(in.Int(kStanceAggressive, kStancePassive));
  read.saucerOrders_ = static_cast<std::int32_t>(in.Int(kSaucerAbductEnemy, kSaucerPassive));
  LoadAirQueue(in, read.aircraft_);
  LoadCrewQueue(in, read.crew_);
  in.Word();
  // Both totals are recomputed from what was loaded, never taken from the file.
  read.RecalcCargo();
  read.RecalcDocking();
  bunker = std::move(read);
}
