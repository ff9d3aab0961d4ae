#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "console/draw.h"
#include "console/palette.h"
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

// The colours of a button's plate around its label: the blank above it, the
// shade characters and the half blocks at its left edge. The room menus use
// the deck's plate; a room may paint its plates in its own colours.
struct ButtonPlate {
  std::uint16_t blank;
  std::uint16_t shade;
  std::uint16_t edge;
};
inline constexpr ButtonPlate kDeckPlate{palette::kDeckBackground, palette::kButtonShade, palette::kButtonEdge};

// The shaded button of the room menus, its label at (43, labelRow) in
// `attribute`. `shadeAbove` also draws the shade that falls from the button
// above (at column 76 and 77 of the two rows over this button's top).
void DrawMenuButton(int labelRow, std::string_view label, std::uint16_t attribute, bool shadeAbove = true,
                    const ButtonPlate& plate = kDeckPlate);

// A button's label attribute.
std::uint16_t ButtonAttribute(bool selected);

// Every item's button through `draw`, the selected one highlighted.
using ButtonPainter = std::function<void(int item, std::uint16_t attribute)>;
void DrawMenuButtons(const Menu& menu, const ButtonPainter& draw);
// After a move: the button reached highlighted, then the one left plain.
void DrawMovedButtons(const MenuEvent& moved, const ButtonPainter& draw);

// What a room menu does beyond the keys every room menu answers alike.
struct RoomMenuActions {
  // A button in an attribute.
  ButtonPainter draw = nullptr;
  // Enter on an item; false when the player leaves the room with it.
  std::function<bool(int item)> choose = nullptr;
  // After a move has redrawn the two buttons: lines that go with a button.
  std::function<void(const MenuEvent& moved)> moved = nullptr;
  // A key the menu itself has no use for.
  std::function<void(const platform::KeyRecord& key)> other = nullptr;
  // The screen as Escape leaves it.
  std::function<void()> leave = ClearScreenWhite;
};

// A screen whose passes read their own keys (through the list box): one pass
// after another until a pass answers false, keys typed ahead dropped after
// each.
void RunPasses(const std::function<bool()>& pass);

// Runs a menu screen (a class with Open() and Key(record)) until the player
// leaves it.
template <typename Screen>
void RunMenuScreen(Screen& screen, bool keepTypedAhead = false) {
  screen.Open();
  RunKeyLoop([&](const platform::KeyRecord& key) { return screen.Key(key); }, keepTypedAhead);
}

// One key of a room menu: a move redraws the button reached and the one left,
// Escape leaves, Enter runs the item. False once the player has left.
bool AnswerRoomMenuKey(Menu& menu, const platform::KeyRecord& key, const RoomMenuActions& actions);

