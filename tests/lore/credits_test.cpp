/*
 * Tests FadeText and ShowCredits through FadeRecorder, a platform backend that records every
 * pause. Each Sleep pairs its length with the watched cell's attribute and the visible text from
 * the last Present. So one step shows the frame that stayed on screen during that pause.
 * FetchInput throws ScriptExhausted, and Exit throws ProgramExit. Because of this, ShowCredits'
 * end of program is caught and its code checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lore/credits.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Notes, at every pause, how long it was and how the screen stood: the fade
// shows its colours only between pauses.
class FadeRecorder final : public platform::Backend {
 public:
  // One recorded pause: its length and the frame shown while it lasted.
  struct Step {
    int milliseconds;
    std::uint16_t attr;  // of the watched cell
    std::string visibleText;
  };

  // The constructor installs itself and clears the shared screen, and the destructor uninstalls
  // it. Each recorder must therefore live across every call it records.
  FadeRecorder(int x, int y) : x_(x), y_(y) {
    platform::SetBackend(this);
    platform::GetScreen() = platform::Screen{};
  }
  ~FadeRecorder() override { platform::SetBackend(nullptr); }

  void FetchInput(std::deque<platform::KeyRecord>&, platform::FetchMode) override {
    throw platform::ScriptExhausted();
  }
  void DiscardPendingInput() override {}
  // Only the last frame before a Sleep counts; frames presented between two pauses without
  // sleeping are overwritten.
  void Present(const platform::Screen& screen) override {
    attr_ = screen.At(x_, y_).attr;
    text_ = screen.Text(true);
  }
  void Sleep(int milliseconds) override { steps.push_back({milliseconds, attr_, text_}); }
  [[noreturn]] void Exit(int code) override { throw platform::ProgramExit{code}; }

  std::vector<Step> steps;

 private:
  int x_;
  int y_;
  std::uint16_t attr_ = 0;
  std::string text_;
};

TEST(FadeTextTest, StepsThroughItsColoursWithItsPauses) {
  FadeRecorder recorder(4, 6);
  const std::string text = "Bram Tuyllen";
  FadeText(text, 4, 6);

  // The full-colour hold lasts 40 ms per character. "Bram Tuyllen" has 12 characters, so it holds
  // for 480 ms.
  const int hold = 40 * static_cast<int>(text.size());
  // Three 50 ms steps rise through attributes 8, 7 and 15. After the hold, three more fall through
  // 7, 8 and 0, for seven steps in all.
  const std::vector<std::pair<std::uint16_t, int>> expected = {{8, 50},   {7, 50}, {15, 50}, {15, hold},
                                                               {7, 50},   {8, 50}, {0, 50}};
  ASSERT_EQ(recorder.steps.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder.steps[i].attr, expected[i].first);
    EXPECT_EQ(recorder.steps[i].milliseconds, expected[i].second);
  }
  // Black on black at the end: written, but hidden.
  EXPECT_EQ(platform::GetScreen().RowText(6).substr(4, text.size()), text);
  // Passing true to RowText keeps only visible characters, so the row written in attribute 0 reads
  // as blank.
  EXPECT_EQ(platform::GetScreen().RowText(6, true).find_first_not_of(' '), std::string::npos);
}

TEST(FadeTextTest, EntriesSeparatedByEmptyLinesTakeTheirOwnRows) {
  platform::HeadlessConsole console;
  FadeText("PRODUCER\n\nOrla Veskamp", 1, 2);
  EXPECT_EQ(console.Row(2).substr(1, 8), "PRODUCER");
  // The empty line between the entries leaves row 3 blank, and the second entry lands on row 4
  // rather than row 3.
  EXPECT_EQ(console.Row(3).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(console.Row(4).substr(1, 12), "Orla Veskamp");
  // The entry ends at attribute 0, the last step of its fade.
  EXPECT_EQ(console.At(1, 4).attr, 0);
}

TEST(ShowCreditsTest, RollsElevenPagesOnScreenThenEndsTheProgramWithCodeZero) {
  FadeRecorder recorder(0, 0);
  // Exit throws instead of ending the process, so reaching the FAIL line would mean ShowCredits
  // returned.
  try {
    ShowCredits();
    FAIL() << "the credits must end the program";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // Each of the eleven pages makes the seven fade steps checked above, so 77 pauses are expected.
  ASSERT_EQ(recorder.steps.size(), 11u * 7u);
  // Each page is read at its fourth step, alone on the screen.
  std::vector<std::string> pages;
  // Index 3 of each group of seven is the hold step, when the page is fully shown: 3, 10, 17 and
  // so on.
  for (std::size_t i = 3; i < recorder.steps.size(); i += 7) pages.push_back(recorder.steps[i].visibleText);
  EXPECT_NE(pages.front().find("Orla Veskamp"), std::string::npos);
  EXPECT_NE(pages.back().find("2002"), std::string::npos);
  for (const std::string& page : pages) EXPECT_NE(page.find_first_not_of(" \n"), std::string::npos);
  // No page runs off the bottom of the screen.
  EXPECT_EQ(platform::GetScreen().ClippedCount(), 0);
  // After the last fade nothing visible remains on screen.
  EXPECT_EQ(platform::GetScreen().Text(true).find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
