/*
 * Colours and draws log entries, inserts new entries by type, and shows the log six entries to a
 * screen. Add keeps the list ordered from the highest type down, so ShowPage draws it in that
 * order with no sorting of its own.
 */
#include "world/message_list.h"

#include "console/draw.h"
#include "console/palette.h"
#include "console/text.h"

// Types 1 and 2 share one attribute, as do 3 and 4; any type outside 0 to 6 gets 240.
std::uint16_t Message::Attribute() const {
  switch (type) {
    case 0: return 5;
    case 1:
    case 2: return 3;
    case 3:
    case 4: return 10;
    case 5: return 14;
    case 6: return 12;
    default: return 240;
  }
}

void Message::Draw(int x, int y) const {
  std::uint16_t attribute = Attribute();
  SetTextColor(attribute);
  PrintWrapped(text, x, y, 70, attribute, false, 2, 0, true);
}

void MessageList::Add(std::string_view text, int type) {
  Message message;
  message.type = type;
  message.text = FitField(text, Message::kTextCapacity);
  // Behind every message of a higher or equal type, ahead of every lower one.
  auto it = messages_.begin();
  while (it != messages_.end() && it->type >= type) ++it;
  messages_.insert(it, std::move(message));
}

const Message* MessageList::At(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &messages_[static_cast<std::size_t>(index)];
}

void MessageList::ShowPage(int first) const {
  static constexpr int kSlotRows[kPageSize] = {4, 7, 10, 13, 16, 19};
  const int count = GetCount();
  // Six or fewer messages fit one page and are drawn from index 0, whatever `first` is.
  if (count < kPageSize + 1) {
    for (int i = 0; i < count; ++i) messages_[static_cast<std::size_t>(i)].Draw(3, kSlotRows[i]);
  } else if (first + kPageSize > count) {
    int slot = 0;
    for (int i = first; i < count && slot < kPageSize; ++i, ++slot) {
      messages_[static_cast<std::size_t>(i)].Draw(3, kSlotRows[slot]);
    }
    // On a last, partly filled page, with 10 messages and first 6, four entries are drawn and the
    // two slots left are blanked on both of their lines.
    const std::string blanks(72, ' ');
    for (int blank = 0; blank < kPageSize - count % kPageSize && slot < kPageSize; ++blank, ++slot) {
      PrintAt(blanks, 3, kSlotRows[slot], palette::kWhite);
      PrintAt(blanks, 3, kSlotRows[slot] + 1, palette::kWhite);
    }
  } else {
    for (int slot = 0; slot < kPageSize; ++slot) {
      messages_[static_cast<std::size_t>(first + slot)].Draw(3, kSlotRows[slot]);
    }
  }
  SetTextColor(palette::kWhite);
  PutCharAt(first + kPageSize < count ? 16 : ' ', 71, 21, palette::kWhite);
  PutCharAt(first >= 1 ? 17 : ' ', 3, 21, palette::kWhite);
  PrintAt("Press ESCAPE to exit, or SPACE to see next page or use L/R keys", 2, 22, palette::kWhite);
}
