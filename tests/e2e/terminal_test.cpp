// The real program in a real terminal: tmux runs it at 80x25, keys are sent
// as a player types them and the pane is read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "core/new_game.h"
#include "platform/terminal/terminal_backend.h"
#include "research/buildables.h"
#include "support/support.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::ReadFile;

// How long a wait goes on before the test gives up. Only a failing test
// waits this long, so it is set for a machine far busier than any we know.
constexpr std::chrono::milliseconds kPatience(60000);

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The lines of a captured pane.
std::vector<std::string> Lines(const std::string& pane) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < pane.size()) {
    std::size_t end = pane.find('\n', start);
    if (end == std::string::npos) end = pane.size();
    lines.push_back(pane.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Thrown where nothing may throw, unseen by the compiler.
void Throw(bool anError) {
  if (anError) throw std::runtime_error("the reactor is out of fuel");
  throw 42;
}
void FailWhereNothingMayThrow() noexcept { Throw(true); }
struct ThrowsAsItGoes {
  ~ThrowsAsItGoes() { Throw(false); }
};

// One shell in a tmux pane of 80x25, in a working directory of its own (the
// saved game lands there). Tests start the game in it, once or again.
class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("SKORVATH_BINARY");
    if (!binary || !std::filesystem::exists(binary) || Shell("command -v tmux").empty()) {
      GTEST_SKIP() << "needs tmux and the game binary";
    }
    binary_ = binary;
    char pattern[] = "/tmp/skorvath-e2e-XXXXXX";
    if (!mkdtemp(pattern)) GTEST_SKIP() << "no temporary directory";
    dir_ = pattern;
    session_ = std::filesystem::path(dir_).filename().string();
    OpenShell();
  }
  void TearDown() override {
    if (session_.empty()) return;
    Shell("tmux -L " + session_ + " kill-server 2>/dev/null");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // The shell and its pane, again after a test has closed them.
  void OpenShell() {
    Shell("tmux -L " + session_ + " -f /dev/null new-session -d -s main -x 80 -y 25 " +
          ShellQuote("env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HISTFILE=/dev/null HOME=" + dir_ +
                     " bash --norc --noprofile"));
    const std::string shell = Shell("tmux -L " + session_ + " display-message -p -t main '#{pane_pid}'");
    shellPid_ = shell.substr(0, shell.find('\n'));
    Send("cd " + ShellQuote(dir_) + " && PS1='$ ' && clear");
    Send("Enter");
  }

  // Runs the game from the shell, its command line led by `prefix` (say,
  // variables of its environment); when it ends the shell prints
  // EndedMarker().
  void StartGame(const std::string& prefix = "") {
    ++runs_;
    Send("clear; " + prefix + ShellQuote(binary_) + "; echo run-" + std::to_string(runs_) + "-ended-$?");
    Send("Enter");
  }
  std::string EndedMarker(int status = 0) const {
    return "run-" + std::to_string(runs_) + "-ended-" + std::to_string(status);
  }

  // Key names go to tmux as keys, anything else is typed as it is. Keys
  // wait until the game is ready for them: the screens drop keys typed
  // while they are busy.
  void Send(const std::string& keys) {
    Ready();
    TypeAhead(keys);
  }
  // Types at once, busy game or not.
  void TypeAhead(const std::string& keys) {
    static const std::set<std::string> kNames = {"Enter", "Up",     "Down", "Left", "Right", "Escape",
                                                 "Space", "BSpace", "C-z",  "C-c",  "C-s",   "C-q"};
    const std::string literal = kNames.count(keys) ? "" : "-l ";
    sent_ = LookAtGame();
    Shell("tmux -L " + session_ + " send-keys -t main " + literal + ShellQuote(keys));
  }
  // Raw bytes, as the keyboard might send them, UTF-8 or not, in one write.
  void TypeBytes(const std::string& bytes) {
    std::string hex;
    char byte[4];
    for (char c : bytes) {
      std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
      hex += byte;
    }
    sent_ = LookAtGame();
    Shell("tmux -L " + session_ + " send-keys -t main -H" + hex);
  }
  // Text pasted into the pane in bulk, as a player's paste comes.
  void Paste(const std::string& text) {
    const std::string file = dir_ + "/pasted";
    test_support::WriteFile(file, text);
    sent_ = LookAtGame();
    Shell("tmux -L " + session_ + " load-buffer " + ShellQuote(file) + " && tmux -L " + session_ +
          " paste-buffer -d -t main");
  }
  std::string Pane(bool escapes = false) {
    return Shell("tmux -L " + session_ + " capture-pane -p " + (escapes ? "-e " : "") + "-t main");
  }
  bool Shows(const std::string& text, bool escapes = false) { return Pane(escapes).find(text) != std::string::npos; }
  // Row y of the screen as shown.
  std::string Row(int y) {
    std::vector<std::string> lines = Lines(Pane());
    return y < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(y)] : std::string{};
  }
  // n screen columns of row y from column x, as shown (UTF-8).
  std::string Columns(int y, int x, int n) {
    const std::string row = Row(y);
    std::string out;
    int column = 0;
    for (std::size_t i = 0; i < row.size(); ++column) {
      std::size_t next = i + 1;
      while (next < row.size() && (static_cast<unsigned char>(row[next]) & 0xC0) == 0x80) ++next;
      if (column >= x && column < x + n) out += row.substr(i, next - i);
      i = next;
    }
    return out;
  }
  // Polls until `done` holds or the time is up.
  template <typename Test>
  bool Poll(Test done, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
      if (done()) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Waits until the pane shows the text, then for the game to finish drawing.
  bool WaitFor(const std::string& text, bool escapes = false) {
    if (!Poll([&] { return Shows(text, escapes); })) return false;
    Settle();
    return true;
  }
  bool WaitUntilGone(const std::string& text) {
    if (!Poll([&] { return !Shows(text); })) return false;
    Settle();
    return true;
  }

  // What the game is doing, as the kernel tells it.
  enum class Doing {
    kNothing,        // no game, or a stopped one: keys go to the shell
    kWaitingForKey,  // asleep until a key comes
    kPolling,        // asleep until a key or its next frame: the title reads keys as it animates
    kBusy,           // answering, pausing, drawing: a key typed now may be dropped
    kUnknown,        // the kernel will not say: reading it takes the right to trace the game
  };
  struct GameLook {
    Doing doing = Doing::kNothing;
    std::string pid;
    long sleeps = -1;  // how often it has gone to sleep: a key taken adds at least one
  };
  GameLook LookAtGame() {
    GameLook look;
    look.pid = GamePid();
    if (look.pid.empty()) return look;
    const std::string proc = "/proc/" + look.pid + "/";
    const std::string stat = ReadFile(proc + "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() ||
        std::string("TtZX").find(stat[close + 2]) != std::string::npos) {
      return look;
    }
    auto sleeps = [&] {
      const std::string status = ReadFile(proc + "status");
      const std::string field = "\nvoluntary_ctxt_switches:";
      const std::size_t at = status.find(field);
      return at == std::string::npos ? -1L : std::strtol(status.c_str() + at + field.size(), nullptr, 10);
    };
    look.sleeps = sleeps();
    // "number arg0 arg1 arg2 ..." while in a system call, "running" or
    // "-1 ..." otherwise. ppoll's arguments are the descriptors it watches,
    // their count and its timeout: none for a screen that waits for a key. A
    // pause watches the keyboard too, but for a hang-up, not for keys.
    std::istringstream call(ReadFile(proc + "syscall"));
    std::string number, fds, count, timeout;
    std::optional<bool> keys;
    if (look.sleeps < 0 || !(call >> number)) {
      look.doing = Doing::kUnknown;
    } else if (number != std::to_string(SYS_ppoll) || !(call >> fds >> count >> timeout)) {
      look.doing = Doing::kBusy;
    } else if (!(keys = WatchesForKeys(proc, fds, count))) {
      look.doing = Doing::kUnknown;
    } else if (!*keys) {
      look.doing = Doing::kBusy;
    } else {
      look.doing = timeout == "0x0" ? Doing::kWaitingForKey : Doing::kPolling;
    }
    // Woken between the looks: what was seen is gone.
    if (sleeps() != look.sleeps) look.doing = Doing::kBusy;
    return look;
  }
  // Whether the game's ppoll, given `count` descriptors at `address` (both
  // as /proc's syscall file shows them), watches the keyboard for keys;
  // nothing where the game's memory cannot be read (or the game is gone).
  static std::optional<bool> WatchesForKeys(const std::string& proc, const std::string& address,
                                            const std::string& count) {
    std::vector<pollfd> fds(std::min(std::strtoull(count.c_str(), nullptr, 16), 16ULL));
    const int memory = open((proc + "mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (memory < 0) return std::nullopt;
    const auto size = static_cast<ssize_t>(fds.size() * sizeof(pollfd));
    const bool read = pread(memory, fds.data(), static_cast<std::size_t>(size),
                            static_cast<off_t>(std::strtoull(address.c_str(), nullptr, 16))) == size;
    close(memory);
    if (!read) return std::nullopt;
    return std::any_of(fds.begin(), fds.end(),
                       [](const pollfd& fd) { return fd.fd == STDIN_FILENO && (fd.events & POLLIN) != 0; });
  }
  static bool SameKeyWait(const GameLook& a, const GameLook& b) {
    return a.doing == Doing::kWaitingForKey && b.doing == Doing::kWaitingForKey && a.pid == b.pid &&
           a.sleeps == b.sleeps;
  }
  // Waits until the game is ready for a key: it has taken the last one sent
  // and sleeps until the next. Where the kernel will not say, the pane
  // standing still stands in.
  void Ready() { WaitForTheGame(false); }
  // As Ready, and until the pane shows the whole answer: the game wrote it
  // before going to sleep, and two equal looks at the pane while it sleeps
  // on mean tmux has shown all it was sent.
  void Settle() { WaitForTheGame(true); }
  void WaitForTheGame(bool wholePane) {
    std::string last;
    GameLook asleep;
    int looks = 0;
    const bool ready = Poll([&] {
      const GameLook game = LookAtGame();
      if (game.doing == Doing::kNothing) return true;
      // The title reads keys as it animates, and drops those that come while
      // it answers one: twice asleep since the last key, it is past that.
      if (game.doing == Doing::kPolling) return game.pid != sent_.pid || game.sleeps >= sent_.sleeps + 2;
      if (game.doing == Doing::kBusy || (game.doing == Doing::kWaitingForKey && SameKeyWait(game, sent_))) {
        return false;
      }
      if (game.doing == Doing::kWaitingForKey && !wholePane) return true;
      std::string pane = Pane(true);
      bool still = pane == last;
      if (game.doing == Doing::kUnknown) {
        // A screen that keeps moving (the title's lights) is given up on.
        still = still || ++looks >= 16;
      } else {
        still = still && SameKeyWait(game, asleep) && SameKeyWait(LookAtGame(), game);
        asleep = game;
      }
      last = std::move(pane);
      return still;
    });
    if (!ready) ADD_FAILURE() << "the game never came back for a key\n" << Pane();
  }
  // A key and the text it brings up.
  bool Press(const std::string& key, const std::string& expect) {
    Send(key);
    return WaitFor(expect);
  }
  // A key whose only answer is a change on screen (a moved highlight).
  bool PressForChange(const std::string& key) {
    Settle();
    const std::string before = Pane(true);
    Send(key);
    if (!Poll([&] { return Pane(true) != before; })) return false;
    Settle();
    return true;
  }

  // The title item drawn white (selected) rather than yellow.
  bool TitleSelected(const std::string& label) {
    std::string pane = Pane(true);
    std::size_t at = pane.find(label);
    if (at == std::string::npos) return false;
    std::size_t shade = pane.rfind("\xE2\x96", at);  // the shade glyph just before the label
    if (shade == std::string::npos) return false;
    return pane.substr(shade + 3, at - shade - 3).find("97") != std::string::npos;
  }
  // "1" while the alternate screen is on, then "1" while the cursor shows.
  std::string PaneState() {
    std::string state =
        Shell("tmux -L " + session_ + " display-message -p -t main '#{alternate_on} #{cursor_flag}'");
    return state.substr(0, state.find('\n'));
  }
  void ResizeWindow(int columns, int rows) {
    Shell("tmux -L " + session_ + " resize-window -t main -x " + std::to_string(columns) + " -y " +
          std::to_string(rows));
  }
  // The game's process: the shell's child.
  std::string GamePid() {
    const std::string children = "/proc/" + shellPid_ + "/task/" + shellPid_ + "/children";
    std::istringstream pids(std::filesystem::exists(children) ? ReadFile(children) : Shell("pgrep -P " + shellPid_));
    std::string pid;
    pids >> pid;
    return pid;
  }
  // Clock ticks of CPU the game used over a second of waiting.
  long CpuTicksOverASecond() {
    auto ticks = [&] {
      const std::string stat = Shell("cat /proc/" + GamePid() + "/stat 2>/dev/null");
      const std::size_t close = stat.rfind(')');
      if (close == std::string::npos) return -1L;
      std::istringstream fields(stat.substr(close + 2));
      std::string field;
      long user = 0, system = 0;
      for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stol(field);
        if (i == 15) system = std::stol(field);
      }
      return user + system;
    };
    const long before = ticks();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return ticks() - before;
  }
  // The rows of the pane that show something.
  std::vector<int> RowsShown() {
    std::vector<int> rows;
    const std::vector<std::string> lines = Lines(Pane());
    for (std::size_t y = 0; y < lines.size(); ++y) {
      if (lines[y].find_first_not_of(' ') != std::string::npos) rows.push_back(static_cast<int>(y));
    }
    return rows;
  }
  // Shrinks the window below the game, grows it past it and brings it back:
  // the notice while small, then the screen as it was, and no busy loop.
  void ResizeRoundTrip() {
    // As text: curses may repaint blanks with another foreground, unseen.
    const std::string before = Pane();
    ResizeWindow(70, 20);
    ASSERT_TRUE(WaitFor("Please enlarge the terminal to 80x25.")) << Pane();
    ResizeWindow(90, 30);
    ASSERT_TRUE(WaitUntilGone("Please enlarge")) << Pane();
    ResizeWindow(80, 25);
    ASSERT_TRUE(Poll([&] { return Pane() == before; })) << Pane();
    EXPECT_LT(CpuTicksOverASecond(), 20) << "the game is busy after a resize";
  }
  // The credits on the status bar, -1 if none show.
  long Credits() {
    const std::string row = Row(23);
    const std::size_t at = row.find("REDIT$:");
    if (at == std::string::npos) return -1;
    std::string digits;
    for (std::size_t i = row.find_first_not_of(' ', at + 7); i < row.size() && row[i] != ' '; ++i) {
      if (row[i] != ',') digits += row[i];
    }
    return digits.empty() ? -1 : std::strtol(digits.c_str(), nullptr, 10);
  }
  // The terminal's flow control as the shell finds it: "ixon" or "-ixon".
  std::string FlowControl() {
    const std::string marker = "flow-" + std::to_string(++flowLooks_) + ":";
    Send("clear; echo " + marker + "$(stty -a | grep -ow -- '-\\?ixon')");
    Send("Enter");
    std::string found;
    Poll([&] {
      const std::string pane = Pane();
      for (const char* setting : {"-ixon", "ixon"}) {
        if (pane.find(marker + setting) != std::string::npos) found = setting;
        if (!found.empty()) return true;
      }
      return false;
    });
    return found;
  }
  // Waits for the title, part by part as it animates; gives the first part
  // that never showed, or nothing once all have.
  std::string MissingFromTheTitle() {
    for (const char* shown : {"NEW GAME", "LOAD  GAME", "EXIT", "\xE2\x96\x91"}) {  // the shade runs come through as ░
      if (!WaitFor(shown)) return shown;
    }
    return "";
  }
  // From the title: VIEW CREDITS, just above EXIT, and the first page's
  // text. The credits pause from then on, and are never ready for a key:
  // Send, Settle and WaitFor would wait for them in vain.
  void OpenTheCredits() {
    ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
    ASSERT_TRUE(PressOnTitleUntilSelected("Up", "EXIT")) << Pane(true);
    ASSERT_TRUE(PressOnTitleUntilSelected("Up", "VIEW CREDITS")) << Pane(true);
    Send("Enter");
    ASSERT_TRUE(Poll([&] { return Shows("Technical Direction"); })) << Pane();
  }
  // A screen the game reaches from its start, and the way there.
  struct Place {
    std::string name;
    std::function<void()> reach;
  };
  // The title, which waits for keys, and the credits, which pause.
  std::vector<Place> TitleAndCredits() {
    return {{"the title", [this] { ASSERT_TRUE(WaitFor("NEW GAME")) << Pane(); }},
            {"the credits", [this] { OpenTheCredits(); }}};
  }
  // From anywhere on the title: up to EXIT, and the game ends.
  bool ExitFromTheTitle() { return PressOnTitleUntilSelected("Up", "EXIT") && Press("Enter", EndedMarker()); }
  bool PressOnTitleUntilSelected(const std::string& key, const std::string& label) {
    Send(key);
    return Poll([&] { return TitleSelected(label); });
  }

  // The library that makes things go wrong in the game on cue, beside the
  // game; empty when it was not built.
  std::string FaultsLibrary() const {
    const std::filesystem::path library =
        std::filesystem::path(binary_).parent_path() / "libskorvath_terminal_faults.so";
    return std::filesystem::exists(library) ? library.string() : "";
  }
  // Runs the game with it preloaded, taking its cues from Cue.
  void StartGameWithFaults() {
    // A sanitized game lets the library load ahead of its runtime.
    StartGame("LD_PRELOAD=" + ShellQuote(FaultsLibrary()) + " SKORVATH_FAULTS=" + ShellQuote(CueFile()) +
              " ASAN_OPTIONS=verify_asan_link_order=0 ");
  }
  // The game's next wait takes the cue; it removes the file as it reads it.
  // Renamed into place, so the game never reads half of it.
  void Cue(const std::string& cue) {
    test_support::WriteFile(CueFile() + ".new", cue + "\n");
    std::filesystem::rename(CueFile() + ".new", CueFile());
  }
  std::string CueFile() const { return dir_ + "/fault-cue"; }
  // The game has ended with `status`, its last words one line on the
  // shell's screen, the terminal given back.
  void ExpectEndedSaying(const std::string& said, int status) {
    ASSERT_TRUE(WaitFor(EndedMarker(status))) << Pane();
    const std::vector<std::string> lines = Lines(Pane());
    const auto line = std::find(lines.begin(), lines.end(), said);
    ASSERT_NE(line, lines.end()) << Pane();
    ASSERT_NE(line + 1, lines.end()) << Pane();
    EXPECT_EQ(*(line + 1), EndedMarker(status)) << "one line, then the shell" << Pane();
    EXPECT_EQ(PaneState(), "0 1");
  }

  // A new campaign seeded with `seed`, changed by `setUp` and saved in the
  // session's directory, then loaded from the title as a player would.
  template <typename SetUp>
  void LoadPreparedCampaign(std::uint32_t seed, SetUp setUp) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    ResetGameStateForTest(seed);
    NewGame();
    setUp();
    const bool saved = SaveGame();
    ResetGameStateForTest(0);
    std::filesystem::current_path(previous);
    ASSERT_TRUE(saved);
    StartGame();
    ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
    ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << Pane(true);
    ASSERT_TRUE(Press("Enter", " NAVIGATION:")) << Pane();
  }
  // From the title: the letter, the campaign intro, and the deck on the bridge.
  void PlayThroughTheOpening() {
    ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
    ASSERT_TRUE(Press("Enter", "pg 1/3")) << Pane();
    ASSERT_TRUE(Press("Enter", "pg 2/3")) << Pane();
    ASSERT_TRUE(Press("Enter", "pg 3/3")) << Pane();
    ASSERT_TRUE(Press("Enter", "Pinsky walks in")) << Pane();
    ASSERT_TRUE(Press("Space", "You consider their words")) << Pane();
    ASSERT_TRUE(Press("x", "CAPTAIN PREPARE FOR ULTIMATE WAR")) << Pane();
    ASSERT_TRUE(Press("Enter", " NAVIGATION:")) << Pane();
    EXPECT_NE(Row(23).find(" DAY:    1 of 5500"), std::string::npos) << Pane();
  }
  // From the bridge on the deck into the library menu.
  void WalkFromTheBridgeToTheLibrary() {
    ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();
    ASSERT_TRUE(Press("Down", " LIBRARY:")) << Pane();
    ASSERT_TRUE(Press("Enter", "Return to Main Deck")) << Pane();
  }
  // In the library with Interglactanet selected: "End Day?" answered yes.
  void EndTheDayFromTheLibrary() {
    ASSERT_TRUE(PressForChange("Down")) << Pane();
    ASSERT_TRUE(Press("Enter", "End Day?")) << Pane();
    Send("y");
  }

  std::string binary_;
  std::string session_;
  std::string shellPid_;
  GameLook sent_;  // the game as the last key went out
  std::string dir_;
  int runs_ = 0;
  int flowLooks_ = 0;
};

}  // namespace

