/*
 * Checks the readers of the game's text data files: SplitLines cuts text into lines, DataFilePages
 * splits a file at "%%" lines, and ParseDataEntries reads [key] entries made of 'name = value'
 * fields and 'name <<<' … '>>>' blocks. Parse errors and failed lookups throw a DataFileError
 * whose message names the file and, where one applies, the line; ErrorOf turns that message into a
 * string so cases can be listed as data. The last test pins the number of entries and fields in
 * each built-in file.
 */
#include "platform/data.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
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
  // A final newline or "\r\n" ends a line without adding an empty one, so "\n" alone gives one
  // empty line and "" gives none.
  for (const Case& c : cases) EXPECT_EQ(platform::SplitLines(c.text), c.lines) << c.text;
}

TEST(DataLines, PagesPutBackTogetherMakeTheFile) {
  const auto pages = platform::DataFilePages("core/data/letter.txt");
  ASSERT_GT(pages.size(), 1U);
  Lines joined;
  for (const Lines& page : pages) {
    // Pages are rejoined with the "%%" line that separated them; comparing addresses leaves only
    // the first page without one.
    if (&page != &pages.front()) joined.push_back("%%");
    joined.insert(joined.end(), page.begin(), page.end());
  }
  EXPECT_EQ(joined, platform::DataFileLines("core/data/letter.txt"));
  // An unknown path throws std::out_of_range here, while LoadDataEntries reports a missing file as
  // a DataFileError.
  EXPECT_THROW(platform::DataFileLines("core/data/no_such_file.txt"), std::out_of_range);
}

