#pragma once

// The day's missions of saucers and capsules, run at the end of the day
// after the ground war and before the air battles.

// Craft on a travel mission move to their destination base.
void ResolveAircraftTransfers();
// Scouts map a cell of their target sector; saucers abduct cattle or locals.
void ResolveScoutingAndAbductions();
// Crews on placed bunker sites build for a day.
void ResolveBunkerConstruction();
