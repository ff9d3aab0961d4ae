#pragma once
#include <map>
#include <string>
#include <string_view>

#include "lore/picture.h"

// Reads the keyed picture entries of a built-in data file (path below src/):
// [key], size, glyph, colour, attr and the art and colours blocks. Throws
// std::runtime_error naming the file and line of a fault.
std::map<std::string, Picture, std::less<>> ReadKeyedPictures(std::string_view path);
