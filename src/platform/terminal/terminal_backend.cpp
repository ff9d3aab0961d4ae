#include "platform/terminal/terminal_backend.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/colours.h"
#include "platform/cp437.h"

// Last: it defines a macro for every terminal capability.
#include <term.h>

namespace platform {

namespace {

// A polling loop's clock runs this much a poll.
constexpr auto kPollStep = std::chrono::milliseconds(1);
// How far a polling loop that shows nothing new may run ahead of the real
// clock before it waits for it: the only wake-ups such a loop costs.
constexpr auto kPaceHorizon = std::chrono::seconds(1);
// How often, and how far apart, a wait for input that fails for want of
// memory is tried again before the game gives up.
constexpr int kWaitRetries = 50;
constexpr auto kWaitRetryPause = std::chrono::milliseconds(20);
// The longest sequence of bytes looked up as a key: far longer than any a
// terminal sends for one.
constexpr std::size_t kLongestKeySequence = 32;

// The backend that ends the game on an error no code caught; none once it is
// gone.
TerminalBackend* g_failing = nullptr;

termios g_savedTermios;
bool g_haveTermios = false;

// What puts the terminal back, in the terminal's own words, made before any
// signal can need it: plain colours, the cursor shown, the normal screen.
char g_resetBytes[256];
std::size_t g_resetLength = 0;

// What brings the game's terminal modes back after a stop: the alternate
// screen, the keypad's own arrow codes and the hidden cursor.
char g_resumeBytes[256];
std::size_t g_resumeLength = 0;
// The line discipline set for the game, put back on continuing. Fixed before
// the continue handler is installed.
termios g_gameTermios;
bool g_haveGameTermios = false;
// The game's modes are in force: a continue after a stop puts them back.
volatile sig_atomic_t g_gameModesOn = 0;

// The write end is poked by SIGWINCH and by continuing after a stop; a wait
// watches the read end. The flags say which. A socket pair, not a pipe: a
// poke with the read end gone fails quietly instead of raising SIGPIPE.
int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;

void AppendCapability(const char* capability, char (&buffer)[256], std::size_t& used) {
  const char* bytes = tigetstr(const_cast<char*>(capability));
  if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1)) return;
  const std::size_t length = std::strlen(bytes);
  if (used + length > sizeof buffer) return;
  std::memcpy(buffer + used, bytes, length);
  used += length;
}

void WriteRaw(const char* bytes, std::size_t length) {
  ssize_t ignored = write(STDOUT_FILENO, bytes, length);
  (void)ignored;
}

void DrainSignalPipe() {
  char drain[64];
  while (read(g_signalPipe[0], drain, sizeof drain) > 0) {
  }
}

void PokeSignalPipe() {
  const int savedErrno = errno;
  const char byte = 0;
  ssize_t ignored = send(g_signalPipe[1], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  (void)ignored;
  errno = savedErrno;
}

// Async-signal-safe restore: the reset bytes and the saved line discipline.
void RestoreTerminalRaw() {
  WriteRaw(g_resetBytes, g_resetLength);
  if (g_haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
  tcflush(STDIN_FILENO, TCIFLUSH);
}

extern "C" void OnQuitSignal(int sig) {
  RestoreTerminalRaw();
  _exit(128 + sig);
}

// From inside a signal's handler: the signal's default action, now. Gives
// the handler that was in place.
struct sigaction RaiseWithDefaultAction(int sig) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  struct sigaction previous {};
  sigaction(sig, &byDefault, &previous);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  return previous;
}

// Signals that leave a core: the terminal first, then the default action.
extern "C" void OnCrashSignal(int sig) {
  RestoreTerminalRaw();
  RaiseWithDefaultAction(sig);
}

extern "C" void OnResizeSignal(int) {
  g_resized = 1;
  PokeSignalPipe();
}

// Ctrl+Z: the shell gets its terminal back as the game found it.
extern "C" void OnStopSignal(int sig) {
  const int savedErrno = errno;
  RestoreTerminalRaw();
  const struct sigaction ours = RaiseWithDefaultAction(sig);
  // Continued (OnContinueSignal has run): stop the same way next time.
  sigaction(sig, &ours, nullptr);
  errno = savedErrno;
}

// However the game was stopped, its modes return before anything else can be
// read, so the first arrow typed after `fg` arrives as an arrow. The screen
// itself is repainted by the wait the pipe wakes.
extern "C" void OnContinueSignal(int) {
  const int savedErrno = errno;
  if (g_gameModesOn) {
    if (g_haveGameTermios) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_gameTermios);
    WriteRaw(g_resumeBytes, g_resumeLength);
  }
  g_continued = 1;
  PokeSignalPipe();
  errno = savedErrno;
}

