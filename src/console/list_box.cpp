/*
 * A scrolling list box on the console. RunListBox packs its arguments into a Box and uses FitState
 * to bring the caller's saved ListBoxState inside the list. It then draws the scroll bar and the
 * rows, reads key records and moves the highlight with Navigate until a result is due. The state
 * is written back on every pass, so the next call resumes at the same top row and cursor. Step
 * mode returns after one key press and draw-only mode returns after drawing.
 */
#include "console/list_box.h"

#include <algorithm>
#include <limits>

#include "console/draw.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr std::uint16_t kRowColour = 15;
constexpr std::uint16_t kCursorColour = 241;
constexpr std::uint16_t kBarColour = 14;
constexpr std::uint16_t kDrawOnlyBarColour = 15;

constexpr std::uint8_t kMarkNone = 22;
constexpr std::uint8_t kMarkUp = 24;
constexpr std::uint8_t kMarkDown = 25;
constexpr std::uint8_t kTrack = 176;
constexpr std::uint8_t kThumb = 254;

// One call's geometry. count is already clamped to the rows held, and visible is at least 1.
struct Box {
  std::span<const ListRow> rows;
  int x;
  int y;
  int width;
  int visible;
  int count;
};

// A state left by a longer list, or by nothing, is brought inside this one.
// A state that already fits is left exactly as it is.
void FitState(const Box& box, int& top, int& cursor) {
  if (box.count == 0) {
    top = 0;
    cursor = 0;
    return;
  }
  // Example: 3 entries, 10 visible rows, state at top 5 and cursor 7. The cursor clamps to 2.
  // Since 5 + 2 >= 3, the index becomes 2, top clamps to 0 and the cursor becomes 2.
  cursor = std::clamp(cursor, 0, std::min(box.count, box.visible) - 1);
  top = std::max(top, 0);
  // The second test catches a top that would show rows past the end even when the cursor entry
  // exists.
  if (top + cursor >= box.count || top + std::min(box.count, box.visible) > box.count) {
    const int index = std::min(top + cursor, box.count - 1);
    top = std::clamp(top, 0, std::max(0, box.count - box.visible));
    cursor = index - top;
  }
}

void DrawScrollBar(const Box& box, int top, int index, std::uint16_t colour) {
  const int barX = box.x + box.width;
  const int bottom = box.y + box.visible - 1;
  // The down mark shows while entries lie below the last visible row, and the up mark while top is
  // past 0.
  PutCharAt(top >= box.count - box.visible ? kMarkNone : kMarkDown, barX, bottom, colour);
  PutCharAt(top == 0 ? kMarkNone : kMarkUp, barX, box.y, colour);
  for (int row = box.y + 1; row < bottom; ++row) PutCharAt(kTrack, barX, row, colour);
  if (box.count == 0) return;  // nothing to place a thumb on
  int place = box.visible - 1;
  // The last entry pins the thumb to the bottom row. Any other entry is scaled by visible/count
  // and truncated, so index 5 of 20 entries in 10 rows goes to row 2.
  if (index != box.count - 1) {
    place = static_cast<int>(index * (static_cast<double>(box.visible) / box.count));
  }
  PutCharAt(kThumb, barX, box.y + place, colour);
}

void DrawRow(const Box& box, int top, int k, std::uint16_t colour) {
  PrintAtWidth(box.rows[static_cast<std::size_t>(top + k)].Text(), box.x, box.y + k, colour, box.width);
}

void DrawRows(const Box& box, int top, int cursor, bool highlight) {
  const int shown = std::min(box.count, box.visible);
  for (int k = 0; k < shown; ++k) DrawRow(box, top, k, highlight && k == cursor ? kCursorColour : kRowColour);
  // Rows past a short list are blanked, so nothing from a longer list drawn there earlier remains.
  for (int k = shown; k < box.visible; ++k) PrintAtWidth("", box.x, box.y + k, kRowColour, box.width);
}

