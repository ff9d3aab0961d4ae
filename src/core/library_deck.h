#pragma once
#include <cstdint>

// The captain's quarters: the encyclopedia, the biographies, the end of the
// day and the abandoning of the campaign. The only place where a day ends.
// `roomCode` is not used.
void RunLibraryMenu(int roomCode);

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
