#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of the captain's log.
struct Message {
  static constexpr std::size_t kTextCapacity = 150;  // the text field, terminator included

  std::string text = "Message input failed";
  bool read = false;
  std::int32_t type = 0;  // 0 to 6: colour and place in the log

  // Console attribute for the message's type.
  std::uint16_t Attribute() const;
  // Up to two lines of 70 columns, each line cleared first.
  void Draw(int x, int y) const;

  friend bool operator==(const Message&, const Message&) = default;
};

// The captain's log: highest type first, equal types in the order posted.
class MessageList {
 public:
  static constexpr int kPageSize = 6;

  // Stores at most 149 characters of the text.
  void Add(std::string_view text, int type);
  int GetCount() const { return static_cast<int>(messages_.size()); }
  // The message at index, or nullptr when there is none.
  const Message* At(int index) const;
  void Clear() { messages_.clear(); }
  // One screenful from `first` (0 or a multiple of six), with the page marks
  // and the help line.
  void ShowPage(int first) const;

  friend bool operator==(const MessageList&, const MessageList&) = default;

 private:
  std::vector<Message> messages_;
};

// The campaign's message log (the Campaign value holds it).
MessageList& GetMessageList();
