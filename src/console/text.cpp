/*
 * Number fields and small string helpers for screens and saved names. FormatInt fills a
 * fixed-width field from the right. CleanNumberField and CutAtFirstSpace turn that field into the
 * left-aligned text that NumberText returns.
 */
#include "console/text.h"

#include <algorithm>

std::string FormatInt(std::int64_t value, bool commas, int width) {
  if (width <= 0) return {};
  std::string field(static_cast<std::size_t>(width), ' ');
  // Zero needs its own case: the loop below stops as soon as nothing is left, which would leave
  // the field blank.
  if (value == 0) {
    field.back() = '0';
    return field;
  }
  std::int64_t rest = value;
  int sinceComma = 0;
  // Digits fill the field from the right, and when commas are asked for, every fourth position
  // takes a comma. With commas, 1234567 in width 9 gives "1,234,567", and in width 5 it gives
  // "4,567".
  for (int pos = width - 1; pos >= 0; --pos) {
    if (rest < 1) break;
    if (sinceComma == 3 && commas) {
      field[static_cast<std::size_t>(pos)] = ',';
      sinceComma = 0;
    } else {
      field[static_cast<std::size_t>(pos)] = static_cast<char>('0' + rest % 10);
      rest /= 10;
      ++sinceComma;
    }
  }
  return field;
}

std::string CleanNumberField(std::string_view field) {
  std::size_t first = field.find_first_not_of(' ');
  // Leading blanks are dropped and the width is padded back at the end, so "  1,234" becomes
  // "1,234  ".
  std::string clean(first == std::string_view::npos ? std::string_view() : field.substr(first));
  clean.resize(field.size(), ' ');
  for (char& c : clean) {
    if (!(c >= '0' && c <= '9') && c != ',') c = ' ';
  }
  return clean;
}

void CutAtFirstSpace(std::string& text) {
  std::size_t blank = text.find(' ');
  if (blank != std::string::npos) text.resize(blank);
}

std::string NumberText(std::int64_t value, int width, bool commas) {
  std::string text = CleanNumberField(FormatInt(value, commas, width));
  CutAtFirstSpace(text);
  return text;
}

void ToLowerAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void SpacesToCarets(std::string& text) { std::replace(text.begin(), text.end(), ' ', '^'); }

void CaretsToSpaces(std::string& text) { std::replace(text.begin(), text.end(), '^', ' '); }

std::string FitField(std::string_view text, std::size_t capacity) {
  // Without this check, capacity - 1 would wrap round to the largest size_t.
  if (capacity == 0) return {};
  return std::string(text.substr(0, std::min(text.size(), capacity - 1)));
}
