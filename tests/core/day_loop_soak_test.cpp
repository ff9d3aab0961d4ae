// Random keys through campaigns: the deck, its rooms, ended days and the
// endings, restarting after each end, with the world checked after each run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "core/end_of_day.h"
#include "core/game_globals.h"
#include "core/library_deck.h"
#include "core/main_deck.h"
#include "core/new_game.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "world/game_state.h"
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

// A key a restless player might press: mostly the ones the screens use.
void PressRandomKey(platform::HeadlessConsole& console, std::mt19937& keys) {
  using platform::SpecialKey;
  static const SpecialKey kArrows[] = {SpecialKey::Up, SpecialKey::Down, SpecialKey::Left, SpecialKey::Right};
  static const std::string kChars = "\r\r\r\ryyyynn\x1B\x1B  \x08}bmnqx1";
  const int pick = static_cast<int>(keys() % 10);
  if (pick < 4) {
    console.Press(kArrows[keys() % 4]);
  } else if (pick < 9) {
    console.Press(static_cast<std::uint8_t>(kChars[keys() % kChars.size()]));
  } else {
    console.Idle(static_cast<int>(keys() % 3) + 1);
  }
}

void CheckWorld(int run) {
  const Mothership& ship = GetMothership();
  EXPECT_GE(GetDay(), 1) << run;
  EXPECT_LE(GetDay(), 5500) << run;
  EXPECT_GE(ship.GetFood(), 0) << run;
  EXPECT_GE(ship.GetFuel(), 0) << run;
  EXPECT_GE(ship.GetMorale(), 0) << run;
  EXPECT_LE(ship.GetMorale(), 100) << run;
  EXPECT_LE(ship.GetCrewList().GetCount(), Mothership::kCrewCapacity) << run;
  for (int s = 1; s <= WorldMap::kSectors; ++s) {
    const Bunker& bunker = GetWorldMap().GetSector(s, -1).GetBunker();
    EXPECT_LE(bunker.GetCrew().GetCount(), Bunker::kCrewCapacity) << run;
  }
  for (int i = 0; i < GetMessageList().GetCount(); ++i) {
    EXPECT_LE(GetMessageList().At(i)->text.size(), 149u) << run;
    if (i > 0) {
      EXPECT_GE(GetMessageList().At(i - 1)->type, GetMessageList().At(i)->type) << run;
    }
  }
}

TEST(DayLoopSoak, RandomKeysThroughCampaigns) {
  ScratchDirectory scratch;
  std::mt19937 keys(20240611);
  ResetGameStateForTest(77);
  SetLowFoodPageShown(false);
  const bool debugBefore = IsDebugMode();

  constexpr int kRuns = 40;
  constexpr int kKeysPerRun = 1000;
  int runsWithAnEndedDay = 0;
  int endings = 0;
  for (int run = 0; run < kRuns; ++run) {
    platform::HeadlessConsole console;
    SetGameOver(false);
    NewGame();
    // Some runs start near the deadline, so that it comes within reach.
    if (run % 5 == 4) SetDay(5490);
    for (int k = 0; k < kKeysPerRun; ++k) PressRandomKey(console, keys);
    const std::int32_t dayBefore = GetDay();
    DrawMothershipPicture();
    try {
      RunMainDeck(0);
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0) << run;
      ++endings;
    }
    if (GetDay() != dayBefore) ++runsWithAnEndedDay;
    CheckWorld(run);
  }
  SetDebugMode(debugBefore);
  // The keys reached the library and its endings.
  EXPECT_GT(runsWithAnEndedDay, 0);
  EXPECT_GT(endings, 0);
  RecordProperty("runs_with_an_ended_day", runsWithAnEndedDay);
  RecordProperty("program_endings", endings);
}

}  // namespace
