/*
 * Routes the game's screen and keyboard calls through one installed backend. When none is set, a
 * backend that does nothing stands in. Key records from the backend pile up in a shared queue,
 * which KeyHit, ReadKeyRecord and GetCh use up. GetCh splits an extended key into 224 followed by
 * its scan code, and the scan code is held between calls. Before blocking, sleeping or exiting,
 * the single screen is presented so the latest drawing is shown. Installing a backend empties the
 * queue and any held scan code.
 */
#include "platform/platform.h"

#include <cstdlib>

namespace platform {

namespace {

class NullBackend final : public Backend {
 public:
  // Adds no records, so with this backend KeyHit stays false.
  void FetchInput(std::deque<KeyRecord>&, FetchMode) override {}
  void DiscardPendingInput() override {}
  void Present(const Screen&) override {}
  void Sleep(int) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

struct InputState {
  std::deque<KeyRecord> queue;
  int pendingScanCode = 0;  // second byte of an extended key for GetCh
};

NullBackend& Null() {
  static NullBackend backend;
  return backend;
}

Backend*& Current() {
  static Backend* backend = &Null();
  return backend;
}

InputState& Input() {
  static InputState state;
  return state;
}

bool HasKeyDown(const std::deque<KeyRecord>& queue) {
  for (const KeyRecord& record : queue) {
    // Key-up records, and key-downs with neither a character nor the extended flag, are passed
    // over here.
    if (record.keyDown && (record.ch != 0 || record.extended)) return true;
  }
  return false;
}

}  // namespace

void SetBackend(Backend* backend) {
  Current() = backend ? backend : &Null();
  // Keys queued from the previous backend, and a half-delivered extended key, must not leak into
  // the new one.
  Input() = InputState{};
}

Screen& GetScreen() {
  static Screen screen;
  return screen;
}

void ClearScreen() { GetScreen().Clear(); }

void HideCursor() {
  GetScreen().SetCursorVisible(false);
  GetScreen().SetCursor(0, 0);
}

bool KeyHit() {
  InputState& input = Input();
  // State already held is checked first, so the backend is polled only when nothing is waiting
  // locally.
  if (input.pendingScanCode != 0) return true;
  if (HasKeyDown(input.queue)) return true;
  Current()->FetchInput(input.queue, FetchMode::Poll);
  return HasKeyDown(input.queue);
}

KeyRecord ReadKeyRecord() {
  InputState& input = Input();
  if (input.queue.empty()) {
    // Shown before blocking, so the player sees the screen they are answering.
    Current()->Present(GetScreen());
    Current()->FetchInput(input.queue, FetchMode::Block);
  }
  KeyRecord record = input.queue.front();
  input.queue.pop_front();
  return record;
}

void FlushInput() {
  Input().queue.clear();
  Input().pendingScanCode = 0;
  Current()->DiscardPendingInput();
}

int GetCh() {
  InputState& input = Input();
  if (input.pendingScanCode != 0) {
    int code = input.pendingScanCode;
    input.pendingScanCode = 0;
    return code;
  }
  for (;;) {
    KeyRecord record = ReadKeyRecord();
    if (!record.keyDown) continue;
    if (record.extended) {
      // For a scan code of 72, this call returns 224 and the next returns 72. A key whose scan
      // code is 0 is skipped entirely.
      input.pendingScanCode = ExtendedScanCode(record.vk);
      if (input.pendingScanCode == 0) continue;
      return 224;
    }
    if (record.ch != 0) return record.ch;
  }
}

void Pause(int milliseconds) {
  Current()->Present(GetScreen());
  Current()->Sleep(milliseconds);
}

void ExitProgram(int code) {
  Current()->Present(GetScreen());
  Current()->Exit(code);
  std::abort();  // a backend's Exit never returns
}

}  // namespace platform
