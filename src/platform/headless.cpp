/*
 * A scripted backend for tests: the builder methods queue key presses and idle polls, FetchInput
 * releases one script entry each time the game reads or polls with an empty queue, and Sleep
 * records pauses and moves keys scripted for a pause into typedAhead_. Keys waiting in typedAhead_
 * reach the queue before any further script entry.
 */
#include "platform/headless.h"

namespace platform {

namespace {

// Throws std::invalid_argument for a byte KeyForChar has no key for, so no scripted character is
// dropped silently.
KeyRecord TypedKey(std::uint8_t ch) {
  std::optional<KeyRecord> key = KeyForChar(ch);
  if (!key) throw std::invalid_argument("no key types this byte");
  return *key;
}

// Each key's down record, then its up record.
std::vector<KeyRecord> Presses(const std::vector<KeyRecord>& keys) {
  std::vector<KeyRecord> records;
  for (KeyRecord key : keys) {
    key.keyDown = true;
    records.push_back(key);
    key.keyDown = false;
    records.push_back(key);
  }
  return records;
}

}  // namespace

// Registers itself as the backend and clears the shared screen; the destructor unregisters it.
HeadlessConsole::HeadlessConsole() {
  SetBackend(this);
  GetScreen() = Screen{};
}

HeadlessConsole::~HeadlessConsole() { SetBackend(nullptr); }

HeadlessConsole& HeadlessConsole::PressRecord(KeyRecord keyDown) {
  script_.push_back(RecordsEntry{Presses({keyDown})});
  return *this;
}

// Each byte becomes its own entry, released at separate fetches, whereas Burst releases all its
// presses at once.
HeadlessConsole& HeadlessConsole::Type(std::string_view text) {
  for (char c : text) Press(static_cast<std::uint8_t>(c));
  return *this;
}

HeadlessConsole& HeadlessConsole::Press(SpecialKey key) { return PressRecord(KeyForSpecial(key)); }

HeadlessConsole& HeadlessConsole::Press(std::uint8_t ch) { return PressRecord(TypedKey(ch)); }

HeadlessConsole& HeadlessConsole::Idle(int polls) {
  script_.push_back(IdleEntry{polls});
  return *this;
}

HeadlessConsole& HeadlessConsole::Burst(const std::vector<KeyRecord>& keyDowns) {
  script_.push_back(RecordsEntry{Presses(keyDowns)});
  return *this;
}

HeadlessConsole& HeadlessConsole::Raw(const KeyRecord& record) {
  script_.push_back(RecordsEntry{{record}});
  return *this;
}

HeadlessConsole& HeadlessConsole::TypeDuringPause(std::string_view text) {
  std::vector<KeyRecord> keys;
  for (char c : text) keys.push_back(TypedKey(static_cast<std::uint8_t>(c)));
  script_.push_back(RecordsEntry{Presses(keys), true});
  return *this;
}

// At most one pause-flagged entry moves per Sleep, and only when it is the very next one in the
// script.
void HeadlessConsole::Sleep(int milliseconds) {
  pauses_.push_back(milliseconds);
  if (next_ >= script_.size()) return;
  auto* entry = std::get_if<RecordsEntry>(&script_[next_]);
  if (entry == nullptr || !entry->duringPause) return;
  typedAhead_.insert(typedAhead_.end(), entry->records.begin(), entry->records.end());
  ++next_;
}

void HeadlessConsole::FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) {
  if (!queue.empty()) return;
  if (!typedAhead_.empty()) {
    queue.insert(queue.end(), typedAhead_.begin(), typedAhead_.end());
    typedAhead_.clear();
    return;
  }
  while (next_ < script_.size()) {
    Entry& entry = script_[next_];
    if (auto* idle = std::get_if<IdleEntry>(&entry)) {
      // A blocking read skips idle entries, as it does entries of zero or fewer polls. Idle(2)
      // makes two polls return with nothing queued; the third fetch moves on.
      if (mode == FetchMode::Block || idle->polls <= 0) {
        ++next_;
        continue;
      }
      if (--idle->polls == 0) ++next_;
      return;
    }
    const RecordsEntry& keys = std::get<RecordsEntry>(entry);
    // A pause-flagged entry reached here had no Sleep before it.
    if (keys.duringPause) throw std::logic_error("keys scripted for a pause were read before one");
    const auto& records = keys.records;
    queue.insert(queue.end(), records.begin(), records.end());
    ++next_;
    return;
  }
  throw ScriptExhausted();
}

}  // namespace platform
