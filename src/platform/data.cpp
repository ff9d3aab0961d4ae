#include "platform/data.h"

#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace skorvath::embedded {
std::span<const std::pair<std::string_view, std::string_view>> Files();
}

namespace platform {

std::string_view DataFile(std::string_view path) {
  for (const auto& [name, bytes] : skorvath::embedded::Files()) {
    if (name == path) return bytes;
  }
  throw std::out_of_range("no data file " + std::string(path));
}

}  // namespace platform
