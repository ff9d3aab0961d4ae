// Random keys from the title screen, as a restless player would press them:
// new and loaded campaigns, the rooms, ended days and the endings. After each
// end of the program it starts again, with the world checked after each run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/run_flags.h"
#include "campaign/save_game.h"
#include "core/end_of_day.h"
#include "core/library_deck.h"
#include "core/new_game.h"
#include "core/title_screen.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "support/campaign_checks.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// Saved games land in a directory of their own.
class ScratchDirectory {
 public:
  ScratchDirectory() : old_(std::filesystem::current_path()) {
    dir_ = std::filesystem::temp_directory_path() / ("skorvath-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

// A screen the keys should reach: a text of it, where it stands, and how
// often the game waited for a key with it shown.
struct Milestone {
  std::string_view text;
  int x;
  int y;
  int seen = 0;

  bool IsOn(const platform::Screen& screen) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (screen.At(x + static_cast<int>(i), y).ch != static_cast<std::uint8_t>(text[i])) return false;
    }
    return true;
  }
};

std::vector<Milestone> ScreensToReach() {
  return {
      {"pg 3/3", 30, 20},
      {"  Assign Aircraft Missions ", 43, 12},
      {" ONBOARD  ", 57, 2},
      {" MISSION  ", 42, 2},
      {"  CARGO   ", 50, 2},
      {"SELECT A TARGET SECTOR FOR THIS AIRCRAFT", 20, 0},
      {"SELECT A PERMENANT LOCATION FOR THIS BUNKER", 20, 0},
      {"End Day?", 35, 10},
      {"Corolla says, 'Good Morning captain", 2, 2},
      {"Quit Game?", 35, 10},
      {"SELECT AN OPTION", 3, 3},
      {"Game Progress Saved!", 3, 15},
      {"Game Loaded Successfully!", 3, 15},
      {"<Press Any Key To End Game>", 0, 24},
      {"Total Research Capablility: ", 5, 20},
      {"OPENS", 44, 2},
      {"Total building capablility: ", 5, 20},
      {" MAINTENANCE ", 28, 2},
      {"SELECT A WORK RATE", 22, 3},
      {"<<PRESS ANY KEY TO CONTINUE>>", 26, 24},
      {"Enter text to search", 12, 2},
      {"Press Escape To Search Again", 46, 4},
      {"Welcome to the Personal Bio DataBase!", 4, 8},
      {"Carolla", 44, 1},
      {"Bunker Craft:", 51, 1},
      {"***********NO*BUNKER", 44, 9},
      {"*********BUNKER*STATUS", 44, 9},
      {"Mothership's Destination", 49, 18},
      {"You are currently in orbit.", 10, 10},
      {"Fire Ion Cannon?", 45, 10},
      {"<<FIRE COMPLETED>>", 23, 22},
      {"  Message Of The Day       ", 43, 12},
      {"Move matter in bulk?", 55, 6},
      {" INCINERATOR ", 4, 3},
      {"BOB'S BIZARRE BAZAAR", 19, 9},
      {"Flying Saucer.....", 3, 16},
      {"*PRESS ENTER TO SELL ARTIFACT*", 3, 16},
  };
}

// A screen that neither reads nor polls the keyboard for this long is stuck.
struct Hang : std::runtime_error {
  Hang() : std::runtime_error("the game went on without reading a key") {}
};

// The keyboard of a restless player: each key is drawn only when the game
// reads or polls, so every key counted is one the game took, and the run ends
// (as when a script runs out) once the budget is spent.
class RandomKeyboard final : public platform::Backend {
 public:
  RandomKeyboard(std::mt19937& draw, int budget, std::vector<Milestone>& milestones)
      : draw_(draw), budget_(budget), milestones_(milestones) {
    platform::SetBackend(this);
    platform::GetScreen() = platform::Screen{};
  }
  ~RandomKeyboard() override { platform::SetBackend(nullptr); }
  RandomKeyboard(const RandomKeyboard&) = delete;
  RandomKeyboard& operator=(const RandomKeyboard&) = delete;

  int KeysPressed() const { return pressed_; }

  void FetchInput(std::deque<platform::KeyRecord>& queue, platform::FetchMode mode) override {
    if (!queue.empty()) return;
    stillness_ = 0;
    // A busy loop's poll mostly finds nothing: the title's lights and the
    // deck's loop turn a few times between keys.
    if (mode == platform::FetchMode::Poll && draw_() % 4 != 0) return;
    if (pressed_ >= budget_) throw platform::ScriptExhausted();
    ++pressed_;
    platform::KeyRecord key = NextKey();
    key.keyDown = true;
    queue.push_back(key);
    key.keyDown = false;
    queue.push_back(key);
  }
  void DiscardPendingInput() override {}
  void Present(const platform::Screen& screen) override {
    Still();
    for (Milestone& milestone : milestones_) {
      if (milestone.IsOn(screen)) ++milestone.seen;
    }
  }
  void Sleep(int) override { Still(); }
  [[noreturn]] void Exit(int code) override { throw platform::ProgramExit{code}; }

 private:
  // Mostly the keys the screens use; the library's debug keys ('}' then b,
  // m, n) let random play reach the deadline and the victories.
  platform::KeyRecord NextKey() {
    using platform::SpecialKey;
    static const SpecialKey kArrows[] = {SpecialKey::Up, SpecialKey::Down, SpecialKey::Left, SpecialKey::Right};
    static const std::string kChars = "\r\r\r\r\ryyyynn\x1B\x1B  \x08}}bmnqx1";
    const unsigned pick = draw_() % 10;
    if (pick < 5) return platform::KeyForSpecial(kArrows[draw_() % 4]);
    return *platform::KeyForChar(static_cast<std::uint8_t>(kChars[draw_() % kChars.size()]));
  }
  void Still() {
    if (++stillness_ > kStillLimit) throw Hang();
  }

