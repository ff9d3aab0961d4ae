#pragma once
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading and writing the tokens of the saved game. The file is a stream of
// whitespace-separated words; every record reads its own lines through one
// SaveReader, which refuses anything a faithful writer would not produce, so
// a damaged file can never overflow a field, loop or invent data.

// Thrown by SaveReader on a truncated or damaged stream.
struct SaveFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SaveReader {
 public:
  explicit SaveReader(std::string_view text) : text_(text) {}

  // Any word: markers and the values the game drops are never compared.
  std::string_view Word();
  // A whole number written in decimal, within [min, max].
  std::int64_t Int(std::int64_t min = std::numeric_limits<std::int32_t>::min(),
                   std::int64_t max = std::numeric_limits<std::int32_t>::max());
  std::uint32_t UInt32();
  bool Bool();
  // A finite floating-point number within [min, max].
  double Float(double min = -1e300, double max = 1e300);
  // A name saved with "^" for its blanks: 1 to maxLength printable bytes,
  // returned with its blanks back.
  std::string Name(std::size_t maxLength);

  bool AtEnd();
  std::size_t Position() const { return pos_; }

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A floating-point value as the file writes it: general form, at most six
// significant digits ("83020.9", "6e+06").
std::string FormatSaveFloat(double value);
