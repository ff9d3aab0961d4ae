/*
 * Tests MessageList: the ordering of posted messages, the text length cap, the colour for each
 * message type, and the paged view drawn by ShowPage. Add inserts each message by type, highest
 * first, and keeps posting order within a type. ShowPage draws six messages from a given first
 * index and marks the screen when there is a next or previous page.
 */
#include "world/message_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

std::vector<std::string> Texts(const MessageList& log) {
  std::vector<std::string> texts;
  for (int i = 0; i < log.GetCount(); ++i) texts.push_back(log.At(i)->text);
  return texts;
}

// The two type-3 messages keep their posting order, a3 before c3. A new message starts unread, and
// At returns nullptr for an index past the end, including on an empty list.
TEST(MessageListTest, SortsByTypeHighestFirstKeepingPostingOrder) {
  MessageList log;
  log.Add("a3", 3);
  log.Add("b5", 5);
  log.Add("c3", 3);
  log.Add("d6", 6);
  log.Add("e0", 0);
  log.Add("f7", 7);
  log.Add("g-1", -1);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"f7", "d6", "b5", "a3", "c3", "e0", "g-1"}));
  EXPECT_EQ(log.GetCount(), 7);
  EXPECT_FALSE(log.At(0)->read);
  log.Clear();
  EXPECT_EQ(log.GetCount(), 0);
  EXPECT_EQ(log.At(0), nullptr);
}

// Text is cut to 149 characters, so the 'L' at index 148 is the last character kept. Text of
// exactly 149 characters stays whole.
TEST(MessageListTest, KeepsAtMost149Characters) {
  MessageList log;
  std::string longText(164, 'x');
  longText[148] = 'L';
  log.Add(longText, 4);
  ASSERT_EQ(log.At(0)->text.size(), 149u);
  EXPECT_EQ(log.At(0)->text.back(), 'L');
  log.Add(std::string(149, 'y'), 4);
  EXPECT_EQ(log.At(1)->text, std::string(149, 'y'));
}

// Types 0 to 6 each map to their own attribute, and 7 and -1 both get 240. A default Message has
// the text "Message input failed".
TEST(MessageListTest, AttributeByType) {
  const std::vector<std::pair<int, int>> table = {{0, 5},  {1, 3},  {2, 3},   {3, 10},  {4, 10},
                                                  {5, 14}, {6, 12}, {7, 240}, {-1, 240}};
  for (auto [type, attribute] : table) {
    Message message;
    message.type = type;
    EXPECT_EQ(message.Attribute(), attribute) << type;
  }
  EXPECT_EQ(Message{}.text, "Message input failed");
}

// Messages sit three rows apart from row 4, so the sixth lands on row 19. Type 2 draws with
// attribute 3. With only one page there is no mark at (71,21) or (3,21).
TEST(MessageListTest, OneFullPageShowsNoMarks) {
  platform::HeadlessConsole console;
  MessageList log;
  for (int i = 0; i < 6; ++i) log.Add("msg" + std::to_string(i), 2);
  log.ShowPage(0);
  EXPECT_EQ(console.Row(4).substr(3, 4), "msg0");
  EXPECT_EQ(console.Row(19).substr(3, 4), "msg5");
  EXPECT_EQ(console.At(4, 4).attr, 3);
  EXPECT_EQ(console.At(71, 21).ch, ' ');
  EXPECT_EQ(console.At(3, 21).ch, ' ');
  EXPECT_EQ(console.Row(22).substr(2, 63), "Press ESCAPE to exit, or SPACE to see next page or use L/R keys");
}

// With a seventh message, page one shows character 16 at (71,21) as the next-page mark.
// ShowPage(6) starts page two at the seventh message and shows character 17 at (3,21) as the
// previous-page mark.
TEST(MessageListTest, SevenMessagesMakeTwoPages) {
  platform::HeadlessConsole console;
  MessageList log;
  for (int i = 0; i < 7; ++i) log.Add("msg" + std::to_string(i), 6);
  log.ShowPage(0);
  EXPECT_EQ(console.Row(19).substr(3, 4), "msg5");
  EXPECT_EQ(console.At(71, 21).ch, 16);
  EXPECT_EQ(console.At(3, 21).ch, ' ');

  log.ShowPage(6);
  EXPECT_EQ(console.Row(4).substr(3, 4), "msg6");
  EXPECT_EQ(console.At(3, 4).attr, 12);
  // The five empty slots below msg6 are blanked across columns 3 to 74, with attribute 15 at
  // column 74.
  for (int y : {7, 8, 10, 11, 13, 14, 16, 17, 19, 20}) {
    EXPECT_EQ(console.Row(y).substr(3, 72), std::string(72, ' ')) << y;
    EXPECT_EQ(console.At(74, y).attr, 15) << y;
  }
  EXPECT_EQ(console.At(71, 21).ch, ' ');
  EXPECT_EQ(console.At(3, 21).ch, 17);
}

// Thirty words need more than two rows, yet drawing stops after rows 4 and 5, so row 6 stays clear
// for the next slot.
TEST(MessageListTest, LongMessageDrawsAtMostTwoLines) {
  platform::HeadlessConsole console;
  MessageList log;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word ";
  log.Add(text, 5);
  log.ShowPage(0);
  EXPECT_NE(console.Row(4).find("word"), std::string::npos);
  EXPECT_NE(console.Row(5).find("word"), std::string::npos);
  EXPECT_EQ(console.Row(6).find("word"), std::string::npos);
}

}  // namespace
