/*
 * Tests ParsePicture on keyed text read by platform::ParseDataEntries and then DrawPicture onto a
 * HeadlessConsole. A picture has a size, optional glyph and colour keys, an art grid and either a
 * colours grid or a single attr. Each grid row is written between bars, and each grid sits between
 * <<< and >>>. Errors are DataFileErrors whose messages name the file and line.
 */
#include "console/picture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/draw.h"
#include "platform/data.h"
#include "platform/headless.h"

namespace {

// The one picture of a keyed text.
Picture ParseOne(std::string_view text) {
  const auto entries = platform::ParseDataEntries(text, "pictures.txt");
  if (entries.size() != 1) throw std::logic_error("one picture expected");
  // Any entry count other than one throws logic_error, which ErrorOf does not catch, so such a
  // case fails loudly.
  return ParsePicture(entries[0]);
}

// Its error, or "" when it parses.
std::string ErrorOf(std::string_view text) {
  try {
    ParseOne(text);
  } catch (const platform::DataFileError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(PictureFile, MalformedPicturesAreRefused) {
  const std::string good =
      "[P]\nsize = 3 2\nglyph = $ 15\ncolour = R 76\nart <<<\n|a$ |\n| b |\n>>>\ncolours <<<\n|1R |\n| F |\n>>>\n";
  // The blank cells draw nothing, so three runs come from the three non-blank cells. '$' becomes
  // byte 15 because of the glyph line, and takes attribute 76 from colour key R. 'b' sits one
  // column and one row in, under colour key F, which gives attribute 15.
  const Picture picture = ParseOne(good);
  ASSERT_EQ(picture.runs.size(), 3u);
  EXPECT_EQ(picture.runs[0].text, "a");
  EXPECT_EQ(picture.runs[1].text, "\x0F");
  EXPECT_EQ(picture.runs[1].attr, 76);
  EXPECT_EQ(picture.runs[2].dx, 1);
  EXPECT_EQ(picture.runs[2].dy, 1);
  EXPECT_EQ(picture.runs[2].attr, 15);

  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[P]\nsize = 3 2\nart <<<\n|abc|\n|abc|\n>>>\ncolours <<<\n|111|\n>>>\n",
       "pictures.txt:7: colours must have 2 rows"},
      {"[P]\nsize = 3 2\nart <<<\n|abcd|\n|abc|\n>>>\ncolours <<<\n|111|\n|111|\n>>>\n",
       "pictures.txt:4: a grid row must be |, 3 cells, |"},
      {"[P]\nsize = 3 2\nart <<<\n|abc|\n|abc|\n>>>\ncolours <<<\n|1 1|\n|111|\n>>>\n",
       "pictures.txt:8: art under a blank colour cell"},
      {"[P]\nsize = 3 2\nart <<<\n|abc|\n|abc|\n>>>\ncolours <<<\n|111|\n|1Z1|\n>>>\n",
       "pictures.txt:9: unknown colour key Z"},
      {"[P]\nsize = 3 2\nglyph = $ 0\nart <<<\n|abc|\n|abc|\n>>>\nattr = 7\n",
       "pictures.txt:3: expected: glyph = <char> <byte 1-255>"},
      {"[P]\nsize = 81 2\nart <<<\n|abc|\n|abc|\n>>>\nattr = 7\n", "pictures.txt:1: bad picture size '81 2'"},
      {"[P]\nsize = 3 2\nart <<<\n|abc|\n|abc|\n>>>\n", "pictures.txt:1: entry [P] has no field 'attr'"},
      {"[P]\nsize = 3 2\nglyf = $ 15\nart <<<\n|abc|\n|abc|\n>>>\nattr = 7\n",
       "pictures.txt:3: unknown field 'glyf' in [P]"},
      {"[P]\nsize = 3\nart <<<\n|abc|\n>>>\nattr = 7\n", "pictures.txt:1: bad picture size '3'"},
      {"[P]\nsize = 1 1\nart <<<\n|\xE2\x82\xAC|\n>>>\nattr = 7\n",  // the euro sign: no such glyph
       "pictures.txt:4: no code page 437 glyph for \"\xE2\x82\xAC\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(PictureFile, OneColourPicturesLeaveBlanksAloneAndTakeTheCallersColour) {
  // UTF-8 art is shown as code page 437: the double bar is byte 205, the light shade 176.
  const Picture picture =
      ParseOne("[P]\nsize = 4 2\nattr = 10\nart <<<\n|\xE2\x95\x90 \xE2\x96\x91 |\n|  x |\n>>>\n");
  platform::HeadlessConsole console;
  // The background is '#' with attribute 0x5A, so any cell the picture leaves alone can be seen.
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 3; ++y) PutCharAt('#', x, y, 0x5A);
  }
  DrawPicture(picture, 1, 1);
  auto row = [&](int y) {
    std::string bytes;
    for (int x = 0; x < 6; ++x) bytes += static_cast<char>(console.At(x, y).ch);
    return bytes;
  };
  // The blanks at columns 2 and 4 of the art keep the '#' beneath them.
  EXPECT_EQ(row(1), "#\xCD#\xB0##");
  EXPECT_EQ(row(2), "###x##");
  EXPECT_EQ(console.At(1, 1).attr, 10);
  EXPECT_EQ(console.At(2, 1).attr, 0x5A);
  // The fourth argument, 14, replaces the picture's own attr of 10; (3,2) is the 'x', art column 2
  // of row 1 shifted by the origin (1,1).
  DrawPicture(picture, 1, 1, 14);
  EXPECT_EQ(console.At(3, 2).attr, 14);
  EXPECT_EQ(console.At(2, 2).attr, 0x5A);
}
