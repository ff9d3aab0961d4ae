#pragma once
#include <cstdint>

// The day's running totals of the ground war, kept across all 24 sectors.
struct GroundWarTotals {
  double casualties = 0;
  double kills = 0;
  std::int32_t food = 0;
  std::int32_t materials = 0;
  std::int32_t fuel = 0;
  std::int32_t artifacts = 0;
};

// The day's ground war: every bunker crew member fights by the bunker's
// stance, gathering bunkers collect and ship their surplus, conquered
// sectors are announced, and enemy aircraft strike an unshielded mothership.
void ResolveGroundWar();

// One crew member's day in the bunker of `sector` (1 to 24): gathering, a
// possible find, the site's yield, the fight by stance and the enemy's fire.
// The member is named by its position in the bunker's crew, since enemy fire
// may remove members (this one included) while the day runs.
void ResolveSectorGroundBattle(int sector, int memberIndex, GroundWarTotals& totals);
