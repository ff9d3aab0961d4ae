#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// The Unicode glyph (as UTF-8) that code page 437 shows for a byte. Control
// bytes are glyphs too: the game draws 22, 24 and 25 as scroll marks.
std::string_view Cp437ToUtf8(std::uint8_t byte);

}  // namespace platform
