#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crew/crew_queue.h"
#include "research/buildables.h"
#include "world/aircraft.h"
#include "world/world_map.h"

// Helpers the test programs share.
namespace test_support {

// The message log as (text, type) pairs, oldest first.
using Posted = std::vector<std::pair<std::string, int>>;
Posted Messages();

// Sector `number` (and cell `index` in it) of the game's world map.
Sector& SectorAt(int number);
SubSector& Cell(int sector, int index);

// The aircraft at a base: 0 is the mothership, else the sector's bunker.
AirQueue& BaseAircraft(int base);

// A craft of `type` at the end of a base's list, on `mission` to
// `destination`, with the given crew, front first.
Aircraft& AddCraft(int base, int type, int mission, int destination, const std::vector<CrewMember>& crew);

// Research project `id` finished, and the message log cleared of its news.
void CompleteTech(const char* id);

// An entry of the buildables table finished, as a saved game records it.
void Build(BuildableIndex index);

// The crew's names, front first.
std::vector<std::string> Names(const CrewQueue& crew);

// The screen bytes of n cells from (x, y).
std::string Cells(int x, int y, int n);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view text);

// A new directory under the temporary one, named from `prefix`, is the
// working directory while this lives, so saves touch no real file. Removed
// with all it holds afterwards.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

}  // namespace test_support
