#pragma once

// The character portraits, each 40 columns by 17 rows drawn with its box's
// top-left cell at (x, y). Cells a portrait leaves open keep what was there,
// so a box is blanked with ClearPortraitArea before another portrait goes in.
inline constexpr int kPortraitWidth = 40;
inline constexpr int kPortraitHeight = 17;

void DrawPortraitScruggs(int x, int y);
void DrawPortraitDobbs(int x, int y);
void DrawPortraitKryptal(int x, int y);
void DrawPortraitUooFemale(int x, int y);
void DrawPortraitUooMale(int x, int y);
void DrawPortraitCarolla(int x, int y);
void DrawPortraitEmerson(int x, int y);
void DrawPortraitPinsky(int x, int y);
void DrawPortraitHyde(int x, int y);
void DrawPortraitNozawa(int x, int y);

// 17 rows of 40 blanks in white from (x, y).
void ClearPortraitArea(int x, int y);

// A portrait by its name in the picture file ("Carolla", "UooFemale", ...);
// false when there is none. The story pages place portraits by name.
bool DrawPortraitByName(const char* name, int x, int y);
