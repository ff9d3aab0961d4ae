/*
 * Produces the game's 15-bit draws from one static generator whose whole state is a 32-bit seed,
 * so restoring a RandomState replays the same sequence. Values queued by ScriptRandom come out
 * first, in order, and leave the seed untouched. Each draw, scripted or generated, raises the draw
 * count.
 */
#include "platform/random.h"

#include <chrono>
#include <deque>

namespace platform {

namespace {

struct Generator {
  RandomState state;
  std::deque<int> script;
  long draws = 0;
};

Generator& Gen() {
  static Generator generator;
  return generator;
}

}  // namespace

int Random() {
  Generator& gen = Gen();
  ++gen.draws;
  // A scripted draw leaves the seed alone, so the generated sequence resumes where it stopped.
  if (!gen.script.empty()) {
    int value = gen.script.front();
    gen.script.pop_front();
    return value;
  }
  // Linear congruential step; the high bits give 15-bit draws.
  gen.state.seed = gen.state.seed * 214013u + 2531011u;
  // From seed 1 the seed becomes 2745024, and 2745024 >> 16 gives a draw of 41. The unsigned
  // arithmetic wraps modulo 2^32.
  return static_cast<int>((gen.state.seed >> 16) & 0x7FFFu);
}

void SeedRandom(std::uint32_t seed) { Gen().state.seed = seed; }

void SeedRandomFromClock() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Starts within the same second get the same seed and therefore the same draws.
  SeedRandom(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

RandomState GetRandomState() { return Gen().state; }
void SetRandomState(const RandomState& state) { Gen().state = state; }

void ScriptRandom(const std::vector<int>& values) {
  // Values are appended, so they wait behind any values still queued.
  Gen().script.insert(Gen().script.end(), values.begin(), values.end());
}
bool RandomScriptPending() { return !Gen().script.empty(); }
long RandomDrawCount() { return Gen().draws; }
void ResetRandomDrawCount() { Gen().draws = 0; }

}  // namespace platform
