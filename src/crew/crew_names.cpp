/*
 * Generates race-styled crew names from word tables in crew/data/crew_names.txt. The tables are
 * parsed once, on first use, into a keyed map and checked against the fixed sizes that the draw
 * moduli assume; a wrong size throws std::logic_error at that point. For each race that uses
 * tables, GenerateCrewName makes a fixed number of draws in a fixed order and then joins table
 * entries. Woot Woot names are built character by character from an alphabet instead.
 */
#include "crew/crew_names.h"

#include <map>
#include <stdexcept>

#include "console/text.h"
#include "crew/crew_member.h"
#include "platform/data.h"
#include "platform/random.h"

namespace {

struct TableSize {
  const char* key;
  std::size_t count;
};

// The draws are reduced by these sizes, so a table must hold exactly this many.
constexpr TableSize kTableSizes[] = {
    {"povolnian_family", 30},    {"povolnian_given", 41},     {"povolnian_suffix", 5},
    {"grekkp_stem", 65},         {"grekkp_male", 63},         {"grekkp_female", 47},
    {"mako_first", 76},          {"mako_second", 76},         {"uberfleck_first", 74},
    {"uberfleck_second", 66},    {"mududu_first", 63},        {"mududu_second", 88},
    {"oblivion_first", 52},      {"oblivion_second", 59},     {"deorian_first", 145},
    {"deorian_second", 104},     {"hampster", 106},           {"ivinian_tree_stem", 41},
    {"ivinian_tree_ending", 32}, {"ivinian_flower_stem", 38}, {"ivinian_flower_ending", 38},
    {"human_male", 251},         {"human_female", 238},       {"human_joke", 11},
};

using Tables = std::map<std::string, std::vector<std::string>, std::less<>>;

// Each entry appends to the table for its key, so a key given twice fills one table and the size
// check counts both parts.
Tables ParseTables() {
  Tables tables;
  for (const platform::DataEntry& entry : platform::LoadDataEntries("crew/data/crew_names.txt")) {
    entry.AllowFields({"names"});
    std::vector<std::string>& names = tables[entry.key];
    for (std::string_view name : platform::SplitLines(entry.Get("names"))) names.emplace_back(name);
  }
  // Every pet name ends with a blank, which belongs to the name.
  for (std::string& entry : tables["hampster"]) entry += ' ';
  // Every listed key must exist with exactly its count. Keys that are not listed are kept without
  // a check.
  for (const TableSize& size : kTableSizes) {
    auto it = tables.find(size.key);
    if (it == tables.end() || it->second.size() != size.count)
      throw std::logic_error(std::string("crew name table has the wrong size: ") + size.key);
  }
  return tables;
}

const Tables& AllTables() {
  // A function-local static: it is parsed on the first call, and if ParseTables throws, the next
  // call tries again.
  static const Tables tables = ParseTables();
  return tables;
}

// There is no bounds check here. Each index comes from Draw with the listed size of its table,
// which ParseTables has verified.
const std::string& Pick(std::string_view key, int index) {
  return CrewNameTable(key)[static_cast<std::size_t>(index)];
}

int Draw(int modulus) { return platform::Random() % modulus; }

constexpr char kWootAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-!@#$%^&*_=~";
static_assert(sizeof kWootAlphabet - 1 == 48);

std::string WootWootName() {
  // n takes a value from 2 to 5: the number of characters that follow the first.
  int n = 2 + Draw(4);
  char first = kWootAlphabet[Draw(48)];
  std::string name(1, first);
  // A digit first is followed by n capital letters. A capital letter first gets a hyphen and n
  // digits. Any other first character is followed by n characters from the whole alphabet.
  if (first >= '0' && first <= '9') {
    for (int i = 0; i < n; ++i) name += static_cast<char>('A' + Draw(26));
  } else if (first >= 'A' && first <= 'Z') {
    name += '-';
    for (int i = 0; i < n; ++i) name += static_cast<char>('0' + Draw(10));
  } else {
    for (int i = 0; i < n; ++i) name += kWootAlphabet[Draw(48)];
  }
  return name;
}

}  // namespace

const std::vector<std::string>& CrewNameTable(std::string_view key) {
  auto it = AllTables().find(key);
  if (it == AllTables().end()) throw std::out_of_range("no crew name table " + std::string(key));
  return it->second;
}

void GenerateCrewName(std::int32_t race, std::string& name, bool female) {
  std::string made;
  switch (race) {
    case kRacePovolnian: {
      // All six draws happen whichever branch is taken. c picks a given name over a family name, d
      // == 1 (one in three) adds the title, and e == 1 adds suffix f.
      int a = Draw(30), b = Draw(41), c = Draw(2), d = Draw(3), e = Draw(3), f = Draw(5);
      if (c == 1) {
        if (d == 1) made = "Dr. ";
        made += Pick("povolnian_given", b);
        if (e == 1) made += " " + Pick("povolnian_suffix", f);
      } else {
        made = Pick("povolnian_family", a);
      }
      break;
    }
    case kRaceGrekkp: {
      int a = Draw(65), b = Draw(63), c = Draw(47);
      // Both the male and the female ending indices are drawn; only the one that matches `female`
      // is used.
      made = Pick("grekkp_stem", a) + (female ? Pick("grekkp_female", c) : Pick("grekkp_male", b));
      break;
    }
    case kRaceMako: {
      int a = Draw(76), b = Draw(76);
      made = Pick("mako_first", a) + Pick("mako_second", b);
      break;
    }
    case kRaceUberfleck: {
      int a = Draw(74), b = Draw(66);
      made = Pick("uberfleck_first", a) + Pick("uberfleck_second", b);
      break;
    }
    case kRaceWootWoot:
      made = WootWootName();
      break;
    case kRaceMududu: {
      int a = Draw(63), b = Draw(88);
      made = Pick("mududu_first", a) + Pick("mududu_second", b);
      break;
    }
    case kRaceOblivion: {
      int a = Draw(52), b = Draw(59);
      made = Pick("oblivion_first", a) + Pick("oblivion_second", b);
      break;
    }
    case kRaceDeorian: {
      int a = Draw(145), b = Draw(104);
      made = Pick("deorian_first", a) + Pick("deorian_second", b);
      break;
    }
    case kRaceHampster:
      made = Pick("hampster", Draw(106));
      break;
    case kRaceIvinian: {
      // The branch draw comes first, and both branches then draw two indices.
      if (Draw(2) == 0) {
        int a = Draw(41), b = Draw(32);
        made = Pick("ivinian_tree_stem", a) + Pick("ivinian_tree_ending", b);
      } else {
        int a = Draw(38), b = Draw(38);
        made = Pick("ivinian_flower_stem", a) + Pick("ivinian_flower_ending", b);
      }
      break;
    }
    // A Probe uses the Human tables and draws. c == 5 (one draw in 25) picks a joke name whatever
    // the sex.
    case kRaceProbe:
    case kRaceHuman: {
      int a = Draw(251), b = Draw(238), c = Draw(25), d = Draw(11);
      if (c == 5) {
        made = Pick("human_joke", d);
      } else {
        made = female ? Pick("human_female", b) : Pick("human_male", a);
      }
      break;
    }
    default:
      // Returns before FitField, so the incoming name is neither replaced nor cut.
      return;  // no tables: the name stays as it was
  }
  name = FitField(made, kCrewNameLength + 1);
}
