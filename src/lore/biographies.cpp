/*
 * Runs the Personal Bio DataBase viewer. Ten biographies are loaded once from a data file, and
 * each is shown as a portrait, a name and a text column that scrolls by wrapped lines.
 * NextBiography and PreviousBiography choose the page for Next and Back, passing over the three
 * lockable pages whose officer is not aboard. RunPersonalBioDatabase reads those unlocks from the
 * mothership's officer list, opens on a welcome page and drives everything else from a key loop
 * over a horizontal three-button menu.
 */
#include "lore/biographies.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/draw.h"
#include "console/menu.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "campaign/game_globals.h"
#include "crew/portraits.h"
#include "platform/data.h"
#include "platform/keys.h"
#include "world/mothership.h"

namespace {

// These are page indices, not LeaderId values: Blobby's page is 9 while the officer's id is 4.
// kBlankTextColumn lies one past the last page, so DrawBiographyPortrait can take it as an order
// instead of a page.
constexpr int kNozawa = 7;
constexpr int kDobbs = 8;
constexpr int kBlobby = 9;
constexpr int kBlankTextColumn = 10;

constexpr int kPortraitX = 2;
constexpr int kPortraitY = 2;
constexpr int kTextX = 44;
constexpr int kTextY = 2;
constexpr int kNameY = 1;
constexpr std::uint16_t kTextColour = palette::kGreen;
constexpr std::uint16_t kNameColour = 11;  // light cyan
constexpr std::uint16_t kPlain = palette::kWhite;
constexpr std::uint16_t kFrameColour = 95;  // white on magenta

struct Biography {
  std::string name;
  std::string text;
  int lastOffset = 0;
};

// Lines the text wraps into in the text column: a box of no rows lays the
// text out without drawing any of it.
int WrappedLines(std::string_view text) {
  return PrintWrapped(text, kTextX, kTextY, kBioTextWidth, kTextColour, false, 0, 0, false) - 1;
}

const std::vector<Biography>& Biographies() {
  static const std::vector<Biography> biographies = [] {
    const std::vector<platform::DataEntry> file = platform::LoadDataEntries("lore/data/biographies.txt");
    // Exactly ten entries are required, because the page numbering, the portrait table and the
    // three lockable pages are all fixed to ten.
    if (file.size() != static_cast<std::size_t>(kBiographies)) file.front().Fail("the viewer needs ten biographies");
    std::vector<Biography> loaded;
    for (const platform::DataEntry& entry : file) {
      entry.AllowFields({"name", "text"});
      Biography bio{entry.Get("name"), entry.Get("text")};
      // The scroll limit is worked out once here. A text that wraps to 26 lines gives 26 - 20 = 6;
      // one of 12 lines gives 0.
      bio.lastOffset = std::max(0, WrappedLines(bio.text) - kBioTextRows);
      loaded.push_back(std::move(bio));
    }
    return loaded;
  }();
  return biographies;
}

bool IsOpen(int index, BioUnlocks unlocks) {
  switch (index) {
    case kNozawa: return unlocks.nozawa;
    case kDobbs: return unlocks.dobbs;
    case kBlobby: return unlocks.blobby;
    default: return true;
  }
}

void DrawPortraitOf(int index, bool commanderIsFemale) {
  // One entry per page. Page 0 is chosen by the commander's sex below, and page 9 draws nothing,
  // leaving the area ClearPortraitArea blanked.
  static constexpr std::array<void (*)(int, int), kBiographies> kPortraits = {
      nullptr,  // the commander's depends on the commander's sex
      DrawPortraitCarolla, DrawPortraitEmerson, DrawPortraitHyde, DrawPortraitScruggs, DrawPortraitPinsky,
      DrawPortraitKryptal, DrawPortraitNozawa, DrawPortraitDobbs,
      nullptr,  // Blobby has no portrait
  };
  if (index == 0) {
    (commanderIsFemale ? DrawPortraitUooFemale : DrawPortraitUooMale)(kPortraitX, kPortraitY);
  } else if (kPortraits[static_cast<std::size_t>(index)] != nullptr) {
    kPortraits[static_cast<std::size_t>(index)](kPortraitX, kPortraitY);
  }
}

enum Button { kBack = 0, kMenu = 1, kNext = 2 };
constexpr int kBlankCaption = 3;

// A button of the viewer; a highlighted one stands on yellow.
void DrawBioButton(int x, std::string_view label, bool highlighted) {
  const std::uint16_t bar = highlighted ? 228 : 4;   // red
  const std::uint16_t post = highlighted ? 227 : 3;  // cyan
  // A button spans eight columns from x: posts at x and x + 7, corners at x + 1 and x + 6, and the
  // four-letter label between them.
  PutCharAt('|', x, 21, bar);
  PutCharAt('+', x + 1, 21, post);
  PrintAt(label, x + 2, 21, highlighted ? palette::kValueSelected : palette::kWhite);
  PutCharAt('+', x + 6, 21, post);
  PutCharAt('|', x + 7, 21, bar);
}

void DrawBioButtons(int focus) {
  DrawBioButton(8, "Back", focus == kBack);
  DrawBioButton(18, "MENU", focus == kMenu);
  DrawBioButton(28, "Next", focus == kNext);
}

// 0 to 2 the focused button's caption, 3 a blank one.
void DrawBioButtonCaption(int caption) {
  static constexpr std::array<std::string_view, 4> kCaptions = {
      "Previous Biography", "Return to previous menu", "Read next Biography", "                       "};
  PrintAt(kCaptions[static_cast<std::size_t>(caption)], 3, 20, kTextColour);
}

void DrawBioScreenFrame() {
  for (int row : {1, 19}) {
    PutCharAt(236, 2, row, 13);
    PrintAt(" ------------------------------------", 3, row, kNameColour);
    PutCharAt(236, 41, row, 13);
  }
}

void DrawBioWelcome() {
  PrintAt("Welcome to the Personal Bio DataBase!", 4, 8, kTextColour);
  PrintAt("Press UP or DOWN to scroll", kTextX, 2, kTextColour);
  PrintAt("through the text", kTextX, 3, kTextColour);
}

}  // namespace

