#pragma once
#include <string>

// The Personal Bio DataBase: the commander's and the officers' biographies.
inline constexpr int kBiographies = 10;
inline constexpr int kBioWelcome = -1;  // the page shown before any biography
inline constexpr int kBioTextRows = 20;
inline constexpr int kBioTextWidth = 32;

// The last three biographies open only while their officer serves aboard:
// Nozawa (officer 7), Dr. Dobbs (8) and Blobby (4).
struct BioUnlocks {
  bool nozawa = false;
  bool dobbs = false;
  bool blobby = false;
};

// The biography that Next and Back lead to from `shown` (kBioWelcome or an
// index), passing over the locked ones.
int NextBiography(int shown, BioUnlocks unlocks);
int PreviousBiography(int shown, BioUnlocks unlocks);

const std::string& BiographyName(int index);
const std::string& BiographyText(int index);
// How far the text scrolls down at most: its wrapped lines beyond the 20 shown.
int BiographyLastOffset(int index);

// The viewer; returns on Escape or Enter on MENU.
void RunPersonalBioDatabase();

// The screen's pieces. A portrait index of 10 blanks the text column instead.
void DrawBiographyPortrait(int index, bool commanderIsFemale);
// Draws the text scrolled by `offset` wrapped lines and returns the offset
// shown; an offset past the last one draws nothing and gives the last one.
int DrawBiographyText(int index, int offset);
