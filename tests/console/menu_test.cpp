/*
 * Tests the menu layer. MenuStep turns one KeyRecord into a MenuEvent and updates selected;
 * RunKeyLoop drops keys typed ahead unless told to keep them; DrawMenuButton's shadeAbove flag
 * decides a small shade; and AnswerRoomMenuKey dispatches keys to RoomMenuActions callbacks. Keys
 * are built as KeyRecords: special keys, typed bytes, and releases of either.
 */
#include "console/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

using platform::KeyRecord;
using platform::SpecialKey;

KeyRecord Special(SpecialKey key) { return platform::KeyForSpecial(key); }
KeyRecord Typed(char c) { return *platform::KeyForChar(static_cast<std::uint8_t>(c)); }
// A release is the same record with keyDown cleared.
KeyRecord Released(KeyRecord key) {
  key.keyDown = false;
  return key;
}

TEST(Menu, StepMovesWithWrapChoosesEscapesAndPassesOtherKeysOn) {
  // selected moves between first and last. Bit n of skipped marks item n as not offered, and
  // horizontal switches movement from Up/Down to Left/Right.
  const Menu five{.selected = 1, .first = 1, .last = 5};
  const Menu yesNo{.selected = 1, .first = 0, .last = 1, .horizontal = true};
  // Item 4 not offered.
  const Menu gap{.selected = 3, .first = 1, .last = 5, .skipped = 1u << 4};
  // Items 2 and 3 are skipped, so Down from 1 wraps over both and comes back to 1.
  const Menu onlyOne{.selected = 1, .first = 1, .last = 3, .skipped = (1u << 2) | (1u << 3)};
  struct Case {
    const char* name;
    Menu menu;
    KeyRecord key;
    MenuEventKind kind;
    int item;  // Moved and Chosen
    int selected;
  };
  const std::vector<Case> cases = {
      {"Up wraps from the first", five, Special(SpecialKey::Up), MenuEventKind::Moved, 5, 5},
      {"Down", five, Special(SpecialKey::Down), MenuEventKind::Moved, 2, 2},
      {"Down wraps from the last", {.selected = 5, .first = 1, .last = 5}, Special(SpecialKey::Down),
       MenuEventKind::Moved, 1, 1},
      {"Enter", {.selected = 3, .first = 1, .last = 5}, Typed('\r'), MenuEventKind::Chosen, 3, 3},
      {"Escape", five, Typed(27), MenuEventKind::Escaped, 0, 1},
      {"a release does nothing", five, Released(Special(SpecialKey::Up)), MenuEventKind::None, 0, 1},
      {"Enter released", five, Released(Typed('\r')), MenuEventKind::None, 0, 1},
      {"Left in a column", five, Special(SpecialKey::Left), MenuEventKind::Other, 0, 1},
      {"a letter", five, Typed('b'), MenuEventKind::Other, 0, 1},
      {"Left in a row", yesNo, Special(SpecialKey::Left), MenuEventKind::Moved, 0, 0},
      {"Right wraps in a row", yesNo, Special(SpecialKey::Right), MenuEventKind::Moved, 0, 0},
      {"Up in a row", yesNo, Special(SpecialKey::Up), MenuEventKind::Other, 0, 1},
      {"Down passes over a skipped item", gap, Special(SpecialKey::Down), MenuEventKind::Moved, 5, 5},
      {"Up passes over it too", {.selected = 5, .first = 1, .last = 5, .skipped = 1u << 4},
       Special(SpecialKey::Up), MenuEventKind::Moved, 3, 3},
      {"nowhere else to go", onlyOne, Special(SpecialKey::Down), MenuEventKind::Moved, 1, 1},
  };
  for (const Case& c : cases) {
    // Each case works on a copy, because MenuStep changes selected. Only the event fields that
    // carry meaning for the expected kind are checked; previous must equal the selection before
    // the step.
    Menu menu = c.menu;
    const MenuEvent event = MenuStep(menu, c.key);
    EXPECT_EQ(event.kind, c.kind) << c.name;
    if (c.kind == MenuEventKind::Moved || c.kind == MenuEventKind::Chosen) {
      EXPECT_EQ(event.item, c.item) << c.name;
    }
    if (c.kind == MenuEventKind::Moved) {
      EXPECT_EQ(event.previous, c.menu.selected) << c.name;
    }
    if (c.kind == MenuEventKind::Other) {
      EXPECT_EQ(event.key, c.key) << c.name;
    }
    EXPECT_EQ(menu.selected, c.selected) << c.name;
  }
}

