#include "platform/terminal/terminal_backend.h"

#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/colours.h"
#include "platform/cp437.h"

namespace platform {

namespace {

constexpr auto kPollPresentInterval = std::chrono::milliseconds(15);
constexpr int kPollsPerWait = 15;  // milliseconds of waiting taken at once

termios g_savedTermios;
bool g_haveTermios = false;

// Async-signal-safe restore: leave the alternate screen, show the cursor,
// plain colours, the saved line discipline.
void RestoreTerminalRaw() {
  static const char kReset[] = "\033[0m\033[?25h\033[?7h\033[?1049l";
  ssize_t ignored = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  (void)ignored;
  if (g_haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
  tcflush(STDIN_FILENO, TCIFLUSH);
}

extern "C" void OnQuitSignal(int sig) {
  RestoreTerminalRaw();
  _exit(128 + sig);
}

extern "C" void OnCrashSignal(int sig) {
  RestoreTerminalRaw();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

wchar_t CodePoint(std::uint8_t byte) {
  std::string_view utf8 = Cp437ToUtf8(byte);
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.size() == 1) return b(0);
  if (utf8.size() == 2) return static_cast<wchar_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
  return static_cast<wchar_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
}

}  // namespace

bool TerminalBackend::Start() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  if (tcgetattr(STDIN_FILENO, &g_savedTermios) == 0) g_haveTermios = true;
  std::setlocale(LC_ALL, "");
  if (MB_CUR_MAX < 2) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (newterm(nullptr, stdout, stdin) == nullptr) return false;
  started_ = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    hasColour_ = true;
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 257;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const TerminalColour colour = TerminalColourFor(static_cast<std::uint16_t>(attribute), sixteenColours_);
      if (colour.pair == 0 || colour.pair >= COLOR_PAIRS) continue;
      init_pair(static_cast<short>(colour.pair), static_cast<short>(colour.foreground),
                static_cast<short>(colour.background));
    }
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, OnQuitSignal);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnCrashSignal);
  erase();
  refresh();
  return true;
}

TerminalBackend::~TerminalBackend() { Stop(); }

void TerminalBackend::Stop() {
  if (!started_) return;
  started_ = false;
  curs_set(1);
  endwin();
  RestoreTerminalRaw();
}

bool TerminalBackend::BigEnough() const { return COLS >= Screen::kWidth && LINES >= Screen::kHeight; }

void TerminalBackend::Repaint() {
  shownValid_ = false;
  clearok(curscr, TRUE);
}

void TerminalBackend::Present(const Screen& screen) {
  if (!started_) return;
  lastPresent_ = std::chrono::steady_clock::now();
  if (!BigEnough()) {
    if (!showingNotice_) {
      erase();
      mvaddstr(0, 0, "Please enlarge the terminal to 80x25.");
      refresh();
      showingNotice_ = true;
    }
    shownValid_ = false;
    return;
  }
  if (showingNotice_) {
    erase();
    showingNotice_ = false;
  }
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const Cell& cell = screen.At(x, y);
      Cell& shown = shown_[static_cast<std::size_t>(y * Screen::kWidth + x)];
      if (shownValid_ && shown == cell) continue;
      shown = cell;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (hasColour_) {
        const TerminalColour colour = TerminalColourFor(cell.attr, sixteenColours_);
        pair = static_cast<short>(colour.pair);
        if (colour.bold) attrs |= A_BOLD;
      }
      wchar_t glyph[2] = {CodePoint(cell.ch), L'\0'};
      cchar_t c;
      setcchar(&c, glyph, attrs, pair, nullptr);
      mvadd_wch(y, x, &c);
    }
  }
  shownValid_ = true;
  refresh();
}

bool TerminalBackend::InputWaiting(int timeoutMs) {
  if (mayHaveBuffered_) return true;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
  // A resize interrupts the wait; curses reports it as a key.
  mayHaveBuffered_ = ready > 0 || (ready < 0 && errno == EINTR);
  return mayHaveBuffered_;
}

void TerminalBackend::ReadKeys(std::deque<KeyRecord>& queue, int timeoutMs) {
  // Waiting in poll() rather than in curses keeps an idle poll to one cheap
  // system call; curses reads only when there is something to read.
  if (!InputWaiting(timeoutMs)) return;
  timeout(0);
  for (;;) {
    wint_t ch = 0;
    int kind = get_wch(&ch);
    if (kind == ERR) {
      mayHaveBuffered_ = false;
      return;
    }
    std::optional<KeyRecord> key;
    if (kind == KEY_CODE_YES) {
      switch (ch) {
        case KEY_UP: key = KeyForSpecial(SpecialKey::Up); break;
        case KEY_DOWN: key = KeyForSpecial(SpecialKey::Down); break;
        case KEY_LEFT: key = KeyForSpecial(SpecialKey::Left); break;
        case KEY_RIGHT: key = KeyForSpecial(SpecialKey::Right); break;
        case KEY_PPAGE: key = KeyForSpecial(SpecialKey::PageUp); break;
        case KEY_NPAGE: key = KeyForSpecial(SpecialKey::PageDown); break;
        case KEY_HOME: key = KeyForSpecial(SpecialKey::Home); break;
        case KEY_END: key = KeyForSpecial(SpecialKey::End); break;
        case KEY_IC: key = KeyForSpecial(SpecialKey::Insert); break;
        case KEY_DC: key = KeyForSpecial(SpecialKey::Delete); break;
        case KEY_BACKSPACE: key = KeyForChar(8); break;
        case KEY_ENTER: key = KeyForChar(13); break;
        case KEY_RESIZE:
          Repaint();
          Present(GetScreen());
          break;
        default: break;
      }
    } else if (ch < 128) {
      key = KeyForChar(static_cast<std::uint8_t>(ch));
    }
    if (key) {
      KeyRecord up = *key;
      up.keyDown = false;
      queue.push_back(*key);
      queue.push_back(up);
      // Curses may hold the next key already; look there first next time.
      return;
    }
    // A key the game has no use for: go on with what else is waiting.
  }
}

void TerminalBackend::FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) {
  if (!started_) return;
  if (mode == FetchMode::Block) {
    Present(GetScreen());
    while (queue.empty()) ReadKeys(queue, 100);
    return;
  }
  if (std::chrono::steady_clock::now() - lastPresent_ >= kPollPresentInterval) Present(GetScreen());
  // The busy title and deck loops are paced at about a millisecond a poll,
  // so their lights run alike on every machine. The waits are taken a few
  // polls at a time: fewer wake-ups, the same pace, a key seen within them.
  if (!mayHaveBuffered_ && ++pollsSinceWait_ < kPollsPerWait) return;
  pollsSinceWait_ = 0;
  ReadKeys(queue, kPollsPerWait);
}

void TerminalBackend::DiscardPendingInput() {
  // Only input seen since the last read can be pending: an idle loop's flush
  // then costs no system call.
  if (started_ && mayHaveBuffered_) {
    flushinp();
    mayHaveBuffered_ = false;
  }
}

void TerminalBackend::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TerminalBackend::Exit(int code) {
  Stop();
  std::exit(code);
}

}  // namespace platform
