/*
 * Tests the text helpers. FormatInt right-aligns a number in a field, optionally with commas,
 * blanks the field for a negative value, and keeps only the rightmost characters when the number
 * is too wide. CleanNumberField and NumberText turn such fields into text for sentences, caret
 * helpers swap blanks in names, and FitField shortens text to a width.
 */
#include <gtest/gtest.h>

#include "console/text.h"

TEST(FormatInt, FieldsFromTheTable) {
  struct Case {
    std::int64_t value;
    bool commas;
    int width;
    const char* field;
  };
  // Overlong values keep their tail: 12345 in 4 gives "2345", and "123,456" in 5 gives "3,456".
  for (const Case& c : {Case{1000, true, 9, "    1,000"}, Case{1234567, true, 9, "1,234,567"},
                        Case{12345, false, 4, "2345"}, Case{0, false, 4, "   0"}, Case{-5, false, 4, "    "},
                        Case{4294967295, true, 17, "    4,294,967,295"}, Case{123456, true, 5, "3,456"}}) {
    EXPECT_EQ(FormatInt(c.value, c.commas, c.width), c.field) << c.value;
  }
}

TEST(FormatInt, CleanAndCutPutANumberInASentence) {
  // Leading blanks move to the end, so the field keeps its width; NumberText drops the blanks
  // entirely, and a negative value gives "".
  EXPECT_EQ(CleanNumberField("    1,000"), "1,000    ");
  EXPECT_EQ(CleanNumberField("         "), "         ");
  EXPECT_EQ(NumberText(1234567, 9, true), "1,234,567");
  EXPECT_EQ(NumberText(42, 6), "42");
  EXPECT_EQ(NumberText(-3, 6), "");
}

TEST(TextHelpers, NamesKeepTheirBlanksThroughCarets) {
  std::string name = "Hulk Bomber";
  SpacesToCarets(name);
  EXPECT_EQ(name, "Hulk^Bomber");
  CaretsToSpaces(name);
  EXPECT_EQ(name, "Hulk Bomber");
  // A width of 20 keeps only 19 characters.
  EXPECT_EQ(FitField("abcdefghijklmnopqrstuvwxyz", 20), "abcdefghijklmnopqrs");
}
