#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/list_box.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "console/text.h"
#include "lore/encyclopedia.h"
#include "platform/platform.h"

namespace {

constexpr std::uint16_t kPlain = palette::kWhite;
constexpr std::uint16_t kActive = palette::kTabSelected;  // the part of the screen that has the keys
constexpr std::uint16_t kBlack = palette::kBlack;
constexpr std::uint16_t kNotice = palette::kHighlight;
constexpr std::uint16_t kLines = palette::kBoxLines;
constexpr std::uint16_t kFrameColour = palette::kDeckBackground;

constexpr int kQueryX = 11;
constexpr int kQueryY = 4;
constexpr int kQueryCapacity = 29;
constexpr int kListX = 5;
constexpr int kListY = 9;
constexpr int kListWidth = 30;
constexpr int kPaneRows = 13;
constexpr int kDataX = 38;
constexpr int kDataWidth = 37;
constexpr int kStatusX = 50;

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kExtendedPrefix = 224;

bool IsTyped(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == ' '; }

std::string Rule(char left, int width, char right) { return left + std::string(static_cast<std::size_t>(width - 2), '\xCD') + right; }

void DrawSearchLabel(std::uint16_t attribute) { PrintAt("SEARCH:", 3, kQueryY, attribute); }

void ShowTopicText(const std::string& text) {
  PrintWrapped(text, kDataX, kListY, kDataWidth, kPlain, false, kPaneRows, 0, true);
}

class SearchScreen {
 public:
  void Run() {
    DrawSearchScreenFrame();
    platform::GetScreen().SetCursorVisible(false);
    platform::GetScreen().SetCursor(kQueryX, kQueryY);
    bool running = true;
    while (running) {
      DrawSearchLabel(kActive);
      // Nothing on this line moves between keys, so typing waits in the
      // blocking read rather than spinning on the keyboard test.
      const int code = platform::GetCh();
      if (code == kEscape) running = false;
      SetTextColor(kPlain);
      if (IsTyped(code)) {
        Type(static_cast<char>(code));
      } else if (code == kEnter) {
        Search();
      } else if (code == kBackspace) {
        Erase();
      } else if (code == kExtendedPrefix || code == 0) {
        // An extended or function key: its second code is no letter typed.
        platform::GetCh();
      }
    }
  }

 private:
  // The typing column always follows the query, so the line never holds
  // more or less than what was typed.
  int Column() const { return kQueryX + static_cast<int>(query_.size()); }

  void Type(char c) {
    if (query_.size() >= static_cast<std::size_t>(kQueryCapacity)) return;
    PutCharAt(static_cast<std::uint8_t>(c), Column(), kQueryY, kPlain);
    query_ += c;
    platform::GetScreen().SetCursor(Column(), kQueryY);
  }

  void Erase() {
    if (query_.empty()) return;
    query_.pop_back();
    PutCharAt(' ', Column(), kQueryY, kPlain);
    platform::GetScreen().SetCursor(Column(), kQueryY);
  }

  void Search() {
    const std::vector<int> hits = encyclopedia_.Search(query_);
    std::vector<ListRow> rows;
    std::vector<const std::string*> texts;
    for (int index : hits) {
      rows.emplace_back(encyclopedia_.GetTitle(index));
      texts.push_back(&encyclopedia_.GetText(index));
    }
    PrintAt(std::string(16, ' '), kStatusX, kQueryY, kBlack);
    if (hits.empty()) {
      ShowNoResults();
    } else {
      BrowseTopics(rows, texts);
    }
    PrintAt(std::string(static_cast<std::size_t>(kQueryCapacity), ' '), kQueryX, kQueryY, kPlain);
    query_.clear();
    platform::GetScreen().SetCursor(kQueryX, kQueryY);
  }

  static void ShowNoResults() {
    for (int row = kListY; row < kListY + kPaneRows; ++row) {
      PrintAt(std::string(31, ' '), kListX, row, kBlack);
      PrintAt(std::string(38, ' '), kDataX, row, kBlack);
    }
    PrintAt("No Results Found", kStatusX, kQueryY, kNotice);
    DrawSearchLabel(kPlain);
    WaitForKey();
    DrawSearchLabel(kActive);
    PrintAt(std::string(16, ' '), kStatusX, kQueryY, kBlack);
  }

  static void BrowseTopics(const std::vector<ListRow>& rows, const std::vector<const std::string*>& texts) {
    const int found = static_cast<int>(rows.size());
    ListBoxState place;
    DrawSearchLabel(kPlain);
    PrintAt(" TOPIC ", 4, 7, kActive);
    PrintAt(NumberText(found, 2) + " topics found", 16, 7, kActive);
    PrintAt("Press Escape To Search Again", 46, kQueryY, kPlain);
    // The highlighted topic's text shows from the start, not only after the
    // first key: the pane never holds another search's text beside the list.
    ShowTopicText(*texts.front());
    for (;;) {
      // Nothing is flushed here: arrows typed ahead all move the highlight.
      const int result = RunListBox(rows, kListX, kListY, kListWidth, kPaneRows, found, false, place, ListBoxMode::Step);
      ShowTopicText(*texts.at(static_cast<std::size_t>(place.topIndex + place.cursorRow)));
      if (result == kListEscape) break;
    }
    PrintAt(std::string(28, ' '), 46, kQueryY, kBlack);
    DrawSearchLabel(kActive);
    PrintAt(" TOPIC ", 4, 7, kPlain);
    PrintAt(std::string(15, ' '), 16, 7, kPlain);
  }

  Encyclopedia encyclopedia_;
  std::string query_;
};

}  // namespace

void DrawSearchScreenFrame() {
  DrawScreenFrame(kFrameColour, true);
  PrintAt("         Enter text to search - Highlight topic to view its data", 3, 2, kPlain);
  // The query box.
  PrintAt(Rule('\xC9', 31, '\xBB'), 10, 3, kLines);
  PutCharAt(0xBA, 10, kQueryY, kLines);
  PutCharAt(0xBA, 40, kQueryY, kLines);
  PrintAt(Rule('\xC8', 31, '\xBC'), 10, 5, kLines);
  DrawSearchLabel(kPlain);
  // The tabs above the two panes, their sides running into the panes' top rule.
  PrintAt(Rule('\xC9', 9, '\xBB'), 3, 6, kLines);
  PrintAt(Rule('\xC9', 8, '\xBB'), 36, 6, kLines);
  for (int x : {3, 11, 36, 43}) PutCharAt(0xBA, x, 7, kLines);
  PrintAt("TOPIC", 5, 7, kPlain);
  PrintAt("DATA", 38, 7, kPlain);
  std::string top = Rule('\xCC', 74, '\xBB');
  top[11 - 3] = '\xCA';
  top[36 - 3] = '\xCE';
  top[43 - 3] = '\xCA';
  PrintAt(top, 3, 8, kLines);
  for (int row = kListY; row < kListY + kPaneRows; ++row) {
    for (int x : {3, 36, 76}) PutCharAt(0xBA, x, row, kLines);
  }
  std::string bottom = Rule('\xC8', 74, '\xBC');
  bottom[36 - 3] = '\xCA';
  PrintAt(bottom, 3, 22, kLines);
}

void RunInterglactanetSearch() {
  SearchScreen screen;
  screen.Run();
}
