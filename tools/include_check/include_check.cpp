/*
 * Checks the layered include rule over the sources under src/. ReadLayers turns the layer file
 * into lists of names, and ReadIncludes collects every quoted #include in .h and .cpp files with
 * its file and line. CheckIncludes maps both ends of each include to a unit (a file named in the
 * layers, else its top folder), reports includes that point to a higher layer and units with no
 * layer, and records the links within one layer. A depth-first walk over those links then reports
 * each circle once, with the include behind every step.
 */
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string file;  // below src/
  int line = 0;
  std::string target;  // as written
};

// "world/map.h" gives "world", while a file directly in src/ gives an empty string, which
// CheckIncludes skips.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What a file belongs to: the file itself when the layer list names it (a
// room's screen beside the records of its folder), else its folder.
std::string UnitOf(const std::string& path, const std::map<std::string, int>& layerOf) {
  // "records/room.h" becomes "records/room", which is its own unit only when the layer list names
  // it. Otherwise the file belongs to its folder.
  const std::size_t dot = path.rfind('.');
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  if (layerOf.count(stem) != 0) return stem;
  return FolderOf(path);
}

// A folder as "world/", a file named in the layer list as "records/room".
std::string Shown(const std::string& unit) { return unit.find('/') == std::string::npos ? unit + "/" : unit; }

std::string Where(const Include& include) {
  return "src/" + include.file + ":" + std::to_string(include.line) + ": #include \"" + include.target + "\"";
}

std::vector<Include> ReadIncludes(const fs::path& src) {
  // Only quoted includes match, so angle-bracket headers are never examined. Spaces are allowed
  // before and after the '#'.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified, so the files are sorted to keep the report order the
  // same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch match;
      if (std::regex_search(text, match, kInclude)) {
        // generic_string gives '/' separators on every platform, and FolderOf and UnitOf split on
        // '/'.
        found.push_back({fs::relative(path, src).generic_string(), number, match[1].str()});
      }
    }
  }
  return found;
}

}  // namespace

Layers ReadLayers(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Layers layers;
  std::string text;
  while (std::getline(in, text)) {
    // Everything from '#' on is dropped before the words are read.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::vector<std::string> layer;
    for (std::string word; words >> word;) layer.push_back(word);
    // Blank and comment-only lines are skipped without closing the layer above, so a later
    // indented line still joins it.
    if (layer.empty()) continue;
    // An indented line goes on with the layer above it.
    const bool continued = !text.empty() && (text[0] == ' ' || text[0] == '\t') && !layers.empty();
    // An indented line with no layer above it starts a layer of its own.
    if (continued) {
      layers.back().insert(layers.back().end(), layer.begin(), layer.end());
    } else {
      layers.push_back(std::move(layer));
    }
  }
  return layers;
}

std::vector<std::string> CheckIncludes(const fs::path& src, const Layers& layers) {
  // Index 0 is the lowest layer. A name listed twice keeps the later index, since each assignment
  // overwrites the one before.
  std::map<std::string, int> layerOf;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    for (const std::string& folder : layers[i]) layerOf[folder] = static_cast<int>(i);
  }
  // at() is reached only for names already known to be in layerOf.
  auto describe = [&](const std::string& folder) {
    return Shown(folder) + " (layer " + std::to_string(layerOf.at(folder)) + ")";
  };

  std::vector<std::string> faults;
  std::set<std::string> unplaced;
  // Folder to folder within one layer, with the first include that ties them.
  std::map<std::string, std::map<std::string, Include>> sideways;

  for (const Include& include : ReadIncludes(src)) {
    const std::string from = UnitOf(include.file, layerOf);
    const std::string to = UnitOf(include.target, layerOf);
    // Includes from files directly in src/, to an empty unit, or within one unit are not checked.
    if (from.empty() || to.empty() || from == to) continue;
    // The target is looked up under src/, so an include written relative to its own folder is
    // skipped too.
    if (!fs::exists(src / include.target)) continue;  // not one of ours
    bool known = true;
    for (const std::string& folder : {from, to}) {
      if (layerOf.count(folder) == 0) {
        known = false;
        // insert reports each unplaced folder once, however many includes touch it.
        if (unplaced.insert(folder).second)
          faults.push_back("src/" + folder + "/: the folder has no layer; add it to the layer list");
      }
    }
    if (!known) continue;
    if (layerOf[to] > layerOf[from]) {
      faults.push_back(Where(include) + ": points up: " + describe(from) + " may include only its own layer and those below, not " +
                       describe(to));
    } else if (layerOf[to] == layerOf[from]) {
      // try_emplace keeps the first include for each pair, which is the earliest in sorted file
      // and line order.
      sideways[from].try_emplace(to, include);
    }
  }

  // Circles among the folders of a layer, each reported once with the
  // include behind every step.
  std::set<std::set<std::string>> reported;
  std::vector<std::string> path;
  // walk keeps no visited set, so it reaches a circle from each of its members. The reported set
  // drops the repeats by comparing member sets.
  std::function<void(const std::string&)> walk = [&](const std::string& folder) {
    auto at = std::find(path.begin(), path.end(), folder);
    if (at != path.end()) {
      std::vector<std::string> circle(at, path.end());
      if (!reported.insert(std::set<std::string>(circle.begin(), circle.end())).second) return;
      std::string text = "folders include each other in a circle (";
      for (const std::string& f : circle) text += Shown(f) + " -> ";
      text += Shown(circle.front()) + "); within a layer includes must run one way:";
      for (std::size_t i = 0; i < circle.size(); ++i) {
        // (i + 1) % size closes the circle back to its first member. Each step of the circle is a
        // recorded link, so at() finds it.
        text += "\n  " + Where(sideways[circle[i]].at(circle[(i + 1) % circle.size()]));
      }
      faults.push_back(text);
      return;
    }
    path.push_back(folder);
    for (const auto& [next, include] : sideways[folder]) walk(next);
    path.pop_back();
  };
  // Starting from every unit named in the layers finds a circle wherever it lies.
  for (const auto& entry : layerOf) walk(entry.first);
  return faults;
}