TEST(Menu, LoopDropsKeysTypedAheadUnlessAskedToKeepThem) {
  for (bool keep : {false, true}) {
    platform::HeadlessConsole console;
    // 'a' and 'b' arrive in one burst, and 'c' is pressed on its own. Without keep, 'b' is typed
    // ahead and dropped, giving "ac"; with keep, all three reach the callback. Returning false on
    // 'c' ends the loop.
    console.Burst({Typed('a'), Typed('b')}).Press('c');
    std::string seen;
    RunKeyLoop(
        [&](const KeyRecord& key) {
          if (key.keyDown) seen += static_cast<char>(key.ch);
          return key.ch != 'c';
        },
        keep);
    EXPECT_EQ(seen, keep ? "abc" : "ac");
  }
}

TEST(Menu, ButtonShadeAboveIsTheOnlyDifference) {
  platform::HeadlessConsole console;
  ClearScreenWhite();
  // The screen is drawn once without the shade and copied, then redrawn with the default and
  // compared cell by cell over the whole 80 x 25 screen. Only (77,5), (76,6) and (77,6) may
  // differ; these lie in rows 5 and 6, above the button drawn at row 8.
  DrawMenuButton(8, "  Label                    ", 31, /*shadeAbove=*/false);
  const platform::Screen plain = console.screen();
  ClearScreenWhite();
  DrawMenuButton(8, "  Label                    ", 31);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      const bool shade = (x == 77 && y == 5) || ((x == 76 || x == 77) && y == 6);
      EXPECT_EQ(console.At(x, y) == plain.At(x, y), !shade) << x << "," << y;
    }
  }
  EXPECT_EQ(console.At(77, 5).attr, 78);
  EXPECT_EQ(console.At(76, 6).ch, 0xB0);
  EXPECT_EQ(console.At(77, 6).attr, 65);
}

}  // namespace

TEST(Menu, RoomMenuKeyRedrawsLeavesChoosesAndHandsOnOtherKeys) {
  // Traced: a release changes nothing and returns true. Up wraps from 1 to 3, drawing item 3 with
  // 241, then item 1 with 31, then reporting a move from 1. '}' goes to other. Enter on 3 calls
  // choose, which returns false, so the call returns false. Escape calls leave and also returns
  // false.
  Menu menu{.selected = 1, .first = 1, .last = 3};
  std::vector<std::string> calls;
  const RoomMenuActions actions{
      .draw = [&](int item, std::uint16_t attribute) {
        calls.push_back("draw " + std::to_string(item) + " " + std::to_string(attribute));
      },
      .choose = [&](int item) {
        calls.push_back("choose " + std::to_string(item));
        return item != 3;
      },
      .moved = [&](const MenuEvent& moved) { calls.push_back("moved " + std::to_string(moved.previous)); },
      .other = [&](const KeyRecord& key) { calls.push_back(std::string("other ") + static_cast<char>(key.ch)); },
      .leave = [&] { calls.push_back("leave"); },
  };
  EXPECT_TRUE(AnswerRoomMenuKey(menu, Released(Special(SpecialKey::Up)), actions));
  EXPECT_TRUE(AnswerRoomMenuKey(menu, Special(SpecialKey::Up), actions));  // wraps to 3
  EXPECT_TRUE(AnswerRoomMenuKey(menu, Typed('}'), actions));
  EXPECT_FALSE(AnswerRoomMenuKey(menu, Typed('\r'), actions));  // item 3 leaves
  EXPECT_FALSE(AnswerRoomMenuKey(menu, Typed('\x1B'), actions));
  EXPECT_EQ(calls, (std::vector<std::string>{"draw 3 241", "draw 1 31", "moved 1", "other }", "choose 3", "leave"}));
}
