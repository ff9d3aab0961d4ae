#include <cstdio>
#include <optional>
#include <string>

#include "core/title_screen.h"
#include "platform/random.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::TerminalBackend terminal;
  if (std::optional<std::string> problem = terminal.Start()) {
    std::fprintf(stderr, "skorvath: %s\n", problem->c_str());
    return 1;
  }
  platform::SetBackend(&terminal);
  platform::SeedRandomFromClock();
  RunGame();
  platform::SetBackend(nullptr);
  return 0;
}
