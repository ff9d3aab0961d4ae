#pragma once
#include <cstdint>

#include "console/menu.h"
#include "platform/keys.h"

// The captain's quarters: the encyclopedia, the biographies, the end of the
// day and the abandoning of the campaign. The only place where a day ends.
// `roomCode` is not used.
void RunLibraryMenu(int roomCode);

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left (returned, ended the day or
// abandoned the campaign).
class LibraryMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int button);
  Menu menu_{.selected = 1, .first = 1, .last = 5};
};

// "Quit Game?": true to abandon the campaign (nothing is saved).
bool ConfirmAbortCampaign();

// The room's sign on the main deck picture.
void DrawLibrarySign(std::uint16_t attribute);

// The menu's five buttons: 241 when selected, 31 otherwise.
void DrawLibraryButtonInterglactanet(std::uint16_t attribute);
void DrawLibraryButtonEndTurn(std::uint16_t attribute);
void DrawLibraryButtonBios(std::uint16_t attribute);
void DrawLibraryButtonAbort(std::uint16_t attribute);
void DrawLibraryButtonReturn(std::uint16_t attribute);
