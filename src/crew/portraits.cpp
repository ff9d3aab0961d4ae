/*
 * Loads the portraits once from a picture file and draws them by name. The named DrawPortrait
 * functions use the same lookup as DrawPortraitByName, but they throw when their name is missing,
 * where DrawPortraitByName returns false.
 */
#include "crew/portraits.h"

#include <stdexcept>
#include <string>

#include "console/draw.h"
#include "console/picture.h"

namespace {

const std::map<std::string, Picture, std::less<>>& Portraits() {
  // Built on first use. A wrong-sized picture throws from the initializer, and a static whose
  // initializer throws is tried again on the next call.
  static const auto portraits = [] {
    auto pictures = LoadPictures("crew/data/portraits.txt");
    for (const auto& [name, picture] : pictures) {
      if (picture.width != kPortraitWidth || picture.height != kPortraitHeight) {
        throw std::runtime_error("portrait " + name + " is not 40x17");
      }
    }
    return pictures;
  }();
  return portraits;
}

void Draw(const char* name, int x, int y) {
  if (!DrawPortraitByName(name, x, y)) throw std::runtime_error(std::string("no portrait ") + name);
}

}  // namespace

bool DrawPortraitByName(const char* name, int x, int y) {
  auto it = Portraits().find(std::string_view(name));
  if (it == Portraits().end()) return false;
  DrawPicture(it->second, x, y);
  return true;
}

void DrawPortraitScruggs(int x, int y) { Draw("Scruggs", x, y); }
void DrawPortraitDobbs(int x, int y) { Draw("Dobbs", x, y); }
void DrawPortraitKryptal(int x, int y) { Draw("Kryptal", x, y); }
void DrawPortraitUooFemale(int x, int y) { Draw("UooFemale", x, y); }
void DrawPortraitUooMale(int x, int y) { Draw("UooMale", x, y); }
void DrawPortraitCarolla(int x, int y) { Draw("Carolla", x, y); }
void DrawPortraitEmerson(int x, int y) { Draw("Emerson", x, y); }
void DrawPortraitPinsky(int x, int y) { Draw("Pinsky", x, y); }
void DrawPortraitHyde(int x, int y) { Draw("Hyde", x, y); }
void DrawPortraitNozawa(int x, int y) { Draw("Nozawa", x, y); }

void ClearPortraitArea(int x, int y) {
  const std::string blanks(kPortraitWidth, ' ');
  // Each row is written at full width, covering every cell a portrait could have left behind.
  for (int row = 0; row < kPortraitHeight; ++row) PrintAt(blanks, x, y + row, 15);
}