// The first seven are always open; only after Kryptal (6) can a page be locked.
constexpr int kLastAlwaysOpen = kNozawa - 1;

int NextBiography(int shown, BioUnlocks unlocks) {
  if (shown < kLastAlwaysOpen) return shown + 1;  // the welcome page leads to the commander's
  // From page 6 on, only pages 7 to 9 are searched, wrapping to the commander's page when none is
  // open. From 6, with Nozawa locked and Dobbs aboard, this gives 8; from 9 it gives 0.
  for (int index = shown + 1; index < kBiographies; ++index) {
    if (IsOpen(index, unlocks)) return index;
  }
  return 0;
}

int PreviousBiography(int shown, BioUnlocks unlocks) {
  // Pages 1 to 7 step back by one, since the page before each of them never locks.
  if (shown >= 1 && shown <= kNozawa) return shown - 1;
  // From the welcome page or the commander's, Back wraps round to the end.
  const int from = shown <= 0 ? kBiographies : shown;
  // The search goes down through the lockable pages 9 to 7 and falls back to Kryptal's page. From
  // 9, with Dobbs locked and Nozawa open, it gives 7; from 0, with all three locked, it gives 6.
  for (int index = from - 1; index > kLastAlwaysOpen; --index) {
    if (IsOpen(index, unlocks)) return index;
  }
  return kLastAlwaysOpen;
}

const std::string& BiographyName(int index) { return Biographies().at(static_cast<std::size_t>(index)).name; }
const std::string& BiographyText(int index) { return Biographies().at(static_cast<std::size_t>(index)).text; }
int BiographyLastOffset(int index) { return Biographies().at(static_cast<std::size_t>(index)).lastOffset; }

