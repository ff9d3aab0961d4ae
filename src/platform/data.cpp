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

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::vector<std::string_view> DataFileLines(std::string_view path) { return SplitLines(DataFile(path)); }

std::vector<std::vector<std::string_view>> DataFilePages(std::string_view path) {
  std::vector<std::vector<std::string_view>> pages(1);
  for (std::string_view line : DataFileLines(path)) {
    if (line == "%%") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

}  // namespace platform
