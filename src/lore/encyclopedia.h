#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One lore entry of the library's encyclopedia.
struct EncyclopediaEntry {
  std::string title;
  std::string text;
};

// How often the query occurs in the field, letters compared without case;
// overlapping occurrences all count, none runs past the field's end. An empty
// query occurs at every position, so it counts the field's length.
int CountOccurrences(std::string_view field, std::string_view query);

// The entries the query occurs in, by index: the most occurrences (title and
// text counted apart, then added) first, equal counts by the lower index, at
// most `limit` of them.
std::vector<int> RankEntries(std::span<const EncyclopediaEntry> entries, std::string_view query, std::size_t limit);

// The 85 entries, in their fixed order: an entry's index is its identity in
// search results. Built from the lore folder's data file.
class Encyclopedia {
 public:
  static constexpr int kEntries = 85;
  static constexpr std::size_t kTitleField = 30;  // the terminator included
  static constexpr std::size_t kTextField = 700;
  static constexpr std::size_t kMaxHits = 20;

  Encyclopedia();

  const std::string& GetTitle(int index) const { return entries_.at(static_cast<std::size_t>(index)).title; }
  const std::string& GetText(int index) const { return entries_.at(static_cast<std::size_t>(index)).text; }
  std::span<const EncyclopediaEntry> Entries() const { return entries_; }

  // At most 20 indices, best first.
  std::vector<int> Search(std::string_view query) const { return RankEntries(entries_, query, kMaxHits); }

 private:
  std::vector<EncyclopediaEntry> entries_;
};

// The Interglactanet search screen; returns on Escape while typing.
void RunInterglactanetSearch();
// The search screen's fixed parts on a new frame.
void DrawSearchScreenFrame();
