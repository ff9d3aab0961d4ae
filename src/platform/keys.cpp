/*
 * Builds the KeyRecord expected for a typed byte or a named key, and maps extended virtual keys to
 * the scan codes read after 224.
 */
#include "platform/keys.h"

namespace platform {

namespace {

// Shifted and unshifted characters share their key's code, as ';' and ':' both give 186; a byte
// with no key here gives 0, which KeyForChar treats as none.
std::uint16_t PunctuationKeyCode(std::uint8_t ch) {
  switch (ch) {
    case ';': case ':': return 186;
    case '=': case '+': return 187;
    case ',': case '<': return 188;
    case '-': case '_': return 189;
    case '.': case '>': return 190;
    case '/': case '?': return 191;
    case '`': case '~': return 192;
    case '[': case '{': return 219;
    case '\\': case '|': return 220;
    case ']': case '}': return 221;
    case '\'': case '"': return 222;
    // Shifted digits come from the digit keys.
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ')': return '0';
    default: return 0;
  }
}

}  // namespace

std::optional<KeyRecord> KeyForChar(std::uint8_t ch) {
  KeyRecord key;
  key.ch = ch;
  // '\r' and '\n' both become Enter with the character 13; 8 and 127 both become Backspace with
  // the character 8.
  if (ch == '\r' || ch == '\n') {
    key.vk = vk::kEnter;
    key.ch = 13;
  } else if (ch == 27) {
    key.vk = vk::kEscape;
  } else if (ch == 8 || ch == 127) {
    key.vk = vk::kBackspace;
    key.ch = 8;
  } else if (ch == '\t') {
    key.vk = vk::kTab;
  } else if (ch == ' ') {
    key.vk = vk::kSpace;
  } else if (ch >= 'a' && ch <= 'z') {
    // A lower-case letter keeps its character but carries the upper-case key code: 'q' gives vk 81
    // with ch 'q'.
    key.vk = static_cast<std::uint16_t>(ch - 'a' + 'A');
  } else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
    key.vk = ch;
  } else if (std::uint16_t code = PunctuationKeyCode(ch); code != 0) {
    key.vk = code;
  } else {
    return std::nullopt;
  }
  return key;
}

KeyRecord KeyForSpecial(SpecialKey special) {
  KeyRecord key;
  // Extended records carry no character: ch stays 0.
  key.extended = true;
  switch (special) {
    case SpecialKey::Up: key.vk = vk::kUp; break;
    case SpecialKey::Down: key.vk = vk::kDown; break;
    case SpecialKey::Left: key.vk = vk::kLeft; break;
    case SpecialKey::Right: key.vk = vk::kRight; break;
    case SpecialKey::PageUp: key.vk = vk::kPageUp; break;
    case SpecialKey::PageDown: key.vk = vk::kPageDown; break;
    case SpecialKey::Home: key.vk = vk::kHome; break;
    case SpecialKey::End: key.vk = vk::kEnd; break;
    case SpecialKey::Insert: key.vk = vk::kInsert; break;
    case SpecialKey::Delete: key.vk = vk::kDelete; break;
  }
  return key;
}

std::uint8_t ExtendedScanCode(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case vk::kUp: return 72;
    case vk::kDown: return 80;
    case vk::kLeft: return 75;
    case vk::kRight: return 77;
    case vk::kPageUp: return 73;
    case vk::kPageDown: return 81;
    case vk::kHome: return 71;
    case vk::kEnd: return 79;
    case vk::kInsert: return 82;
    case vk::kDelete: return 83;
    // Any key without an extended scan code gives 0.
    default: return 0;
  }
}

}  // namespace platform
