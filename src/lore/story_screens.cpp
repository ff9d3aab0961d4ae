#include "lore/story_screens.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/game_globals.h"
#include "campaign/status_bar.h"
#include "console/draw.h"
#include "lore/credits.h"
#include "lore/portraits.h"
#include "platform/data.h"
#include "world/mothership.h"

namespace {

// One step of a page: a line of text, or a portrait when `portrait` is set.
struct PageItem {
  int x = 0;
  int y = 0;
  std::uint16_t attr = 15;
  std::string text;
  std::string portrait;
};

using Page = std::vector<PageItem>;

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw std::runtime_error("story page file line " + std::to_string(line + 1) + ": " + what);
}

// Cuts the next word off the front of `rest`, up to one blank.
std::string_view NextWord(std::string_view& rest) {
  std::size_t blank = rest.find(' ');
  std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return word;
}

int Number(std::string_view word, int max, std::size_t line) {
  if (word.empty() || word.size() > 3) Fail(line, "bad number");
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') Fail(line, "bad number");
    value = value * 10 + (c - '0');
  }
  if (value > max) Fail(line, "number out of range");
  return value;
}

std::map<std::string, Page, std::less<>> ParsePages(std::string_view file) {
  std::map<std::string, Page, std::less<>> pages;
  Page* current = nullptr;
  std::string currentName;
  const std::vector<std::string_view> lines = platform::SplitLines(file);
  std::size_t lineNo = 0;
  for (; lineNo < lines.size(); ++lineNo) {
    const std::string_view line = lines[lineNo];
    if (line.empty() || line.front() == '#') continue;

    std::string_view rest = line;
    std::string_view keyword = NextWord(rest);
    if (keyword == "page") {
      if (current) Fail(lineNo, "page inside a page");
      currentName = std::string(rest);
      if (currentName.empty() || pages.count(currentName)) Fail(lineNo, "bad or repeated page name");
      current = &pages[currentName];
    } else if (!current) {
      Fail(lineNo, "expected: page <name>");
    } else if (keyword == "end") {
      current = nullptr;
    } else if (keyword == "text") {
      PageItem item;
      item.x = Number(NextWord(rest), 79, lineNo);
      item.y = Number(NextWord(rest), 24, lineNo);
      item.attr = static_cast<std::uint16_t>(Number(NextWord(rest), 255, lineNo));
      item.text = std::string(rest);
      if (item.text.empty() || item.x + item.text.size() > 80) Fail(lineNo, "text empty or past the edge");
      current->push_back(std::move(item));
    } else if (keyword == "portrait") {
      PageItem item;
      item.portrait = std::string(NextWord(rest));
      item.x = Number(NextWord(rest), 80 - kPortraitWidth, lineNo);
      item.y = Number(NextWord(rest), 25 - kPortraitHeight, lineNo);
      if (item.portrait.empty() || !rest.empty()) Fail(lineNo, "expected: portrait <name> <column> <row>");
      current->push_back(std::move(item));
    } else {
      Fail(lineNo, "unknown line");
    }
  }
  if (current) Fail(lineNo, "page " + currentName + " has no end");
  return pages;
}

const Page& GetPage(std::string_view name) {
  static const auto pages = ParsePages(platform::DataFile("lore/data/story_pages.txt"));
  auto it = pages.find(name);
  if (it == pages.end()) throw std::runtime_error("no story page " + std::string(name));
  return it->second;
}

// A clear white-on-black screen with the page's lines and portrait.
void DrawPage(std::string_view name) {
  ClearScreenWhite();
  for (const PageItem& item : GetPage(name)) {
    if (!item.portrait.empty()) {
      if (!DrawPortraitByName(item.portrait.c_str(), item.x, item.y)) {
        throw std::runtime_error("no portrait " + item.portrait);
      }
    } else {
      PrintAt(item.text, item.x, item.y, item.attr);
    }
  }
}

void ShowStoryPage(std::string_view name) {
  DrawPage(name);
  PrintAt("<Press Any Key To Continue>", 0, 24, 15);
  WaitForKey();
}

// The endings show what the campaign earned, the pay included.
void ShowEnding(std::string_view name, std::int64_t pay) {
  DrawPage(name);
  PrintAt("<Press Any Key To End Game>", 0, 24, 15);
  PrintAt("Total Maximized Profits ----->", 1, 23, 12);
  if (pay != 0) AddCredits(pay);
  RefreshCreditsField(14);
  WaitForKey();
}

}  // namespace

void ShowCampaignIntro() {
  ShowStoryPage("intro-1");
  ShowStoryPage("intro-2");
  ShowStoryPage("intro-3");
}

void ShowLowFoodWarning() { ShowStoryPage("low-food"); }

void ShowCrewEnding() { ShowEnding(GetMothership().GetFood() > 0 ? "crew-fed" : "crew-starved", 0); }

void ShowFuelEnding() { ShowEnding("fuel", 0); }

void ShowIonCannonFuelEnding() { ShowEnding("ion-cannon-fuel", 0); }

void ShowConquestVictory() {
  ShowEnding("conquest", 100000000);
  ShowCredits();
}

void ShowPeaceVictory() {
  ShowEnding("peace", 200000000);
  ShowCredits();
}

void ShowTimeoutEnding() {
  ShowEnding("timeout", 0);
  ShowCredits();
}