TEST_F(TerminalSession, TitleAnswersTheArrowsAndExitRestoresTheShell) {
  StartGame();
  ASSERT_EQ(MissingFromTheTitle(), "") << Pane();

  // Items are drawn on red, the selected one in white rather than yellow;
  // Down moves the selection to LOAD GAME.
  EXPECT_TRUE(TitleSelected("NEW GAME"));
  EXPECT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << Pane(true);
  EXPECT_FALSE(TitleSelected("NEW GAME")) << Pane(true);

  // Up twice reaches EXIT; the game ends and the shell is back, cursor and all.
  ASSERT_TRUE(PressOnTitleUntilSelected("Up", "NEW GAME")) << Pane(true);
  ASSERT_TRUE(PressOnTitleUntilSelected("Up", "EXIT")) << Pane(true);
  Send("Enter");
  ASSERT_TRUE(WaitFor(EndedMarker())) << Pane();
  EXPECT_EQ(Pane().find("NEW GAME"), std::string::npos) << "the title is left on the shell's screen";
  Send("echo still-typing");
  Send("Enter");
  EXPECT_TRUE(WaitFor("\nstill-typing")) << Pane();
}

// A first day played, saved over the radio, the campaign abandoned and the
// program left; started again, the title loads the same campaign.
TEST_F(TerminalSession, ANewCaptainWalksEveryRoomOfTheDeck) {
  StartGame();
  PlayThroughTheOpening();
  ASSERT_TRUE(Press("Enter", "Radio")) << Pane();  // the bridge opens the navigation deck
  ASSERT_TRUE(Press("Escape", " NAVIGATION:")) << Pane();
  // The other rooms by the deck's paths. Enter blinks a room for over half a
  // second (keys typed meanwhile are dropped); a room with a screen opens it
  // and Escape brings the deck back, one without a screen of its own yet
  // brings the deck straight back.
  struct Step {
    std::string key, panel, screen;
  };
  const std::vector<Step> walk = {
      {"Right", " RESEARCH:", "Research Assignments"},   {"Up", " LIVING:", "Assign Crew Jobs"},
      {"Down", " RESEARCH:", "Research Assignments"},    {"Right", " CARGO:", "View your Artifacts"},
      {"Down", " DOCKING:", "Assign Aircraft Missions"}, {"Left", " ENGINEERING:", "Engineering Assignments"},
      {"Left", " LIBRARY:", ""},
  };
  for (const Step& step : walk) {
    ASSERT_TRUE(Press(step.key, step.panel)) << step.key << Pane();
    if (step.panel == " LIBRARY:") break;
    Send("Enter");
    if (step.screen.empty()) continue;  // the next key waits out the blink
    ASSERT_TRUE(WaitFor(step.screen)) << step.panel << Pane();
    ASSERT_TRUE(Press("Escape", step.panel)) << step.panel << Pane();
  }
  ASSERT_TRUE(Press("Enter", "Return to Main Deck")) << Pane();
}

