#include "lore/credits.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/data.h"
#include "platform/platform.h"

namespace {

struct CreditsPage {
  int x;
  int y;
};

// Where each page stands; the short closing pages sit lower on the screen.
constexpr std::array<CreditsPage, 11> kPagePlaces = {{
    {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 7}, {3, 3}, {1, 7},
}};

// The pages of lore/data/credits.txt, split at the lines that hold only "%%".
const std::vector<std::string>& CreditsPages() {
  static const std::vector<std::string> pages = [] {
    std::vector<std::string> result;
    for (const auto& lines : platform::DataFilePages("lore/data/credits.txt")) {
      std::string& page = result.emplace_back();
      for (std::string_view line : lines) {
        if (!page.empty()) page += '\n';
        page += line;
      }
    }
    return result;
  }();
  return pages;
}

}  // namespace

void FadeText(std::string_view text, int x, int y) {
  constexpr std::size_t kLongestHold = 1000000;  // keeps the hold within an int
  constexpr std::array<std::uint16_t, 7> kSteps = {8, 7, 15, 15, 7, 8, 0};
  for (std::size_t step = 0; step < kSteps.size(); ++step) {
    PrintWrapped(text, x, y, 79, kSteps[step], false, -1, 0, false);
    // The fourth step holds the text at full white long enough to read it.
    platform::Pause(step == 3 ? static_cast<int>(std::min<std::size_t>(text.size(), kLongestHold) * 40) : 50);
  }
}

void ShowCredits() {
  ClearScreenWhite();
  const std::vector<std::string>& pages = CreditsPages();
  for (std::size_t i = 0; i < kPagePlaces.size() && i < pages.size(); ++i) {
    FadeText(pages[i], kPagePlaces[i].x, kPagePlaces[i].y);
  }
  platform::ExitProgram(0);
}
