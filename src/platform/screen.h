#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint16_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80x25 text console the game draws on: code-page-437 bytes with console
// colour attributes (foreground low nibble, background high nibble).
class Screen {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  void SetAttribute(std::uint16_t attr) { attribute_ = attr; }
  std::uint16_t Attribute() const { return attribute_; }

  // A position outside the screen leaves the cursor off-screen: what is
  // written there is clipped until the next positioning.
  void SetCursor(int x, int y);
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }

  // Processed output: BS, TAB, LF and CR move the cursor, BEL is ignored,
  // every other byte is a glyph. Text wraps at column 80 and never scrolls.
  void Write(std::string_view bytes);
  void WriteByte(std::uint8_t byte);

  // Every cell blank in the current attribute, cursor home.
  void Clear();

  const Cell& At(int x, int y) const { return cells_[Index(x, y)]; }
  // A row as UTF-8 text; with `visibleOnly`, cells whose foreground equals
  // their background read as blanks.
  std::string RowText(int y, bool visibleOnly = false) const;
  std::string Text(bool visibleOnly = false) const;

  // Bytes dropped because they fell outside the screen.
  long ClippedCount() const { return clipped_; }
  long ClearCount() const { return clears_; }

 private:
  static int Index(int x, int y) { return y * kWidth + x; }
  bool CursorOnScreen() const;

  std::array<Cell, kWidth * kHeight> cells_{};
  std::uint16_t attribute_ = 7;
  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorVisible_ = true;
  long clipped_ = 0;
  long clears_ = 0;
};

}  // namespace platform
