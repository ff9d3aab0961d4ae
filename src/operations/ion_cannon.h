#pragma once
#include <cstdint>
#include <string>

#include "platform/keys.h"

class SubSector;

// The Super Ion Cannon: the sub-sectors of the sector the mothership hovers
// over, a target cursor, and Enter to fire (50,000 fuel a shot; a shot that
// empties the tank ends the campaign) or, on farm land, to cut a Crop Circle
// that wins the locals' goodwill. Space tops the fuel up. In orbit the
// screen only says it cannot fire.
void RunIonCannonControl();

// "Fire Ion Cannon?": true for " Yes " (or "Destroy" on farm land), false for
// " No " (or "Crop Circle"). It starts on the second choice and has no way
// out but a choice.
bool AskFireIonCannon(bool farmLand);

// The shot at sub-sector `target` of the ship's sector with its live feed;
// (tileX, tileY) is the top-left cell of sub-sector 0's tile. The sub-sector
// is left explored rubble with nothing of the enemy's but its aircraft, and
// the news is posted.
void FireIonCannon(int target, int tileX, int tileY);

// The fuel after a shot: 50,000 less, or none when that is all there is.
std::uint32_t FuelAfterShot(std::uint32_t fuel);
// The fuel after the Space key: 100,000 more, or a full tank where that
// would not fit; a top-up never loses fuel.
std::uint32_t FuelAfterTopUp(std::uint32_t fuel);

// The news of a shot at a sub-sector as it was before the shot, in the
// sector with that letter.
std::string IonCannonNews(const SubSector& cell, char sectorLetter);
// What a shot leaves: civilians, military, buildings and the fifth value
// exactly 0, the land rubble, the cell explored; aircraft stay.
void StrikeSubSector(SubSector& cell);

// The screen one key record at a time. Open draws it and answers false when
// the ship is in orbit (after the refusal and its key); Key acts on a record
// and answers false once the player has left or the campaign is over.
class IonCannonControl {
 public:
  bool Open();
  bool Key(const platform::KeyRecord& key);
  int Target() const { return target_; }

 private:
  void DrawTargetFacts() const;
  void CutCropCircle();

  int sector_ = 0;
  int target_ = 0;
};

// The fire dialog one key record at a time: Key answers false once a choice
// is made, and Answer() holds it.
class FireDialog {
 public:
  explicit FireDialog(bool farmLand) : farmLand_(farmLand) {}
  void Open();
  bool Key(const platform::KeyRecord& key);
  bool Answer() const { return answer_; }

 private:
  void DrawChoices(bool repaint) const;

  bool farmLand_;
  bool firstSelected_ = false;
  bool answer_ = false;
};
