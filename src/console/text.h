#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Number fields and small text helpers. Numbers go into fixed-width fields of
// the screens and messages; a value wider than its field keeps its last
// digits, a negative value gives a blank field.

// The value right-aligned in exactly `width` characters, thousands grouped
// with commas when asked.
std::string FormatInt(std::int64_t value, bool commas, int width);

// A FormatInt field left-aligned: leading blanks moved to the end, anything
// but digits and commas blanked.
std::string CleanNumberField(std::string_view field);

// The text up to its first blank.
void CutAtFirstSpace(std::string& text);

// The usual way to put a number in a sentence: formatted in a field of
// `width`, cleaned and cut (so a too-wide value keeps its last digits).
std::string NumberText(std::int64_t value, int width, bool commas = false);

void ToLowerAscii(std::string& text);

// Names keep their blanks in the saved game as "^".
void SpacesToCarets(std::string& text);
void CaretsToSpaces(std::string& text);

// The text cut to at most `capacity - 1` bytes, as a field of that capacity
// with its terminator holds it.
std::string FitField(std::string_view text, std::size_t capacity);
