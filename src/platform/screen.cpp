/*
 * Applies the console's writing rules to a fixed 80x25 cell array. A control byte moves the
 * cursor; any other byte stores a glyph in the current attribute and advances. While the cursor is
 * off the grid, glyphs and tabs are counted as clipped and other controls do nothing, until
 * SetCursor brings it back. RowText and Text read the cells back as UTF-8.
 */
#include "platform/screen.h"

#include "platform/cp437.h"

namespace platform {

void Screen::SetCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

bool Screen::CursorOnScreen() const {
  return cursorX_ >= 0 && cursorX_ < kWidth && cursorY_ >= 0 && cursorY_ < kHeight;
}

void Screen::WriteByte(std::uint8_t byte) {
  switch (byte) {
    case 7:
      return;
    case 8:
      // Moves left without erasing, and stops at column 0.
      if (CursorOnScreen() && cursorX_ > 0) --cursorX_;
      return;
    case 9: {
      if (!CursorOnScreen()) {
        ++clipped_;
        return;
      }
      // At column 13 the stop is (1 + 1) * 8 = 16, so three spaces are written in the current
      // attribute.
      int stop = (cursorX_ / 8 + 1) * 8;
      while (cursorX_ < stop && CursorOnScreen()) WriteByte(' ');
      return;
    }
    case 10:
      // Acts as CR plus LF; from the last row it leaves the cursor off-screen.
      if (CursorOnScreen()) {
        cursorX_ = 0;
        ++cursorY_;
      }
      return;
    case 13:
      if (CursorOnScreen()) cursorX_ = 0;
      return;
    default:
      break;
  }
  if (!CursorOnScreen()) {
    ++clipped_;
    return;
  }
  cells_[Index(cursorX_, cursorY_)] = Cell{byte, attribute_};
  if (++cursorX_ == kWidth) {
    cursorX_ = 0;
    ++cursorY_;  // past the last row the cursor is off-screen: no scrolling
  }
}

void Screen::Write(std::string_view bytes) {
  for (char c : bytes) WriteByte(static_cast<std::uint8_t>(c));
}

void Screen::Clear() {
  cells_.fill(Cell{' ', attribute_});
  cursorX_ = 0;
  cursorY_ = 0;
  ++clears_;
}

std::string Screen::RowText(int y, bool visibleOnly) const {
  std::string text;
  for (int x = 0; x < kWidth; ++x) {
    const Cell& cell = At(x, y);
    // With attribute 0x11 both nibbles are 1, so the cell reads as a blank.
    bool hidden = visibleOnly && (cell.attr & 0x0F) == ((cell.attr >> 4) & 0x0F);
    text += hidden ? std::string_view(" ") : Cp437ToUtf8(cell.ch);
  }
  return text;
}

std::string Screen::Text(bool visibleOnly) const {
  std::string text;
  for (int y = 0; y < kHeight; ++y) {
    text += RowText(y, visibleOnly);
    // Each row ends with a newline, the last one included.
    text += '\n';
  }
  return text;
}

}  // namespace platform
