#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode glyph (as UTF-8) that code page 437 shows for a byte. Control
// bytes are glyphs too: the game draws 22, 24 and 25 as scroll marks.
std::string_view Cp437ToUtf8(std::uint8_t byte);

// Text kept as UTF-8 in the data files, as the screen bytes that show it.
// Throws std::invalid_argument on a character code page 437 has no glyph for
// (or on bytes that are not UTF-8).
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace platform
