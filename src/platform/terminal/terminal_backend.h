#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

// The real terminal, through curses: shows the 80x25 screen at the top-left,
// sending only the cells that changed, and turns the keyboard into console
// key records. The keyboard is read here, not by curses, so that whether it
// failed is told by the read itself: whatever bytes come, valid in the locale
// or not, whole or split across reads, are keys or are passed over.
//
// Waiting costs nothing: a blocking read sleeps until a key, a resize or a
// signal. A polling loop (the title's lights) counts a millisecond a poll,
// the pace its animations are drawn for, but sleeps only where a poll finds
// the screen changed, until that poll's moment comes: one wake-up per frame
// of an animation, next to none for a loop that shows nothing new. The answer
// to a key goes out at once.
class TerminalBackend final : public Backend {
 public:
  TerminalBackend() = default;
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // From now on an error no code catches, one that leaves a noexcept
  // function or a destructor too, ends the game through Fail with its
  // message; before Start and after Stop as well.
  void FailOnUncaughtErrors();
  // Nothing when the game runs; else a one-line reason it cannot (no
  // terminal, an unknown or missing TERM, a terminal that cannot place the
  // cursor), found before anything is drawn.
  std::optional<std::string> Start();

  void FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) override;
  void DiscardPendingInput() override;
  void Present(const Screen& screen) override;
  void Sleep(int milliseconds) override;
  [[noreturn]] void Exit(int code) override;
  // Ends the game on a failure it cannot go on from, a failed Start too: the
  // terminal restored, then "skorvath: <message>" on standard error, status 1.
  [[noreturn]] void Fail(std::string_view message);

 private:
  using Clock = std::chrono::steady_clock;

  void Stop();
  // As Fail, for a failure of the terminal itself: "<what>: <the error>".
  [[noreturn]] void Fail(const char* what, int error);
  // The terminal restored, then "skorvath: <message>" on standard error.
  [[noreturn]] void ExitSaying(std::string_view message, int code);
  // Nothing more can come from the terminal: it is gone.
  [[noreturn]] void HungUp();
  // A read of the keyboard failed with `error`, none for the end of input.
  [[noreturn]] void FailToRead(int error);
  void Repaint();
  bool BigEnough() const;
  bool ScreenChanged(const Screen& screen) const;
  // Sleeps until input waits, or until the deadline (none: for ever). A
  // resize or continue met meanwhile is dealt with here. True when input
  // waits.
  bool WaitForInput(std::optional<Clock::time_point> deadline) { return Wait(deadline, true); }
  // The same, or with keys unwatched a pause: it sleeps out its deadline
  // unless the terminal hangs up.
  bool Wait(std::optional<Clock::time_point> deadline, bool watchKeys);
  // Answers a resize or a continue after a stop met since the last call:
  // curses takes the new size and the next Present repaints every cell.
  // True when there was one.
  bool TakeSignals();
  // Moves the next key the keyboard holds into the queue, if any.
  void ReadKeys(std::deque<KeyRecord>& queue);
  // Reads what the keyboard holds after the bytes not yet taken, waiting up
  // to `milliseconds` for something to come. False when nothing came. A
  // keyboard that fails, ends or hangs up ends the game here.
  bool ReadKeyboard(int milliseconds);
  // Takes the next key from the bytes read: a curses key code (KEY_UP, ...)
  // for a sequence the terminal sends for a key, else the first byte. The
  // rest of a sequence cut short is waited for as curses waits for it.
  int TakeKey();

  bool started_ = false;
  bool hasColour_ = false;
  bool sixteenColours_ = false;
  bool showingNotice_ = false;
  bool mayHaveBuffered_ = false;
  // Bytes read from the keyboard; those from keyStart_ to keyEnd_ are not
  // yet taken.
  std::array<unsigned char, 4096> keyBytes_{};
  std::size_t keyStart_ = 0;
  std::size_t keyEnd_ = 0;
  std::array<Cell, Screen::kWidth * Screen::kHeight> shown_{};
  bool shownValid_ = false;
  // Where a polling loop's own clock stands: a millisecond further each poll,
  // never behind the real one.
  Clock::time_point pace_{};
  // A key was handed over: the change it brings is shown without waiting.
  bool answerNow_ = false;
  // Since the last discard the game paused or answered a key, so keys may
  // have come without a wait seeing them.
  bool lookedAway_ = false;
};

}  // namespace platform
