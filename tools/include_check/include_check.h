#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The include rule of the game's sources: every folder under src/ sits in a
// layer, and a file may include only its own layer and the layers below.
// Within a layer the folders may include each other, but never in a circle.

// The layers from the lowest up, each the folder names under src/ that it
// holds, read from a text file: one layer a line, folder names separated by
// blanks, an indented line going on with the layer above, "#" to the end of a
// line a comment. A name with a slash is one file (its path below src/
// without the extension): a room's screen kept beside the records of its
// folder.
using Layers = std::vector<std::vector<std::string>>;
Layers ReadLayers(const std::filesystem::path& file);

// Each broken rule as one line naming the file, the line and the rule.
// Files directly in src/ (the program's entry) may include anything; a
// folder missing from the layers is a fault of its own.
std::vector<std::string> CheckIncludes(const std::filesystem::path& src, const Layers& layers);
