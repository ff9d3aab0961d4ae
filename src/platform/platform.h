#pragma once
#include <deque>

#include "platform/keys.h"
#include "platform/screen.h"

// The game's whole contact with the machine: the screen, the keyboard, pauses
// and the end of the program. Game code calls only these.
namespace platform {

enum class FetchMode { Poll, Block };

// Where the screen is shown and keys come from: the real terminal or the
// headless test console.
class Backend {
 public:
  virtual ~Backend() = default;
  // Moves waiting key records into the queue. Block waits until there is one.
  virtual void FetchInput(std::deque<KeyRecord>& queue, FetchMode mode) = 0;
  // Drops whatever input is waiting at the source.
  virtual void DiscardPendingInput() = 0;
  virtual void Present(const Screen& screen) = 0;
  virtual void Sleep(int milliseconds) = 0;
  [[noreturn]] virtual void Exit(int code) = 0;
};

// The backend in use (not owned). With none installed, keys never come and
// nothing is shown.
void SetBackend(Backend* backend);

Screen& GetScreen();

// Output shorthands on the one screen.
void ClearScreen();
void HideCursor();

// True when a key-down record is waiting (an extended key's second byte of
// GetCh counts too). Each call stands for a millisecond of a polling loop's
// time: the terminal may wait in it, never past that moment, so what the loop
// draws keeps its pace; a key cuts the wait short.
bool KeyHit();
// The next input record, key-up records included; blocks.
KeyRecord ReadKeyRecord();
// Drops every pending record.
void FlushInput();
// Unbuffered character read: the next key-down's character; an extended key
// gives 224 and then its scan code on the next call.
int GetCh();

void Pause(int milliseconds);

// Ends the program: the terminal is restored first.
[[noreturn]] void ExitProgram(int code);

}  // namespace platform