// The window shrunk below the game, grown past it and brought back, on the
// title, the deck and two rooms: each time the screen comes back whole, the
// next key is answered, and the game sits idle.
TEST_F(TerminalSession, ResizesNeverStopTheGameAnswering) {
  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  ResizeWindow(70, 20);
  ASSERT_TRUE(WaitFor("Please enlarge the terminal to 80x25.")) << Pane();
  ResizeWindow(80, 25);
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  EXPECT_LT(CpuTicksOverASecond(), 20) << "the title is busy after a resize";
  ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << Pane(true);
  ASSERT_TRUE(PressOnTitleUntilSelected("Up", "NEW GAME")) << Pane(true);

  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  ResizeRoundTrip();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();

  // A key answered while the window is too small shows once it is big again.
  ASSERT_TRUE(Press("Enter", "Research Assignments")) << Pane();
  const std::vector<int> rows = RowsShown();
  ResizeWindow(70, 20);
  ASSERT_TRUE(WaitFor("Please enlarge the terminal to 80x25.")) << Pane();
  Send("Down");
  Ready();  // taken while small
  ResizeWindow(80, 25);
  ASSERT_TRUE(WaitUntilGone("Please enlarge")) << Pane();
  EXPECT_EQ(RowsShown(), rows) << Pane();
  ResizeRoundTrip();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Escape", " RESEARCH:")) << Pane();

  ASSERT_TRUE(Press("Right", " CARGO:")) << Pane();
  ASSERT_TRUE(Press("Enter", "View your Artifacts")) << Pane();
  ResizeRoundTrip();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Escape", " CARGO:")) << Pane();
}

// Started in a window too small for it, the game asks for room before any
// key is pressed; given room, the title comes up as whole as in a window of
// the right size, and answers.
TEST_F(TerminalSession, StartedInASmallWindowTheGameAsksForRoom) {
  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  const std::vector<int> title = RowsShown();
  ASSERT_TRUE(ExitFromTheTitle()) << Pane(true);

  struct Size {
    int columns, rows;
  };
  for (const Size size : {Size{80, 24}, Size{79, 25}}) {
    const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    ResizeWindow(size.columns, size.rows);
    StartGame();
    ASSERT_TRUE(WaitFor("Please enlarge the terminal to 80x25.")) << name << Pane();
    ResizeWindow(80, 25);
    ASSERT_EQ(MissingFromTheTitle(), "") << name << Pane();
    EXPECT_TRUE(Poll([&] { return RowsShown() == title; })) << name << Pane();
    EXPECT_EQ(Pane().find("Please enlarge"), std::string::npos) << name;
    ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << name << Pane(true);
    ASSERT_TRUE(PressOnTitleUntilSelected("Up", "NEW GAME")) << name << Pane(true);
    ASSERT_TRUE(ExitFromTheTitle()) << name << Pane(true);
  }
}

