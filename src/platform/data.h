#pragma once
#include <string_view>

namespace platform {

// A data file built into the program, by its path below src/
// ("lore/data/letter.txt"). Throws std::out_of_range when there is none.
std::string_view DataFile(std::string_view path);

}  // namespace platform
