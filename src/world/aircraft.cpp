/*
 * The file keeps the fixed table of craft types and sets up single aircraft and their cargo
 * totals. AirQueue stores craft in a std::list, so a craft's address stays valid while others are
 * added or removed. SaveAircraft and SaveAirQueue write the AIRCRAFT and AIR_QUEUE sections. The
 * loaders read each section into a copy and assign it only at the end, so a SaveFormatError thrown
 * midway leaves the target as it was.
 */
#include "world/aircraft.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <ostream>

#include "console/text.h"
#include "savefile/save_stream.h"

namespace {

// The last entry is the fallback for any invalid type and is never stored as a real type.
constexpr std::array<AircraftTypeInfo, 5> kTypes = {{
    {"Saucer Transport", 10, 10000, 40000, true},
    {"Stealth Fighter", 2, 3000, 30000, true},
    {"Hulk Bomber", 2, 10000, 100000, true},
    {"Cargo Barge", 3, 75000, 100000, false},
    {"BAD!", 0, 0, 0, false},
}};

// Sectors 1 to 24, or 0 for the mothership.
constexpr std::int64_t kMaxLocation = 24;
// No game path comes near this many craft at one base.
constexpr std::int64_t kMaxSavedAircraft = 100000;

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const AircraftTypeInfo& GetAircraftTypeInfo(std::int32_t type) {
  // Only 0 to 3 index the table; every other value, 4 included, gets the "BAD!" entry.
  if (type < 0 || type >= static_cast<std::int32_t>(kTypes.size()) - 1) return kTypes.back();
  return kTypes[static_cast<std::size_t>(type)];
}

Aircraft::Aircraft(std::int32_t crewCapacity) : crewCapacity_(crewCapacity), crew_(crewCapacity) {}

void Aircraft::Setup(std::int32_t type, std::int32_t location) {
  const AircraftTypeInfo& info = GetAircraftTypeInfo(type);
  // Setup clears the stores but leaves the mission as it is.
  fuel_ = food_ = materials_ = artifacts_ = 0;
  type_ = type;
  name_ = std::string(info.name);
  crewCapacity_ = info.crewCapacity;
  cargoCapacity_ = info.cargoCapacity;
  size_ = info.size;
  bombs_.Clear();
  // The free room passed is the whole cargo capacity. The smallest among bomb carriers is the
  // Stealth Fighter's 3000, which is at least 2000, so the push is always accepted.
  if (info.carriesBomb) bombs_.Push(kBombFlak, cargoCapacity_);
  location_ = location;
  destination_ = location;
  crew_.SetMax(crewCapacity_);
  RecalcCargoUsed();
}

std::int32_t Aircraft::ComputeCargoUsed() const {
  // The sum is taken in 64 bits and clamped. For example, 2e9 fuel plus 2e9 food gives 2147483647,
  // not a wrapped negative.
  std::int64_t sum = static_cast<std::int64_t>(fuel_) + food_ + materials_ + artifacts_ +
                     static_cast<std::int64_t>(BombQueue::kCargoPerBomb) * bombs_.GetCount();
  return ClampToInt32(sum);
}

void Aircraft::RecalcCargoUsed() { cargoUsed_ = ComputeCargoUsed(); }

std::int32_t Aircraft::GetCargoUsed() {
  // The stored total is refreshed first, so it follows any store change made since the last call.
  RecalcCargoUsed();
  return cargoUsed_;
}

bool AirQueue::AddNew(std::int32_t type, std::int64_t freeSpace, std::int32_t location) {
  // The caller works out the free space. For example, a Hulk Bomber of size 100000 needs freeSpace
  // of at least 100000.
  if (GetAircraftTypeInfo(type).size > freeSpace) return false;
  Aircraft aircraft(Aircraft::kDefaultCrewCapacity);
  aircraft.Setup(type, location);
  aircraft_.push_back(std::move(aircraft));
  return true;
}

bool AirQueue::AddCopyAtHead(const Aircraft& aircraft) {
  Aircraft copy = aircraft;
  // A copy carries exactly one bomb entry, the original's first.
  copy.GetBombs().Reset(aircraft.GetBombs());
  aircraft_.push_front(std::move(copy));
  return true;
}

bool AirQueue::Remove(const Aircraft& aircraft) {
  // The craft is matched by address, not by ==. The default == compares values, so two identical
  // craft would be mixed up. A craft not in this list leaves the list unchanged.
  auto it = std::find_if(aircraft_.begin(), aircraft_.end(), [&](const Aircraft& a) { return &a == &aircraft; });
  if (it != aircraft_.end()) aircraft_.erase(it);
  return !aircraft_.empty();
}

Aircraft* AirQueue::GetAt(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  // std::next on a list steps one node at a time, so the cost grows with the index.
  return &*std::next(aircraft_.begin(), index);
}

const Aircraft* AirQueue::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &*std::next(aircraft_.begin(), index);
}

