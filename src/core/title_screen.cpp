#include "core/title_screen.h"

#include "console/draw.h"
#include "platform/platform.h"

void RunGame() {
  SetTextColor(15);
  SetConsoleSize(80, 25);
  HideCursorHome();
  RunTitleScreen();
  platform::GetScreen().SetCursor(0, 24);
}

void RunTitleScreen() {
  PrintAt("SKORVATH XIV", 3, 1, 14);
  platform::ReadKeyRecord();
}