bool Handle(int sig, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  return sigaction(sig, &action, nullptr) == 0;
}

// A signal ignored (or handled) when the game started is left as it was:
// the one who started the game wanted it so.
bool HandleIfDefault(int sig, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction current {};
  if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return true;
  return Handle(sig, handler, flags);
}

// Every signal whose default ends the program gets the terminal back first.
void CatchEndingSignals() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                  SIGPWR, SIGSTKFLT}) {
    HandleIfDefault(sig, OnQuitSignal, 0);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) HandleIfDefault(sig, OnQuitSignal, 0);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ}) {
    HandleIfDefault(sig, OnCrashSignal, 0);
  }
}

// Resizes and continuing after a stop wake a wait through a pipe, so one
// that lands just before the wait begins is not lost. Curses is left no
// handler of its own for resizes or stops: the backend deals with them.
bool WatchResizesAndStops() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return false;
  if (!Handle(SIGWINCH, OnResizeSignal)) return false;
  // A game started with stops ignored (no job control) keeps them ignored.
  return HandleIfDefault(SIGTSTP, OnStopSignal);
}

// Ctrl+Z waits while the game sets its terminal up: stopped half-way, it
// could not tell which modes to put back.
class HoldStopsWhileStarting {
 public:
  HoldStopsWhileStarting() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTSTP);
    held_ = sigprocmask(SIG_BLOCK, &stops, &previous_) == 0;
  }
  ~HoldStopsWhileStarting() {
    if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  HoldStopsWhileStarting(const HoldStopsWhileStarting&) = delete;
  HoldStopsWhileStarting& operator=(const HoldStopsWhileStarting&) = delete;

 private:
  sigset_t previous_{};
  bool held_ = false;
};

// Why this terminal cannot show the game, if it cannot; leaves the terminal
// description loaded for the reset bytes.
std::optional<std::string> CheckTerminalType() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "TERM is not set; name this terminal's type, e.g. TERM=xterm-256color";
  }
  int error = 0;
  if (setupterm(const_cast<char*>(term), STDOUT_FILENO, &error) != OK) {
    if (error == -1) return "no terminal descriptions installed, not even for TERM=" + std::string(term);
    return "unknown terminal type TERM=" + std::string(term);
  }
  const char* move = tigetstr(const_cast<char*>("cup"));
  if (move == nullptr || move == reinterpret_cast<const char*>(-1)) {
    return "TERM=" + std::string(term) + " cannot move the cursor: a full-screen terminal is needed";
  }
  return std::nullopt;
}

// The terminal gone: poll says so whatever it is asked to watch.
bool KeyboardHungUp() {
  pollfd keyboard{STDIN_FILENO, 0, 0};
  return poll(&keyboard, 1, 0) == 1 && (keyboard.revents & (POLLHUP | POLLERR)) != 0;
}

[[noreturn]] void FailWith(std::string_view message) {
  if (g_failing != nullptr) g_failing->Fail(message);
  // The game's terminal was given back as it went: one never started only
  // says why.
  TerminalBackend unstarted;
  unstarted.Fail(message);
}

// Anything thrown that no code caught, from a noexcept function or a
// destructor too, lands here rather than in an abort whose message would
// vanish with the game's screen.
[[noreturn]] void OnTerminate() {
  // A second end while the first exits (a static destructor that throws,
  // say) has nothing to add.
  static std::atomic<bool> ending{false};
  if (ending.exchange(true)) _exit(1);
  try {
    if (const std::exception_ptr error = std::current_exception()) std::rethrow_exception(error);
  } catch (const std::exception& error) {
    FailWith(error.what());
  } catch (...) {
  }
  FailWith("an unexpected error");
}

