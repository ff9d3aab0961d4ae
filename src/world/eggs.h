#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A clutch of eggs of one crew race. Nothing in the game lays one yet; the
// list is carried, cleared and counted into the cargo.
struct Egg {
  std::string name;
  std::int32_t race = 0;
  std::int32_t daysLeft = 90;

  friend bool operator==(const Egg&, const Egg&) = default;
};

class EggList {
 public:
  static constexpr std::int32_t kCargoPerEgg = 20;

  int GetCount() const { return static_cast<int>(eggs_.size()); }
  void Clear() { eggs_.clear(); }

  friend bool operator==(const EggList&, const EggList&) = default;

 private:
  std::vector<Egg> eggs_;
};
