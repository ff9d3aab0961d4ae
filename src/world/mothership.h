#pragma once
#include <cstdint>

// The player's ship: stocks, lists, position, morale and settings.
class Mothership {
 public:
  std::int32_t GetFood() const { return static_cast<std::int32_t>(food_); }
  std::int32_t GetFuel() const { return static_cast<std::int32_t>(fuel_); }
  std::int32_t GetMaterials() const { return static_cast<std::int32_t>(materials_); }

 private:
  std::uint32_t food_ = 10000;
  std::uint32_t fuel_ = 50000;
  std::uint32_t materials_ = 5000;
};

Mothership& GetMothership();