// The key curses knows the terminal to send as these bytes; -1 where they
// only begin one, 0 where they are none.
int KeyBoundTo(const unsigned char* bytes, std::size_t length) {
  char sequence[kLongestKeySequence + 1];
  if (length > kLongestKeySequence) return 0;
  for (std::size_t i = 0; i < length; ++i) {
    // A NUL ends curses' strings: no key is sent with one.
    if (bytes[i] == 0) return 0;
    sequence[i] = static_cast<char>(bytes[i]);
  }
  sequence[length] = '\0';
  return key_defined(sequence);
}

wchar_t CodePoint(std::uint8_t byte) {
  std::string_view utf8 = Cp437ToUtf8(byte);
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.size() == 1) return b(0);
  if (utf8.size() == 2) return static_cast<wchar_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
  return static_cast<wchar_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
}

}  // namespace

void TerminalBackend::FailOnUncaughtErrors() {
  g_failing = this;
  std::set_terminate(OnTerminate);
}

std::optional<std::string> TerminalBackend::Start() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "must be started in a terminal";
  HoldStopsWhileStarting holdStops;
  if (std::optional<std::string> problem = CheckTerminalType()) return problem;
  AppendCapability("sgr0", g_resetBytes, g_resetLength);
  AppendCapability("cnorm", g_resetBytes, g_resetLength);
  AppendCapability("rmkx", g_resetBytes, g_resetLength);
  AppendCapability("rmcup", g_resetBytes, g_resetLength);
  AppendCapability("smcup", g_resumeBytes, g_resumeLength);
  AppendCapability("smkx", g_resumeBytes, g_resumeLength);
  AppendCapability("civis", g_resumeBytes, g_resumeLength);
  del_curterm(cur_term);  // curses loads its own
  if (tcgetattr(STDIN_FILENO, &g_savedTermios) == 0) g_haveTermios = true;
  std::setlocale(LC_ALL, "");
  if (MB_CUR_MAX < 2) std::setlocale(LC_CTYPE, "C.UTF-8");
  // Ours before curses starts, so curses leaves these signals to us.
  CatchEndingSignals();
  if (!WatchResizesAndStops()) return "cannot watch the terminal's size and stops";
  if (newterm(nullptr, stdout, stdin) == nullptr) return "cannot start the terminal";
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
  // Flow control would freeze the screen at Ctrl+S until Ctrl+Q; the game
  // gets them as keys instead. The shell's setting returns with its modes.
  g_haveGameTermios = tcgetattr(STDIN_FILENO, &g_gameTermios) == 0;
  if (g_haveGameTermios) {
    g_gameTermios.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_gameTermios);
  }
  def_prog_mode();
  erase();
  refresh();
  if (!Handle(SIGCONT, OnContinueSignal)) return "cannot watch the terminal's size and stops";
  g_gameModesOn = 1;
  return std::nullopt;
}

TerminalBackend::~TerminalBackend() {
  Stop();
  if (g_failing == this) g_failing = nullptr;
}

void TerminalBackend::Stop() {
  if (!started_) return;
  started_ = false;
  // A continue from now on finds the terminal the shell's.
  g_gameModesOn = 0;
  curs_set(1);
  endwin();
  RestoreTerminalRaw();
}

bool TerminalBackend::BigEnough() const { return COLS >= Screen::kWidth && LINES >= Screen::kHeight; }

void TerminalBackend::Repaint() {
  shownValid_ = false;
  showingNotice_ = false;
  erase();
  clearok(curscr, TRUE);
}

bool TerminalBackend::ScreenChanged(const Screen& screen) const {
  // A window too small shows its notice at once, the screen once it fits.
  if (!shownValid_) return BigEnough() || !showingNotice_;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (!(screen.At(x, y) == shown_[static_cast<std::size_t>(y * Screen::kWidth + x)])) return true;
    }
  }
  return false;
}

void TerminalBackend::Present(const Screen& screen) {
  if (!started_) return;
  TakeSignals();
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
  bool changed = !shownValid_;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const Cell& cell = screen.At(x, y);
      Cell& shown = shown_[static_cast<std::size_t>(y * Screen::kWidth + x)];
      if (shownValid_ && shown == cell) continue;
      changed = true;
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
  // Even an empty refresh costs the terminal system calls.
  if (changed) refresh();
}

