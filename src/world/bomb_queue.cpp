/*
 * A vector serves as the bomb queue: Push checks the room, Reset keeps one entry and PopFront
 * takes from the front.
 */
#include "world/bomb_queue.h"

bool BombQueue::Push(std::uint32_t value, std::int64_t freeRoom) {
  if (freeRoom < kCargoPerBomb) return false;
  entries_.push_back(value);
  return true;
}

void BombQueue::Reset(const BombQueue& other) {
  // On self-reset, the list is trimmed in place, because clearing first would erase the entry
  // being copied.
  if (this == &other) {
    if (entries_.size() > 1) entries_.resize(1);
    return;
  }
  entries_.clear();
  if (!other.entries_.empty()) Push(other.entries_.front(), 3000);
}

bool BombQueue::PopFront(std::uint32_t& value) {
  if (entries_.empty()) return false;
  value = entries_.front();
  entries_.erase(entries_.begin());
  return true;
}
