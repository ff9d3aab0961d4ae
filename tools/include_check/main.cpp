// Checks that the game's includes follow its layers:
//   include_check SRC_DIR LAYERS_FILE
// Prints each broken rule and fails when there is one.
#include <exception>
#include <iostream>

#include "include_check.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: include_check SRC_DIR LAYERS_FILE\n";
    return 2;
  }
  try {
    const auto faults = CheckIncludes(argv[1], ReadLayers(argv[2]));
    for (const auto& fault : faults) std::cerr << fault << '\n';
    if (!faults.empty()) {
      std::cerr << faults.size() << " include rule(s) broken; the layers are in " << argv[2] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "include_check: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
