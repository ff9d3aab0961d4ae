#pragma once

// The letter of the Povolnians' representative, three pages turned with
// Enter; after the last page the campaign intro follows.
void ShowIntroLetter();

// Draws page 1 to 3 of the letter; page 4 blanks the page.
void DrawIntroLetterPage(int page);
