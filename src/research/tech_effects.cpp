/*
 * Passes two finished-research flags to the ship's travel, and releases tech prerequisites when a
 * find first brings a warhead or an art-of-war artifact into the hold.
 */
#include "research/tech_effects.h"

#include "research/techs.h"
#include "world/artifacts.h"
#include "world/mothership.h"

bool TravelMothership(Mothership& ship) { return ship.TravelStep(IsTechCompleted("C1"), IsTechCompleted("C3")); }

bool AddArtifactFind(ArtifactQueue& hold, int type) {
  // Read before Add, so that only the first arrival releases anything.
  const bool hadWarhead = hold.Holds(kNuclearWarheadType);
  const bool hadArtOfWar = hold.Holds(kArtOfWarType);
  if (!hold.Add(type)) return false;
  if (!hadWarhead && hold.Holds(kNuclearWarheadType)) ReleaseTechPrerequisite("B8");
  if (!hadArtOfWar && hold.Holds(kArtOfWarType)) ReleaseTechPrerequisite("E1");
  return true;
}
