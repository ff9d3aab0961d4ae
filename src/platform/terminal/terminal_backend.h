#pragma once
#include <array>
#include <chrono>

#include "platform/platform.h"

namespace platform {

// The real terminal, through curses: shows the 80x25 screen at the top-left,
// sending only the cells that changed, and turns the keyboard into console
// key records.
class TerminalBackend final : public Backend {
 public:
  TerminalBackend() = default;
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // False when there is no terminal to run in.
  bool Start();

  void FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) override;
  void DiscardPendingInput() override;
  void Present(const Screen& screen) override;
  void Sleep(int milliseconds) override;
  [[noreturn]] void Exit(int code) override;

 private:
  void Stop();
  void Repaint();
  bool BigEnough() const;
  bool InputWaiting(int timeoutMs);
  void ReadKeys(std::deque<KeyRecord>& queue, int timeoutMs);

  bool started_ = false;
  bool hasColour_ = false;
  bool sixteenColours_ = false;
  bool showingNotice_ = false;
  bool mayHaveBuffered_ = false;
  int pollsSinceWait_ = 0;
  std::array<Cell, Screen::kWidth * Screen::kHeight> shown_{};
  bool shownValid_ = false;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace platform
