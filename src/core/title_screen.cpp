/*
 * Runs the title screen: a logo, a dotted frame with thirteen running lights, and a five-item menu
 * whose selected row has a dark shade sweeping along its shade runs. RunTitleScreen counts passes
 * modulo 600, moving one light every 30th pass and the sweep every 600th. It polls the keyboard on
 * each pass; the arrows move the selection and Enter acts on it. After a campaign the title is
 * redrawn and the selection returns to NEW GAME. The art comes from data files, each read and
 * converted once.
 */
#include "core/title_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/game_globals.h"
#include "campaign/save_game.h"
#include "console/choice.h"
#include "console/draw.h"
#include "console/menu.h"
#include "lore/credits.h"
#include "core/intro_letter.h"
#include "core/main_deck.h"
#include "core/new_game.h"
#include "lore/credits.h"
#include "platform/cp437.h"
#include "platform/data.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/mothership.h"

namespace {

constexpr int kMenuX = 3;
constexpr int kMenuY = 1;
constexpr int kLightCount = 13;
constexpr int kLightSpacing = 7;
// The pass counter only has to tell every 30th and every 600th pass, so it
// runs modulo 600 and never overflows however long the title idles.
constexpr int kPassCycle = 600;
constexpr int kLightPasses = 30;
constexpr int kSweepLeft = 3;
constexpr int kSweepMirror = 41;
constexpr std::uint8_t kHeadChar = 249;
constexpr std::uint8_t kTailChar = 250;
constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kDarkShade = 178;
constexpr std::uint16_t kShadeColour = 12;
constexpr std::uint16_t kItemColour = 78;
constexpr std::uint16_t kSelectedColour = 79;

enum TitleItem { kNewGame = 1, kLoadGame, kChangeSex, kViewCredits, kExit };

struct MenuItem {
  std::string_view label;
  int shade;  // length of the shade run on each side; the sweep's half width is one less
};

// Every row is 36 cells wide: twice the shade plus the label length, such as 2 * 14 + 8 for NEW
// GAME or 2 * 12 + 12 for CHANGE SEX. Starting at column 3, each row therefore ends at 38, and a
// cell c mirrors onto 41 - c.
constexpr std::array<MenuItem, 5> kMenuItems = {{
    {"NEW GAME", 14},
    {"LOAD  GAME", 13},
    {" CHANGE SEX ", 12},
    {"VIEW CREDITS", 12},
    {"EXIT", 16},
}};

// Items sit two rows apart; with menu y 1, NEW GAME is on row 15 and EXIT on row 23.
int ItemRow(int item, int y) { return y + 2 * item + 12; }

void DrawMenuItem(int item, int x, int y, std::uint16_t attribute) {
  const MenuItem& entry = kMenuItems[static_cast<std::size_t>(item - 1)];
  const std::string shade(static_cast<std::size_t>(entry.shade), static_cast<char>(kLightShade));
  const int row = ItemRow(item, y);
  PrintAt(shade, x, row, kShadeColour);
  PrintAt(entry.label, x + entry.shade, row, attribute);
  PrintAt(shade, x + entry.shade + static_cast<int>(entry.label.size()), row, kShadeColour);
}

using ButtonDrawer = void (*)(int, int, std::uint16_t);
// Indexed by item number minus one, so the order must match TitleItem.
constexpr std::array<ButtonDrawer, 5> kButtons = {DrawNewGameButton, DrawLoadGameButton, DrawChangeSexButton,
                                                  DrawViewCreditsButton, DrawExitButton};

void DrawButton(int item, std::uint16_t attribute) {
  kButtons[static_cast<std::size_t>(item - 1)](kMenuX, kMenuY, attribute);
}

// The lines of a data file, as screen bytes.
std::vector<std::string> ArtLines(std::string_view path) {
  std::vector<std::string> lines;
  for (std::string_view line : platform::DataFileLines(path)) lines.push_back(platform::Utf8ToCp437(line));
  return lines;
}

const std::vector<std::string>& LogoLines() {
  // Read and converted on first use, then kept for the rest of the run.
  static const std::vector<std::string> lines = ArtLines("core/data/title_logo.txt");
  return lines;
}

const std::vector<std::string>& NumeralLines() {
  static const std::vector<std::string> lines = ArtLines("core/data/title_numeral.txt");
  return lines;
}

const std::vector<std::string>& TeaserLines() {
  static const std::vector<std::string> lines = ArtLines("core/data/title_teaser.txt");
  return lines;
}

constexpr int kTeaserColumn = 43;
constexpr int kTeaserTop = 15;
constexpr int kTeaserRows = 10;
constexpr int kTeaserWidth = 35;

// Clears the teaser's ten rows at the fixed place DrawShortCredits uses for the menu origin (3,
// 1): column 43, rows 15 to 24.
void BlankShortCredits() {
  for (int row = kTeaserTop; row < kTeaserTop + kTeaserRows; ++row) {
    PrintAtWidth("", kTeaserColumn, row, 15, kTeaserWidth);
  }
}

// The trailing spaces let MALE cover the longer word that FEMALE leaves behind.
void DrawSexWord() { PrintAt(GetCommanderGenderFlag() ? "FEMALE  " : "MALE  ", 8, 13, 9); }

void DrawTitle() {
  DrawTitleLogo(kMenuX, kMenuY);
  DrawTitleFrame(2, 14);
  for (int item = kNewGame; item <= kExit; ++item) {
    DrawButton(item, item == kNewGame ? kSelectedColour : kItemColour);
  }
  PrintAt("Uoo = ", 2, 13, 9);
  DrawSexWord();
}

// The dark shade that runs out along the selected item's shade runs and back,
// mirrored on both sides of the label.
struct Sweep {
  int position = kSweepLeft;
  int previous = kSweepLeft;
  bool outward = true;
};

void StepSweep(Sweep& sweep, int item) {
  const int row = ItemRow(item, kMenuY);
  // Draws the dark cell and its mirror, then restores the light shade at the previous cell. On the
  // first step, position and previous are equal, so nothing is restored.
  PutCharAt(kDarkShade, sweep.position, row, kShadeColour);
  PutCharAt(kDarkShade, kSweepMirror - sweep.position, row, kShadeColour);
  if (sweep.previous != sweep.position) {
    PutCharAt(kLightShade, sweep.previous, row, kShadeColour);
    PutCharAt(kLightShade, kSweepMirror - sweep.previous, row, kShadeColour);
  }
  // end is the last cell of the left run; for NEW GAME it is 3 + 14 - 1 = 16. Outward, the dark
  // cell moves from 3 to 16, then turns to 15 with previous 16. Inward, it goes down to 3 and
  // turns to 4 with previous 3, so neither end is drawn twice in a row.
  const int end = kSweepLeft + kMenuItems[static_cast<std::size_t>(item - 1)].shade - 1;
  if (sweep.outward) {
    ++sweep.position;
    if (sweep.position > end) {
      sweep.outward = false;
      sweep.position = end - 1;
      sweep.previous = end;
    } else {
      sweep.previous = sweep.position - 1;
    }
  } else {
    --sweep.position;
    if (sweep.position < kSweepLeft) {
      sweep.outward = true;
      sweep.position = kSweepLeft + 1;
      sweep.previous = kSweepLeft;
    } else {
      sweep.previous = sweep.position + 1;
    }
  }
}

void MoveSelection(int& selected, int to, Sweep& sweep) {
  // Resetting the sweep is enough for the old row because its button is redrawn in full, light
  // shades included.
  sweep.position = kSweepLeft;
  sweep.previous = kSweepLeft;
  const int from = selected;
  selected = to;
  DrawButton(from, kItemColour);
  DrawButton(to, kSelectedColour);
  // The teaser appears while VIEW CREDITS is selected and is blanked when the selection leaves it.
  if (to == kViewCredits) {
    DrawShortCredits(kMenuX, kMenuY);
  } else if (from == kViewCredits) {
    BlankShortCredits();
  }
}

// A campaign in the main deck, new or loaded, until it is over. A saved
// game that cannot be loaded is reported here and no campaign starts.
void PlayCampaign(bool loadSaved) {
  if (loadSaved) {
    if (!LoadGame()) {
      PrintAt(kLoadFailedText, 2, 13, 12);
      WaitForKey();
      return;
    }
    ClearScreenWhite();
  } else {
    // A new game clears the game-over flag before NewGame rebuilds the records.
    SetGameOver(false);
    NewGame();
  }
  if (GetMothership().AreShieldsOn()) {
    DrawMothershipPictureShielded();
  } else {
    DrawMothershipPicture();
  }
  RunMainDeck(kRoomNavigation);
}

}  // namespace

