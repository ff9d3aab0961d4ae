#pragma once
#include <string_view>

// Fades a text in and out at (x, y): dark grey, grey, white, a pause long
// enough to read it, then back down to black on black.
void FadeText(std::string_view text, int x, int y);

// Rolls the eleven credits pages and ends the program with code 0.
[[noreturn]] void ShowCredits();
