/*
 * Checks the platform layer's keyboard, pause, exit and random-number functions against a scripted
 * HeadlessConsole. Each test builds a console, queues key presses, idle polls or keys typed during
 * a pause, then calls the free functions ReadKeyRecord, KeyHit, GetCh, FlushInput and Pause, which
 * consume that script. Reading past the end of the script throws ScriptExhausted instead of
 * blocking. KeyForChar and KeyForSpecial turn bytes and named keys into KeyRecords, and the last
 * test checks the Is* predicates against all of those records. The random tests check that
 * reseeding repeats a sequence and that scripted draws do not move the generator.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/random.h"

using namespace platform;

TEST(Keys, TypedBytesGiveConsoleKeyCodes) {
  // Each case is a typed byte, the key code it must map to and the character the record must
  // carry; letters map to the upper-case key code but keep their typed case.
  struct Case {
    char typed;
    std::uint16_t vk;
    std::uint8_t ch;
  };
  // '\r' and '\n' both become Enter with character 13, and byte 127 becomes Backspace with
  // character 8, so code that tests the character sees the same values for both spellings.
  const Case cases[] = {
      {'\r', vk::kEnter, 13}, {'\n', vk::kEnter, 13}, {27, vk::kEscape, 27}, {127, vk::kBackspace, 8},
      {' ', vk::kSpace, 32},  {'a', 'A', 'a'},        {'Y', 'Y', 'Y'},       {'7', '7', '7'},
      // Punctuation never carries its ASCII code: "&" must not act as Up.
      {'&', '7', '&'},        {'(', '9', '('},        {'%', '5', '%'},       {'\'', 222, '\''},
      {'!', '1', '!'},        {'"', 222, '"'},        {'}', 221, '}'},       {';', 186, ';'},
      {'/', 191, '/'},        {'-', 189, '-'},
  };
  for (const Case& c : cases) {
    auto key = KeyForChar(static_cast<std::uint8_t>(c.typed));
    ASSERT_TRUE(key.has_value()) << int(c.typed);
    EXPECT_EQ(key->vk, c.vk) << c.typed;
    EXPECT_EQ(key->ch, c.ch) << c.typed;
    // No record from a typed byte is extended; the final test relies on this to keep typed bytes
    // from acting as arrows.
    EXPECT_FALSE(key->extended);
  }
  // Bytes without a mapping, such as 200 or the control byte 1, give an empty optional rather than
  // a record.
  EXPECT_FALSE(KeyForChar(200).has_value());
  EXPECT_FALSE(KeyForChar(1).has_value());
}

TEST(Keys, EveryPressIsAKeyDownThenAKeyUp) {
  HeadlessConsole console;
  // Press and Type chain, and each key yields two records, down then up, so four reads drain Up
  // and 'y' and the fifth finds the script empty.
  console.Press(SpecialKey::Up).Type("y");
  KeyRecord down = ReadKeyRecord();
  KeyRecord up = ReadKeyRecord();
  EXPECT_TRUE(down.keyDown);
  EXPECT_FALSE(up.keyDown);
  EXPECT_EQ(down.vk, vk::kUp);
  EXPECT_EQ(up.vk, vk::kUp);
  EXPECT_EQ(ReadKeyRecord().ch, 'y');
  EXPECT_EQ(ReadKeyRecord().ch, 'y');
  EXPECT_THROW(ReadKeyRecord(), ScriptExhausted);
}

TEST(Keys, PolledTestSeesOnlyKeyDownsAndFlushDropsPendingRecords) {
  HeadlessConsole console;
  // Idle(2) makes the first two KeyHit polls report nothing before the typed keys become visible.
  console.Idle(2).Type("a").Type("b");
  EXPECT_FALSE(KeyHit());
  EXPECT_FALSE(KeyHit());
  // The third poll sees the key-down of 'a'.
  EXPECT_TRUE(KeyHit());
  EXPECT_TRUE(ReadKeyRecord().keyDown);
  EXPECT_FALSE(KeyHit());  // only the key-up of "a" is waiting
  FlushInput();
  EXPECT_TRUE(KeyHit());  // "b" is released into the empty queue
  EXPECT_EQ(ReadKeyRecord().ch, 'b');
}

TEST(Keys, TypeAheadInABurstIsDroppedByTheFlush) {
  HeadlessConsole console;
  // Burst queues both keys at once, so after '1' is read, its key-up and all of '2' are pending
  // and the flush drops them; '3' was queued separately and survives.
  console.Burst({*KeyForChar('1'), *KeyForChar('2')}).Type("3");
  EXPECT_EQ(ReadKeyRecord().ch, '1');
  FlushInput();
  EXPECT_EQ(ReadKeyRecord().ch, '3');
}

// Keys typed while the game pauses wait unread: WaitForKey's discard (or any
// flush) drops them, and only a read with no discard before it takes them.
TEST(Keys, KeysTypedDuringAPauseWaitUntilADiscardDropsThem) {
  {
    HeadlessConsole console;
    // The 500 ms pause lets 'a' and 'b' arrive, the flush drops them, and the read reaches 'c'.
    console.TypeDuringPause("ab").Type("c");
    Pause(500);
    FlushInput();
    EXPECT_EQ(ReadKeyRecord().ch, 'c');
  }
  {
    HeadlessConsole console;
    // With no flush, the key typed during the pause is the first one read.
    console.TypeDuringPause("d").Type("e");
    Pause(500);
    EXPECT_TRUE(KeyHit());
    EXPECT_EQ(ReadKeyRecord().ch, 'd');
  }
  {
    HeadlessConsole console;
    console.TypeDuringPause("f");
    // Without a Pause to release it, the key typed during a pause cannot be read, and the read
    // throws std::logic_error.
    EXPECT_THROW(ReadKeyRecord(), std::logic_error);
  }
}

TEST(Keys, UnbufferedReadGives224AndAScanCodeForExtendedKeys) {
  HeadlessConsole console;
  console.Press(SpecialKey::Up).Press(SpecialKey::Down).Press(SpecialKey::Left).Press(SpecialKey::Right).Type("q");
  std::vector<int> got;
  // Four arrow keys give two values each and 'q' gives one, so nine reads drain the script.
  for (int i = 0; i < 9; ++i) got.push_back(GetCh());
  // Each extended key comes back as 224 followed by a code for that key, while a plain byte comes
  // back alone.
  EXPECT_EQ(got, (std::vector<int>{224, 72, 224, 80, 224, 75, 224, 77, 'q'}));
}

TEST(Keys, ReadingPastTheScriptThrowsSoNoTestCanHang) {
  HeadlessConsole console;
  // Idle(1) covers one poll; the next poll and any read after it throw ScriptExhausted.
  console.Idle(1);
  EXPECT_FALSE(KeyHit());
  EXPECT_THROW(KeyHit(), ScriptExhausted);
  EXPECT_THROW(GetCh(), ScriptExhausted);
}

TEST(Platform, PausesAreLoggedAndExitThrowsInTests) {
  HeadlessConsole console;
  Pause(50);
  Pause(40);
  EXPECT_EQ(console.Pauses(), (std::vector<int>{50, 40}));
  try {
    // ExitProgram throws ProgramExit carrying the exit code, so the test process keeps running and
    // can check the code.
    ExitProgram(0);
    FAIL() << "ExitProgram returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST(Random, DrawsAreFifteenBitsRepeatableAndScriptable) {
  SeedRandom(1);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random());
  SeedRandom(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random(), first[static_cast<std::size_t>(i)]);
  // Pins the exact draws for seed 1, so any change to the generator shows up here.
  EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

  RandomState saved = GetRandomState();
  // ScriptRandom queues values that Random returns in order before it goes back to the generator.
  ScriptRandom({7, 32767});
  EXPECT_EQ(Random(), 7);
  EXPECT_EQ(Random(), 32767);
  EXPECT_EQ(GetRandomState(), saved);  // scripted draws leave the generator where it was
  for (int i = 0; i < 1000; ++i) {
    int r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
  }
}

TEST(Keys, NamedKeysAgreeWithTheCharacterOnEveryRecordThePlatformMakes) {
  std::vector<KeyRecord> records;
  for (int byte = 0; byte < 256; ++byte) {
    // Collects the record of every byte, 0 through 255, that KeyForChar maps.
    if (auto key = KeyForChar(static_cast<std::uint8_t>(byte))) records.push_back(*key);
  }
  for (SpecialKey special : {SpecialKey::Up, SpecialKey::Down, SpecialKey::Left, SpecialKey::Right,
                             SpecialKey::PageUp, SpecialKey::PageDown, SpecialKey::Home, SpecialKey::End,
                             SpecialKey::Insert, SpecialKey::Delete}) {
    records.push_back(KeyForSpecial(special));
  }
  int arrows = 0;
  for (const KeyRecord& key : records) {
    // Screens that read Enter and Escape by their character get the same keys.
    EXPECT_EQ(IsEnter(key), key.ch == 13) << int(key.ch) << " " << key.vk;
    EXPECT_EQ(IsEscape(key), key.ch == 27) << int(key.ch) << " " << key.vk;
    // Each bool adds as 0 or 1, so named counts how many of the four arrow predicates accept the
    // key.
    const int named = IsUp(key) + IsDown(key) + IsLeft(key) + IsRight(key);
    EXPECT_EQ(IsArrow(key), named == 1) << key.vk;
    EXPECT_TRUE(!IsArrow(key) || key.extended) << key.vk;  // no typed byte acts as an arrow
    arrows += named;
  }
  // Four named arrows in all, with none of them from typed bytes, means the four arrow specials
  // are the only arrows.
  EXPECT_EQ(arrows, 4);
}
