/*
 * Reads the built-in data files: DataFile finds a file's bytes by path, SplitLines and
 * DataFilePages cut them into lines and pages, and ParseDataEntries turns the keyed format into
 * DataEntry values whose accessors check fields as callers read them. Every format fault throws
 * DataFileError naming file and line. Entries and fields own their strings, so they outlive the
 * lines they were cut from.
 */
#include "platform/data.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <utility>

namespace skorvath::embedded {
// The built-in files as path and bytes pairs; DataFile searches them in order and returns the
// first whose name matches.
std::span<const std::pair<std::string_view, std::string_view>> Files();
}

namespace platform {

std::string_view DataFile(std::string_view path) {
  for (const auto& [name, bytes] : skorvath::embedded::Files()) {
    if (name == path) return bytes;
  }
  throw std::out_of_range("no data file " + std::string(path));
}

// Each view points into text, which must outlive the result. "a\r\n\nb" gives "a", "" and "b"; an
// empty text gives no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::vector<std::string_view> DataFileLines(std::string_view path) { return SplitLines(DataFile(path)); }

// Starts with one page, so a file beginning with "%%" has an empty first page and one ending with
// it an empty last page.
std::vector<std::vector<std::string_view>> DataFilePages(std::string_view path) {
  std::vector<std::vector<std::string_view>> pages(1);
  for (std::string_view line : DataFileLines(path)) {
    if (line == "%%") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

namespace {

[[noreturn]] void FailAt(std::string_view file, int line, std::string_view what) {
  throw DataFileError(std::string(file) + ":" + std::to_string(line) + ": " + std::string(what));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A key or field name: non-empty, with no blank, bracket or '='.
bool IsWord(std::string_view s) {
  return !s.empty() && std::none_of(s.begin(), s.end(), [](char c) {
    return IsBlank(c) || c == '[' || c == ']' || c == '=';
  });
}

}  // namespace

bool DataEntry::Has(std::string_view name) const {
  return std::any_of(fields.begin(), fields.end(), [&](const DataField& f) { return f.name == name; });
}

const std::string& DataEntry::Get(std::string_view name) const { return GetField(name).value; }

// Scans every field rather than stopping at the first match, so a duplicate throws at the later
// occurrence's line.
const DataField& DataEntry::GetField(std::string_view name) const {
  const DataField* found = nullptr;
  for (const DataField& field : fields) {
    if (field.name != name) continue;
    if (found != nullptr) Fail(field.line, "field '" + std::string(name) + "' given twice in [" + key + "]");
    found = &field;
  }
  if (found == nullptr) Fail("entry [" + key + "] has no field '" + std::string(name) + "'");
  return *found;
}

std::vector<std::string_view> DataEntry::GetAll(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const DataField& field : fields) {
    if (field.name == name) values.push_back(field.value);
  }
  return values;
}

// std::from_chars takes an optional '-' and digits only: "-12" passes, while "+12", " 12", "12 "
// and a value too large for int fail.
int DataEntry::GetInt(std::string_view name) const {
  const DataField& field = GetField(name);
  const std::string& text = field.value;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) {
    Fail(field.line, "field '" + std::string(name) + "' is not a whole number: '" + text + "'");
  }
  return value;
}

void DataEntry::AllowFields(std::initializer_list<std::string_view> names) const {
  for (const DataField& field : fields) {
    if (std::find(names.begin(), names.end(), field.name) == names.end()) {
      Fail(field.line, "unknown field '" + field.name + "' in [" + key + "]");
    }
  }
}

void DataEntry::Fail(std::string_view what) const { FailAt(file, line, what); }

void DataEntry::Fail(int at, std::string_view what) const { FailAt(file, at, what); }

std::vector<DataEntry> ParseDataEntries(std::string_view text, std::string_view file) {
  std::vector<DataEntry> entries;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    const std::string_view line = lines[i];
    // Only a '#' in the first column starts a comment; a line of blanks and tabs is skipped like
    // an empty one.
    if (line.starts_with('#') || TrimRight(line).empty()) continue;

    if (line.starts_with('[')) {
      const std::string_view head = TrimRight(line);
      // Blanks after ']' are trimmed first, so "[ship]  " gives the key "ship"; the size
      // arithmetic drops the '[' and, when present, the ']'.
      const std::string_view key = head.substr(1, head.size() - 1 - (head.ends_with(']') ? 1 : 0));
      if (!head.ends_with(']') || !IsWord(key)) FailAt(file, lineNo, "an entry starts with [one-word key]");
      // Keys must be unique within a file; the message names the earlier line.
      for (const DataEntry& entry : entries) {
        if (entry.key == key) {
          FailAt(file, lineNo, "key [" + std::string(key) + "] already used at line " + std::to_string(entry.line));
        }
      }
      entries.push_back(DataEntry{std::string(key), std::string(file), lineNo, {}});
      continue;
    }

    // "name = value" or "name <<<"; the name may be padded with blanks.
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
    const std::string_view name = line.substr(0, nameEnd);
    std::size_t rest = nameEnd;
    while (rest < line.size() && IsBlank(line[rest])) ++rest;
    const std::string_view tail = line.substr(rest);
    // At least one blank must separate the name from "=" or "<<<". In "speed  = 12 " the name is
    // "speed" and the value "12 ", trailing blank kept; "speed =" gives an empty value.
    const bool oneLine = rest > nameEnd && (tail == "=" || tail.starts_with("= "));
    const bool block = rest > nameEnd && TrimRight(tail) == "<<<";
    if (!IsWord(name) || (!oneLine && !block)) {
      FailAt(file, lineNo, "expected [key], 'name = value' or 'name <<<'");
    }
    if (entries.empty()) FailAt(file, lineNo, "field '" + std::string(name) + "' before any [key]");

    DataField field{std::string(name), {}, lineNo};
    if (oneLine) {
      if (tail.size() > 2) field.value = tail.substr(2);
    } else {
      std::size_t j = i + 1;
      // The closing line must be exactly ">>>"; a block closed on the very next line has an empty
      // value, and i = j resumes after the closing line.
      for (; j < lines.size() && lines[j] != ">>>"; ++j) {
        if (j > i + 1) field.value += '\n';
        field.value += lines[j];
      }
      if (j == lines.size()) FailAt(file, lineNo, "block '" + std::string(name) + "' has no closing >>>");
      i = j;
    }
    entries.back().fields.push_back(std::move(field));
  }
  return entries;
}

std::vector<DataEntry> LoadDataEntries(std::string_view path) {
  std::string_view text;
  try {
    text = DataFile(path);
  } catch (const std::out_of_range&) {
    // An unknown path surfaces as DataFileError, like every other fault here.
    throw DataFileError("no data file " + std::string(path));
  }
  std::vector<DataEntry> entries = ParseDataEntries(text, path);
  // Unlike ParseDataEntries, which returns an empty list, a built-in file without entries is a
  // fault.
  if (entries.empty()) throw DataFileError(std::string(path) + ": no entries");
  return entries;
}

const DataEntry& FindEntry(const std::vector<DataEntry>& entries, std::string_view key) {
  for (const DataEntry& entry : entries) {
    if (entry.key == key) return entry;
  }
  // The file is named from the first entry, since the vector carries no name of its own.
  const std::string file = entries.empty() ? std::string("data file") : entries.front().file;
  throw DataFileError(file + ": no entry [" + std::string(key) + "]");
}

}  // namespace platform
