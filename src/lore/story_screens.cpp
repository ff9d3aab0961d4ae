/*
 * Loads the story pages from a data file and shows them full-screen. Each page is a list of text
 * lines and portraits. The pages are parsed once, on the first GetPage call, into a map keyed by
 * entry name. DrawPage clears the screen and draws the items in file order. ShowStoryPage and
 * ShowEnding add a prompt line and wait for a key; ShowEnding also adds the pay to the credits and
 * redraws the credits field first. Malformed fields are reported through the entry's Fail with the
 * field's line.
 */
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
#include "crew/portraits.h"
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

// Cuts the next word off the front of `rest`, up to one blank.
std::string_view NextWord(std::string_view& rest) {
  // The split is at the first blank only, so two blanks in a row give an empty word, which Number
  // rejects. What follows the third word of a text line is the text, inner blanks included. For
  // example, "5 3 15 Hello there" gives x 5, y 3, attribute 15 and "Hello there".
  std::size_t blank = rest.find(' ');
  std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return word;
}

int Number(const platform::DataEntry& page, const platform::DataField& field, std::string_view word, int max) {
  // At most three digits are allowed, so the value stays at or below 999 before the range check.
  if (word.empty() || word.size() > 3) page.Fail(field.line, "bad number");
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') page.Fail(field.line, "bad number");
    value = value * 10 + (c - '0');
  }
  if (value > max) page.Fail(field.line, "number out of range");
  return value;
}

// A page's text and portrait fields, in the order they are drawn.
Page ParsePage(const platform::DataEntry& entry) {
  Page page;
  for (const platform::DataField& field : entry.fields) {
    std::string_view rest = field.value;
    PageItem item;
    if (field.name == "text") {
      item.x = Number(entry, field, NextWord(rest), 79);
      item.y = Number(entry, field, NextWord(rest), 24);
      item.attr = static_cast<std::uint16_t>(Number(entry, field, NextWord(rest), 255));
      item.text = std::string(rest);
      // The text must end by column 79. For example, at x 70 it may hold at most 10 characters.
      if (item.text.empty() || item.x + item.text.size() > 80) entry.Fail(field.line, "text empty or past the edge");
    } else if (field.name == "portrait") {
      item.portrait = std::string(NextWord(rest));
      // These limits keep the portrait's whole box inside the 80 by 25 screen.
      item.x = Number(entry, field, NextWord(rest), 80 - kPortraitWidth);
      item.y = Number(entry, field, NextWord(rest), 25 - kPortraitHeight);
      // Any word left after the row, or a missing name, is reported.
      if (item.portrait.empty() || !rest.empty()) entry.Fail(field.line, "expected: portrait = <name> <column> <row>");
    } else {
      entry.Fail(field.line, "a page holds text and portrait lines");
    }
    page.push_back(std::move(item));
  }
  return page;
}

const Page& GetPage(std::string_view name) {
  static const auto pages = [] {
    std::map<std::string, Page, std::less<>> result;
    for (const platform::DataEntry& entry : platform::LoadDataEntries("lore/data/story_pages.txt")) {
      // emplace keeps the first entry when a key repeats.
      result.emplace(entry.key, ParsePage(entry));
    }
    return result;
  }();
  auto it = pages.find(name);
  // An unknown page name throws instead of drawing an empty screen.
  if (it == pages.end()) throw std::runtime_error("no story page " + std::string(name));
  return it->second;
}

// A clear white-on-black screen with the page's lines and portrait.
void DrawPage(std::string_view name) {
  ClearScreenWhite();
  for (const PageItem& item : GetPage(name)) {
    if (!item.portrait.empty()) {
      // A false result, for a portrait name that is not known, becomes an exception naming it.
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
  // A pay of zero skips AddCredits, but the credits field is redrawn either way.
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

// Any food above zero picks the fed text; zero or less picks the starved one.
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
