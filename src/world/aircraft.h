#pragma once
#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <string_view>

#include "crew/crew_queue.h"
#include "world/bomb_queue.h"

class SaveReader;

enum AircraftType : std::int32_t {
  kSaucerTransport = 0,
  kStealthFighter = 1,
  kHulkBomber = 2,
  kCargoBarge = 3,
};

enum AircraftMission : std::int32_t {
  kMissionInactive = 0,
  kMissionScout = 1,
  kMissionAttack = 2,
  kMissionDefend = 3,
  kMissionTravel = 4,
  kMissionAbductCows = 5,
  kMissionAbductHumans = 6,
  kMissionShuttle = 7,
  kMissionEscort = 8,
  kMissionBomb = 9,
};

// What a type of craft is: name, seats, cargo room, docking space, and
// whether it carries a bomb.
struct AircraftTypeInfo {
  std::string_view name;
  std::int32_t crewCapacity;
  std::int32_t cargoCapacity;
  std::int32_t size;
  bool carriesBomb;
};
// Any type outside 0..3 gives the "BAD!" entry.
const AircraftTypeInfo& GetAircraftTypeInfo(std::int32_t type);

// One spacecraft of the player.
class Aircraft {
 public:
  static constexpr std::int32_t kDefaultCrewCapacity = 15;
  static constexpr std::size_t kNameCapacity = 20;

  explicit Aircraft(std::int32_t crewCapacity = kDefaultCrewCapacity);

  // Becomes a new, empty craft of the type at the location; the mission is
  // kept.
  void Setup(std::int32_t type, std::int32_t location);

  std::int32_t GetType() const { return type_; }
  std::int32_t GetFuel() const { return fuel_; }
  std::int32_t GetFood() const { return food_; }
  std::int32_t GetMaterials() const { return materials_; }
  std::int32_t GetArtifactCount() const { return artifacts_; }
  std::int32_t GetLocation() const { return location_; }
  std::int32_t GetDestination() const { return destination_; }
  std::int32_t GetMission() const { return mission_; }
  std::int32_t GetSize() const { return size_; }
  std::int32_t GetCrewCapacity() const { return crewCapacity_; }
  std::int32_t GetCargoCapacity() const { return cargoCapacity_; }
  const std::string& GetName() const { return name_; }

  CrewQueue& GetCrew() { return crew_; }
  const CrewQueue& GetCrew() const { return crew_; }
  BombQueue& GetBombs() { return bombs_; }
  const BombQueue& GetBombs() const { return bombs_; }
  // The bomb type carried: the first bomb entry, 0 when there is none.
  std::uint32_t GetBombType() const { return bombs_.GetCount() > 0 ? bombs_.At(0) : 0; }

  void SetLocation(std::int32_t location) { location_ = location; }
  void SetDestination(std::int32_t destination) { destination_ = destination; }
  void SetMission(std::int32_t mission) { mission_ = mission; }

  // Fuel + food + materials + artifacts + 2000 per bomb entry.
  std::int32_t GetCargoUsed();
  void RecalcCargoUsed();
  // The same total without storing it.
  std::int32_t ComputeCargoUsed() const;

  friend bool operator==(const Aircraft&, const Aircraft&) = default;

 private:
  friend void LoadAircraft(SaveReader& in, Aircraft& aircraft);

  std::int32_t fuel_ = 0;
  std::int32_t food_ = 0;
  std::int32_t materials_ = 0;
  std::int32_t artifacts_ = 0;
  std::int32_t crewCapacity_;
  std::int32_t cargoUsed_ = 0;
  std::int32_t cargoCapacity_ = 0;
  std::int32_t size_ = 0;
  CrewQueue crew_;
  BombQueue bombs_;
  std::string name_ = "BAD!";
  std::int32_t location_ = 0;
  std::int32_t destination_ = 0;
  std::int32_t mission_ = kMissionInactive;
  std::int32_t type_ = kSaucerTransport;
};

// A list of aircraft: the mothership's and each bunker's. A craft keeps its
// place (and address) while others come and go.
class AirQueue {
 public:
  // A new craft of the type at the end of the list, when its size fits the
  // free space the caller computed.
  bool AddNew(std::int32_t type, std::int64_t freeSpace, std::int32_t location);
  // A copy of the craft at the head of the list; no space test.
  bool AddCopyAtHead(const Aircraft& aircraft);
  // Takes the craft (which must be one of this list's) out with its crew and
  // bombs; returns whether aircraft remain.
  bool Remove(const Aircraft& aircraft);
  // The craft at index, or nullptr outside the list.
  Aircraft* GetAt(int index);
  const Aircraft* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(aircraft_.size()); }
  void Clear() { aircraft_.clear(); }

  // The sizes of all its craft.
  std::int64_t TotalSize() const;

  std::list<Aircraft>::iterator begin() { return aircraft_.begin(); }
  std::list<Aircraft>::iterator end() { return aircraft_.end(); }
  std::list<Aircraft>::const_iterator begin() const { return aircraft_.begin(); }
  std::list<Aircraft>::const_iterator end() const { return aircraft_.end(); }

  friend bool operator==(const AirQueue&, const AirQueue&) = default;

 private:
  friend void LoadAirQueue(SaveReader& in, AirQueue& queue);

  std::list<Aircraft> aircraft_;
};

// The AIR_QUEUE section: the craft from the last to the first.
void SaveAirQueue(std::ostream& out, const AirQueue& queue);
// Throws SaveFormatError on a damaged section and leaves the list as it was.
void LoadAirQueue(SaveReader& in, AirQueue& queue);
// One craft's AIRCRAFT section, without the line end after its end marker.
void SaveAircraft(std::ostream& out, const Aircraft& aircraft);
void LoadAircraft(SaveReader& in, Aircraft& aircraft);
