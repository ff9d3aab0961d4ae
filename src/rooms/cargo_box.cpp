/*
 * Draws the cargo screens' two-pane box in the box colour, row by row with PrintAt. A top edge
 * goes at `top`, and three vertical walls run at columns 3, 39 and 77 down to `paneEnd`. A
 * full-width crossing line goes at `rule`. Below the panes comes either a closing edge at `bottom`
 * or, when `bottom` is at least two rows past `paneEnd`, a divider and a footer walled only at the
 * outer columns.
 */
#include "rooms/cargo_box.h"

#include <string>

#include "console/draw.h"
#include "console/palette.h"

namespace {

// Repeats one byte `count` times; every horizontal run of the box is built from it.
std::string Bar(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

}  // namespace

// The widths add up to the wall columns: 3 + 1 + 35 puts the middle junction at 39, and 39 + 1 +
// 37 puts the right end at 77.
void DrawCargoPaneBox(int top, int rule, int paneEnd, int bottom) {
  const std::uint16_t box = palette::kBoxLines;
  // A footer needs a divider row plus at least one row before `bottom`. The artifact viewer passes
  // paneEnd 20 and bottom 21, so there is no footer, and the edge at row 21 closes the panes
  // directly.
  const bool footer = bottom > paneEnd + 1;
  PrintAt("\xC9" + Bar(35) + "\xCB" + Bar(37) + "\xBB", 3, top, box);
  for (int row = top + 1; row <= paneEnd; ++row) {
    if (row == rule) {
      PrintAt("\xCC" + Bar(35) + "\xCE" + Bar(37) + "\xB9", 3, row, box);
      continue;
    }
    PrintAt("\xBA", 3, row, box);
    PrintAt("\xBA", 39, row, box);
    PrintAt("\xBA", 77, row, box);
  }
  if (!footer) {
    PrintAt("\xC8" + Bar(35) + "\xCA" + Bar(37) + "\xBC", 3, bottom, box);
    return;
  }
  PrintAt("\xCC" + Bar(35) + "\xCA" + Bar(37) + "\xB9", 3, paneEnd + 1, box);
  // The footer rows have no middle wall, because the divider above them closes the split with a
  // bottom-facing junction.
  for (int row = paneEnd + 2; row < bottom; ++row) {
    PrintAt("\xBA", 3, row, box);
    PrintAt("\xBA", 77, row, box);
  }
  PrintAt("\xC8" + Bar(73) + "\xBC", 3, bottom, box);
}
