#pragma once
#include <cstdint>
#include <iosfwd>

#include "crew/crew_queue.h"
#include "crew/leader.h"
#include "world/aircraft.h"
#include "world/artifacts.h"
#include "world/bomb_queue.h"
#include "world/eggs.h"

class SaveReader;

// Work schedules of the crew, lightest first.
enum WorkSchedule : std::int32_t {
  kScheduleParty = 0,
  kScheduleSlacker = 1,
  kSchedulePlan925 = 2,
  kScheduleAllWork = 3,
  kScheduleNaziRegime = 4,
};

// The player's ship: stocks, lists, position, morale and settings.
class Mothership {
 public:
  static constexpr std::int32_t kCrewCapacity = 250;
  static constexpr std::int64_t kDockingBay = 6000000;
  static constexpr std::int64_t kDockingPerCapsule = 40000;
  static constexpr std::int32_t kMaxEngineLevel = 5;

  // Stocks are read as they are kept, unsigned, so a full hold never reads
  // as a debt. The additions never wrap: a deduction larger than the stock
  // leaves 0, a gift past the largest stock leaves the largest.
  std::uint32_t GetFood() const { return food_; }
  void SetFood(std::uint32_t food) { food_ = food; }
  void AddFood(std::int64_t amount);
  std::uint32_t GetFuel() const { return fuel_; }
  void SetFuel(std::uint32_t fuel) { fuel_ = fuel; }
  void AddFuel(std::int64_t amount);
  std::uint32_t GetMaterials() const { return materials_; }
  void SetMaterials(std::uint32_t materials) { materials_ = materials; }
  void AddMaterials(std::int64_t amount);

  std::int32_t GetCapsules() const { return capsules_; }
  void AddCapsules(std::int32_t count);

  // Food + fuel + materials + 20 per egg.
  std::uint32_t GetCargoUsed();
  // Sizes of the aircraft aboard + 40000 per capsule.
  std::uint32_t GetDockingUsed();
  void RecalcCargoUsed();
  void RecalcDockingUsed();
  // The same totals without storing them.
  std::uint32_t ComputeCargoUsed() const;
  std::uint32_t ComputeDockingUsed() const;

  // What is left of the docking bay: 6000000 minus the space in use.
  std::int64_t GetFreeDockingSpace();

  AirQueue& GetAircraftList() { return aircraft_; }
  const AirQueue& GetAircraftList() const { return aircraft_; }
  CrewQueue& GetCrewList() { return crew_; }
  const CrewQueue& GetCrewList() const { return crew_; }
  LeaderQueue& GetLeaderList() { return leaders_; }
  const LeaderQueue& GetLeaderList() const { return leaders_; }
  ArtifactQueue& GetArtifacts() { return artifacts_; }
  const ArtifactQueue& GetArtifacts() const { return artifacts_; }
  EggList& GetEggList() { return eggs_; }
  const EggList& GetEggList() const { return eggs_; }
  BombQueue& GetBombs() { return bombs_; }
  const BombQueue& GetBombs() const { return bombs_; }

  // 0 is orbit, 1 to 24 a sector.
  std::int32_t GetCurrentSector() const { return currentSector_; }
  std::int32_t GetDestination() const { return destinationSector_; }
  void SetDestination(std::int32_t sector) { destinationSector_ = sector; }

  std::int32_t GetHull() const { return hull_; }
  void AddHull(std::int32_t amount);

  // Cut toward zero.
  std::int32_t GetMorale() const;
  // Not clamped here; the daily update clamps.
  void AdjustMorale(std::int32_t amount);

  std::int32_t GetEngineLevel() const { return engineLevel_; }
  void IncreaseEngineLevel();

  bool AreShieldsOn() const { return shieldsOn_; }
  void ToggleShields() { shieldsOn_ = !shieldsOn_; }

  std::int32_t GetWorkSchedule() const { return workSchedule_; }
  void SetWorkSchedule(std::int32_t schedule) { workSchedule_ = schedule; }

  std::int32_t GetCargoCapacity() const { return cargoCapacity_; }
  void SetCargoCapacity(std::int32_t capacity) { cargoCapacity_ = capacity; }
  std::int32_t GetGunPosts() const { return gunPosts_; }
  void SetGunPosts(std::int32_t posts) { gunPosts_ = posts; }

  // The starting values; the lists are left alone.
  void Reset();

  // The day's meal: one ration for each crew member and officer and one more.
  void EatFood();
  // The day's change of morale by food and work schedule, then the crew's
  // own mood; kept within 0 to 100.
  void DailyMorale();
  // A maintenance crew of mostly women lifts the men's spirits.
  void EvaluateCrewMorale();
  // One day of travel toward the destination, and the day's fuel for the
  // shields and for hovering. The finished fuel research halves the cost of
  // hovering and travel, and cuts the shields' to a quarter. True when the
  // ship moved.
  bool TravelStep(bool hoverFuelCut, bool shieldFuelCut);

  friend bool operator==(const Mothership&, const Mothership&) = default;

 private:
  friend void LoadMothership(SaveReader& in, Mothership& ship);

  // Fuel spent without going below 0.
  void BurnFuel(std::uint32_t amount);

  std::uint32_t food_ = 10000;
  std::uint32_t fuel_ = 50000;
  std::uint32_t materials_ = 5000;
  std::int32_t capsules_ = 2;
  std::uint32_t cargoUsed_ = 65000;
  std::uint32_t dockingUsed_ = 80000;
  AirQueue aircraft_;
  CrewQueue crew_{kCrewCapacity};
  LeaderQueue leaders_;
  EggList eggs_;
  BombQueue bombs_;
  ArtifactQueue artifacts_;
  std::int32_t currentSector_ = 0;
  std::int32_t destinationSector_ = 0;
  std::int32_t hull_ = 100;
  float morale_ = 100.0f;
  std::int32_t engineLevel_ = 0;
  bool shieldsOn_ = false;
  std::int32_t workSchedule_ = kSchedulePlan925;
  std::int32_t cargoCapacity_ = 5000000;
  std::int32_t gunPosts_ = 10;
};

// The campaign's mothership (the Campaign value holds it).
Mothership& GetMothership();

// The MOTHERSHIP section of the saved game.
void SaveMothership(std::ostream& out, const Mothership& ship);
// Throws SaveFormatError on a damaged section and leaves the ship as it was.
// The file holds no destination: a loaded ship stays where it is.
void LoadMothership(SaveReader& in, Mothership& ship);