// Ctrl+Z gives the shell its terminal back; `fg` brings the game back whole,
// and the first arrow typed is read as an arrow, on the deck as on the title.
TEST_F(TerminalSession, StoppedAndContinuedTheGameReadsTheFirstArrow) {
  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  auto stopAndContinue = [&](const std::string& shown) {
    Send("C-z");
    ASSERT_TRUE(WaitFor("Stopped")) << Pane();
    EXPECT_EQ(PaneState(), "0 1") << "the shell has the normal screen and the cursor";
    Send("clear; fg");
    Send("Enter");
    ASSERT_TRUE(WaitFor(shown)) << Pane();
    EXPECT_EQ(PaneState(), "1 0");
  };
  stopAndContinue("NEW GAME");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << Pane(true);
  ASSERT_TRUE(PressOnTitleUntilSelected("Up", "NEW GAME")) << Pane(true);

  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  stopAndContinue(" NAVIGATION:");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();

  // Stopped without a word to the game, the shell's modes in place meanwhile.
  Shell("kill -STOP " + GamePid());
  ASSERT_TRUE(WaitFor("Stopped")) << Pane();
  Send("clear; fg");
  Send("Enter");
  ASSERT_TRUE(WaitFor(" RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Left", " NAVIGATION:")) << Pane();
}

// The credits hold each page for seconds. Meanwhile a window shrunk below
// the game shows its notice at once and, grown back, the page; after Ctrl+Z
// and `fg` the page is back at once, not when its hold runs out. A key typed
// during a hold is left unread, and wakes nothing.
TEST_F(TerminalSession, TheCreditsAnswerResizesAndStopsWhileTheyHoldAPage) {
  // The time to a moment of a hold, at most a few seconds: a screen left
  // blank until the hold ends shows too late.
  auto within = [](Clock::time_point moment) {
    return std::min<std::chrono::milliseconds>(
        std::chrono::seconds(4), std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now()));
  };
  StartGame();
  OpenTheCredits();
  if (HasFatalFailure()) return;
  // Each page fades in for 150 ms, then is held for 40 ms a character:
  // near 10 s for the first. A second on, the hold is well under way, and
  // what shows before it ends was shown by the pause.
  const Clock::time_point firstPage = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ResizeWindow(70, 20);
  ASSERT_TRUE(
      Poll([&] { return Shows("Please enlarge the terminal to 80x25."); }, within(firstPage + std::chrono::seconds(8))))
      << Pane();
  ResizeWindow(80, 25);
  ASSERT_TRUE(Poll([&] { return Shows("Technical Direction"); }, within(firstPage + std::chrono::seconds(8))))
      << Pane();
  EXPECT_EQ(Pane().find("Please enlarge"), std::string::npos) << Pane();
  TypeAhead("x");
  EXPECT_LT(CpuTicksOverASecond(), 20) << "a key typed during a pause keeps waking it";

  // The second page, held for near 16 s.
  ASSERT_TRUE(Poll([&] { return Shows("Prof. Edda Marchbank"); })) << Pane();
  const Clock::time_point secondPage = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  TypeAhead("C-z");
  ASSERT_TRUE(WaitFor("Stopped")) << Pane();
  EXPECT_EQ(PaneState(), "0 1") << "the shell has the normal screen and the cursor";
  Send("clear; fg");
  TypeAhead("Enter");
  ASSERT_TRUE(Poll([&] { return Shows("Prof. Edda Marchbank"); }, within(secondPage + std::chrono::seconds(12))))
      << Pane();
  EXPECT_EQ(PaneState(), "1 0");

  // Stopped, the game left its command line unfinished: no marker follows.
  TypeAhead("C-c");
  ASSERT_TRUE(Poll([&] { return GamePid().empty(); })) << Pane();
  Send("echo interrupted-$?");
  Send("Enter");
  EXPECT_TRUE(WaitFor("interrupted-130")) << Pane();
  EXPECT_EQ(PaneState(), "0 1");
}

// Ctrl+S and Ctrl+Q are keys the screens ignore: the terminal's flow
// control must not freeze the game's output. That setting is the player's
// all the same, found as it was whenever the game lets go of the terminal,
// and Ctrl+C still ends the game. The shell is dash: bash puts its own modes
// back after a job stops or dies of a signal, and would hide a game that
// does not.
TEST_F(TerminalSession, FlowControlKeysNeverFreezeTheScreen) {
  if (Shell("command -v dash").empty()) GTEST_SKIP() << "needs dash";
  Send("exec dash -i");
  Send("Enter");
  ASSERT_EQ(FlowControl(), "ixon") << "the shell's terminal starts with flow control on";

  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  Send("C-s");
  ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << "frozen after Ctrl+S" << Pane(true);
  Send("C-q");
  ASSERT_TRUE(PressOnTitleUntilSelected("Up", "NEW GAME")) << Pane(true);
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  struct Step {
    std::string control, arrow, panel;
  };
  for (const Step& step : {Step{"C-s", "Right", " RESEARCH:"}, Step{"C-q", "Left", " NAVIGATION:"}}) {
    const std::string deck = Pane(true);
    Send(step.control);
    Settle();
    EXPECT_EQ(Pane(true), deck) << step.control;
    ASSERT_TRUE(Press(step.arrow, step.panel)) << step.control << Pane();
  }

  Send("C-z");
  ASSERT_TRUE(WaitFor("Stopped")) << Pane();
  EXPECT_EQ(FlowControl(), "ixon") << "while stopped";
  Send("fg");
  Send("Enter");
  ASSERT_TRUE(WaitFor(" NAVIGATION:")) << Pane();
  Send("C-c");
  ASSERT_TRUE(Poll([&] { return GamePid().empty(); })) << Pane();
  Send("echo interrupted-$?");
  Send("Enter");
  EXPECT_TRUE(WaitFor("interrupted-130")) << Pane();
  EXPECT_EQ(FlowControl(), "ixon") << "after Ctrl+C";

  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  ASSERT_TRUE(ExitFromTheTitle()) << Pane(true);
  EXPECT_EQ(FlowControl(), "ixon") << "after the game exits";
}

TEST_F(TerminalSession, ASavedCampaignComesBackFromTheTitle) {
  StartGame();
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  EndTheDayFromTheLibrary();
  if (HasFatalFailure()) return;
  // A new game's first day brings no news: straight back to the deck.
  ASSERT_TRUE(WaitFor(" DAY:    2 of 5500")) << Pane();
  ASSERT_TRUE(WaitFor(" LIBRARY:")) << Pane();

  // Up and Left lead to the bridge; its radio saves the game.
  ASSERT_TRUE(Press("Up", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Left", " NAVIGATION:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Radio Communications")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "SELECT AN OPTION")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Game Progress Saved!")) << Pane();
  EXPECT_TRUE(WaitFor("the Navigation Deck"));
  Send("Space");
  ASSERT_TRUE(WaitUntilGone("Game Progress Saved!")) << Pane();
  ASSERT_TRUE(Press("Escape", " NAVIGATION:")) << Pane();
  const std::string savedDay = Row(23);
  const std::string savedStocks = Row(24);
  EXPECT_NE(savedDay.find(" DAY:    2 of 5500"), std::string::npos) << savedDay;
  EXPECT_NE(savedDay.find("100,000"), std::string::npos) << savedDay;

  const std::filesystem::path save = std::filesystem::path(dir_) / "SaveGame.dat";
  ASSERT_TRUE(std::filesystem::exists(save));
  EXPECT_GT(std::filesystem::file_size(save), 0u);

  // Abort Campaign is the fourth button; the title comes back, then EXIT.
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Quit Game?")) << Pane();
  ASSERT_TRUE(Press("y", "NEW GAME")) << Pane();
  ASSERT_TRUE(ExitFromTheTitle()) << Pane(true);

  // A fresh start: LOAD GAME puts the saved day, credits and stocks back.
  StartGame();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  ASSERT_TRUE(PressOnTitleUntilSelected("Down", "LOAD  GAME")) << Pane(true);
  ASSERT_TRUE(Press("Enter", " NAVIGATION:")) << Pane();
  EXPECT_EQ(Row(23), savedDay);
  EXPECT_EQ(Row(24), savedStocks);
}

// The morning report after a day that posted news: the campaign is built and
// saved here, then loaded and played in the real program.
TEST_F(TerminalSession, TheMorningReportReadsTheDaysNews) {
  // The next end of day brings the Super Freighter into orbit.
  LoadPreparedCampaign(11, [] {
    SetFreighterCountdown(1);
    AddCredits(23456);
  });
  if (HasFatalFailure()) return;
  EXPECT_NE(Row(23).find("123,456"), std::string::npos) << Row(23);
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  EndTheDayFromTheLibrary();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(WaitFor("Corolla says, 'Good Morning captain, I have ")) << Pane();
  const std::string report = Pane();
  EXPECT_NE(report.find("The Super Freighter has arrived in orbit!"), std::string::npos) << report;
  EXPECT_NE(report.find("Press ESCAPE to exit"), std::string::npos) << report;

  // Escape leaves the report for the deck, where the freighter now docks
  // under the library.
  ASSERT_TRUE(Press("Escape", " DAY:    2 of 5500")) << Pane();
  ASSERT_TRUE(WaitFor(" LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Down", " SUPER FREIGHTER:")) << Pane();
}

