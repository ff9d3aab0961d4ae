/*
 * Helpers shared by the test programs. They read and change game records through the game's own
 * getters, read screen cells and files, and give a test a throwaway working directory. Most return
 * references into the live game state, so changes made through them act on the game directly.
 */
#include "support/support.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "savefile/save_stream.h"
#include "platform/platform.h"
#include "research/techs.h"
#include "world/message_list.h"
#include "world/mothership.h"

namespace test_support {

namespace fs = std::filesystem;

Posted Messages() {
  Posted posted;
  const MessageList& log = GetMessageList();
  for (int i = 0; i < log.GetCount(); ++i) posted.emplace_back(log.At(i)->text, log.At(i)->type);
  return posted;
}

Sector& SectorAt(int number) { return GetWorldMap().GetSector(number, -1); }

SubSector& Cell(int sector, int index) { return SectorAt(sector).GetSubSector(index, -1); }

AirQueue& BaseAircraft(int base) {
  return base == 0 ? GetMothership().GetAircraftList() : SectorAt(base).GetBunker().GetAircraft();
}

Aircraft& AddCraft(int base, int type, int mission, int destination, const std::vector<CrewMember>& crew) {
  AirQueue& list = BaseAircraft(base);
  // AddNew appends, so the new craft is the last in the list. The crew are pushed to the front in
  // reverse, so {a, b, c} ends up front to back as a, b, c.
  list.AddNew(type, Mothership::kDockingBay, base);
  Aircraft& craft = *list.GetAt(list.GetCount() - 1);
  craft.SetMission(mission);
  craft.SetDestination(destination);
  for (auto it = crew.rbegin(); it != crew.rend(); ++it) craft.GetCrew().PushFront(*it);
  return craft;
}

void CompleteTech(const char* id) {
  GetAllTechs().FindTech(id)->SetProgress(100);
  GetMessageList().Clear();
}

void Build(BuildableIndex index) {
  BuildableStuff& entry = GetBuildables().Get(index);
  // The entry is marked built by passing a saved-game record line for it, carrying its own cost,
  // through the loader a saved game uses. The check after it throws if that did not set the built
  // flag.
  const std::string line = "BUILDABLE_STUFF 0 1 0 -1 100 0 " + std::to_string(entry.GetCost()) + " 0 BUILDABLE_STUFF_END";
  SaveReader in(line);
  LoadBuildableStuff(in, entry);
  if (!entry.IsBuilt()) throw std::logic_error("the entry did not take its built flag");
}

std::vector<std::string> Names(const CrewQueue& crew) {
  std::vector<std::string> names;
  for (const CrewMember& member : crew) names.push_back(member.GetName());
  return names;
}

std::string Cells(int x, int y, int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += static_cast<char>(platform::GetScreen().At(x + i, y).ch);
  return bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

ScratchDirectory::ScratchDirectory(std::string_view prefix) : home_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory " + pattern);
  dir_ = pattern;
  // The working directory changes for the whole process while this object lives.
  fs::current_path(dir_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code forms keep the destructor from throwing, and the old directory is restored
  // before the scratch one is removed.
  fs::current_path(home_, ignored);
  fs::remove_all(dir_, ignored);
}

}  // namespace test_support