std::int64_t AirQueue::TotalSize() const {
  std::int64_t sum = 0;
  for (const Aircraft& aircraft : aircraft_) sum += aircraft.GetSize();
  return sum;
}

void SaveAircraft(std::ostream& out, const Aircraft& aircraft) {
  std::string name = aircraft.GetName();
  // Blanks become carets so the name reads back as one word.
  SpacesToCarets(name);
  out << "AIRCRAFT\n"
      << name << ' ' << aircraft.GetType() << ' ' << aircraft.GetSize() << ' ' << aircraft.GetMission() << ' '
      << aircraft.GetLocation() << ' ' << aircraft.GetFood() << ' ' << aircraft.GetFuel() << ' '
      << aircraft.GetMaterials() << ' ' << aircraft.GetDestination() << ' ' << aircraft.ComputeCargoUsed() << ' '
      << aircraft.GetBombType() << '\n';
  SaveCrewQueue(out, aircraft.GetCrew());
  out << "AIRCRAFT_END";
}

void LoadAircraft(SaveReader& in, Aircraft& aircraft) {
  // All fields are read into this copy, which is moved into `aircraft` only after the end marker
  // is read.
  Aircraft read = aircraft;
  in.Word();
  // This allows at most 19 bytes, one less than kNameCapacity.
  read.name_ = in.Name(Aircraft::kNameCapacity - 1);
  read.type_ = static_cast<std::int32_t>(in.Int(kSaucerTransport, kCargoBarge));
  const AircraftTypeInfo& info = GetAircraftTypeInfo(read.type_);
  // The size must equal the type's table size exactly. For example, a Stealth Fighter needs 3000.
  read.size_ = static_cast<std::int32_t>(in.Int(info.size, info.size));
  read.mission_ = static_cast<std::int32_t>(in.Int(kMissionInactive, kMissionBomb));
  read.location_ = static_cast<std::int32_t>(in.Int(0, kMaxLocation));
  // Stores are 0 to INT32_MAX, the default top of Int.
  read.food_ = static_cast<std::int32_t>(in.Int(0));
  read.fuel_ = static_cast<std::int32_t>(in.Int(0));
  read.materials_ = static_cast<std::int32_t>(in.Int(0));
  read.destination_ = static_cast<std::int32_t>(in.Int(0, kMaxLocation));
  in.Int();  // the cargo total is worked out again
  // The bomb type is always read to keep the stream in step, even for craft that carry no bomb.
  const auto bombType = static_cast<std::uint32_t>(in.Int(kBombFlak, kBombNerveGas));
  // The seats come from the type, so a crew too large for the craft is damage.
  read.crewCapacity_ = info.crewCapacity;
  read.cargoCapacity_ = info.cargoCapacity;
  read.crew_.SetMax(info.crewCapacity);
  LoadCrewQueue(in, read.crew_);
  in.Word();
  read.bombs_.Clear();
  // The room of 3000 passes Push's 2000 test, so carriers always get their one entry back.
  if (info.carriesBomb) read.bombs_.Push(bombType, 3000);
  // Artifacts are not saved, so a loaded craft carries none.
  read.artifacts_ = 0;
  read.RecalcCargoUsed();
  aircraft = std::move(read);
}

void SaveAirQueue(std::ostream& out, const AirQueue& queue) {
  out << "AIR_QUEUE " << queue.GetCount() << '\n';
  // The list is written from last to first. Loading puts each craft at the head, so [A, B, C] is
  // written C, B, A and read back as A, B, C.
  for (int i = queue.GetCount() - 1; i >= 0; --i) {
    SaveAircraft(out, *queue.GetAt(i));
    out << '\n';
  }
  out << "AIR_QUEUE_END\n";
}

void LoadAirQueue(SaveReader& in, AirQueue& queue) {
  in.Word();
  // The count is capped, so a damaged count cannot drive a near-endless loop.
  const auto count = in.Int(0, kMaxSavedAircraft);
  AirQueue read;
  for (std::int64_t i = 0; i < count; ++i) {
    // Each craft is read into a fresh one, so one type's seats never cut the
    // next craft's crew.
    Aircraft aircraft(Aircraft::kDefaultCrewCapacity);
    LoadAircraft(in, aircraft);
    // Adding at the head undoes the reversed write order.
    read.AddCopyAtHead(aircraft);
  }
  in.Word();
  // The queue is replaced only after the closing marker has been read.
  queue = std::move(read);
}
