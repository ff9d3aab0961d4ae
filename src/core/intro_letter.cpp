/*
 * Shows the opening letter. ShowIntroLetter frames the text area with stars, draws page 1 and
 * turns pages on Enter, and runs the campaign intro after page 3. DrawIntroLetterPage draws one
 * page from the letter data file, which is loaded once and kept, or blanks the text area when
 * given page 4.
 */
#include "core/intro_letter.h"

#include <array>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/palette.h"
#include "lore/story_screens.h"
#include "platform/data.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr int kTextColumn = 6;
constexpr int kTextRow = 3;
constexpr int kTextRows = 17;
constexpr int kTextWidth = 68;  // columns 6 to 73, inside the two rows of stars
constexpr int kLastPage = 3;

using LetterPage = std::vector<std::string>;

// The pages of core/data/letter.txt, split at the lines that hold only "%%".
const std::vector<LetterPage>& LetterPages() {
  // Built on the first call only; every later call returns the same pages.
  static const std::vector<LetterPage> pages = [] {
    std::vector<LetterPage> result;
    for (const auto& lines : platform::DataFilePages("core/data/letter.txt")) {
      result.emplace_back(lines.begin(), lines.end());
    }
    return result;
  }();
  return pages;
}

}  // namespace

void DrawIntroLetterPage(int page) {
  if (page == kLastPage + 1) {
    for (int row = kTextRow; row < kTextRow + kTextRows; ++row) {
      PrintAtWidth("", kTextColumn, row, palette::kWhite, kTextWidth);
    }
    PrintAt("      ", 30, 20, palette::kHighlight);
    return;
  }
  const std::vector<LetterPage>& pages = LetterPages();
  // A page the file does not have draws nothing.
  if (page < 1 || page > static_cast<int>(pages.size())) return;
  const LetterPage& lines = pages[static_cast<std::size_t>(page - 1)];
  // At most 17 lines a page are drawn, each cut to 68 columns, so longer text is dropped rather
  // than spilling onto the stars.
  for (std::size_t i = 0; i < lines.size() && i < kTextRows; ++i) {
    PrintAt(std::string_view(lines[i]).substr(0, kTextWidth), kTextColumn, kTextRow + static_cast<int>(i), palette::kWhite);
  }
  PrintAt("pg " + std::to_string(page) + "/3", 30, 20, palette::kHighlight);
}

void ShowIntroLetter() {
  PrintAt("New Message:", 3, 1, palette::kGreen);
  for (int row = 3; row <= 20; ++row) {
    PutCharAt('*', 4, row, palette::kLightBlue);
    PutCharAt('*', 74, row, palette::kLightBlue);
  }
  PrintAt("Press ENTER to continue", 7, 22, palette::kGreen);
  int page = 1;
  DrawIntroLetterPage(page);
  for (;;) {
    if (!platform::ReadKeyRecord().keyDown) continue;
    // The letter answers the key's release, the record after its press.
    if (!platform::IsEnter(platform::ReadKeyRecord())) continue;
    if (page == kLastPage) {
      ShowCampaignIntro();
      return;
    }
    // The old page is blanked first so that shorter lines on the next page leave nothing of it
    // behind.
    DrawIntroLetterPage(kLastPage + 1);
    DrawIntroLetterPage(++page);
  }
}
