#include <exception>
#include <optional>
#include <string>

#include "core/title_screen.h"
#include "platform/random.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::TerminalBackend terminal;
  if (std::optional<std::string> problem = terminal.Start()) terminal.Fail(*problem);
  platform::SetBackend(&terminal);
  platform::SeedRandomFromClock();
  // Whatever the game did not catch: its message would vanish with the
  // game's screen, so the terminal is given back first.
  try {
    RunGame();
  } catch (const std::exception& error) {
    terminal.Fail(error.what());
  } catch (...) {
    terminal.Fail("an unexpected error");
  }
  platform::SetBackend(nullptr);
  return 0;
}
