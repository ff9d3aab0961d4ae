#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// Reads a file of pictures drawn as text grids. Each picture:
//
//   picture <name> <width> <height>
//   glyph <grid char> <byte>       (optional: a grid char that stands for a byte)
//   colour <grid char> <attribute> (optional: beyond the standard colour keys)
//   art
//   |<width cells>|                 one line per row, `height` lines
//   colours
//   |<width cells>|                 one line per row, `height` lines
//   end
//
// In the colour grid the keys 1-9 and A-F (or a-f) are the foreground colours
// 1 to 15 on black, and a blank marks a cell the picture leaves alone (its
// art cell must be blank too). Lines starting with '#' are comments.
// A malformed file throws std::runtime_error: the files are built in, so
// that is a fault of the program, found by the tests.
std::map<std::string, Picture, std::less<>> ParsePictures(std::string_view file);

void DrawPicture(const Picture& picture, int x, int y);
