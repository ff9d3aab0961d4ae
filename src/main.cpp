#include <optional>
#include <string>

#include "core/title_screen.h"
#include "platform/random.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::TerminalBackend terminal;
  // Whatever the game does not catch, from here on: its message would
  // vanish with the game's screen, so the terminal is given back first.
  terminal.FailOnUncaughtErrors();
  if (std::optional<std::string> problem = terminal.Start()) terminal.Fail(*problem);
  platform::SetBackend(&terminal);
  platform::SeedRandomFromClock();
  RunGame();
  platform::SetBackend(nullptr);
  return 0;
}
