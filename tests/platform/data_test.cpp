#include "platform/data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

using Lines = std::vector<std::string_view>;

TEST(DataLines, SplitAtNewlines) {
  struct Case {
    std::string_view text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},                   // a final newline ends the last line
      {"one\n\ntwo", {"one", "", "two"}},   // a blank line stays
      {"one\r\ntwo\r\n", {"one", "two"}},   // Windows line ends
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitLines(c.text), c.lines) << c.text;
}

TEST(DataLines, PagesPutBackTogetherMakeTheFile) {
  const auto pages = platform::DataFilePages("core/data/letter.txt");
  ASSERT_GT(pages.size(), 1U);
  Lines joined;
  for (const Lines& page : pages) {
    if (&page != &pages.front()) joined.push_back("%%");
    joined.insert(joined.end(), page.begin(), page.end());
  }
  EXPECT_EQ(joined, platform::DataFileLines("core/data/letter.txt"));
  EXPECT_THROW(platform::DataFileLines("core/data/no_such_file.txt"), std::out_of_range);
}
