#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A data file built into the program, by its path below src/
// ("core/data/letter.txt"). Throws std::out_of_range when there is none.
std::string_view DataFile(std::string_view path);

// The lines of a text, split at '\n' with a '\r' before it dropped; a final
// newline starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The lines of a built-in data file (see DataFile).
std::vector<std::string_view> DataFileLines(std::string_view path);

// The lines of a built-in data file in pages, split at the lines that hold
// only "%%". A file without such a line is one page.
std::vector<std::vector<std::string_view>> DataFilePages(std::string_view path);

// The game's keyed data files:
//
//   # a comment: a line whose first character is '#'; blank lines are skipped
//   [key]              starts an entry; one word, unique within the file
//   name = value       a one-line field: every byte after "= " to the line end
//   name <<<           a block field: the following lines verbatim, joined
//   ...                with '\n', up to a line that holds only ">>>"
//   >>>
//
// A field name may repeat within an entry; the order is kept. Values are the
// file's bytes (UTF-8); a reader wanting code-page-437 converts them itself.
// The files are built in, so a malformed one is a fault of the program: every
// error throws DataFileError "file:line: what", found by the tests.
struct DataFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DataField {
  std::string name;
  std::string value;
  int line = 0;  // of the "name = " or "name <<<" line
};

struct DataEntry {
  std::string key;
  std::string file;
  int line = 0;  // of the "[key]" line
  std::vector<DataField> fields;

  bool Has(std::string_view name) const;
  // The one field of that name; throws when it is missing or given twice.
  const std::string& Get(std::string_view name) const;
  // The same, with its line for errors inside the value.
  const DataField& GetField(std::string_view name) const;
  // Every field of that name, in file order (none is no error).
  std::vector<std::string_view> GetAll(std::string_view name) const;
  // A field holding a whole number and nothing else.
  int GetInt(std::string_view name) const;
  // Throws at the first field whose name is not in `names`: a misspelt
  // optional field would otherwise be dropped without a word.
  void AllowFields(std::initializer_list<std::string_view> names) const;
  // Throws DataFileError "file:line: what" at the entry's line, or at a line
  // of the caller's choosing (a row inside a block, say).
  [[noreturn]] void Fail(std::string_view what) const;
  [[noreturn]] void Fail(int line, std::string_view what) const;
};

// The entries of a keyed text; `file` names it in errors.
std::vector<DataEntry> ParseDataEntries(std::string_view text, std::string_view file);
// The entries of a built-in data file, by its path below src/. An unknown
// path or a file without entries throws DataFileError.
std::vector<DataEntry> LoadDataEntries(std::string_view path);
// The entry with that key; throws naming the file when there is none.
const DataEntry& FindEntry(const std::vector<DataEntry>& entries, std::string_view key);

}  // namespace platform
