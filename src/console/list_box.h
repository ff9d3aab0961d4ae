#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One entry of a scrolling list: at most 80 characters; a longer text is cut.
class ListRow {
 public:
  static constexpr std::size_t kLength = 80;

  // Implicit: a list is built straight from its texts.
  ListRow() = default;
  ListRow(std::string_view text) : text_(text.substr(0, kLength)) {}
  ListRow(const char* text) : ListRow(std::string_view(text)) {}
  ListRow(const std::string& text) : ListRow(std::string_view(text)) {}

  std::string_view Text() const { return text_; }

 private:
  std::string text_;
};

// Kept by the caller between calls. The highlighted entry is
// topIndex + cursorRow.
struct ListBoxState {
  std::int32_t topIndex = 0;
  std::int32_t cursorRow = 0;
};

enum class ListBoxMode {
  Normal,    // Enter returns the highlighted entry
  Step,      // returns after every key press, so the caller can redraw details
  DrawOnly,  // draws the rows without a highlight and reads nothing
};

// Results besides an entry index.
inline constexpr int kListEscape = -1;  // also every draw-only call
inline constexpr int kListRight = -2;
inline constexpr int kListLeft = -3;
inline constexpr int kListStepEnter = -4;

// The list box: `visibleRows` rows of `width` columns from (x, y) and the
// scroll bar in column x + width. Up, Down, Page Up and Page Down move the
// highlight; Left and Right leave it (-3, -2) only where allowed. `count`
// entries of `rows` are shown (never more than `rows` holds). Input is not
// flushed here: callers flush after each return.
//
// An empty list never gives a negative index: in step mode a key gives 0 (the
// caller tests its count before reading an entry) and Enter still -4; in
// normal mode Enter there does nothing.
int RunListBox(std::span<const ListRow> rows, int x, int y, int width, int visibleRows, int count,
               bool allowLeftRight, ListBoxState& state, ListBoxMode mode);
