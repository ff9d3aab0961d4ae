/*
 * Accessors over the GameGlobals record that GetGlobals() returns. Each reads or writes one field.
 * The credit sum and the day are clamped so that they never wrap.
 */
#include "campaign/game_globals.h"

#include <algorithm>

std::uint32_t GetCredits() { return GetGlobals().credits; }

void AddCredits(std::int64_t amount) {
  // The sum is taken in 64 bits before the clamp. So 4294967295 credits plus 1 gives 4294967296,
  // which is held to UINT32_MAX, and 100 credits minus 300 gives -200, which is held to 0.
  std::int64_t sum = static_cast<std::int64_t>(GetGlobals().credits) + amount;
  GetGlobals().credits = static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum, 0, UINT32_MAX));
}

bool IsGameOver() { return GetGlobals().gameOver; }
void SetGameOver(bool over) { GetGlobals().gameOver = over; }
std::int32_t GetDay() { return GetGlobals().day; }
void AdvanceDay() {
  // Stops at INT32_MAX, so the signed increment cannot overflow.
  if (GetGlobals().day < INT32_MAX) ++GetGlobals().day;
}
void SetDay(std::int32_t day) { GetGlobals().day = day; }
bool GetCommanderGenderFlag() { return GetGlobals().isFemale; }
void ToggleCommanderSex() { GetGlobals().isFemale = !GetGlobals().isFemale; }
std::int32_t GetFreighterCountdown() { return GetGlobals().freighterCountdown; }
void SetFreighterCountdown(std::int32_t countdown) { GetGlobals().freighterCountdown = countdown; }
void StepFreighterCountdown() {
  std::int32_t& countdown = GetGlobals().freighterCountdown;
  // The count runs down past zero. From 0 it goes -1, ..., -6, and from -6 it goes back to 30.
  countdown = countdown < -5 ? 30 : countdown - 1;
}

bool IsCaptiveEventDone() { return GetGlobals().captiveEventDone; }
void SetCaptiveEventDone(bool done) { GetGlobals().captiveEventDone = done; }