// A captain puts the crew to research, one of them to maintenance, shares
// the research and the building effort, and ends days until the first
// project is done; the station then lists it with what it opens.
TEST_F(TerminalSession, ResearchAssignedThenCompletedOverDays) {
  StartGame();
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;

  // Living quarters: everyone to research, then the first member carried
  // into maintenance.
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Up", " LIVING:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Assign Crew Jobs")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "SELECT AN OPTION")) << Pane();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Have Coffee with Emerson")) << Pane();
  ASSERT_TRUE(PressForChange("Up")) << Pane();
  ASSERT_TRUE(Press("Enter", "  RESEARCH   ")) << Pane();
  EXPECT_EQ(Columns(4, 28, 10), std::string(10, ' ')) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();  // picked up
  ASSERT_TRUE(PressForChange("Right")) << Pane();  // into maintenance
  ASSERT_TRUE(PressForChange("Enter")) << Pane();  // put down
  EXPECT_NE(Columns(4, 28, 10), std::string(10, ' ')) << Pane();
  ASSERT_TRUE(Press("Escape", "Have Coffee with Emerson")) << Pane();
  ASSERT_TRUE(Press("Escape", " LIVING:")) << Pane();

  // The research station: the whole effort on the first project.
  ASSERT_TRUE(Press("Down", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Research Assignments")) << Pane();
  ASSERT_TRUE(Press("Enter", "Total Research Capablility")) << Pane();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(PressForChange("Right")) << i << Pane();
  EXPECT_EQ(Columns(4, 34, 5), " 100%") << Pane();
  ASSERT_TRUE(Press("Escape", "View Completed Research")) << Pane();
  ASSERT_TRUE(Press("Escape", " RESEARCH:")) << Pane();

  // Engineering: a fifth of the effort on capsules.
  ASSERT_TRUE(Press("Down", " LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Right", " ENGINEERING:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Engineering Assignments")) << Pane();
  ASSERT_TRUE(Press("Enter", "Total building capablility")) << Pane();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PressForChange("Right")) << Pane();
  EXPECT_EQ(Columns(4, 65, 4), "  20") << Pane();
  ASSERT_TRUE(Press("Escape", "Chat with Scruggs")) << Pane();
  ASSERT_TRUE(Press("Escape", " ENGINEERING:")) << Pane();
  ASSERT_TRUE(Press("Left", " LIBRARY:")) << Pane();

  // Days end until the morning report brings the news.
  const std::string news = "CARGO EXPANSION has been completely researched.";
  bool done = false;
  for (int day = 2; day <= 30 && !done; ++day) {
    ASSERT_TRUE(Press("Enter", "Return to Main Deck")) << Pane();
    EndTheDayFromTheLibrary();
    if (HasFatalFailure()) return;
    std::string dayText = std::to_string(day);
    dayText.insert(0, 4 - dayText.size(), ' ');
    const std::string deck = " DAY: " + dayText + " of 5500";
    ASSERT_TRUE(Poll([&] {
      const std::string pane = Pane();
      return pane.find("Corolla says") != std::string::npos ||
             (pane.find(deck) != std::string::npos && pane.find(" LIBRARY:") != std::string::npos);
    })) << Pane();
    Settle();
    if (Pane().find("Corolla says") != std::string::npos) {
      done = Pane().find(news) != std::string::npos;
      ASSERT_TRUE(Press("Escape", " LIBRARY:")) << Pane();
    }
  }
  ASSERT_TRUE(done) << Pane();

  // The station lists it, with the project it opens.
  ASSERT_TRUE(Press("Up", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Research Assignments")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "OPENS")) << Pane();
  EXPECT_EQ(Columns(4, 4, 15), "CARGO EXPANSION") << Pane();
  EXPECT_EQ(Columns(4, 40, 11), "Incinerator") << Pane();
}

// In the library a captain looks up a word in the encyclopedia, reads the
// topics found, and then reads Prof. Hyde's biography.
TEST_F(TerminalSession, TheLibrarySearchesTheEncyclopediaAndReadsABiography) {
  StartGame();
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(Press("Enter", "Enter text to search")) << Pane();
  ASSERT_TRUE(Press("widow", "SEARCH:\xE2\x95\x91widow")) << Pane();
  ASSERT_TRUE(Press("Enter", "4 topics found")) << Pane();
  std::string pane = Pane();
  for (const char* title : {"Widows", "Hampsters", "Bio-Planet R485SGA", "Hampster Trade"}) {
    EXPECT_NE(pane.find(title), std::string::npos) << title << pane;
  }
  EXPECT_NE(Row(9).find("Widows are the male hampsters of"), std::string::npos) << pane;
  ASSERT_TRUE(Press("Down", "Hampsters are small, furry creatures")) << Pane();
  // Escape gives the keys back to the query line, a second one the library.
  ASSERT_TRUE(Press("Escape", "SEARCH:")) << Pane();
  ASSERT_TRUE(WaitUntilGone("Press Escape To Search Again")) << Pane();
  ASSERT_TRUE(Press("Escape", "Return to Main Deck")) << Pane();

  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Welcome to the Personal Bio DataBase!")) << Pane();
  ASSERT_TRUE(Press("Right", "Read next Biography")) << Pane();
  ASSERT_TRUE(Press("Enter", "Commander of Skorvath XIV")) << Pane();
  ASSERT_TRUE(Press("Enter", "Carolla is Uoo's best friend")) << Pane();
  ASSERT_TRUE(Press("Enter", "Dr. Emerson is a Grekkp")) << Pane();
  ASSERT_TRUE(Press("Enter", "Prof. Hyde is an Oblivion, and")) << Pane();
  EXPECT_NE(Row(1).find("Prof. Hyde"), std::string::npos) << Pane();
  // Down scrolls the text a line up.
  Send("Down");
  EXPECT_TRUE(Poll([&] { return Row(2).find("the first crew member Skorvath") != std::string::npos; })) << Pane();
  ASSERT_TRUE(Press("Escape", "Return to Main Deck")) << Pane();
}

// A captain sets the standing orders of the bunker in Sector A, moves the
// mothership over that sector, builds the Ion Cannon in debug mode and fires
// it at a city there, watching the live feed.
TEST_F(TerminalSession, BunkerOrdersNavigationAndTheIonCannon) {
  LoadPreparedCampaign(12, [] {
    GetBuildables().Get(BuildableIndex::IonCannon).SetAvailable(true);
    GetMothership().SetFuel(500000);
    Sector& sector = GetWorldMap().GetSector(8, -1);
    Bunker& bunker = sector.GetBunker();
    bunker.SetSubSectorIndex(5);
    bunker.SetVisible(true);
    for (int type = kSaucerTransport; type <= kCargoBarge; ++type) bunker.GetAircraft().AddNew(type, 6000000, 8);
    SubSector& city = sector.GetSubSector(6, -1);
    city.SetLandType(kLandCity);
    city.SetExplored();
  });
  if (HasFatalFailure()) return;

  // The library's hidden key, then engineering builds the cannon at once.
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  Send("}");  // nothing shows; Escape waits until the game has taken it
  ASSERT_TRUE(Press("Escape", " LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Right", " ENGINEERING:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Engineering Assignments")) << Pane();
  ASSERT_TRUE(Press("Enter", "Total building capablility")) << Pane();
  ASSERT_EQ(Columns(8, 4, 10), "ION CANNON") << Pane();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PressForChange("Down")) << Pane();
  Send("Enter");  // built: it leaves the list
  ASSERT_TRUE(WaitUntilGone("ION CANNON")) << Pane();
  ASSERT_TRUE(Press("Escape", "Chat with Scruggs")) << Pane();
  ASSERT_TRUE(Press("Escape", " ENGINEERING:")) << Pane();
  ASSERT_TRUE(Press("Left", " LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Up", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Left", " NAVIGATION:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Ground Campaign Status")) << Pane();

  // The bunker in Sector A: ground troops and fighters to the attack.
  ASSERT_TRUE(Press("Enter", "Bunker Craft:")) << Pane();
  ASSERT_TRUE(Press("Down", "Sector: M")) << Pane();
  ASSERT_TRUE(Press("Right", "Sector: A")) << Pane();
  EXPECT_EQ(Columns(1, 65, 1), "4") << Pane();  // its four craft
  ASSERT_TRUE(Press("Enter", "*********BUNKER*STATUS***********")) << Pane();
  for (const char* key : {"Down", "Right"}) ASSERT_TRUE(PressForChange(key)) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();  // the editor, on the ground orders
  ASSERT_TRUE(PressForChange("Left")) << Pane();
  ASSERT_TRUE(PressForChange("Left")) << Pane();
  EXPECT_EQ(Columns(11, 46, 12), "AGGRESSIVE") << Pane();  // the pane drops trailing blanks
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  EXPECT_EQ(Columns(13, 46, 12), "AGGRESSIVE") << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  ASSERT_TRUE(Press("Escape", "Bunker Craft:")) << Pane();
  ASSERT_TRUE(Press("Escape", "Navigate Mothership")) << Pane();

  // The mothership bound for Sector A.
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Mothership's Destination")) << Pane();
  EXPECT_EQ(Columns(19, 49, 28), " There is currently no") << Pane();
  ASSERT_TRUE(Press("Down", "Sector: M")) << Pane();
  ASSERT_TRUE(Press("Right", "Sector: A")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();
  EXPECT_EQ(Columns(19, 49, 9), "Sector: A") << Pane();
  EXPECT_EQ(Columns(21, 49, 16), "Fuel Req: 10,000") << Pane();
  ASSERT_TRUE(Press("Escape", "Radio Communications")) << Pane();
  ASSERT_TRUE(Press("Escape", " NAVIGATION:")) << Pane();

  // A day passes; the ship arrives.
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  EndTheDayFromTheLibrary();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor("Mothership has successfully moved to Sector A")) << Pane();
  ASSERT_TRUE(Press("Escape", " LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Up", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Left", " NAVIGATION:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Super Ion Cannon Control")) << Pane();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressForChange("Down")) << Pane();

  // The cannon over the city of Sector A.
  ASSERT_TRUE(Press("Enter", "SubSector:")) << Pane();
  for (const char* key : {"Down", "Right", "Right"}) ASSERT_TRUE(PressForChange(key)) << Pane();
  ASSERT_TRUE(WaitFor("SubSector: City")) << Pane();
  ASSERT_TRUE(Press("Enter", "Fire Ion Cannon?")) << Pane();
  Send("y");
  // Watched without waiting for the game, which is busy with the shot for
  // seconds: a key typed meanwhile is dropped, and the aftermath stays.
  ASSERT_TRUE(Poll([&] { return Shows("<<LIVE FEED>>") && Shows("CHARGING"); })) << Pane();
  TypeAhead("Space");
  ASSERT_TRUE(WaitFor("<<FIRE COMPLETED>>")) << Pane();
  ASSERT_NE(Pane().find("<<FIRE COMPLETED>>"), std::string::npos) << Pane();
  EXPECT_NE(Pane().find("SubSector: Rubble"), std::string::npos) << Pane();
  EXPECT_NE(Pane().find("Known Enemy Pop: 0"), std::string::npos) << Pane();
  Send("Space");
  ASSERT_TRUE(WaitUntilGone("<<FIRE COMPLETED>>")) << Pane();
  EXPECT_EQ(Pane().find("LIVE FEED"), std::string::npos) << Pane();
  ASSERT_TRUE(Press("Escape", "Super Ion Cannon Control")) << Pane();
  // A day's travel and one shot.
  EXPECT_NE(Row(24).find("FUEL: 440,000"), std::string::npos) << Row(24);
}

// Two days ended until the Super Freighter is in orbit; the captain crosses
// over, buys a Flying Saucer at the docking center, sells the television
// the prepared campaign carries at the auction hall and goes back aboard.
TEST_F(TerminalSession, TheCaptainTradesAtTheSuperFreighter) {
  LoadPreparedCampaign(12, [] {
    SetFreighterCountdown(2);
    GetMothership().GetArtifacts().Add(1);  // a television
  });
  if (HasFatalFailure()) return;
  WalkFromTheBridgeToTheLibrary();
  if (HasFatalFailure()) return;
  for (const char* news : {"arrive in orbit tomorrow!", "has arrived in orbit!"}) {
    EndTheDayFromTheLibrary();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor(news)) << Pane();
    ASSERT_TRUE(Press("Escape", " LIBRARY:")) << Pane();
    if (std::string(news) == "has arrived in orbit!") break;
    ASSERT_TRUE(Press("Enter", "Return to Main Deck")) << Pane();
  }
  EXPECT_NE(Row(23).find(" DAY:    3 of 5500"), std::string::npos) << Row(23);
  // The game seeds its chances from the clock, and a morning may have
  // brought or taken credits: the trades are counted from these.
  const long credits = Credits();
  ASSERT_GT(credits, 0) << Row(23);

  // Down to the freighter; the visit starts on the captain's own ship.
  ASSERT_TRUE(Press("Down", " SUPER FREIGHTER:")) << Pane();
  ASSERT_TRUE(Press("Enter", "BOB'S BIZARRE BAZAAR")) << Pane();
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  ASSERT_TRUE(Press("Enter", "Sal's Select Spacecraft")) << Pane();
  ASSERT_TRUE(Press("Enter", "Flying Saucer purchased and shipped to your Docking Bay!")) << Pane();
  EXPECT_EQ(Credits(), credits - 64000) << Row(23);
  ASSERT_TRUE(Press("Escape", "BOB'S BIZARRE BAZAAR")) << Pane();

  // Up, Up and Left lead from the docking center to the auction hall.
  for (const char* key : {"Up", "Up", "Left"}) ASSERT_TRUE(PressForChange(key)) << key << Pane();
  ASSERT_TRUE(Press("Enter", "television (1)")) << Pane();
  ASSERT_TRUE(Press("Enter", "television (0)")) << Pane();
  EXPECT_EQ(Credits(), credits - 64000 + 500) << Row(23);
  ASSERT_TRUE(Press("Escape", "BOB'S BIZARRE BAZAAR")) << Pane();

  // Down twice to the ship and back aboard the mothership.
  for (const char* key : {"Down", "Down"}) ASSERT_TRUE(PressForChange(key)) << key << Pane();
  ASSERT_TRUE(Press("Enter", " SUPER FREIGHTER:")) << Pane();
  EXPECT_EQ(Pane().find("BOB'S BIZARRE BAZAAR"), std::string::npos) << Pane();
  EXPECT_EQ(Credits(), credits - 64000 + 500) << Row(23);
}

// Ctrl+C, a plain kill and the signals nobody expects end the game with the
// terminal given back: the normal screen, the cursor, the echo.
TEST_F(TerminalSession, InterruptedOrKilledTheGameRestoresTheTerminal) {
  const std::vector<std::pair<std::string, int>> signals = {{"INT", 130}, {"TERM", 143}, {"PIPE", 141}, {"USR1", 138}};
  for (const auto& [signal, status] : signals) {
    StartGame();
    ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
    ASSERT_EQ(PaneState(), "1 0") << "the title is on the alternate screen, cursor hidden";
    Shell("pkill -" + signal + " -P " + shellPid_);
    ASSERT_TRUE(WaitFor(EndedMarker(status))) << signal << Pane();
    EXPECT_EQ(Pane().find("NEW GAME"), std::string::npos) << signal;
    EXPECT_EQ(PaneState(), "0 1") << signal;
  }
  Send("echo still-typing");
  Send("Enter");
  EXPECT_TRUE(WaitFor("\nstill-typing")) << Pane();
}

// A terminal the game cannot draw on is named in one line before anything is
// drawn.
TEST_F(TerminalSession, ATerminalThatCannotShowTheGameIsNamed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"env -u TERM", "skorvath: TERM is not set;"},
      {"env TERM=no-such-terminal", "skorvath: unknown terminal type TERM=no-such-terminal"},
      {"env TERM=dumb", "skorvath: TERM=dumb cannot move the cursor"},
  };
  for (const auto& [prefix, said] : cases) {
    const std::string message = said;  // a lambda below needs a variable of its own
    ++runs_;
    Send("clear; " + prefix + " " + ShellQuote(binary_) + "; echo run-" + std::to_string(runs_) + "-ended-$?");
    Send("Enter");
    ASSERT_TRUE(WaitFor(EndedMarker(1))) << prefix << Pane();
    // The message and then at once the shell's next line.
    const std::vector<std::string> lines = Lines(Pane());
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(message, 0) == 0; });
    ASSERT_NE(line, lines.end()) << Pane();
    ASSERT_NE(line + 1, lines.end()) << Pane();
    EXPECT_EQ(*(line + 1), EndedMarker(1)) << "one line, then the shell" << Pane();
    EXPECT_EQ(PaneState(), "0 1") << prefix;
  }
}

