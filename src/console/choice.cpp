#include "console/choice.h"

#include "console/draw.h"
#include "platform/keys.h"
#include "platform/platform.h"

bool RunYesNoChoice(std::uint16_t normal, std::uint16_t highlighted, bool escapeAnswersNo) {
  bool yes = false;
  auto drawChoices = [&] {
    PrintAt(" Yes ", 34, 11, yes ? highlighted : normal);
    PrintAt(" No ", 40, 11, yes ? normal : highlighted);
  };
  drawChoices();
  while (true) {
    const platform::KeyRecord key = platform::ReadKeyRecord();
    platform::FlushInput();
    if (!key.keyDown) continue;
    if (escapeAnswersNo && key.vk == platform::vk::kEscape) return false;
    if (key.vk == platform::vk::kLeft || key.vk == platform::vk::kRight) {
      yes = !yes;
      drawChoices();
    } else if (key.ch == 13) {
      return yes;
    } else if (key.ch == 'Y' || key.ch == 'y') {
      return true;
    } else if (key.ch == 'N' || key.ch == 'n') {
      return false;
    }
  }
}

int StepMenuSelection(int selected, bool up, int first, int last) {
  if (up) return selected == first ? last : selected - 1;
  return selected == last ? first : selected + 1;
}