bool TerminalBackend::TakeSignals() {
  if (!g_resized && !g_continued) return false;
  // Cleared before the pipe is drained and the size read: a signal landing
  // meanwhile is seen here or by the next call, never lost.
  g_resized = 0;
  g_continued = 0;
  DrainSignalPipe();
  // A stop may have hidden a resize, and the terminal lost the screen
  // either way: both are answered alike.
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    // Curses queues a resize key of its own, never read: the game reads the
    // keyboard itself.
    resizeterm(size.ws_row, size.ws_col);
  }
  Repaint();
  return true;
}

bool TerminalBackend::Wait(std::optional<Clock::time_point> deadline, bool watchKeys) {
  if (watchKeys && mayHaveBuffered_) return true;
  const char* const waiting = watchKeys ? "cannot wait for the keyboard" : "cannot pause";
  int shortOfMemory = 0;
  for (;;) {
    // A pause watches the keyboard for no key: only a hang-up, which poll
    // reports whatever it is asked, wakes it there.
    pollfd fds[2] = {{g_signalPipe[0], POLLIN, 0}, {STDIN_FILENO, static_cast<short>(watchKeys ? POLLIN : 0), 0}};
    timespec wait{};
    timespec* timeout = nullptr;
    if (deadline) {
      const auto left = std::max(*deadline - Clock::now(), Clock::duration::zero());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      wait.tv_sec = static_cast<std::time_t>(seconds.count());
      wait.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
      timeout = &wait;
    }
    const int ready = ppoll(fds, 2, timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      // Memory short for a moment is worth a few tries; any other failure
      // would only come again, and a loop around it would spin.
      if (errno == ENOMEM && ++shortOfMemory < kWaitRetries) {
        std::this_thread::sleep_for(kWaitRetryPause);
        continue;
      }
      Fail(waiting, errno);
    }
    if (ready == 0) return false;
    // An error event is never read away: a wait that went on would spin.
    if (const short error = fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      Fail("cannot watch the terminal's size and stops", (error & POLLNVAL) ? EBADF : (error & POLLHUP) ? EPIPE : EIO);
    }
    if (fds[1].revents & POLLNVAL) Fail(waiting, EBADF);
    // The terminal is gone, its hang-up signal ignored.
    if (fds[1].revents & (POLLHUP | POLLERR)) HungUp();
    if (fds[0].revents & POLLIN) {
      // A byte without its flag: a signal already answered by a Present.
      if (!TakeSignals()) DrainSignalPipe();
      Present(GetScreen());
    }
    if (fds[1].revents & POLLIN) {
      mayHaveBuffered_ = true;
      return true;
    }
  }
}

bool TerminalBackend::ReadKeyboard(int milliseconds) {
  // Looked at first, as curses does, so that a read never blocks: a wait's
  // news of keys may be stale, or another reader of the terminal may have
  // taken them.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        std::max(deadline - Clock::now(), Clock::duration::zero()));
    const int ready = poll(&keyboard, 1, static_cast<int>(left.count()));
    if (ready > 0) break;
    if (ready == 0) return false;
    // Any other failure is met again, and settled, by the wait that follows.
    if (errno != EINTR) return false;
  }
  // Room after what is still to be taken (a key's sequence begun, at most),
  // so a read always has some.
  if (keyStart_ > 0) {
    std::copy(keyBytes_.begin() + static_cast<std::ptrdiff_t>(keyStart_),
              keyBytes_.begin() + static_cast<std::ptrdiff_t>(keyEnd_), keyBytes_.begin());
    keyEnd_ -= keyStart_;
    keyStart_ = 0;
  }
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, keyBytes_.data() + keyEnd_, keyBytes_.size() - keyEnd_);
    if (got > 0) {
      keyEnd_ += static_cast<std::size_t>(got);
      return true;
    }
    // A signal, or keys taken by another reader: no failure of the keyboard.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    // Anything else would only come again, and a wait on it would spin.
    FailToRead(got == 0 ? 0 : errno);
  }
}

int TerminalBackend::TakeKey() {
  std::size_t length = 1;
  for (;;) {
    if (keyStart_ + length > keyEnd_ && !ReadKeyboard(get_escdelay())) break;
    const int key = KeyBoundTo(keyBytes_.data() + keyStart_, length);
    if (key > 0) {
      keyStart_ += length;
      return key;
    }
    if (key == 0) break;
    ++length;
  }
  // No key's sequence, or one cut short for good: the first byte stands
  // alone, and the rest follow as bytes of their own.
  return keyBytes_[keyStart_++];
}

