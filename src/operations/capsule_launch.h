#pragma once
#include <cstdint>
#include <vector>

#include "console/list_box.h"
#include "crew/crew_queue.h"
#include "platform/keys.h"

// The space capsule: up to 20 of the mothership's crew and up to 20000 units
// of food and materials together, a target sector and a bunker site in it.
// LAUNCH founds (or reinforces) the bunker there; leaving any other way puts
// crew and stocks back as they were.
void LaunchSpaceCapsule();

// The screen, one list box call or one key at a time: Pass answers false
// once the capsule is launched or the player has left.
class CapsuleLaunchScreen {
 public:
  static constexpr std::int32_t kSeats = 20;
  static constexpr std::int32_t kCargoRoom = 20000;

  enum class Column { Crew, Onboard, Cargo };
  enum class CargoRow { Food, Materials, FoodDigits, MaterialsDigits, Destination, Launch };

  CapsuleLaunchScreen();
  void Open();
  bool Pass();
  // The cargo column's answer to one key record.
  bool CargoKey(const platform::KeyRecord& key);

  Column Active() const { return column_; }
  CargoRow Row() const { return row_; }
  std::int32_t Food() const { return food_; }
  std::int32_t Materials() const { return materials_; }
  std::int32_t Step() const { return step_; }
  int Target() const { return target_; }
  int Site() const { return site_; }
  bool Launched() const { return launched_; }
  const CrewQueue& Capsule() const { return capsule_; }

 private:
  void DrawAll();
  void DrawHeaders() const;
  void DrawLabels() const;
  void DrawRooms() const;
  void DrawTarget(std::uint16_t launchColour) const;
  void DrawCargoRow() const;
  void RebuildNames();
  void DrawShipCrew();
  void DrawCapsuleCrew();
  void LeaveCargo();
  void ChooseTarget();
  bool CrewPass();
  bool OnboardPass();
  bool CargoPass();
  bool Launch();
  bool Leave();
  std::int32_t& Amount();
  std::int32_t Other() const;
  std::int64_t Stock() const;

  CrewQueue capsule_{kSeats};
  std::uint32_t openFood_ = 0;
  std::uint32_t openMaterials_ = 0;
  std::int32_t food_ = 0;
  std::int32_t materials_ = 0;
  int target_ = 0;
  int site_ = -1;
  Column column_ = Column::Crew;
  CargoRow row_ = CargoRow::Food;
  std::int32_t step_ = 10000;
  bool yes_ = false;
  bool launched_ = false;
  ListBoxState crewState_;
  ListBoxState onboardState_;
  std::vector<ListRow> shipRows_;
  std::vector<ListRow> capsuleRows_;
};