void RunGame() {
  StartUpGameRecords();
  SetTextColor(15);
  SetConsoleSize(80, 25);
  HideCursorHome();
  RunTitleScreen();
  platform::GetScreen().SetCursor(0, 24);
}

MarqueeLight StepMarqueeLight(MarqueeLight light) {
  // The light moves down column 2, right along row 24, up column 39 and left along row 14, and a
  // step that leaves the frame is pulled back in. From (2, 24) the move gives row 25, corrected to
  // (3, 24); from (39, 14) it gives row 13, corrected to (38, 14).
  if (light.x == 2) {
    ++light.y;
  } else if (light.y == 24) {
    ++light.x;
  } else if (light.x == 39) {
    --light.y;
  } else if (light.y == 14) {
    --light.x;
  }
  if (light.y == 25) {
    light.x = 3;
    light.y = 24;
  } else if (light.y == 13) {
    light.x = 38;
    light.y = 14;
  } else if (light.x == 40) {
    light.x = 39;
    light.y = 23;
  } else if (light.x == 1) {
    light.x = 2;
    light.y = 15;
  }
  return light;
}

void DrawTitleLogo(int x, int y) {
  const std::vector<std::string>& logo = LogoLines();
  for (std::size_t i = 0; i < logo.size(); ++i) PrintAt(logo[i], x, y + static_cast<int>(i), 14);
  const std::vector<std::string>& numeral = NumeralLines();
  for (std::size_t i = 0; i < numeral.size(); ++i) PrintAt(numeral[i], x + 48, y + 7 + static_cast<int>(i), 10);
}

