/*
 * Asks a yes/no question through a two-item horizontal Menu. Each move redraws both labels, and
 * the key loop ends on the first key that settles an answer.
 */
#include "console/choice.h"

#include <optional>

#include "console/draw.h"
#include "console/menu.h"
#include "platform/keys.h"

bool RunYesNoChoice(std::uint16_t normal, std::uint16_t highlighted, bool escapeAnswersNo) {
  enum { kYes = 0, kNo = 1 };
  // No is selected at the start, so an Enter pressed straight away answers no.
  Menu menu{.selected = kNo, .first = kYes, .last = kNo, .horizontal = true};
  auto drawChoices = [&] {
    const bool yes = menu.selected == kYes;
    PrintAt(" Yes ", 34, 11, yes ? highlighted : normal);
    PrintAt(" No ", 40, 11, yes ? normal : highlighted);
  };
  drawChoices();
  std::optional<bool> answer;
  RunKeyLoop([&](const platform::KeyRecord& key) {
    const MenuEvent event = MenuStep(menu, key);
    switch (event.kind) {
      case MenuEventKind::Moved: drawChoices(); break;
      case MenuEventKind::Chosen: answer = event.item == kYes; break;
      case MenuEventKind::Escaped:
        if (escapeAnswersNo) answer = false;
        break;
      case MenuEventKind::Other:
        // Letters arrive as Other, because MenuStep claims only the arrows, Enter and Escape.
        if (key.ch == 'Y' || key.ch == 'y') answer = true;
        if (key.ch == 'N' || key.ch == 'n') answer = false;
        break;
      case MenuEventKind::None: break;
    }
    // The loop ends only once an answer is set, so the dereference below always has a value.
    return !answer.has_value();
  });
  return *answer;
}
