#pragma once
#include <cstdint>
#include <iosfwd>

#include "crew/crew_queue.h"
#include "world/aircraft.h"
#include "world/bomb_queue.h"

class SaveReader;

// Standing orders of a bunker.
enum BunkerStance : std::int32_t { kStanceAggressive = 0, kStanceDefensive = 1, kStancePassive = 2 };
enum BomberOrder : std::int32_t { kBomberAggressive = 0, kBomberPassive = 1 };
enum SaucerOrder : std::int32_t { kSaucerAbductEnemy = 0, kSaucerAbductCows = 1, kSaucerPassive = 2 };
// In the order the order editor cycles them (not the bomb type numbering).
enum BunkerBombOrder : std::int32_t {
  kBombOrderFlak = 0,
  kBombOrderNapalm = 1,
  kBombOrderNerveGas = 2,
  kBombOrderPlasma = 3,
};

// The player's ground base site in a sector: placed by a capsule, built by
// its crew, then a base with stocks, craft, crew and standing orders.
class Bunker {
 public:
  static constexpr std::int32_t kCrewCapacity = 1000;
  // Reported when the crew cannot build at all: shown as 99999 days.
  static constexpr std::int32_t kNoProgressDays = 99998;

  Bunker() : crew_(kCrewCapacity) {}

  std::int32_t GetFood() const { return food_; }
  std::int32_t GetFuel() const { return fuel_; }
  std::int32_t GetMaterials() const { return materials_; }
  std::int32_t GetArtifacts() const { return artifacts_; }
  // The stocks may go below 0 (a bomber's run is paid regardless) but never
  // wrap.
  void AddFood(std::int64_t amount);
  void AddFuel(std::int64_t amount);
  void AddMaterials(std::int64_t amount);

  AirQueue& GetAircraft();
  const AirQueue& GetAircraft() const { return aircraft_; }
  CrewQueue& GetCrew();
  const CrewQueue& GetCrew() const { return crew_; }
  BombQueue& GetBombs();
  const BombQueue& GetBombs() const { return bombs_; }

  // Food + fuel + materials + artifacts + 2000 per bomb entry.
  std::int32_t GetCargoUsed();
  // The sizes of its aircraft.
  std::int32_t GetDockingUsed();
  void RecalcCargo();
  void RecalcDocking();
  std::int32_t ComputeCargoUsed() const;
  std::int32_t ComputeDockingUsed() const;

  std::int32_t GetSubSectorIndex() const { return subSectorIndex_; }
  void SetSubSectorIndex(std::int32_t index) { subSectorIndex_ = index; }
  // Placed on a cell of its sector.
  bool IsPlaced() const { return subSectorIndex_ >= 0 && subSectorIndex_ < 16; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Cut toward zero.
  std::int32_t GetProgress() const;
  char GetSectorLetter() const { return sectorLetter_; }
  void SetSectorLetter(char letter) { sectorLetter_ = letter; }

  std::int32_t GetStance() const { return groundStance_; }
  void SetStance(std::int32_t stance) { groundStance_ = stance; }
  std::int32_t GetFighterOrders() const { return fighterOrders_; }
  void SetFighterOrders(std::int32_t orders) { fighterOrders_ = orders; }
  std::int32_t GetBomberOrders() const { return bomberOrders_; }
  void SetBomberOrders(std::int32_t orders) { bomberOrders_ = orders; }
  std::int32_t GetSaucerOrders() const { return saucerOrders_; }
  void SetSaucerOrders(std::int32_t orders) { saucerOrders_ = orders; }
  std::int32_t GetBombOrder() const { return bombOrder_; }
  void SetBombOrder(std::int32_t order) { bombOrder_ = order; }
  bool IsGatheringResources() const { return gatherResources_; }
  void ToggleGatherResource() { gatherResources_ = !gatherResources_; }

  // The crew eats one food each; the store stops at 0.
  void ConsumeFood();
  // One day of construction; returns the days still needed (0 once built).
  std::int32_t BuildTurn();

  // Every field but the lists back to the start.
  void Reset();

  friend bool operator==(const Bunker&, const Bunker&) = default;

 private:
  friend void LoadBunker(SaveReader& in, Bunker& bunker);

  std::int32_t food_ = 0;
  std::int32_t fuel_ = 0;
  std::int32_t materials_ = 0;
  std::int32_t artifacts_ = 0;  // counted in the cargo; nothing changes it
  std::int32_t cargoUsed_ = 0;
  std::int32_t dockingUsed_ = 0;
  AirQueue aircraft_;
  CrewQueue crew_;
  BombQueue bombs_;
  bool visible_ = false;
  std::int32_t subSectorIndex_ = -1;
  double progress_ = 0;
  char sectorLetter_ = '?';
  std::int32_t groundStance_ = kStancePassive;
  std::int32_t fighterOrders_ = kStancePassive;
  std::int32_t bomberOrders_ = kBomberPassive;
  std::int32_t saucerOrders_ = kSaucerPassive;
  std::int32_t bombOrder_ = kBombOrderFlak;
  bool gatherResources_ = false;
};

// The BUNKER section of the saved game (inside SECTOR).
void SaveBunker(std::ostream& out, const Bunker& bunker);
// Throws SaveFormatError on a damaged section and leaves the bunker as it was.
void LoadBunker(SaveReader& in, Bunker& bunker);
