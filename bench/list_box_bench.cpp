// One key in a list box of 1000 crew against one full repaint of the 80x25
// screen, side by side. Both present the screen once; the presenter's cost is
// the same on both sides, so only the game's own drawing is compared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/list_box.h"
#include "platform/platform.h"

namespace {

// Hands out Page Down and Page Up by turns, one key-down at a time.
class PagingBackend final : public platform::Backend {
 public:
  void FetchInput(std::deque<platform::KeyRecord>& queue, platform::FetchMode) override {
    down_ = !down_;
    queue.push_back(platform::KeyForSpecial(down_ ? platform::SpecialKey::PageDown : platform::SpecialKey::PageUp));
  }
  void DiscardPendingInput() override {}
  void Present(const platform::Screen&) override { ++presents; }
  void Sleep(int) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }

  long presents = 0;

 private:
  bool down_ = false;
};

using Clock = std::chrono::steady_clock;

template <typename F>
double SecondsEach(int times, F&& f) {
  auto t0 = Clock::now();
  for (int i = 0; i < times; ++i) f();
  return std::chrono::duration<double>(Clock::now() - t0).count() / times;
}

}  // namespace

int main() {
  PagingBackend backend;
  platform::SetBackend(&backend);

  std::vector<ListRow> rows;
  for (int i = 0; i < 1000; ++i) rows.emplace_back("Crew member " + std::to_string(i));
  ListBoxState state{500, 6};
  const std::string line(80, 'x');

  constexpr int kTimes = 100000;
  double keySeconds = 0;
  double repaintSeconds = 0;
  // Interleaved rounds, so a slow spell of the machine hits both sides.
  for (int round = 0; round < 5; ++round) {
    keySeconds += SecondsEach(kTimes, [&] {
      RunListBox(rows, 37, 4, 18, 14, static_cast<int>(rows.size()), true, state, ListBoxMode::Step);
    });
    repaintSeconds += SecondsEach(kTimes, [&] {
      for (int y = 0; y < platform::Screen::kHeight; ++y) PrintAt(line, 0, y, 15);
      backend.Present(platform::GetScreen());
    });
  }
  platform::SetBackend(nullptr);

  std::printf("full 80x25 repaint:            %.2f us\n", repaintSeconds / 5 * 1e6);
  std::printf("one key, 1000-row list box:    %.2f us (%.2f repaints; goal: at most 1)\n", keySeconds / 5 * 1e6,
              keySeconds / repaintSeconds);
  return keySeconds <= repaintSeconds ? 0 : 1;
}
