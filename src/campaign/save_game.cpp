#include "campaign/save_game.h"

#include <cstdint>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "savefile/save_file.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// Day 5500 ends the campaign before anyone can save, so a later day is not
// a game of ours.
constexpr std::int64_t kLastSavedDay = 5499;

}  // namespace

void SaveGlobals(std::ostream& out) {
  const GameGlobals& globals = GetGlobals();
  out << "GLOBALS\n"
      << (globals.isFemale ? 1 : 0) << ' ' << globals.day << ' ' << globals.freighterCountdown << ' '
      << globals.credits << ' ' << (globals.gameOver ? 1 : 0) << ' ' << (globals.captiveEventDone ? 1 : 0) << '\n';
  SaveMothership(out, GetMothership());
  out << '\n';
  SaveMap(out, GetWorldMap());
  out << '\n';
  SaveAllTechs(out, GetAllTechs());
  out << '\n';
  SaveBuildables(out, GetBuildables());
  out << "GLOBALS_END\n";
}

void LoadGlobals(SaveReader& in) {
  // Each section commits as soon as it is read whole, so a damaged later
  // section must put the earlier ones back, and the generator the artifacts
  // drew from.
  const GameState before = CaptureGameState();
  try {
    in.Word();
    GameGlobals read = GetGlobals();
    read.isFemale = in.Bool();
    read.day = static_cast<std::int32_t>(in.Int(1, kLastSavedDay));
    read.freighterCountdown = static_cast<std::int32_t>(in.Int());
    read.credits = in.UInt32();
    read.gameOver = in.Bool();
    // The radio is out of reach once the campaign is over, so no save of
    // ours holds a finished one.
    if (read.gameOver) in.Fail("a campaign already over");
    read.captiveEventDone = in.Bool();
    LoadMothership(in, GetMothership());
    LoadMap(in, GetWorldMap());
    LoadAllTechs(in, GetAllTechs());
    LoadBuildables(in, GetBuildables());
    in.Word();
    GetGlobals() = read;
    // The news of the game just left means nothing in the loaded one.
    GetMessageList().Clear();
  } catch (const SaveFormatError&) {
    RestoreGameState(before);
    throw;
  } catch (const std::bad_alloc&) {
    RestoreGameState(before);
    throw SaveFormatError("saved game too large to load");
  }
}

std::string SaveGameText() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  SaveGlobals(out);
  return out.str();
}

bool LoadGameText(std::string_view text) {
  SaveReader in(text);
  try {
    LoadGlobals(in);
  } catch (const SaveFormatError&) {
    return false;
  }
  return true;
}

bool SaveGame() { return ReplaceSaveFile(kSaveFileName, kSaveTempPrefix, SaveGameText()); }

bool LoadGame() {
  std::optional<std::string> text = ReadSaveFile(kSaveFileName, kMaxSaveFileSize);
  return text && LoadGameText(*text);
}
