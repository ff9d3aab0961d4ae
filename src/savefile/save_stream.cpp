/*
 * SaveReader walks one string view with a byte position, and every typed read goes through Word.
 * Word first calls AtEnd to skip whitespace, then takes the run of non-blank bytes. Int, Float and
 * Name each parse one word and check it against a range. Any bad or missing word goes to Fail,
 * which throws SaveFormatError carrying the current byte offset. FormatSaveFloat writes floats in
 * the same locale-free form that Float reads back.
 */
#include "savefile/save_stream.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "console/text.h"

namespace {
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// "BUILDABLE_STUFF_END" and "ARTIFACTS_QUEUE_END".
constexpr std::size_t kMaxWordLength = 19;
}  // namespace

void SaveReader::Fail(std::string_view what) const {
  throw SaveFormatError("saved game damaged near byte " + std::to_string(pos_) + ": " + std::string(what));
}

// Skipping the blanks is a side effect Word depends on, so pos_ always rests on a non-blank byte
// before a word is read.
bool SaveReader::AtEnd() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  return pos_ >= text_.size();
}

std::string_view SaveReader::Word() {
  // After AtEnd returns false, pos_ is on a non-blank byte, so a returned word is never empty.
  if (AtEnd()) Fail("file ends early");
  std::size_t start = pos_;
  while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
  // No word of a faithful file is longer than the longest end marker.
  if (pos_ - start > kMaxWordLength) Fail("a word is too long");
  return text_.substr(start, pos_ - start);
}

std::int64_t SaveReader::Int(std::int64_t min, std::int64_t max) {
  std::string_view word = Word();
  std::int64_t value = 0;
  // from_chars takes a leading '-' but not '+', and never reads locale settings. An int64 overflow
  // comes back as an error code.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used, so "12x" fails here instead of reading as 12.
  if (error != std::errc() || end != word.data() + word.size()) Fail("a whole number was expected");
  if (value < min || value > max) Fail("a number is out of range");
  return value;
}

std::uint32_t SaveReader::UInt32() {
  // The range 0 to 4294967295 fits in int64, so the cast cannot wrap.
  return static_cast<std::uint32_t>(Int(0, std::numeric_limits<std::uint32_t>::max()));
}

// Only "0" and "1" pass; a word such as "2" fails in Int.
bool SaveReader::Bool() { return Int(0, 1) == 1; }

double SaveReader::Float(double min, double max) {
  std::string_view word = Word();
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) Fail("a number was expected");
  // from_chars for double accepts "inf" and "nan", so isfinite rejects them here before the range
  // check.
  if (!std::isfinite(value) || value < min || value > max) Fail("a number is out of range");
  return value;
}

std::string SaveReader::Name(std::size_t maxLength) {
  std::string_view word = Word();
  if (word.size() > maxLength) Fail("a name is too long");
  // Word already splits at blanks, so only control bytes are left to reject. Bytes of 0x80 and
  // above pass.
  for (char c : word) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) Fail("a name holds a control character");
  }
  std::string name(word);
  CaretsToSpaces(name);
  return name;
}

std::string FormatSaveFloat(double value) {
  // "%g" without the C library's locale: the terminal switches to the
  // user's, whose decimal point may be a comma.
  char buffer[64];
  // The 64-byte buffer is far more than six significant digits and an exponent need. For example,
  // 83020.94 is written as "83020.9".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}