namespace {

using platform::DataEntry;
using platform::DataFileError;
using platform::ParseDataEntries;

// The message of the DataFileError that `fn` throws, or "" when none.
template <typename Fn>
std::string ErrorOf(Fn fn) {
  try {
    fn();
  } catch (const DataFileError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(DataEntries, ReadEntriesFieldsBlocksAndRepeats) {
  const std::string_view text =
      "# a comment\n"
      "\n"
      "[first]\n"
      "name = Two words  \n"
      "empty =\n"
      "size   = 40 17\n"
      "glyph = @ 15\n"
      "# between fields\n"
      "glyph = ~ 236\n"
      "art <<<\n"
      "|# not a comment|\n"
      "\n"
      "  [not a key]\n"
      ">>>\n"
      "[second]\r\n"
      "count = -12\r\n"
      "none <<<\n"
      ">>>\n";
  const std::vector<DataEntry> entries = ParseDataEntries(text, "test.txt");
  ASSERT_EQ(entries.size(), 2U);
  const DataEntry& first = entries[0];
  EXPECT_EQ(first.key, "first");
  EXPECT_EQ(first.file, "test.txt");
  EXPECT_EQ(first.line, 3);
  EXPECT_EQ(first.Get("name"), "Two words  ");  // trailing blanks kept
  EXPECT_EQ(first.Get("empty"), "");
  EXPECT_EQ(first.Get("size"), "40 17");
  EXPECT_EQ(first.GetAll("glyph"), (Lines{"@ 15", "~ 236"}));
  EXPECT_EQ(first.Get("art"), "|# not a comment|\n\n  [not a key]");
  EXPECT_EQ(first.fields.back().line, 10);
  EXPECT_TRUE(first.Has("art"));
  EXPECT_FALSE(first.Has("count"));
  EXPECT_TRUE(first.GetAll("count").empty());
  EXPECT_EQ(entries[1].GetInt("count"), -12);
  EXPECT_EQ(entries[1].Get("none"), "");
  EXPECT_EQ(&platform::FindEntry(entries, "second"), &entries[1]);
}

TEST(DataEntries, MalformedFilesNameFileAndLine) {
  struct Case {
    std::string_view text;
    std::string_view error;
  };
  // "name =x" shows a value must be set off from '=' by a blank, " = x" that a name cannot be
  // empty, and the repeated key's error gives the line of its first use.
  const Case cases[] = {
      {"[a]\nart <<<\nrow\n", "f.txt:2: block 'art' has no closing >>>"},
      {"# top\nname = x\n[a]\n", "f.txt:2: field 'name' before any [key]"},
      {"[a]\n[b]\n[a]\n", "f.txt:3: key [a] already used at line 1"},
      {"[a]\nname: x\n", "f.txt:2: expected [key], 'name = value' or 'name <<<'"},
      {"[a]\nname =x\n", "f.txt:2: expected [key], 'name = value' or 'name <<<'"},
      {"[a]\n = x\n", "f.txt:2: expected [key], 'name = value' or 'name <<<'"},
      {"[a]\n[two words]\n", "f.txt:2: an entry starts with [one-word key]"},
      {"[a]\n[b\n", "f.txt:2: an entry starts with [one-word key]"},
      {"[]\n", "f.txt:1: an entry starts with [one-word key]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { ParseDataEntries(c.text, "f.txt"); }), c.error) << c.text;
}

// A missing field is reported at the entry's [a] line, 2 because of the leading blank line; other
// errors give the field's own line. GetInt rejects trailing letters, a number too big for it and
// an empty value, Get refuses a field given twice at the second, and AllowFields names the first
// field outside its list.
TEST(DataEntries, FieldLookupsNameFileAndLine) {
  const std::vector<DataEntry> entries =
      ParseDataEntries("\n[a]\nn = 12x\nbig = 99999999999\nw = \ntwice = 1\ntwice = 2\n", "f.txt");
  const DataEntry& a = entries[0];
  struct Case {
    std::function<void()> lookup;
    std::string_view error;
  };
  const Case cases[] = {
      {[&] { a.Get("missing"); }, "f.txt:2: entry [a] has no field 'missing'"},
      {[&] { a.GetInt("missing"); }, "f.txt:2: entry [a] has no field 'missing'"},
      {[&] { a.GetInt("n"); }, "f.txt:3: field 'n' is not a whole number: '12x'"},
      {[&] { a.GetInt("big"); }, "f.txt:4: field 'big' is not a whole number: '99999999999'"},
      {[&] { a.GetInt("w"); }, "f.txt:5: field 'w' is not a whole number: ''"},
      {[&] { a.Get("twice"); }, "f.txt:7: field 'twice' given twice in [a]"},
      {[&] { a.AllowFields({"n", "big", "w"}); }, "f.txt:6: unknown field 'twice' in [a]"},
      {[&] { a.Fail("bad art"); }, "f.txt:2: bad art"},
      {[&] { a.Fail(9, "bad row"); }, "f.txt:9: bad row"},
      {[&] { platform::FindEntry(entries, "b"); }, "f.txt: no entry [b]"},
      {[&] { platform::LoadDataEntries("core/data/no_such_file.txt"); }, "no data file core/data/no_such_file.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.lookup), c.error);
  // A file of only comments and blank lines gives no entries rather than an error.
  EXPECT_TRUE(ParseDataEntries("# only comments\n\n", "f.txt").empty());
}

TEST(DataEntries, BuiltInFilesHoldEveryEntryAndField) {
  // A dropped entry or line would otherwise pass unnoticed where the reader
  // takes the entries in order or a field is optional.
  struct Case {
    std::string_view path;
    std::size_t entries;
    std::size_t fields;
  };
  const Case cases[] = {
      {"research/data/techs.txt", 54, 108},    {"research/data/buildables.txt", 16, 67},
      {"world/data/artifacts.txt", 80, 160}, {"crew/data/crew_names.txt", 24, 24},
      {"core/data/deck_panels.txt", 8, 16},     {"core/data/deck_pictures.txt", 2, 6},
      {"lore/data/story_pages.txt", 11, 68},    {"crew/data/portraits.txt", 10, 35},
  };
  // Fields are summed over all entries, so a line lost anywhere in a file changes the count.
  for (const Case& c : cases) {
    const std::vector<DataEntry> entries = platform::LoadDataEntries(c.path);
    std::size_t fields = 0;
    for (const DataEntry& entry : entries) fields += entry.fields.size();
    EXPECT_EQ(entries.size(), c.entries) << c.path;
    EXPECT_EQ(fields, c.fields) << c.path;
  }
}