void TerminalBackend::ReadKeys(std::deque<KeyRecord>& queue) {
  if (!mayHaveBuffered_) return;
  for (;;) {
    if (keyStart_ == keyEnd_ && !ReadKeyboard(0)) {
      mayHaveBuffered_ = false;
      return;
    }
    const int ch = TakeKey();
    std::optional<KeyRecord> key;
    if (ch >= KEY_MIN) {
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
        default: break;
      }
    } else if (ch < 128) {
      // Bytes of characters beyond ASCII are passed over: no key of the
      // game's is one.
      key = KeyForChar(static_cast<std::uint8_t>(ch));
    }
    if (key) {
      KeyRecord up = *key;
      up.keyDown = false;
      queue.push_back(*key);
      queue.push_back(up);
      // The game looks away from the keyboard while it answers.
      lookedAway_ = true;
      // The next key may be read already; look there first next time.
      return;
    }
    // A key the game has no use for: go on with what else is waiting.
  }
}

void TerminalBackend::FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) {
  if (!started_) return;
  if (mode == FetchMode::Block) {
    Present(GetScreen());
    while (queue.empty()) {
      if (WaitForInput(std::nullopt)) ReadKeys(queue);
    }
    answerNow_ = true;
    return;
  }

  // A poll: the loop's clock moves on a step, and catches up with the real
  // one after a pause, a blocking screen or slow work.
  const Clock::time_point now = Clock::now();
  pace_ = std::max(pace_ + kPollStep, now);
  const bool answering = answerNow_;
  answerNow_ = false;
  ReadKeys(queue);
  if (!queue.empty()) {
    answerNow_ = true;
    return;
  }
  if (ScreenChanged(GetScreen())) {
    // The answer to a key goes out at once; a frame of an animation when
    // its moment comes, unless a key comes first.
    if (!answering && WaitForInput(pace_)) {
      ReadKeys(queue);
      if (!queue.empty()) {
        answerNow_ = true;
        return;
      }
    }
    Present(GetScreen());
    if (answering) pace_ = Clock::now();
    return;
  }
  // Nothing to show: run ahead, up to a point.
  if (pace_ - now >= kPaceHorizon && WaitForInput(pace_)) {
    ReadKeys(queue);
    if (!queue.empty()) answerNow_ = true;
  }
}

void TerminalBackend::DiscardPendingInput() {
  // Keys can wait unread in the terminal only if they were seen coming or
  // the game looked away (a pause, its answer to a key): an idle loop's
  // flush then costs no system call. flushinp empties the terminal's input
  // queue; the bytes read and not yet taken go too.
  if (started_ && (mayHaveBuffered_ || lookedAway_)) {
    flushinp();
    keyStart_ = keyEnd_ = 0;
    mayHaveBuffered_ = false;
    lookedAway_ = false;
  }
}

void TerminalBackend::Sleep(int milliseconds) {
  lookedAway_ = true;
  // Keys typed meanwhile are left for the flush that follows a pause; a
  // resize or a continue is answered at once, not when the pause ends, and
  // a hang-up ends the game at once.
  if (milliseconds > 0) Wait(Clock::now() + std::chrono::milliseconds(milliseconds), false);
}

void TerminalBackend::Exit(int code) {
  Stop();
  std::exit(code);
}

void TerminalBackend::Fail(std::string_view message) { ExitSaying(message, 1); }

void TerminalBackend::Fail(const char* what, int error) {
  // On the stack: the failure may be for want of memory.
  char message[256];
  std::snprintf(message, sizeof message, "%s: %s", what, std::strerror(error));
  Fail(message);
}

void TerminalBackend::HungUp() { ExitSaying("the terminal hung up", 128 + SIGHUP); }

void TerminalBackend::FailToRead(int error) {
  // A read fails, or finds the end, on a terminal that hung up too.
  if (KeyboardHungUp()) HungUp();
  if (error == 0) Fail("cannot read the keyboard: end of input");
  Fail("cannot read the keyboard", error);
}

void TerminalBackend::ExitSaying(std::string_view message, int code) {
  // After the stop: the line lands on the shell's screen, not the game's.
  Stop();
  std::fprintf(stderr, "skorvath: %.*s\n", static_cast<int>(message.size()), message.data());
  Exit(code);
}

}  // namespace platform