// Under a file-size limit far below a save, the radio says the save failed
// and the game goes on.
TEST_F(TerminalSession, ASaveOverTheFileSizeLimitFailsAndTheGameGoesOn) {
  ++runs_;
  Send("clear; (ulimit -f 1; exec " + ShellQuote(binary_) + "); echo run-" + std::to_string(runs_) + "-ended-$?");
  Send("Enter");
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Enter", "Radio Communications")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "SELECT AN OPTION")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Failed to Save! Could not Open SaveGame.dat")) << Pane();
  Send("Space");
  ASSERT_TRUE(WaitUntilGone("Failed to Save!")) << Pane();
  ASSERT_TRUE(Press("Escape", " NAVIGATION:")) << Pane();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_EQ(Pane().find(EndedMarker(128 + SIGXFSZ)), std::string::npos);
}

// The wait for keys failing for a moment for want of memory is tried again;
// failing for good, it ends the game at once with the terminal given back
// and one line saying why, rather than spinning. The failures come from a
// library preloaded into the game, on the cue of a file.
TEST_F(TerminalSession, AFailingWaitForKeysEndsTheGameWithAMessage) {
  if (FaultsLibrary().empty()) GTEST_SKIP() << "needs the faults library beside the game";
  StartGameWithFaults();
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;

  Cue(std::to_string(ENOMEM) + " 3");
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Left", " NAVIGATION:")) << Pane();
  EXPECT_FALSE(std::filesystem::exists(CueFile())) << "the game never waited again";

  Cue(std::to_string(EINVAL) + " -1");
  Send("Right");
  ExpectEndedSaying("skorvath: cannot wait for the keyboard: Invalid argument", 1);
}