  static constexpr int kStillLimit = 200000;
  std::mt19937& draw_;
  int budget_;
  std::vector<Milestone>& milestones_;
  int pressed_ = 0;
  int stillness_ = 0;
};

// The Ion Cannon built; a new game keeps it.
void BuildTheIonCannon() {
  BuildableStuff& cannon = GetBuildables().Get(BuildableIndex::IonCannon);
  cannon.SetAvailable(true);
  cannon.SetRemaining(0);
  GetBuildables().UpdateTurn();
  GetMessageList().Clear();
}

// A campaign with the cannon built, the ship over sector 3 and a finished
// bunker there holding a craft of each type.
void SaveACampaignOverABunker() {
  BuildTheIonCannon();
  Mothership& ship = GetMothership();
  ship.SetDestination(3);
  ship.TravelStep(false, false);
  ship.SetFuel(2000000);
  Bunker& bunker = GetWorldMap().GetSector(3, -1).GetBunker();
  bunker.SetSubSectorIndex(5);
  bunker.SetVisible(true);
  for (int type = kSaucerTransport; type <= kCargoBarge; ++type) bunker.GetAircraft().AddNew(type, 6000000, 3);
  GetMessageList().Clear();
  ASSERT_TRUE(SaveGame());
}

// The same bunker with the ship back in orbit beside the Super Freighter,
// artifacts in the hold and the incinerator built.
void SaveACampaignAtTheFreighter() {
  BuildTheIonCannon();
  Bunker& bunker = GetWorldMap().GetSector(3, -1).GetBunker();
  bunker.SetSubSectorIndex(5);
  bunker.SetVisible(true);
  for (int type = kSaucerTransport; type <= kCargoBarge; ++type) bunker.GetAircraft().AddNew(type, 6000000, 3);
  SetFreighterCountdown(0);
  for (int type : {1, 1, 40}) GetMothership().GetArtifacts().Add(type);
  test_support::Build(BuildableIndex::Incinerator);
  GetMessageList().Clear();
  ASSERT_TRUE(SaveGame());
}

std::string FileText(std::string_view path) {
  std::ifstream in{std::string(path), std::ios::binary};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckWorld(int run) {
  for (const std::string& fault : test_support::CampaignFaults()) ADD_FAILURE() << "run " << run << ": " << fault;
}

TEST(DayLoopSoak, RandomKeysFromTheTitleThroughCampaigns) {
  ScratchDirectory scratch;
  const bool debugBefore = IsDebugMode();
  std::mt19937 draw(20240611);
  std::vector<Milestone> milestones = ScreensToReach();

  constexpr int kKeysInAll = 120000;
  constexpr int kMaxKeysPerRun = 2500;
  constexpr int kMaxRuns = 400;
  int keys = 0;
  int runs = 0;
  int exits = 0;
  int endings = 0;
  int runsWithAnotherDay = 0;
  std::string lastSave;
  for (; keys < kKeysInAll && runs < kMaxRuns; ++runs) {
    // Now and then a saved game near the deadline is on disk for LOAD GAME
    // to find.
    if (runs % 7 == 3) {
      test_support::StartProgram(0);
      SetDay(5495);
      SetFreighterCountdown(3);
      // Over a sector, where the docking bay drops capsules.
      GetMothership().SetDestination(8);
      GetMothership().TravelStep(false, false);
      ASSERT_TRUE(SaveGame()) << runs;
    }
    // Or, turn about, one over a bunker with the Ion Cannon built, or one at
    // the Super Freighter.
    if (runs % 7 == 5) {
      test_support::StartProgram(0);
      if ((runs / 7) % 2 == 0) {
        SaveACampaignOverABunker();
      } else {
        SaveACampaignAtTheFreighter();
      }
    }
    test_support::StartProgram(1000u + static_cast<std::uint32_t>(runs));
    if (runs % 3 == 1) BuildTheIonCannon();
    RandomKeyboard keyboard(draw, kMaxKeysPerRun, milestones);
    std::int32_t lastDay = GetDay();
    try {
      RunGame();
      ++exits;
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0) << runs;
      ++endings;
    } catch (const Hang&) {
      ADD_FAILURE() << "run " << runs << " hung after " << keyboard.KeysPressed() << " keys";
    }
    keys += keyboard.KeysPressed();
    if (GetDay() != lastDay) ++runsWithAnotherDay;
    CheckWorld(runs);
    // Whatever the radio saved on the way loads again.
    const std::string save = FileText(kSaveFileName);
    if (save != lastSave) {
      EXPECT_TRUE(LoadGame()) << "run " << runs << " saved a game that does not load";
      lastSave = save;
    }
    if (HasFailure()) break;
  }

  test_support::StartProgram(77);
  SetDebugMode(debugBefore);
  // The keys reached the title's exit, other days and the program's end.
  EXPECT_GE(keys, kKeysInAll);
  EXPECT_GT(exits, 0);
  EXPECT_GT(runsWithAnotherDay, 0);
  EXPECT_GT(endings, 0);
  for (const Milestone& milestone : milestones) {
    EXPECT_GT(milestone.seen, 0) << "the keys never reached \"" << milestone.text << '"';
    RecordProperty(std::string(milestone.text), milestone.seen);
  }
  RecordProperty("runs", runs);
  RecordProperty("keys", keys);
  RecordProperty("title_exits", exits);
  RecordProperty("runs_with_another_day", runsWithAnotherDay);
  RecordProperty("program_endings", endings);
}

}  // namespace
