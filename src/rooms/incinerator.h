#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/menu.h"
#include "platform/keys.h"

// The incinerator of the cargo deck: docked craft and crew members are
// marked on a burning screen and, once the captain confirms, destroyed.

void RunIncinerator();

enum IncineratorItem { kIncinerateShips = 1, kIncinerateCrew, kIncineratorReturn };

// The incinerator's menu one key record at a time, as the room menus.
class IncineratorMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  void DrawAll();
  Menu menu_{.selected = kIncinerateShips, .first = kIncinerateShips, .last = kIncineratorReturn};
};

enum class BurnKind { Ships, Crew };

// The burning screen: the mothership's craft (or crew) on the left, those
// marked for burning on the right; Escape asks before anything burns.
void RunBurningScreen(BurnKind kind);

// "Burn Resources for Goods?" over the left pane; true for yes.
bool ConfirmBurn();

// Burns the items of the mothership's list whose mark is set (marks beyond
// the list, or a shorter list of marks, leave the rest alone). Once burning
// makes energy each item burnt gives up to 1000 materials (craft) or fuel
// (crew), never more than the free cargo room; burning crew while others
// stay costs morale and lifts random survivors' performance.
void BurnMarked(BurnKind kind, const std::vector<bool>& marked);

// A craft's row on the burning screen: its type in capitals.
std::string_view GetAircraftTypeWord(std::int32_t type);
