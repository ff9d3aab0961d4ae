#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data.h"

// A picture is a fixed list of runs, each a row of code-page-437 characters
// in one colour at an offset from the place the caller gives. Cells no run
// covers keep whatever was on the screen.
struct PictureRun {
  int dx = 0;
  int dy = 0;
  std::uint16_t attr = 15;
  std::string text;  // CP437 bytes
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<PictureRun> runs;  // row by row from the top, left to right
};

// A picture from an entry of a keyed data file (platform/data.h):
//
//   [name]
//   size = <width> <height>         at most 80 by 25
//   glyph = <grid char> <byte>      optional, repeatable: a grid char that stands for a CP437 byte
//   colour = <grid char> <attr>     optional, repeatable: a colour key beyond the standard ones
//   art <<<
//   |<width cells>|                 `height` rows, UTF-8 shown as code page 437
//   >>>
//   colours <<<
//   |<width cells>|                 `height` rows of colour keys
//   >>>
//
// In the colour grid the keys 1-9 and A-F (or a-f) are the foreground colours
// 1 to 15 on black, and a blank marks a cell the picture leaves alone (its
// art cell must be blank too). A picture without a colour grid gives one
// `attr = <n>` to every cell of its art that is not blank.
// A malformed entry throws platform::DataFileError naming file and line.
Picture ParsePicture(const platform::DataEntry& entry);

// Every picture of a built-in data file, by its entry's key.
std::map<std::string, Picture, std::less<>> LoadPictures(std::string_view path);

void DrawPicture(const Picture& picture, int x, int y);
// The same cells, all in one colour the caller chooses.
void DrawPicture(const Picture& picture, int x, int y, std::uint16_t attribute);