// A descriptor a wait watches gone bad (here the pipe that brings resizes
// and stops, closed under the game) ends the game with one line, rather
// than waking every wait at once for ever: on the title, which waits for
// keys, and in the credits, which pause.
TEST_F(TerminalSession, ABadDescriptorUnderAWaitEndsTheGameWithAMessage) {
  if (FaultsLibrary().empty()) GTEST_SKIP() << "needs the faults library beside the game";
  const std::vector<Place> places = TitleAndCredits();
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    StartGameWithFaults();
    place.reach();
    if (HasFatalFailure()) return;
    Cue("close");
    // A pause wakes for a resize, then waits again and takes the cue.
    ResizeWindow(90, 30);
    ExpectEndedSaying("skorvath: cannot watch the terminal's size and stops: Bad file descriptor", 1);
    if (HasFatalFailure()) return;
    ResizeWindow(80, 25);
  }
}

// A game started with hang-ups ignored, its terminal gone: it ends at once
// with a hang-up's status, saying so on its standard error (a file here,
// with the terminal gone), rather than waking for ever on a dead keyboard:
// on the title, which waits for keys, and in the credits, which pause for
// long enough to outlast the patience of a test.
TEST_F(TerminalSession, AHungUpTerminalEndsTheGameWithALine) {
  const std::vector<Place> places = TitleAndCredits();
  bool first = true;
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    if (!std::exchange(first, false)) OpenShell();
    for (const char* file : {"/said", "/status"}) std::filesystem::remove(dir_ + file);
    // The shell ignores them too, so as to outlive the terminal and keep the
    // status.
    Send("clear; trap '' HUP; " + ShellQuote(binary_) + " 2>said; echo $? >status");
    Send("Enter");
    place.reach();
    if (HasFatalFailure()) return;
    Shell("tmux -L " + session_ + " kill-server");
    ASSERT_TRUE(Poll([&] { return !ReadFile(dir_ + "/status").empty(); })) << "the game never ended";
    EXPECT_EQ(ReadFile(dir_ + "/status"), std::to_string(128 + SIGHUP) + "\n");
    EXPECT_EQ(ReadFile(dir_ + "/said"), "skorvath: the terminal hung up\n");
  }
}

// A read of the keyboard that fails, or finds the end of input, while the
// keyboard still looks readable (a game left in an orphaned process group
// gets EIO from its terminal, for one) ends the game with the terminal
// given back and one line saying why, rather than waking at once for ever:
// on the deck, which waits for a key, and on the title, which reads keys as
// it animates.
TEST_F(TerminalSession, AFailingReadOfTheKeyboardEndsTheGameWithAMessage) {
  if (FaultsLibrary().empty()) GTEST_SKIP() << "needs the faults library beside the game";
  struct Case {
    std::string place, cue, said;
  };
  const std::vector<Case> cases = {
      {"the deck", "read " + std::to_string(EIO), "skorvath: cannot read the keyboard: Input/output error"},
      {"the deck", "read 0", "skorvath: cannot read the keyboard: end of input"},
      {"the title", "read 0", "skorvath: cannot read the keyboard: end of input"},
      {"the title", "read " + std::to_string(ENXIO), "skorvath: cannot read the keyboard: No such device or address"},
      {"the deck", "read " + std::to_string(EBADF), "skorvath: cannot read the keyboard: Bad file descriptor"},
  };
  for (const Case& failure : cases) {
    SCOPED_TRACE(failure.place + ", " + failure.cue);
    StartGameWithFaults();
    if (failure.place == "the deck") {
      PlayThroughTheOpening();
    } else {
      ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
    }
    if (HasFatalFailure()) return;
    // Taken by the read of the key.
    Cue(failure.cue);
    Send("Down");
    ExpectEndedSaying(failure.said, 1);
    if (HasFatalFailure()) return;
  }
}

// Whatever bytes the keyboard sends, they are keys or are passed over, and
// the next key is answered: a character split across reads, whether the
// game read its first bytes before the rest came or not, bytes that are no
// UTF-8, a paste of accented text, and reads interrupted or finding the
// keys taken by another reader, however often.
TEST_F(TerminalSession, WhateverTheKeyboardSendsTheNextKeyIsAnswered) {
  // 16 KB of accented text, pasted in pieces that end inside characters.
  std::string accented;
  while (accented.size() < 16 * 1024) accented += "Fleepyon III: caf\xC3\xA9, d\xC3\xA9j\xC3\xA0 vu \xE2\x82\xAC\xE2\x94\x80\xF0\x9F\x98\x80 ";
  std::vector<std::string> pasted;
  for (std::size_t at = 0; at < accented.size(); at += 4093) pasted.push_back(accented.substr(at, 4093));
  // How the writes go: each after the game read the last, 2 ms apart, or
  // at once with the arrow that follows.
  enum class Gaps { kEachRead, kApart, kWithTheArrow };
  struct Case {
    std::string name;
    std::vector<std::string> writes;
    Gaps gaps;
    std::string cue;  // a fault the reads of the next key meet
  };
  const Gaps each = Gaps::kEachRead;
  const std::vector<Case> cases = {
      {"\xC3\xA9 split across reads", {"\xC3", "\xA9"}, each, ""},
      {"\xE2\x82\xAC a byte a read", {"\xE2", "\x82", "\xAC"}, each, ""},
      {"\xF0\x9F\x98\x80 a byte a read", {"\xF0", "\x9F", "\x98", "\x80"}, each, ""},
      {"\xE2\x94\x80 a byte 2 ms apart", {"\xE2", "\x94", "\x80"}, Gaps::kApart, ""},
      {"a lead byte, then the arrow at once", {"\xC3"}, Gaps::kWithTheArrow, ""},
      {"0xff", {"\xFF"}, each, ""},
      {"0xfe 0xff", {"\xFE\xFF"}, each, ""},
      {"a stray continuation byte", {"\x80"}, each, ""},
      {"a Latin-1 pound sign", {"\xA3"}, each, ""},
      {"an overlong slash", {"\xC0\xAF"}, each, ""},
      {"a surrogate", {"\xED\xA0\x80"}, each, ""},
      {"16 KB of accented text pasted", pasted, Gaps::kApart, ""},
      {"reads interrupted", {}, each, "read " + std::to_string(EINTR) + " 40"},
      {"keys taken by another reader", {}, each, "read " + std::to_string(EAGAIN) + " 40"},
  };
  const bool faults = !FaultsLibrary().empty();
  if (faults) {
    StartGameWithFaults();
  } else {
    StartGame();
  }
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  bool onTheBridge = true;
  for (const Case& sent : cases) {
    SCOPED_TRACE(sent.name);
    if (!sent.cue.empty()) {
      if (!faults) continue;
      Cue(sent.cue);
    }
    for (const std::string& write : sent.writes) {
      if (sent.gaps == Gaps::kEachRead) Ready();
      if (sent.gaps == Gaps::kApart) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (write.size() < 64) {
        TypeBytes(write);
      } else {
        Paste(write);
      }
    }
    // The deck moves between the bridge and research and back; a game that
    // ended is seen gone at once (the shell may echo the rest of a paste).
    const std::string room = onTheBridge ? " RESEARCH:" : " NAVIGATION:";
    if (sent.gaps == Gaps::kWithTheArrow) {
      TypeAhead(onTheBridge ? "Right" : "Left");
    } else {
      Send(onTheBridge ? "Right" : "Left");
    }
    ASSERT_TRUE(Poll([&] { return Shows(room) || GamePid().empty(); })) << Pane();
    ASSERT_FALSE(GamePid().empty()) << "the game ended\n" << Pane();
    Settle();
    onTheBridge = !onTheBridge;
  }
  if (faults) {
    EXPECT_FALSE(std::filesystem::exists(CueFile())) << "the game never took the last cue";
  }
}

// An error nobody caught ends the game with the terminal given back and
// its message on the shell's screen, not with an abort that takes the
// message away with the game's screen. Here an allocation fails as a new
// game loads its letter.
TEST_F(TerminalSession, AnUncaughtErrorEndsTheGameWithItsMessage) {
  if (FaultsLibrary().empty()) GTEST_SKIP() << "needs the faults library beside the game";
  StartGameWithFaults();
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  Cue("bad_alloc");
  // Armed by a wait of the title: what the key brings then fails.
  ASSERT_TRUE(Poll([&] { return !std::filesystem::exists(CueFile()); })) << Pane();
  Send("Enter");
  ExpectEndedSaying("skorvath: std::bad_alloc", 1);
}

