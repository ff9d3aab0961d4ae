#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Virtual-key codes the screens match on.
namespace vk {
inline constexpr std::uint16_t kBackspace = 8;
inline constexpr std::uint16_t kTab = 9;
inline constexpr std::uint16_t kEnter = 13;
inline constexpr std::uint16_t kEscape = 27;
inline constexpr std::uint16_t kSpace = 32;
inline constexpr std::uint16_t kPageUp = 33;
inline constexpr std::uint16_t kPageDown = 34;
inline constexpr std::uint16_t kEnd = 35;
inline constexpr std::uint16_t kHome = 36;
inline constexpr std::uint16_t kLeft = 37;
inline constexpr std::uint16_t kUp = 38;
inline constexpr std::uint16_t kRight = 39;
inline constexpr std::uint16_t kDown = 40;
inline constexpr std::uint16_t kInsert = 45;
inline constexpr std::uint16_t kDelete = 46;
}  // namespace vk

// One console input record. Only key events exist here.
struct KeyRecord {
  bool keyDown = true;
  std::uint16_t vk = 0;
  std::uint8_t ch = 0;
  bool extended = false;  // arrows, paging and editing keys: no character

  friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

// The keys the screens name. Every record this platform makes for Enter or
// Escape carries the key code and the character alike (13, 27), so a screen
// that reads either gets the same answer; these helpers read the key code.
inline bool IsEnter(const KeyRecord& key) { return key.vk == vk::kEnter; }
inline bool IsEscape(const KeyRecord& key) { return key.vk == vk::kEscape; }
inline bool IsUp(const KeyRecord& key) { return key.vk == vk::kUp; }
inline bool IsDown(const KeyRecord& key) { return key.vk == vk::kDown; }
inline bool IsLeft(const KeyRecord& key) { return key.vk == vk::kLeft; }
inline bool IsRight(const KeyRecord& key) { return key.vk == vk::kRight; }
inline bool IsArrow(const KeyRecord& key) { return IsUp(key) || IsDown(key) || IsLeft(key) || IsRight(key); }

// Keys without a character of their own.
enum class SpecialKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Insert, Delete };

// The key-down record a typed byte makes: letters carry their upper-case code,
// punctuation the console's own key codes (never the ASCII code, which would
// make "&" act as Up). Bytes no key produces give nothing.
std::optional<KeyRecord> KeyForChar(std::uint8_t ch);

// The key-down record of a key without a character.
KeyRecord KeyForSpecial(SpecialKey key);

// The second byte of the unbuffered read for an extended key (after 224).
std::uint8_t ExtendedScanCode(std::uint16_t virtualKey);

}  // namespace platform
