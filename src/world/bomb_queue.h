#pragma once
#include <cstdint>
#include <vector>

// Bomb types an aircraft carries.
enum BombType : std::int32_t { kBombFlak = 0, kBombPlasma = 1, kBombNapalm = 2, kBombNerveGas = 3 };

// A first-in, first-out list of bomb entries. In play only aircraft hold one
// entry, their bomb type; every entry takes cargo room.
class BombQueue {
 public:
  static constexpr std::int32_t kCargoPerBomb = 2000;

  // Refused (false) when the free room is below one bomb's share.
  bool Push(std::uint32_t value, std::int64_t freeRoom);
  // The entry at index; callers keep index below GetCount().
  std::uint32_t& At(int index) { return entries_.at(static_cast<std::size_t>(index)); }
  std::uint32_t At(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // This list becomes one entry, the other list's first (empty when the other
  // is empty): the bomb part of copying an aircraft.
  void Reset(const BombQueue& other);
  void Clear() { entries_.clear(); }
  bool PopFront(std::uint32_t& value);

  friend bool operator==(const BombQueue&, const BombQueue&) = default;

 private:
  std::vector<std::uint32_t> entries_;
};