// An error nobody caught before the game shows anything, here an allocation
// failing as the game makes the started terminal its screen and keyboard,
// ends it the same way, not with an abort.
TEST_F(TerminalSession, AnUncaughtErrorAsTheGameStartsEndsItWithItsMessage) {
  if (FaultsLibrary().empty()) GTEST_SKIP() << "needs the faults library beside the game";
  // Taken as the terminal starts.
  Cue("bad_alloc");
  StartGameWithFaults();
  ExpectEndedSaying("skorvath: std::bad_alloc", 1);
  EXPECT_FALSE(std::filesystem::exists(CueFile())) << "the game never took the cue";
}

// An error that gets past every catch, out of a noexcept function or a
// destructor too, ends the game with its message in one line and status 1;
// a second one as the game exits (from a static destructor) adds nothing.
// No terminal here: the backend that never started only says why.
TEST(Terminal, AnErrorNoCodeCatchesEndsTheGameWithItsMessage) {
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"out of a noexcept function", [] { FailWhereNothingMayThrow(); }, "skorvath: the reactor is out of fuel\n"},
      {"not an exception, out of a destructor", [] { ThrowsAsItGoes{}; }, "skorvath: an unexpected error\n"},
      {"and another as the game exits",
       [] {
         static ThrowsAsItGoes late;
         FailWhereNothingMayThrow();
       },
       "skorvath: the reactor is out of fuel\n"},
  };
  for (const Case& error : cases) {
    SCOPED_TRACE(error.name);
    EXPECT_EXIT(
        {
          platform::TerminalBackend terminal;
          terminal.FailOnUncaughtErrors();
          error.run();
        },
        ::testing::ExitedWithCode(1), ::testing::Eq(error.said));
  }
}

TEST(Terminal, WithoutATerminalTheGameSaysSoAndFails) {
  const char* binary = std::getenv("SKORVATH_BINARY");
  if (!binary) GTEST_SKIP();
  std::string out = Shell(std::string("'") + binary + "' </dev/null 2>&1; echo status-$?");
  EXPECT_NE(out.find("terminal"), std::string::npos);
  EXPECT_NE(out.find("status-1"), std::string::npos);
}

// The docking bay from the deck: its menu, the capsule count on its fourth
// button, and back to the deck by its last.
TEST_F(TerminalSession, TheDockingBayOpensFromTheDeckAndLeadsBack) {
  StartGame();
  PlayThroughTheOpening();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Right", " CARGO:")) << Pane();
  ASSERT_TRUE(Press("Down", " DOCKING:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Assign Aircraft Missions")) << Pane();
  const std::string menu = Pane();
  EXPECT_NE(menu.find("This Button Does Nothing"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Drop Space Capsule"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Press Escape To Return To Previous Menu"), std::string::npos) << menu;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Down", "Ready Space Capsules: 2")) << Pane();
  // In orbit a capsule cannot be dropped.
  ASSERT_TRUE(Press("Enter", "First navigate the mothership to a")) << Pane();
  ASSERT_TRUE(WaitFor("sector to drop a space capsule.")) << Pane();
  Send("Down");
  ASSERT_TRUE(WaitUntilGone("Ready Space Capsules:")) << Pane();
  ASSERT_TRUE(Press("Enter", " DOCKING:")) << Pane();
  EXPECT_EQ(Pane().find("Assign Aircraft Missions"), std::string::npos) << Pane();
  // And in again, out with Escape.
  Send("Enter");
  ASSERT_TRUE(WaitFor("Assign Aircraft Missions")) << Pane();
  ASSERT_TRUE(Press("Escape", " DOCKING:")) << Pane();
}

// A campaign with the mothership over sector A and a finished bunker in
// sector I holding a fighter, crew and enemy planes overhead: two crew board
// the saucer and two the fighter, the saucer is sent to scout sector V and
// the fighter to attack over its bunker, a capsule with one crew and half
// the ship's food founds a bunker on a scouted desert cell of sector A, and
// the next morning reports all three.
TEST_F(TerminalSession, CrewScoutAndAttackAndACapsuleFoundsABunker) {
  LoadPreparedCampaign(12, [] {
    GetMothership().SetDestination(8);
    GetMothership().TravelStep(false, false);
    SubSector& site = GetWorldMap().GetSector(8, -1).GetSubSector(0, -1);
    site.SetLandType(kLandDesert);
    site.SetExplored();
    Sector& outpost = GetWorldMap().GetSector(1, -1);
    Bunker& bunker = outpost.GetBunker();
    bunker.SetSubSectorIndex(0);
    bunker.SetVisible(true);
    bunker.AddFood(1000);
    bunker.GetAircraft().AddNew(kStealthFighter, 6000000, 1);
    for (int i = 0; i < 3; ++i) bunker.GetCrew().AddNew(kRaceHuman, i % 2 == 0);
    outpost.GetSubSector(5, -1).AddAircraft(40);
  });
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("Right", " RESEARCH:")) << Pane();
  ASSERT_TRUE(Press("Right", " CARGO:")) << Pane();
  ASSERT_TRUE(Press("Down", " DOCKING:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Assign Aircraft Missions")) << Pane();

  // Load Cargo And Crew: the mothership, its saucer, two of its crew.
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", " ONBOARD ")) << Pane();
  ASSERT_TRUE(Press("Enter", "TYPE: Saucer Transport")) << Pane();
  ASSERT_TRUE(WaitFor("Space: 10")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();  // into the ship's crew
  ASSERT_TRUE(Press("Enter", "Space: 9")) << Pane();
  ASSERT_TRUE(Press("Enter", "Space: 8")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  // The bunker in sector I, its fighter, two of its crew.
  ASSERT_TRUE(Press("Down", "Stealth Fighter")) << Pane();
  ASSERT_TRUE(Press("Enter", "TYPE: Stealth Fighter")) << Pane();
  ASSERT_TRUE(WaitFor("Space: 2")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();  // into the bunker's crew
  ASSERT_TRUE(Press("Enter", "Space: 1")) << Pane();
  ASSERT_TRUE(Press("Enter", "Space: 0")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  ASSERT_TRUE(Press("Escape", "Assign Aircraft Missions")) << Pane();

  // Assign Aircraft Missions: the saucer scouts sector V.
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", " MISSION ")) << Pane();
  ASSERT_TRUE(Press("Enter", "TYPE: Saucer Transport")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "SELECT A TARGET SECTOR FOR THIS AIRCRAFT")) << Pane();
  ASSERT_TRUE(Press("Down", "Sector: V")) << Pane();
  ASSERT_TRUE(Press("Enter", "Scouting for new areas")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  // The fighter attacks the enemy craft over its own bunker.
  ASSERT_TRUE(Press("Down", "Stealth Fighter")) << Pane();
  ASSERT_TRUE(Press("Enter", "TYPE: Stealth Fighter")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "Attacking the Fleepyons in Sector I")) << Pane();
  ASSERT_TRUE(PressForChange("Escape")) << Pane();
  ASSERT_TRUE(Press("Escape", "Assign Aircraft Missions")) << Pane();

  // The capsule: one crew member, then the site, then LAUNCH.
  ASSERT_TRUE(Press("Down", "Ready Space Capsules: 2")) << Pane();
  ASSERT_TRUE(Press("Enter", "Select Destination")) << Pane();
  ASSERT_TRUE(Press("Enter", "Space: 19")) << Pane();
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  // 5000 food: the status bar shows what stays aboard.
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  ASSERT_TRUE(PressForChange("Right")) << Pane();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PressForChange("Up")) << Pane();
  ASSERT_TRUE(Press("Up", "FOOD: 5,000")) << Pane();
  ASSERT_TRUE(PressForChange("Enter")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(PressForChange("Down")) << Pane();
  ASSERT_TRUE(Press("Enter", "SELECT A PERMENANT LOCATION FOR THIS BUNKER")) << Pane();
  ASSERT_TRUE(WaitFor("SubSector: Desert")) << Pane();
  ASSERT_TRUE(Press("Enter", "yes   no")) << Pane();
  ASSERT_TRUE(PressForChange("Left")) << Pane();
  ASSERT_TRUE(Press("Enter", "CAPSULE LAUNCHED")) << Pane();
  ASSERT_TRUE(Press("Space", "Ready Space Capsules: 1")) << Pane();
  ASSERT_TRUE(Press("Escape", " DOCKING:")) << Pane();

  // The day ends in the library; the morning brings the news.
  ASSERT_TRUE(Press("Left", " ENGINEERING:")) << Pane();
  ASSERT_TRUE(Press("Left", " LIBRARY:")) << Pane();
  ASSERT_TRUE(Press("Enter", "Return to Main Deck")) << Pane();
  EndTheDayFromTheLibrary();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor("Corolla says, 'Good Morning captain")) << Pane();
  const std::string report = Pane();
  EXPECT_NE(report.find("has successfully mapped a new sub-sector"), std::string::npos) << report;
  EXPECT_NE(report.find("Air Battle Report: Fighers have destroyed"), std::string::npos) << report;
  EXPECT_NE(report.find("Bunker in sector A"), std::string::npos) << report;
}
