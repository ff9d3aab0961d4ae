#pragma once
#include "platform/keys.h"

// The world map with what is known of every sector, a cursor over the 24
// sectors and a panel of the highlighted sector's bunker stocks and, once
// the research allows, its enemy totals. Enter opens the sector's bunker
// screen; in debug mode Space reveals the whole sector. Escape leaves.
// `roomCode` is not used.
void RunGroundCampaignStatus(int roomCode);

// The screen one key record at a time: Open draws it, Key acts on a record
// and answers false once the player has left.
class GroundCampaignStatus {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Highlighted() const { return highlighted_; }

 private:
  void Refresh();

  int highlighted_ = 1;
  bool repaint_ = true;
};
