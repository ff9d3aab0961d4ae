#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/keys.h"

// The one menu of the game: a selection among items first to last, stepped
// one key record at a time. A screen's loop is: draw, read a key, step, act.

// The item Up (or Down) moves to in a menu of the items first to last: past
// either end it wraps round to the other.
int StepMenuSelection(int selected, bool up, int first, int last);

struct Menu {
  int selected = 1;
  int first = 1;
  int last = 1;
  // Left and Right move the selection instead of Up and Down.
  bool horizontal = false;
  // Items the selection passes over (bit n for item n), such as a room's
  // button for something not built yet.
  std::uint32_t skipped = 0;
};

enum class MenuEventKind {
  None,     // a key's release, or nothing to do
  Moved,    // the selection went from `previous` to `item`
  Chosen,   // Enter on `item`
  Escaped,  // Escape
  Other,    // any other key press, in `key`
};

struct MenuEvent {
  MenuEventKind kind = MenuEventKind::None;
  int previous = 0;
  int item = 0;
  platform::KeyRecord key{};
};

// What one key record does to the menu. Only key presses count; the arrows
// of the menu's direction move the selection with wrap-around, the other two
// arrows are Other keys.
MenuEvent MenuStep(Menu& menu, const platform::KeyRecord& key);

// A screen's loop: one key record at a time to `onKey` until it answers
// false. Keys typed ahead while a key is handled are dropped after every
// record unless `keepTypedAhead`.
void RunKeyLoop(const std::function<bool(const platform::KeyRecord&)>& onKey, bool keepTypedAhead = false);

// The shaded button of the room menus, its label at (43, labelRow) in
// `attribute`. `shadeAbove` also draws the shade that falls from the button
// above (at column 76 and 77 of the two rows over this button's top).
void DrawMenuButton(int labelRow, std::string_view label, std::uint16_t attribute, bool shadeAbove = true);

// A button's label attribute.
std::uint16_t ButtonAttribute(bool selected);

// Every item's button through `draw`, the selected one highlighted.
using ButtonPainter = std::function<void(int item, std::uint16_t attribute)>;
void DrawMenuButtons(const Menu& menu, const ButtonPainter& draw);
// After a move: the button reached highlighted, then the one left plain.
void DrawMovedButtons(const MenuEvent& moved, const ButtonPainter& draw);