void DrawBiographyPortrait(int index, bool commanderIsFemale) {
  if (index == kBlankTextColumn) {
    // Covers rows 2 to 22, so no line of a longer previous text stays below a shorter one.
    for (int row = kTextY; row <= 22; ++row) PrintAt(std::string(kBioTextWidth, ' '), kTextX, row, kPlain);
    return;
  }
  if (index < 0 || index >= kBiographies) return;
  DrawPortraitOf(index, commanderIsFemale);
  PrintAt(std::string(11, ' '), kTextX, kNameY, kPlain);
  PrintAt(BiographyName(index), kTextX, kNameY, kNameColour);
}

int DrawBiographyText(int index, int offset) {
  if (index < 0 || index >= kBiographies) return offset;
  const int last = BiographyLastOffset(index);
  // Past the limit nothing is drawn and the last offset comes back. With a limit of 6, asking for
  // 7 returns 6, and the screen keeps showing offset 6.
  if (offset > last) return last;
  PrintWrapped(BiographyText(index), kTextX, kTextY, kBioTextWidth, kTextColour, true, kBioTextRows, offset, true);
  return offset;
}

void RunPersonalBioDatabase() {
  ClearScreenWhite();
  DrawScreenFrame(kFrameColour, false);
  const bool female = GetCommanderGenderFlag();
  const LeaderQueue& officers = GetMothership().GetLeaderList();
  // Officer ids 7, 8 and 4 are Nozawa, Dr. Dobbs and Blobby, in the order of BioUnlocks' fields.
  // They are read once, on entering the viewer.
  const BioUnlocks unlocks{officers.ContainsId(7), officers.ContainsId(8), officers.ContainsId(4)};

  Menu buttons{.selected = kMenu, .first = kBack, .last = kNext, .horizontal = true};
  int index = 0;
  bool welcome = true;
  int scroll = 0;
  DrawBioScreenFrame();
  DrawBioWelcome();
  DrawBioButtons(buttons.selected);
  DrawBioButtonCaption(buttons.selected);

  // Changing pages clears the portrait box, draws the new portrait and name, and draws the text
  // from its top with scroll reset. After the first change, welcome stays false for good.
  auto show = [&](int picked) {
    index = picked;
    ClearPortraitArea(kPortraitX, kPortraitY);
    DrawBiographyPortrait(index, female);
    if (!welcome) DrawBiographyPortrait(kBlankTextColumn, female);
    DrawBiographyText(index, 0);
    scroll = 0;
    welcome = false;
  };

  // Keys typed ahead are kept: paging through a text quickly loses nothing.
  RunKeyLoop(
      [&](const platform::KeyRecord& key) {
        const MenuEvent event = MenuStep(buttons, key);
        switch (event.kind) {
          case MenuEventKind::Moved:
            DrawBioButtons(buttons.selected);
            // The blank caption goes first because captions differ in length, and a shorter one
            // would leave the end of the longer one showing.
            DrawBioButtonCaption(kBlankCaption);
            DrawBioButtonCaption(buttons.selected);
            return true;
          case MenuEventKind::Escaped:
            return false;
          case MenuEventKind::Chosen: {
            if (event.item == kMenu) return false;
            // The welcome page passes kBioWelcome, so Next from it gives the commander's page and
            // Back wraps to the last open page.
            const int shown = welcome ? kBioWelcome : index;
            show(event.item == kNext ? NextBiography(shown, unlocks) : PreviousBiography(shown, unlocks));
            return true;
          }
          case MenuEventKind::Other:
            if (platform::IsUp(key)) {
              if (scroll > 0) --scroll;
              DrawBiographyText(index, scroll);
            } else if (platform::IsDown(key)) {
              // Down asks for one more line and keeps what DrawBiographyText returns, so at the
              // limit the scroll stays put.
              scroll = DrawBiographyText(index, scroll + 1);
            }
            return true;
          case MenuEventKind::None:
            return true;
        }
        return true;
      },
      /*keepTypedAhead=*/true);
}
