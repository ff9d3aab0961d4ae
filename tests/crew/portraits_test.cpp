/*
 * Checks each crew portrait drawer against the picture of the same name parsed from the portraits
 * data file. A drawer must reproduce its picture's runs cell for cell in a 40x17 box at several
 * origins, and leave open cells and the rest of the 80x25 screen untouched. It must also keep to a
 * small set of colours and glyphs and place exact counts of three code-page-437 symbols. Coverage
 * maps each box cell to its run, and FillWithSentinel marks the screen so that untouched cells can
 * be told apart. Each test builds a HeadlessConsole before drawing into it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/picture.h"
#include "crew/portraits.h"
#include "platform/data.h"
#include "platform/headless.h"

namespace {

struct PortraitCase {
  const char* name;
  void (*draw)(int, int);
  // Attributes that must each appear on at least one run of the parsed picture.
  std::vector<int> mainColours;
};

const std::vector<PortraitCase>& AllPortraits() {
  static const std::vector<PortraitCase> cases = {
      {"Scruggs", DrawPortraitScruggs, {6, 9, 14}},
      {"Dobbs", DrawPortraitDobbs, {14, 12, 15, 4}},
      {"Kryptal", DrawPortraitKryptal, {2, 12, 10, 14}},
      {"UooFemale", DrawPortraitUooFemale, {6, 14, 15, 1}},
      {"UooMale", DrawPortraitUooMale, {6, 1, 11, 14}},
      {"Carolla", DrawPortraitCarolla, {6, 14, 4, 12}},
      {"Emerson", DrawPortraitEmerson, {15, 6, 2, 8}},
      {"Pinsky", DrawPortraitPinsky, {12, 4, 9, 11}},
      {"Hyde", DrawPortraitHyde, {15, 5, 13, 9}},
      {"Nozawa", DrawPortraitNozawa, {5, 15, 8}},
  };
  return cases;
}

const Picture& Parsed(const std::string& name) {
  // The static means the file is parsed once, on first use, and then shared by every test; at()
  // throws for a name the file lacks.
  static const auto pictures = LoadPictures("crew/data/portraits.txt");
  return pictures.at(name);
}

// What each cell of a picture's box holds after drawing: nullptr where no
// run covers it.
std::vector<std::vector<const PictureRun*>> Coverage(const Picture& picture) {
  std::vector<std::vector<const PictureRun*>> cover(picture.height,
                                                   std::vector<const PictureRun*>(picture.width, nullptr));
  for (const PictureRun& run : picture.runs) {
    // The bounds-checked at() makes a run reaching past the box throw rather than write out of
    // range. For example, dx 38 with three characters needs column 40 of a 40-wide row.
    for (std::size_t i = 0; i < run.text.size(); ++i) cover.at(run.dy).at(run.dx + i) = &run;
  }
  return cover;
}

constexpr platform::Cell kSentinel{'#', 0x5A};

void FillWithSentinel() {
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      // The bottom-right cell (79,24) is left out of the fill and out of every check below.
      if (x == 79 && y == 24) continue;
      PutCharAt(kSentinel.ch, x, y, kSentinel.attr);
    }
  }
}

int CountOnScreen(const platform::HeadlessConsole& console, std::uint8_t ch) {
  int count = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) count += console.At(x, y).ch == ch;
  return count;
}

}  // namespace

TEST(Portraits, EachFillsItsBoxAndLeavesOpenCellsAndTheRestOfTheScreenAlone) {
  for (const PortraitCase& portrait : AllPortraits()) {
    SCOPED_TRACE(portrait.name);
    const Picture& picture = Parsed(portrait.name);
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 17);
    const auto cover = Coverage(picture);
    int open = 0;
    for (const auto& row : cover)
      for (const PictureRun* run : row) open += run == nullptr;
    // Out of the 680 cells in a 40x17 box, between 23 and 116 may be left open.
    EXPECT_GE(open, 23);
    EXPECT_LE(open, 116);

    // At the far right, and low enough to reach row 21 as the story pages do.
    for (auto [bx, by] : {std::pair{40, 0}, std::pair{19, 5}, std::pair{2, 2}}) {
      platform::HeadlessConsole console;
      FillWithSentinel();
      portrait.draw(bx, by);
      for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
          if (x == 79 && y == 24) continue;
          const platform::Cell& cell = console.At(x, y);
          const bool inBox = x >= bx && x < bx + 40 && y >= by && y < by + 17;
          // Cells outside the box, or inside but open, must still hold the sentinel. A covered
          // cell must hold its run's character at offset x-bx-dx: with bx 19 and dx 3, column 24
          // takes text[2].
          const PictureRun* run = inBox ? cover[y - by][x - bx] : nullptr;
          if (!run) {
            ASSERT_EQ(cell, kSentinel) << x << "," << y;
          } else {
            ASSERT_EQ(cell.ch, static_cast<std::uint8_t>(run->text[x - bx - run->dx])) << x << "," << y;
            ASSERT_EQ(cell.attr, run->attr) << x << "," << y;
          }
        }
      }
      EXPECT_EQ(console.screen().ClippedCount(), 0);
    }
  }
}

TEST(Portraits, ColoursAndCharactersStayWithinWhatThePicturesUse) {
  for (const PortraitCase& portrait : AllPortraits()) {
    SCOPED_TRACE(portrait.name);
    const Picture& picture = Parsed(portrait.name);
    std::set<int> colours;
    for (const PictureRun& run : picture.runs) {
      colours.insert(run.attr);
      // Attribute 76 passes only for Emerson; TheirSpecialCells requires exactly two such runs.
      const bool emersonsCross = run.attr == 76 && std::string(portrait.name) == "Emerson";
      EXPECT_TRUE((run.attr >= 1 && run.attr <= 15) || emersonsCross) << run.attr;
      for (char c : run.text) {
        auto byte = static_cast<std::uint8_t>(c);
        // Apart from printable ASCII, only the three symbols counted in TheirSpecialCells are
        // allowed.
        EXPECT_TRUE((byte >= 32 && byte <= 126) || byte == 15 || byte == 236 || byte == 252) << int(byte);
      }
    }
    for (int main : portrait.mainColours) EXPECT_TRUE(colours.count(main)) << "main colour " << main;
  }
}

TEST(Portraits, TheirSpecialCells) {
  // The code-page-437 symbols each portrait shows, and how often; the other
  // portraits show none of them.
  const std::map<std::string, std::map<std::uint8_t, int>> specials = {
      {"Kryptal", {{236, 2}}}, {"UooFemale", {{15, 2}}}, {"Carolla", {{15, 2}, {252, 2}}}};
  for (const PortraitCase& portrait : AllPortraits()) {
    platform::HeadlessConsole console;
    portrait.draw(0, 0);
    auto it = specials.find(portrait.name);
    for (std::uint8_t ch : {15, 236, 252}) {
      // The expected count is zero when the portrait has no entry or its entry does not list this
      // symbol.
      const int expected = it != specials.end() && it->second.count(ch) ? it->second.at(ch) : 0;
      EXPECT_EQ(CountOnScreen(console, ch), expected) << portrait.name << " " << int(ch);
    }
  }
  // The eye highlights are single cells of their own.
  for (const char* name : {"UooFemale", "Carolla"}) {
    int single = 0;
    // Counts only runs whose whole text is the single byte 0x0F.
    for (const PictureRun& run : Parsed(name).runs) single += run.text == "\x0F";
    EXPECT_EQ(single, 2) << name;
  }
  int crossRuns = 0;
  for (const PictureRun& run : Parsed("Emerson").runs) crossRuns += run.attr == 76;
  EXPECT_EQ(crossRuns, 2);

  // Uoo as a woman and Carolla are drawn alike but for a few cells of the face.
  const auto& uoo = Parsed("UooFemale");
  const auto& carolla = Parsed("Carolla");
  platform::HeadlessConsole console;
  DrawPicture(uoo, 0, 0);
  DrawPicture(carolla, 40, 0);
  int differ = 0;
  // Compares characters only, not attributes, so colour differences between the two portraits are
  // ignored.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 40; ++x) differ += console.At(x, y).ch != console.At(x + 40, y).ch;
  EXPECT_GT(differ, 0);
  EXPECT_LT(differ, 25);
}

TEST(Portraits, ClearingTheBoxAndDrawingOverAnother) {
  platform::HeadlessConsole console;
  FillWithSentinel();
  ClearPortraitArea(40, 0);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 79; ++x) {
      const bool inBox = x >= 40 && y < 17;
      // The cleared box covers columns 40 to 78 and rows 0 to 16, each cell a space with attribute
      // 15.
      const platform::Cell expected = inBox ? platform::Cell{' ', 15} : kSentinel;
      EXPECT_EQ(console.At(x, y), expected) << x << "," << y;
    }
  }

  // Without a clear, Hyde shows through where Pinsky leaves cells open.
  DrawPortraitHyde(0, 0);
  DrawPortraitPinsky(0, 0);
  const auto pinsky = Coverage(Parsed("Pinsky"));
  const auto hyde = Coverage(Parsed("Hyde"));
  int traces = 0;
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Only cells that Hyde covers and Pinsky leaves open are counted, and each must keep Hyde's
      // attribute.
      if (pinsky[y][x] || !hyde[y][x]) continue;
      ++traces;
      EXPECT_EQ(console.At(x, y).attr, hyde[y][x]->attr);
    }
  }
  EXPECT_GT(traces, 0);
}
