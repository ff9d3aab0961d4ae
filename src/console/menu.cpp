/*
 * Menu stepping, with the key loops and button drawing built on it. MenuStep turns one key record
 * into a MenuEvent and updates the selection. RunKeyLoop and RunPasses repeat a handler and flush
 * typed-ahead input after each pass. AnswerRoomMenuKey joins MenuStep to a room's RoomMenuActions
 * and redraws only the two buttons a move touches. skipped is a 32-bit mask, so only items 0 to 31
 * can be passed over.
 */
#include "console/menu.h"

#include <string>

#include "console/draw.h"
#include "console/palette.h"
#include "platform/platform.h"

namespace {

bool IsSkipped(const Menu& menu, int item) {
  // Items outside 0 to 31 have no bit and are never skipped; the bound also keeps the shift inside
  // 32 bits.
  return item >= 0 && item < 32 && (menu.skipped & (std::uint32_t{1} << item)) != 0;
}

}  // namespace

int StepMenuSelection(int selected, bool up, int first, int last) {
  // Example: with first 1 and last 4, Up from 1 gives 4 and Down from 4 gives 1.
  if (up) return selected == first ? last : selected - 1;
  return selected == last ? first : selected + 1;
}

MenuEvent MenuStep(Menu& menu, const platform::KeyRecord& key) {
  MenuEvent event;
  if (!key.keyDown) return event;
  const bool back = menu.horizontal ? platform::IsLeft(key) : platform::IsUp(key);
  const bool forward = menu.horizontal ? platform::IsRight(key) : platform::IsDown(key);
  if (back || forward) {
    event.kind = MenuEventKind::Moved;
    event.previous = menu.selected;
    int item = menu.selected;
    // At most one lap: a menu with every other item skipped stays put.
    for (int steps = menu.last - menu.first + 1; steps > 0; --steps) {
      item = StepMenuSelection(item, back, menu.first, menu.last);
      if (!IsSkipped(menu, item)) break;
    }
    // Only reached when every item, the current one included, is skipped; the selection then stays
    // where it was.
    if (IsSkipped(menu, item)) item = menu.selected;
    menu.selected = item;
    event.item = item;
  } else if (platform::IsEnter(key)) {
    event.kind = MenuEventKind::Chosen;
    event.item = menu.selected;
  } else if (platform::IsEscape(key)) {
    event.kind = MenuEventKind::Escaped;
  } else {
    event.kind = MenuEventKind::Other;
    event.key = key;
  }
  return event;
}

void RunKeyLoop(const std::function<bool(const platform::KeyRecord&)>& onKey, bool keepTypedAhead) {
  for (;;) {
    // The flush comes after the handler and before the test, so keys typed during the last handled
    // record are dropped as well.
    const bool more = onKey(platform::ReadKeyRecord());
    if (!keepTypedAhead) platform::FlushInput();
    if (!more) return;
  }
}

// The label starts at column 43, just after the left shade at columns 38 to 42. The right shade
// starts at 70, so labels of up to 27 columns fit between them.
void DrawMenuButton(int labelRow, std::string_view label, std::uint16_t attribute, bool shadeAbove,
                    const ButtonPlate& plate) {
  // Light, medium and dark shade rising toward the middle of the plate.
  static const std::string kTopShade =
      std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1" + std::string(5, '\xB0') + " ";
  static const std::string kBottomShade =
      std::string("\xB0\xB0\xB1\xB1") + std::string(27, '\xB2') + "\xB1\xB1\xB0\xB0";
  const int row = labelRow;
  if (shadeAbove) {
    // The falling shade sits two and three rows above the label, at columns 76 and 77.
    PrintAt(" ", 77, row - 3, plate.blank);
    PrintAt("\xB0 ", 76, row - 2, plate.shade);
  }
  PutCharAt(0xDC, 38, row - 1, plate.edge);
  PrintAt(kTopShade, 39, row - 1, plate.shade);
  PrintAt("\xB0\xB1\xB1\xB2\xB2", 38, row, plate.shade);
  PrintAt(label, 43, row, attribute);
  PrintAt("\xB2\xB2\xB1\xB1\xB0\xB0", 70, row, plate.shade);
  PutCharAt(0xDF, 38, row + 1, plate.edge);
  PrintAt(kBottomShade, 39, row + 1, plate.shade);
}

std::uint16_t ButtonAttribute(bool selected) { return selected ? palette::kButtonSelected : palette::kButton; }

void DrawMenuButtons(const Menu& menu, const ButtonPainter& draw) {
  for (int item = menu.first; item <= menu.last; ++item) draw(item, ButtonAttribute(item == menu.selected));
}

void DrawMovedButtons(const MenuEvent& moved, const ButtonPainter& draw) {
  // The button reached is drawn first. When a lap comes back to the same item, previous equals
  // item, and the plain redraw is skipped so the highlight stays.
  draw(moved.item, ButtonAttribute(true));
  if (moved.previous != moved.item) draw(moved.previous, ButtonAttribute(false));
}

void RunPasses(const std::function<bool()>& pass) {
  for (;;) {
    const bool more = pass();
    // Input is flushed after each pass, because the passes read their own keys through the list
    // box, which does not flush.
    platform::FlushInput();
    if (!more) return;
  }
}

bool AnswerRoomMenuKey(Menu& menu, const platform::KeyRecord& key, const RoomMenuActions& actions) {
  const MenuEvent event = MenuStep(menu, key);
  switch (event.kind) {
    case MenuEventKind::Moved:
      DrawMovedButtons(event, actions.draw);
      // moved runs after both buttons are redrawn, so its lines are drawn over the finished
      // buttons.
      if (actions.moved) actions.moved(event);
      return true;
    case MenuEventKind::Escaped:
      if (actions.leave) actions.leave();
      return false;
    case MenuEventKind::Chosen:
      // The value choose returns decides the loop: false ends it and skips leave.
      return actions.choose(event.item);
    case MenuEventKind::Other:
      if (actions.other) actions.other(key);
      return true;
    case MenuEventKind::None:
      return true;
  }
  // Not reached for any listed kind; it gives the function a return on every path.
  return true;
}
