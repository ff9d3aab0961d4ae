// Plays the game on libFuzzer's bytes. The first byte picks where the keys
// start (the title as it is, a new game, or one of the saved games kept with
// the tests, loaded from the title) and the generator's seed; every later
// byte is one key, or a moment of no key. When the keys run out or the
// program ends, the campaign must pass the soak's checks, and save and load
// again alike once the first reload has rounded its figures.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "core/title_screen.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/campaign_checks.h"

#ifndef SKORVATH_KEPT_SAVES
#error "SKORVATH_KEPT_SAVES names the folder of the saved games kept with the tests"
#endif

namespace {

namespace fs = std::filesystem;

// The scratch directory of the input playing, removed on a failure too.
fs::path& Scratch() {
  static fs::path dir;
  return dir;
}

[[noreturn]] void Fail(const std::string& what) {
  if (!Scratch().empty()) {
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
  }
  std::fprintf(stderr, "key_script_fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The saved games kept with the tests, in name order so an input means the
// same start from run to run.
const std::vector<std::string>& KeptSaves() {
  static const std::vector<std::string> saves = [] {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(SKORVATH_KEPT_SAVES)) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const fs::path& path : paths) texts.push_back(FileText(path));
    if (texts.empty()) Fail("no saved games in " SKORVATH_KEPT_SAVES);
    return texts;
  }();
  return saves;
}

// The game saves into its working directory: while an input plays, that is
// a scratch directory of its own, never the one the fuzzer was started in
// (where it keeps its corpus). libFuzzer leaves without running exit
// handlers, so each input removes its own.
class InScratch {
 public:
  InScratch() : home_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "skorvath-keyfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no scratch directory");
    Scratch() = pattern;
    fs::current_path(Scratch());
  }
  ~InScratch() {
    fs::current_path(home_);
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    Scratch().clear();
  }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  fs::path home_;
};

// Polls that find no key: long enough for the title's lights and a blinking
// room box to move on.
constexpr int kIdlePolls = 64;
struct Idle {};
using Key = std::variant<platform::SpecialKey, std::uint8_t, Idle>;

// The keys the screens answer, and a few they don't. '}' then b, m or n are
// the library's debug keys, which reach the deadline and the endings.
const std::vector<Key>& Keyboard() {
  static const std::vector<Key> keys = [] {
    using platform::SpecialKey;
    std::vector<Key> all = {SpecialKey::Up,     SpecialKey::Down,     SpecialKey::Left, SpecialKey::Right,
                            SpecialKey::PageUp, SpecialKey::PageDown, SpecialKey::Home, SpecialKey::End,
                            SpecialKey::Insert, SpecialKey::Delete,   Idle{}};
    for (char c : std::string_view("\r\x1B \x08\tyYnNbmqx}[]=|\\.-0123456789aestz")) {
      all.emplace_back(static_cast<std::uint8_t>(c));
    }
    return all;
  }();
  return keys;
}

void Script(platform::HeadlessConsole& console, std::uint8_t byte) {
  const Key& key = Keyboard()[byte % Keyboard().size()];
  if (const auto* special = std::get_if<platform::SpecialKey>(&key)) {
    console.Press(*special);
  } else if (const auto* ch = std::get_if<std::uint8_t>(&key)) {
    console.Press(*ch);
  } else {
    console.Idle(kIdlePolls);
  }
}

constexpr std::int32_t kDeadlineDay = 5500;

// Where the keys start.
enum Start : unsigned { kTitle, kNewGame, kFirstKeptSave };

void Play(const std::uint8_t* data, std::size_t size, unsigned start) {
  platform::HeadlessConsole console;
  if (start == kNewGame) console.Press('\r');
  if (start >= kFirstKeptSave) console.Press(platform::SpecialKey::Down).Press('\r');
  for (std::size_t i = 1; i < size; ++i) Script(console, data[i]);
  try {
    RunGame();
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramExit& exit) {
    if (exit.code != 0) Fail("the program ended with code " + std::to_string(exit.code));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string>& saves = KeptSaves();
  const unsigned starts = kFirstKeptSave + static_cast<unsigned>(saves.size());
  const unsigned start = data[0] % starts;
  const std::uint32_t seed = data[0] / starts;

  InScratch scratch;
  std::string onDisk;
  if (start >= kFirstKeptSave) {
    onDisk = saves[start - kFirstKeptSave];
    std::ofstream(std::string(kSaveFileName), std::ios::binary) << onDisk;
  }
  test_support::StartProgram(seed);
  Play(data, size, start);

  std::string faults;
  for (const std::string& fault : test_support::CampaignFaults()) faults += "\n  " + fault;
  if (!faults.empty()) Fail("the campaign is unsound after the keys:" + faults);

  // A campaign that has ended (its ending on screen, or the deadline day) is
  // never saved, and the loader refuses it.
  const std::string saved = fs::exists(kSaveFileName) ? FileText(kSaveFileName) : onDisk;
  if (!IsGameOver() && GetDay() < kDeadlineDay) {
    // Floats are saved to six digits and a sector's total from its cells,
    // so the first reload may round; from then on the save must stand still.
    const std::string first = SaveGameText();
    if (!LoadGameText(first)) Fail("the campaign saved a game that does not load");
    const std::string second = SaveGameText();
    if (!LoadGameText(second)) Fail("the campaign's second save does not load");
    if (SaveGameText() != second) Fail("the campaign saves differently each time it is loaded");
    if (!SaveGame()) Fail("the campaign could not be saved");
    if (!LoadGame()) Fail("the campaign's save file does not load");
  }
  // What the game saved on the way loads.
  if (saved != onDisk && !LoadGameText(saved)) Fail("the game saved a file that does not load");
  return 0;
}
