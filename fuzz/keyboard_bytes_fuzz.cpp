// Raw keyboard bytes through the game's own terminal reading, on a
// pseudo-terminal: libFuzzer's bytes reach the keyboard in writes of sizes
// they choose themselves, the game reads each before the next comes (so a
// character or a key's sequence may be split across reads), and then a
// Space typed after them must come through as a key. A read taken for a
// failure ends the program and a lost key hangs it: libFuzzer reports both,
// as it does a crash.
#include <fuzzer/FuzzedDataProvider.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_backend.h"

namespace {

// Typed last; no key the terminal sends holds one, so it never joins one.
constexpr std::uint8_t kLastKey = ' ';

int g_keyboard = -1;  // the terminal's other side: what is written there is typed

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "keyboard_bytes_fuzz: %s\n", what);
  std::abort();
}

void Type(const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(g_keyboard, bytes, size);
    if (wrote <= 0) Fail("cannot type on the terminal");
    bytes += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

// The game on a terminal of its own, 80x25, its screen read away and
// dropped. Started on the first input, once libFuzzer has set its own signal
// handlers: the game leaves those alone.
platform::TerminalBackend& Game() {
  static platform::TerminalBackend* game = [] {
    int terminal = -1;
    winsize size{};
    size.ws_row = platform::Screen::kHeight;
    size.ws_col = platform::Screen::kWidth;
    if (openpty(&g_keyboard, &terminal, nullptr, nullptr, &size) != 0) Fail("no pseudo-terminal");
    if (dup2(terminal, STDIN_FILENO) < 0 || dup2(terminal, STDOUT_FILENO) < 0) Fail("cannot take the terminal");
    close(terminal);
    std::thread([] {
      char shown[4096];
      while (read(g_keyboard, shown, sizeof shown) > 0) {
      }
    }).detach();
    setenv("TERM", "xterm-256color", 1);
    auto* backend = new platform::TerminalBackend;
    if (backend->Start()) Fail("the terminal would not start");
    platform::SetBackend(backend);
    return backend;
  }();
  return *game;
}

// Polls the game, with something new to show each time so that every poll
// looks at the keyboard, until it has read all that was typed and taken
// every key out of it. The keys go.
void ReadAllTyped(platform::TerminalBackend& game) {
  static std::uint8_t frame = 0;
  std::deque<platform::KeyRecord> keys;
  for (int quiet = 0; quiet < 2;) {
    platform::Screen& screen = platform::GetScreen();
    screen.SetCursor(0, 0);
    screen.WriteByte(static_cast<std::uint8_t>('0' + frame++ % 10));
    game.FetchInput(keys, platform::FetchMode::Poll);
    int waiting = 0;
    const bool typed = ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0;
    quiet = keys.empty() && !typed ? quiet + 1 : 0;
    keys.clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::TerminalBackend& game = Game();
  FuzzedDataProvider input(data, size);
  while (input.remaining_bytes() > 0) {
    std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 32));
    for (std::uint8_t& byte : bytes) {
      if (byte == kLastKey) byte = '!';
    }
    Type(bytes.data(), bytes.size());
    ReadAllTyped(game);
  }
  Type(&kLastKey, 1);
  std::deque<platform::KeyRecord> keys;
  for (;;) {
    game.FetchInput(keys, platform::FetchMode::Block);
    for (const platform::KeyRecord& key : keys) {
      if (key.keyDown && key.ch == kLastKey) {
        game.DiscardPendingInput();
        return 0;
      }
    }
    keys.clear();
  }
}
