/*
 * Checks the conversion between UTF-8 text and single code page 437 screen bytes: each byte from 1
 * to 255 survives a trip to UTF-8 and back, plain ASCII passes through, and characters outside the
 * code page, a cut-short sequence or a zero byte are refused with std::invalid_argument.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(Cp437, EveryGlyphReadsBackAsItsByte) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(byte)), std::string(1, static_cast<char>(byte))) << b;
  }
}

TEST(Cp437, MixedTextBecomesScreenBytes) {
  EXPECT_EQ(platform::Utf8ToCp437(""), "");
  EXPECT_EQ(platform::Utf8ToCp437("Hi \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xc2\xa2"), "Hi \xC9\xCD\xBB \x9B");
}

TEST(Cp437, RefusesWhatTheScreenCannotShow) {
  for (const char* text : {"\xe2\x82\xac",        // the euro sign
                           "ok \xf0\x9f\x99\x82",  // an emoji
                           "\xe2\x95"}) {          // a glyph cut short
    EXPECT_THROW(platform::Utf8ToCp437(text), std::invalid_argument) << text;
  }
  // Byte 0 has no glyph of its own.
  EXPECT_THROW(platform::Utf8ToCp437(std::string_view("a\0b", 3)), std::invalid_argument);
}