// Moves the highlight for a paging or arrow key; the list is not empty.
void Navigate(const Box& box, std::uint16_t key, int& top, int& cursor) {
  const int n = box.count;
  const int visible = box.visible;
  const int lastShown = std::min(n, visible) - 1;
  switch (key) {
    case platform::vk::kUp:
      if (cursor > 0) {
        --cursor;
      } else if (top > 0) {
        --top;
      }
      break;
    case platform::vk::kDown:
      // Down stops at the last entry. On the bottom row it scrolls only when the list fills the
      // box.
      if (top + cursor >= n - 1) break;
      if (cursor < lastShown) {
        ++cursor;
      } else if (n >= visible) {
        ++top;
      }
      break;
    case platform::vk::kPageUp:
      if (n <= visible) {
        top = 0;
        cursor = 0;
      } else {
        // Example: 30 entries, 10 visible, top 15 and cursor 3. Index 18 moves to 8 and top to 5,
        // so the cursor stays on row 3.
        const int index = std::max(top + cursor - visible, 0);
        top = std::max(top - visible, 0);
        cursor = index - top;
      }
      break;
    case platform::vk::kPageDown:
      if (n <= visible) {
        top = 0;
        cursor = n - 1;
      } else if (top + visible >= n - visible) {
        top = n - visible;
        cursor = 0;
      } else {
        top += visible;
      }
      break;
    default:
      break;
  }
}

}  // namespace

int RunListBox(std::span<const ListRow> rows, int x, int y, int width, int visibleRows, int count,
               bool allowLeftRight, ListBoxState& state, ListBoxMode mode) {
  // rows.size() is capped at the int maximum before it bounds count, so the conversion cannot
  // overflow.
  const int held = static_cast<int>(std::min<std::size_t>(rows.size(), std::numeric_limits<int>::max()));
  const Box box{rows, x, y, width, std::max(visibleRows, 1), std::clamp(count, 0, held)};
  const bool drawOnly = mode == ListBoxMode::DrawOnly;
  int top = state.topIndex;
  int cursor = state.cursorRow;
  FitState(box, top, cursor);

  bool stepTaken = false;
  while (true) {
    // top and cursor change only in FitState and Navigate, and each is followed by this store, so
    // every return leaves the caller's state current.
    state.topIndex = top;
    state.cursorRow = cursor;
    // In step mode, the pass after a key press stores the state and returns the index without
    // drawing or reading again; the caller redraws.
    if (stepTaken) return top + cursor;

    DrawScrollBar(box, top, top + cursor, drawOnly ? kDrawOnlyBarColour : kBarColour);
    DrawRows(box, top, cursor, !drawOnly);
    if (drawOnly) return kListEscape;

    const platform::KeyRecord key = platform::ReadKeyRecord();
    // Release records are skipped before stepTaken is set, so step mode waits for a press.
    if (!key.keyDown) continue;
    const bool empty = box.count == 0;
    auto leave = [&](int result) {
      // The leaving keys redraw the highlighted row plain so that no cursor remains; an empty list
      // has no row to redraw.
      if (!empty) DrawRow(box, top, cursor, kRowColour);
      return result;
    };
    switch (key.vk) {
      case platform::vk::kEnter:
        if (mode == ListBoxMode::Step) return kListStepEnter;
        // Enter returns with the highlight still drawn, unlike Escape, Left and Right.
        if (!empty) return top + cursor;
        break;
      case platform::vk::kEscape:
        return leave(kListEscape);
      case platform::vk::kLeft:
        if (allowLeftRight) return leave(kListLeft);
        break;
      case platform::vk::kRight:
        if (allowLeftRight) return leave(kListRight);
        break;
      default:
        if (!empty) Navigate(box, key.vk, top, cursor);
        break;
    }
    // Any other key press, whether Navigate used it or not, ends a step-mode call on the next
    // pass.
    stepTaken = mode == ListBoxMode::Step;
  }
}
