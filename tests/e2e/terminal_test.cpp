// The real program in a real terminal: tmux runs it at 80x25, keys are sent
// as a player types them and the pane is read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("SKORVATH_BINARY");
    if (!binary || Shell("command -v tmux").empty()) GTEST_SKIP() << "needs tmux and the game binary";
    session_ = "skorvath-e2e-" + std::to_string(getpid());
    dir_ = "/tmp/" + session_;
    Shell("mkdir -p " + dir_);
    Shell("tmux -L " + session_ + " -f /dev/null new-session -d -s main -x 80 -y 25 'env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME=" + dir_ + " bash --norc --noprofile'");
    Send("cd " + dir_ + " && PS1='$ ' && clear");
    Send(std::string("Enter"));
    Send("'" + std::string(binary) + "'; echo game-ended-$?");
    Send("Enter");
  }
  void TearDown() override {
    if (session_.empty()) return;
    Shell("tmux -L " + session_ + " kill-server 2>/dev/null");
    Shell("rm -rf " + dir_);
  }
  void Send(const std::string& keys) { Shell("tmux -L " + session_ + " send-keys -t main " + Quote(keys)); }
  std::string Pane(bool escapes = false) {
    return Shell("tmux -L " + session_ + " capture-pane -p " + (escapes ? "-e " : "") + "-t main");
  }
  // Waits until the pane shows the text.
  bool WaitFor(const std::string& text, bool escapes = false) {
    for (int i = 0; i < 100; ++i) {
      if (Pane(escapes).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  static std::string Quote(const std::string& s) {
    if (s == "Enter" || s == "Up" || s == "Down" || s == "Escape") return s;
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  std::string session_;
  std::string dir_;
};

// The row of the pane that holds the text, with its colour escapes.
std::string RowWith(const std::string& pane, const std::string& text) {
  std::size_t at = pane.find(text);
  if (at == std::string::npos) return {};
  std::size_t start = pane.rfind('\n', at);
  std::size_t end = pane.find('\n', at);
  return pane.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

}  // namespace

TEST_F(TerminalSession, TitleAnswersTheArrowsAndExitRestoresTheShell) {
  ASSERT_TRUE(WaitFor("NEW GAME")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("LOAD  GAME"), std::string::npos);
  EXPECT_NE(pane.find("EXIT"), std::string::npos);
  EXPECT_NE(pane.find("\xE2\x96\x91"), std::string::npos);  // the shade runs came through as ░

  // Items are drawn on red, the selected one in white rather than yellow;
  // Down moves the selection to LOAD GAME.
  auto selected = [&](const std::string& label) {
    std::string row = RowWith(Pane(true), label);
    std::size_t at = row.find(label);
    std::size_t shade = row.rfind("\xE2\x96", at);  // the shade glyph just before the label
    if (at == std::string::npos || shade == std::string::npos) return false;
    std::string escapes = row.substr(shade + 3, at - shade - 3);
    return escapes.find("97") != std::string::npos;
  };
  EXPECT_TRUE(selected("NEW GAME"));
  Send("Down");
  bool moved = false;
  for (int i = 0; i < 40 && !moved; ++i) {
    moved = selected("LOAD  GAME") && !selected("NEW GAME");
    if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(moved) << Pane(true);

  // Up twice reaches EXIT; the game ends and the shell is back, cursor and all.
  Send("Up");
  Send("Up");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Send("Enter");
  ASSERT_TRUE(WaitFor("game-ended-0")) << Pane();
  EXPECT_EQ(Pane().find("NEW GAME"), std::string::npos) << "the title is left on the shell's screen";
  Send("echo still-typing");
  Send("Enter");
  EXPECT_TRUE(WaitFor("\nstill-typing")) << Pane();
}

TEST(Terminal, WithoutATerminalTheGameSaysSoAndFails) {
  const char* binary = std::getenv("SKORVATH_BINARY");
  if (!binary) GTEST_SKIP();
  std::string out = Shell(std::string("'") + binary + "' </dev/null 2>&1; echo status-$?");
  EXPECT_NE(out.find("terminal"), std::string::npos);
  EXPECT_NE(out.find("status-1"), std::string::npos);
}
