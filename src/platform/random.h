#pragma once
#include <cstdint>
#include <vector>

// The one random generator of the game: draws of 0 to 32767, reduced by the
// callers with a remainder. Its whole state is a value, so a saved game can
// be put back exactly.
namespace platform {

inline constexpr int kRandomMax = 32767;

int Random();
void SeedRandom(std::uint32_t seed);
void SeedRandomFromClock();

struct RandomState {
  std::uint32_t seed = 1;
  friend bool operator==(const RandomState&, const RandomState&) = default;
};
RandomState GetRandomState();
void SetRandomState(const RandomState& state);

// Tests: the next draws return these values, in order, before the generator
// resumes. Each draw is counted either way.
void ScriptRandom(const std::vector<int>& values);
bool RandomScriptPending();
long RandomDrawCount();
void ResetRandomDrawCount();

}  // namespace platform
