#pragma once
#include <cstdint>
#include <string_view>

// Coloured text at absolute positions of the 80x25 console. Colours are
// console attributes: foreground in the low four bits, background above.

void SetTextColor(std::uint16_t attribute);
// White text, then a cleared screen.
void ClearScreenWhite();
// Cursor hidden and homed, as every screen starts.
void HideCursorHome();

void PrintAt(std::string_view text, int x, int y, std::uint16_t attribute);
void PutCharAt(std::uint8_t ch, int x, int y, std::uint16_t attribute);
// Left-justified and padded to `width`; a longer text is written whole.
void PrintAtWidth(std::string_view text, int x, int y, std::uint16_t attribute, int width);
void PrintIntAt(std::int32_t value, int x, int y, std::uint16_t attribute);
void PrintIntAtWidth(std::int32_t value, int x, int y, std::uint16_t attribute, int width);
// Six significant digits, no trailing zeros.
void PrintDoubleAt(double value, int x, int y, std::uint16_t attribute);

// Word-wraps the text into a box of lines width + 1 columns wide from (x, y).
// `limit` is the number of rows of the box (-1: no limit), `skip` the lines
// scrolled away above it; `blank` clears the box's rows first; `marks` puts
// the scroll marks in column x + width. Returns skip + the lines laid out
// (those below the box and the blanked rows included) + 1.
int PrintWrapped(std::string_view text, int x, int y, int width, std::uint16_t attribute, bool marks,
                 int limit, int skip, bool blank);

// The window is always 80x25 here; kept for the start-up sequence.
void SetConsoleSize(int columns, int rows);

// Drops pending input, then waits for a key press.
void WaitForKey();
