/*
 * Thin drawing helpers over the platform screen. Every print sets the attribute and the cursor
 * before it writes, so no call depends on state left by the one before. PrintWrapped lays text
 * into a scrolling box and reports how many lines that took. WaitForKey blocks on platform input.
 */
#include "console/draw.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"

void SetTextColor(std::uint16_t attribute) { platform::GetScreen().SetAttribute(attribute); }

void ClearScreenWhite() {
  SetTextColor(15);
  platform::ClearScreen();
}

void HideCursorHome() { platform::HideCursor(); }

void PrintAt(std::string_view text, int x, int y, std::uint16_t attribute) {
  platform::Screen& screen = platform::GetScreen();
  screen.SetAttribute(attribute);
  screen.SetCursor(x, y);
  screen.Write(text);
}

void PutCharAt(std::uint8_t ch, int x, int y, std::uint16_t attribute) {
  // One byte viewed as a one-character string, so values above 127 go through the same Write path.
  char c = static_cast<char>(ch);
  PrintAt(std::string_view(&c, 1), x, y, attribute);
}

void PrintAtWidth(std::string_view text, int x, int y, std::uint16_t attribute, int width) {
  std::string padded(text);
  // Only pads: a longer text, or a width of zero or less, is written unchanged.
  if (width > 0 && padded.size() < static_cast<std::size_t>(width)) padded.resize(static_cast<std::size_t>(width), ' ');
  PrintAt(padded, x, y, attribute);
}

void PrintIntAt(std::int32_t value, int x, int y, std::uint16_t attribute) {
  PrintAt(std::to_string(value), x, y, attribute);
}

void PrintIntAtWidth(std::int32_t value, int x, int y, std::uint16_t attribute, int width) {
  PrintAtWidth(std::to_string(value), x, y, attribute, width);
}

void PrintDoubleAt(double value, int x, int y, std::uint16_t attribute) {
  char buffer[64];
  // %g gives six significant digits, so 1234567.0 prints as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  PrintAt(buffer, x, y, attribute);
}

int PrintWrapped(std::string_view text, int x, int y, int width, std::uint16_t attribute, bool marks,
                 int limit, int skip, bool blank) {
  // The requested skip is kept for the top mark and the return value, while a negative one counts
  // as zero for layout.
  const int skipAsked = skip;
  if (skip < 0) skip = 0;
  const std::size_t span = width < 0 ? 0 : static_cast<std::size_t>(width);
  // Each line is padded to width + 1 columns, so the padding also clears the scroll-mark column at
  // x + width before the marks are drawn.
  const int columns = width + 1;
  // counter is the box row, counted from 1, of the next line; row() maps it to y + counter - 1.
  int counter = 1;
  bool hidden = false;
  auto inside = [&] { return limit == -1 || counter <= limit; };
  auto row = [&] { return y + counter - 1; };
  auto blankRow = [&] { PrintAtWidth("", x, row(), attribute, columns); };

  std::size_t p = 0;
  std::size_t e = span;  // last index of the current line's window
  // While more than width + 1 characters remain, a line has to be cut here; the tail that fits is
  // laid out by the second loop.
  while (text.size() - p > span + 1) {
    if (blank && inside()) blankRow();
    std::size_t windowStart = e >= span ? e - span : 0;
    if (windowStart < p) windowStart = p;
    std::size_t lineEnd;
    std::size_t next;
    // A newline inside the window from windowStart to e ends the line there, and the newline
    // itself is dropped.
    std::size_t feed = text.substr(windowStart, e - windowStart + 1).find('\n');
    if (feed != std::string_view::npos) {
      lineEnd = windowStart + feed;
      next = lineEnd + 1;
      e = next + span;
    } else {
      // Without a newline, the last space between p and e ends the line and is dropped, and the
      // next window is one shorter than after a newline.
      std::size_t space = text.substr(p, e - p + 1).rfind(' ');
      if (space != std::string_view::npos) {
        lineEnd = p + space;
        next = lineEnd + 1;
        e = next + span - 1;
      } else {
        // A word longer than the window is broken at the window's end.
        lineEnd = e > p ? e : p + 1;
        next = lineEnd;
        e = next + span;
      }
    }
    if (inside() && skip == 0) {
      PrintAtWidth(text.substr(p, lineEnd - p), x, row(), attribute, columns);
    } else {
      hidden = true;
    }
    if (skip > 0) {
      --skip;
    } else {
      // Skipped lines do not advance counter, so the first line that is shown lands on row y.
      ++counter;
    }
    p = next;
  }

  // The remainder is split only at newlines, and each piece goes on the next row.
  while (p < text.size()) {
    std::size_t feed = text.find('\n', p);
    std::size_t lineEnd = feed == std::string_view::npos ? text.size() : feed;
    if (blank && inside()) blankRow();
    if (inside()) PrintAtWidth(text.substr(p, lineEnd - p), x, row(), attribute, columns);
    ++counter;
    p = feed == std::string_view::npos ? text.size() : feed + 1;
  }

  // With a limit, the rows left below the text are cleared down to the box's last row.
  if (blank && limit != -1) {
    while (counter <= limit) {
      blankRow();
      ++counter;
    }
  }
  if (marks) {
    // The top mark is character 24 once a line is scrolled away and 22 otherwise. The bottom mark
    // is 25 when any line in the first loop went unprinted.
    PutCharAt(skipAsked >= 1 ? 24 : 22, x + width, y, 15);
    if (limit >= 1) PutCharAt(hidden ? 25 : 22, x + width, y + limit - 1, 15);
  }
  // Example: skip 2 and five lines laid out after it leave counter at 6, so 8 is returned.
  return skipAsked + counter;
}

void SetConsoleSize(int, int) {}

void WaitForKey() {
  // Pending input is dropped first, so only a press made after the call ends the wait. Release
  // records are read and ignored.
  platform::FlushInput();
  while (!platform::ReadKeyRecord().keyDown) {
  }
}
