/*
 * Counts case-blind occurrences of a query in each entry's title and text, and ranks entries by
 * that count. The Encyclopedia constructor loads exactly 85 entries from a data file, passing each
 * field through FitField with its size.
 */
#include "lore/encyclopedia.h"

#include <algorithm>
#include <numeric>

#include "console/text.h"
#include "platform/data.h"

namespace {

// Only the ASCII letters change: bytes of 128 and over compare as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int CountOccurrences(std::string_view field, std::string_view query) {
  int count = 0;
  // The second condition is checked only while start is inside the field, so the subtraction can't
  // wrap. For example, field "aaa" and query "aa" match at starts 0 and 1, giving 2.
  for (std::size_t start = 0; start < field.size() && query.size() <= field.size() - start; ++start) {
    bool match = true;
    for (std::size_t i = 0; i < query.size() && match; ++i) {
      match = LowerAscii(field[start + i]) == LowerAscii(query[i]);
    }
    if (match) ++count;
  }
  return count;
}

std::vector<int> RankEntries(std::span<const EncyclopediaEntry> entries, std::string_view query, std::size_t limit) {
  std::vector<int> counts;
  counts.reserve(entries.size());
  for (const EncyclopediaEntry& entry : entries) {
    counts.push_back(CountOccurrences(entry.title, query) + CountOccurrences(entry.text, query));
  }
  std::vector<int> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal counts in index order, which gives ties to the lower index.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  std::vector<int> hits;
  for (int index : order) {
    // Counts are sorted from the highest down, so the first zero means no later entry matches
    // either.
    if (hits.size() >= limit || counts[static_cast<std::size_t>(index)] < 1) break;
    hits.push_back(index);
  }
  return hits;
}

Encyclopedia::Encyclopedia() {
  const std::vector<platform::DataEntry> file = platform::LoadDataEntries("lore/data/encyclopedia.txt");
  if (file.size() != static_cast<std::size_t>(kEntries)) file.front().Fail("the encyclopedia needs 85 entries");
  entries_.reserve(file.size());
  for (const platform::DataEntry& entry : file) {
    entry.AllowFields({"title", "text"});
    entries_.push_back({FitField(entry.Get("title"), kTitleField), FitField(entry.Get("text"), kTextField)});
  }
}
