#pragma once
#include <string_view>
#include <vector>

namespace platform {

// A data file built into the program, by its path below src/
// ("lore/data/letter.txt"). Throws std::out_of_range when there is none.
std::string_view DataFile(std::string_view path);

// The lines of a text, split at '\n' with a '\r' before it dropped; a final
// newline starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The lines of a built-in data file (see DataFile).
std::vector<std::string_view> DataFileLines(std::string_view path);

// The lines of a built-in data file in pages, split at the lines that hold
// only "%%". A file without such a line is one page.
std::vector<std::vector<std::string_view>> DataFilePages(std::string_view path);

}  // namespace platform
