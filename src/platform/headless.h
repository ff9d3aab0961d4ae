#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A read or poll found the key script used up: how tests leave the endless
// title and deck loops.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// The program asked to end (credits, endings).
struct ProgramExit {
  int code;
};

// The test console: a scripted keyboard and a screen to read back. While it
// lives it is the backend in use, on a cleared screen.
class HeadlessConsole final : public Backend {
 public:
  HeadlessConsole();
  ~HeadlessConsole() override;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // Script entries, released one at a time and only when the game reads or
  // polls with nothing pending.
  HeadlessConsole& Type(std::string_view text);  // each byte one key press
  HeadlessConsole& Press(SpecialKey key);
  HeadlessConsole& Press(std::uint8_t ch);
  HeadlessConsole& Idle(int polls);                          // KeyHit false n times
  HeadlessConsole& Burst(const std::vector<KeyRecord>& keyDowns);  // released together
  HeadlessConsole& Raw(const KeyRecord& record);             // one record as it is
  // Keys typed while the game pauses: they reach the keyboard at the next
  // pause and wait there, unread, until a read takes them or a discard drops
  // them. Reading on with no pause before them is a fault of the script.
  HeadlessConsole& TypeDuringPause(std::string_view text);
  bool ScriptDone() const { return next_ >= script_.size(); }

  const Screen& screen() const { return GetScreen(); }
  std::string Row(int y, bool visibleOnly = false) const { return GetScreen().RowText(y, visibleOnly); }
  const Cell& At(int x, int y) const { return GetScreen().At(x, y); }
  // Pauses asked for, in order, in milliseconds.
  const std::vector<int>& Pauses() const { return pauses_; }
  int Presents() const { return presents_; }

  void FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) override;
  void DiscardPendingInput() override { typedAhead_.clear(); }
  void Present(const Screen&) override { ++presents_; }
  void Sleep(int milliseconds) override;
  [[noreturn]] void Exit(int code) override { throw ProgramExit{code}; }

 private:
  struct IdleEntry {
    int polls;
  };
  struct RecordsEntry {
    std::vector<KeyRecord> records;
    bool duringPause = false;
  };
  using Entry = std::variant<IdleEntry, RecordsEntry>;

  HeadlessConsole& PressRecord(KeyRecord keyDown);

  std::vector<Entry> script_;
  std::size_t next_ = 0;
  std::vector<int> pauses_;
  // Typed during a pause and not yet read.
  std::vector<KeyRecord> typedAhead_;
  int presents_ = 0;
};

}  // namespace platform
