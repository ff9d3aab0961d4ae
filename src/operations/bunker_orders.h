#pragma once
#include <cstdint>
#include <string_view>

#include "platform/keys.h"

class Bunker;

// The standing orders of a bunker, in the order editor's rows: the ground
// troops' stance, then the orders of its Stealth Fighters, Hulk Bombers, the
// bombers' bomb type, its Flying Saucers, and whether it gathers resources.
enum BunkerOrderRow : int {
  kOrderGround = 1,
  kOrderFighters,
  kOrderBombers,
  kOrderBombType,
  kOrderSaucers,
  kOrderGather,
};

// The row's current value as the panel shows it, 12 characters.
std::string_view BunkerOrderText(const Bunker& bunker, int row);

// The row's order one value on (or back), wrapping round, stored in the
// bunker; then every craft of the bunker of the row's type takes it on.
void StepBunkerOrder(Bunker& bunker, int row, bool forward);

// The bunker's craft of the row's type set to the row's current order: the
// fighters', bombers' and saucers' missions, or the bomb every bomber
// carries. Craft of other types, bombers without a bomb and the ground and
// gathering rows are left alone.
void ApplyBunkerOrderToCraft(Bunker& bunker, int row);

// One sector from the ground: its sub-sectors as terrain, what is known of
// the one under the cursor, and the bunker's panel of standing orders, which
// Enter on the bunker's own cell edits. Escape leaves.
void ShowSubSectorBunkerOrders(int sector);

// The screen one key record at a time: Open draws it, Key acts on a record
// and answers false once the player has left.
class BunkerOrdersScreen {
 public:
  explicit BunkerOrdersScreen(int sector) : sector_(sector) {}
  void Open();
  bool Key(const platform::KeyRecord& key);

  int Cursor() const { return cursor_; }
  bool Editing() const { return editing_; }
  int OrderRow() const { return row_; }

 private:
  Bunker& GetBunker() const;
  bool HasFinishedBunker() const;
  void DrawCellFacts() const;
  void DrawOrderValue(int row, std::uint16_t attribute) const;
  void EditKey(const platform::KeyRecord& key);

  int sector_;
  int cursor_ = 0;
  bool editing_ = false;
  int row_ = kOrderGround;
};
