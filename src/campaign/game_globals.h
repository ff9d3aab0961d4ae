#pragma once
#include <cstdint>

// The game's values outside the world records: the commander's sex, the day,
// the credits, the Super Freighter countdown and the campaign flags.
struct GameGlobals {
  bool isFemale = true;
  std::int32_t day = 1;
  std::uint32_t credits = 100000;
  std::int32_t freighterCountdown = 30;
  bool gameOver = false;
  bool captiveEventDone = false;

  friend bool operator==(const GameGlobals&, const GameGlobals&) = default;
};

// The campaign's globals (the Campaign value holds it).
GameGlobals& GetGlobals();

std::uint32_t GetCredits();
// Credits never wrap: an addition stops at the top, a deduction larger than
// the credits leaves 0.
void AddCredits(std::int64_t amount);
bool IsGameOver();
void SetGameOver(bool over);
std::int32_t GetDay();
void AdvanceDay();
void SetDay(std::int32_t day);
bool GetCommanderGenderFlag();
void ToggleCommanderSex();
std::int32_t GetFreighterCountdown();
void SetFreighterCountdown(std::int32_t countdown);
// One day closer; after the seven days in orbit the count starts at 30 again.
void StepFreighterCountdown();
// The captured local of the morning report comes once a campaign.
bool IsCaptiveEventDone();
void SetCaptiveEventDone(bool done);
