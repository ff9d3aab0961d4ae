#pragma once

// The day's ground war: every bunker crew member fights by the bunker's
// stance, gathering bunkers collect and ship their surplus, conquered
// sectors are announced, and enemy aircraft strike an unshielded mothership.
void ResolveGroundWar();
