#include <cstdio>

#include "core/title_screen.h"
#include "platform/random.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::TerminalBackend terminal;
  if (!terminal.Start()) {
    std::fprintf(stderr, "skorvath: must be started in a terminal\n");
    return 1;
  }
  platform::SetBackend(&terminal);
  platform::SeedRandomFromClock();
  RunGame();
  platform::SetBackend(nullptr);
  return 0;
}
