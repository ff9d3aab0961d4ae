#include <gtest/gtest.h>

#include "campaign/game_globals.h"
#include "campaign/status_bar.h"
#include "platform/headless.h"
#include "world/mothership.h"

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override { GetGlobals() = GameGlobals{}; }
  void TearDown() override { GetGlobals() = GameGlobals{}; }
  platform::HeadlessConsole console;
};

TEST_F(StatusBarTest, FrameHasTheHintTheSideBarsAndTheBar) {
  DrawScreenFrame(31, true);
  EXPECT_EQ(console.Row(0), "                     Press Escape To Return To Previous Menu                    ");
  for (int y = 1; y <= 22; ++y) {
    EXPECT_EQ(console.At(0, y).attr, 31);
    EXPECT_EQ(console.At(79, y).attr, 31);
    EXPECT_EQ(console.At(2, y).attr, 15);
  }
  EXPECT_EQ(console.Row(23).substr(0, 10), " DAY:    1");
  // The cent signs are the single code-page-437 byte 155.
  EXPECT_EQ(console.At(27, 23).ch, 155);
  EXPECT_EQ(console.At(43, 23).ch, '1');
  EXPECT_EQ(console.Row(23).substr(43 + 3, 17), "100,000          ");  // three ¢ of two bytes each before it
  EXPECT_EQ(console.At(1, 24).ch, 220);
  EXPECT_EQ(console.At(78, 24).ch, 220);
  EXPECT_EQ(console.At(79, 24).attr, 15);  // the last cell is never written
  DrawScreenFrame(31, false);
  EXPECT_EQ(console.Row(0), std::string(80, ' '));
}

TEST_F(StatusBarTest, FieldsShowLastDigitsOrBlanks) {
  GetGlobals().credits = 4294967295u;  // past 2^31 still shows its digits
  GetGlobals().day = 12345;
  DrawStatusBar(31);
  std::string row = console.Row(23);
  EXPECT_EQ(row.substr(6, 4), "2345");
  EXPECT_NE(row.find("4,294,967,295    "), std::string::npos);
  GetGlobals().credits = 100;
  RefreshCreditsField(31);
  EXPECT_NE(console.Row(23).find("100              Skorvath"), std::string::npos);
  // A stock past 2^31 is a full tank, not a debt.
  const std::uint32_t fuel = GetMothership().GetFuel();
  GetMothership().SetFuel(2147483648u);
  RefreshFuelField(31);
  GetMothership().SetFuel(fuel);
  EXPECT_NE(console.Row(24).find("FUEL: 7,483,648 "), std::string::npos) << console.Row(24);
}