// From (2, 14) the frame covers columns 2 to 39 and rows 14 to 24, the same path StepMarqueeLight
// follows, drawn with the tail character in colour 8.
void DrawTitleFrame(int x, int y) {
  const std::string dots(38, static_cast<char>(kTailChar));
  PrintAt(dots, x, y, 8);
  PrintAt(dots, x, y + 10, 8);
  for (int row = y + 1; row < y + 10; ++row) {
    PutCharAt(kTailChar, x, row, 8);
    PutCharAt(kTailChar, x + 37, row, 8);
  }
}

void DrawShortCredits(int x, int y) {
  const int column = x + kTeaserColumn - kMenuX;
  const int top = y + kTeaserTop - kMenuY;
  const std::vector<std::string>& lines = TeaserLines();
  // Draws at most nine teaser lines, each cut and padded to 35 cells, which leaves the tenth row
  // for the prompt.
  for (std::size_t i = 0; i < lines.size() && i + 1 < kTeaserRows; ++i) {
    PrintAtWidth(std::string_view(lines[i]).substr(0, kTeaserWidth), column, top + static_cast<int>(i), 14,
                 kTeaserWidth);
  }
  PrintAt("PRESS ENTER TO DISPLAY FULL CREDITS", column, top + kTeaserRows - 1, 10);
}

void DrawNewGameButton(int x, int y, std::uint16_t attribute) { DrawMenuItem(kNewGame, x, y, attribute); }
void DrawLoadGameButton(int x, int y, std::uint16_t attribute) { DrawMenuItem(kLoadGame, x, y, attribute); }
void DrawChangeSexButton(int x, int y, std::uint16_t attribute) { DrawMenuItem(kChangeSex, x, y, attribute); }
void DrawViewCreditsButton(int x, int y, std::uint16_t attribute) { DrawMenuItem(kViewCredits, x, y, attribute); }
void DrawExitButton(int x, int y, std::uint16_t attribute) { DrawMenuItem(kExit, x, y, attribute); }

void RunTitleScreen() {
  std::array<MarqueeLight, kLightCount> heads;
  std::array<MarqueeLight, kLightCount> tails;
  for (int i = 0; i < kLightCount; ++i) {
    MarqueeLight head{2, 14, 14};
    MarqueeLight tail{3, 14, 8};
    // Light i is stepped 7 * (13 - i) times, so light 0 takes 91 steps and light 12 takes 7, which
    // spaces the lights seven cells apart. Each tail starts at (3, 14), one step behind its head,
    // and is drawn with the frame's character and colour, so it redraws the frame cell its head
    // just left.
    for (int step = 0; step < kLightSpacing * (kLightCount - i); ++step) {
      head = StepMarqueeLight(head);
      tail = StepMarqueeLight(tail);
    }
    heads[static_cast<std::size_t>(i)] = head;
    tails[static_cast<std::size_t>(i)] = tail;
  }

  DrawTitle();
  int selected = kNewGame;
  int pass = 0;
  std::size_t nextLight = 0;
  Sweep sweep;

  for (;;) {
    pass = (pass + 1) % kPassCycle;
    // Every 30th pass, one light, chosen round robin, draws its head and tail and moves a step.
    // Each light thus moves once per 390 passes, so the spacing holds.
    if (pass % kLightPasses == 0) {
      MarqueeLight& head = heads[nextLight];
      MarqueeLight& tail = tails[nextLight];
      PutCharAt(kHeadChar, head.x, head.y, head.colour);
      PutCharAt(kTailChar, tail.x, tail.y, tail.colour);
      head = StepMarqueeLight(head);
      tail = StepMarqueeLight(tail);
      nextLight = (nextLight + 1) % kLightCount;
    }
    // The sweep steps once per 600 passes, when the counter wraps to 0.
    if (pass == 0) StepSweep(sweep, selected);

    if (platform::KeyHit()) {
      const platform::KeyRecord key = platform::ReadKeyRecord();
      if (key.vk == platform::vk::kUp || key.vk == platform::vk::kDown) {
        MoveSelection(selected, StepMenuSelection(selected, key.vk == platform::vk::kUp, kNewGame, kExit), sweep);
      } else if (platform::IsEnter(key)) {
        switch (selected) {
          case kNewGame:
            ClearScreenWhite();
            ShowIntroLetter();
            PlayCampaign(false);
            ClearScreenWhite();
            DrawTitle();
            // DrawTitle highlights NEW GAME, so the selection is set to match.
            selected = kNewGame;
            break;
          case kLoadGame:
            PlayCampaign(true);
            ClearScreenWhite();
            DrawTitle();
            selected = kNewGame;
            break;
          case kChangeSex:
            ToggleCommanderSex();
            DrawSexWord();
            break;
          case kViewCredits:
            ShowCredits();
          case kExit:
            platform::FlushInput();
            return;
        }
      }
    }
    // Input left over after a pass is discarded, so held or typed-ahead keys do not queue up.
    platform::FlushInput();
  }
}
