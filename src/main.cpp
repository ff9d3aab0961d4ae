#include <cstdio>

#include "core/title_screen.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::TerminalBackend terminal;
  if (!terminal.Start()) {
    std::fprintf(stderr, "skorvath: needs a terminal of at least 80x25 to run in\n");
    return 1;
  }
  platform::SetBackend(&terminal);
  RunGame();
  platform::SetBackend(nullptr);
  return 0;
}
