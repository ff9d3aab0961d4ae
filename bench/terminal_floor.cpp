// The floor the game is measured against: the least a curses program can do
// to show what the game shows. `title` runs 13 lights round a frame, one
// step every 30 ms, and answers Up and Down by redrawing two rows; `deck`
// draws a screen once and answers the arrows by redrawing two rows.
#include <curses.h>

#include <chrono>
#include <clocale>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLights = 13;
constexpr auto kFrame = std::chrono::milliseconds(30);

void DrawRows(int selected) {
  for (int row = 0; row < 2; ++row) {
    attrset(row == selected ? A_REVERSE : A_NORMAL);
    mvaddstr(15 + 2 * row, 3, "##############    ITEM    ##############");
  }
  attrset(A_NORMAL);
}

// One light's step round the frame of columns 2 to 39 and rows 14 to 24.
void Step(int& x, int& y) {
  if (y == 14 && x > 2) {
    --x;
  } else if (x == 2 && y < 24) {
    ++y;
  } else if (y == 24 && x < 39) {
    ++x;
  } else {
    --y;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool title = argc > 1 && std::strcmp(argv[1], "title") == 0;
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_YELLOW, COLOR_BLACK);
  init_pair(2, 8, COLOR_BLACK);
  for (int y = 0; y < 25; ++y) mvaddstr(y, 0, "................................................................................");
  int selected = 0;
  DrawRows(selected);
  refresh();

  int lightX[kLights];
  int lightY[kLights];
  for (int i = 0; i < kLights; ++i) {
    lightX[i] = 39;
    lightY[i] = 14;
    for (int s = 0; s < 7 * i; ++s) Step(lightX[i], lightY[i]);
  }
  int next = 0;
  Clock::time_point due = Clock::now() + kFrame;
  for (;;) {
    if (title) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
      timeout(left > 0 ? static_cast<int>(left) : 0);
    }
    const int ch = getch();
    if (ch == 'q') break;
    if (ch == KEY_UP || ch == KEY_DOWN || ch == KEY_LEFT || ch == KEY_RIGHT) {
      selected = 1 - selected;
      DrawRows(selected);
      refresh();
    } else if (title && ch == ERR) {
      attrset(COLOR_PAIR(2));
      mvaddstr(lightY[next], lightX[next], "\u00B7");
      Step(lightX[next], lightY[next]);
      attrset(COLOR_PAIR(1) | A_BOLD);
      mvaddstr(lightY[next], lightX[next], "\u2219");
      attrset(A_NORMAL);
      next = (next + 1) % kLights;
      due += kFrame;
      refresh();
    }
  }
  endwin();
  return 0;
}
