/*
 * Tests the include checker on small source trees built in a scratch directory. Check writes the
 * files under src/, writes a layer list, runs CheckIncludes on them and then removes src/, so each
 * case in one test starts from an empty tree. With adds a set of empty headers to every case so
 * each include names an existing file. The expected strings give the checker's full messages: the
 * file and line, the include, and the rule it breaks.
 */
#include "include_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

// A tiny source tree: each file with its text, below src/.
using Tree = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Check(const Tree& tree) {
  for (const auto& [name, text] : tree) {
    fs::create_directories(fs::path("src/" + name).parent_path());
    test_support::WriteFile("src/" + name, text);
  }
  // Layers are listed from the lowest, text after # is dropped, and folders on one line share a
  // layer. The indented records/room line joins the layer above it, since the messages give
  // records/room layer 2, not 3.
  test_support::WriteFile("layers.txt",
                          "# lowest first\n"
                          "base\n"
                          "records world   # side by side\n"
                          "screens\n"
                          "  records/room\n");
  std::vector<std::string> faults = CheckIncludes("src", ReadLayers("layers.txt"));
  fs::remove_all("src");
  return faults;
}

// The headers every case may include.
const Tree kHeaders = {{"base/b.h", ""},    {"records/r.h", ""},    {"world/w.h", ""},
                       {"screens/s.h", ""}, {"records/room.h", ""}};

Tree With(Tree files) {
  files.insert(files.end(), kHeaders.begin(), kHeaders.end());
  return files;
}

}  // namespace

TEST(IncludeCheck, DownwardAndOneWaySidewaysIncludesPass) {
  test_support::ScratchDirectory scratch("include-check");
  // These pass: screens reaching down to records and base, records reaching sideways to world in
  // one direction only, includes of system headers and of folders outside src/, a file at the top
  // of src/, and records/room including screens because it sits in the screens layer.
  EXPECT_TRUE(Check(With({
                  {"screens/s.cpp", "#include \"screens/s.h\"\n#include \"records/r.h\"\n#include \"base/b.h\"\n"},
                  {"records/r.cpp", "#include \"world/w.h\"\n#include <vector>\n#include \"gtest/gtest.h\"\n"},
                  {"main.cpp", "#include \"screens/s.h\"\n"},
                  // A room's screen beside the records of its folder sits in the screens layer.
                  {"records/room.cpp", "#include \"records/room.h\"\n#include \"screens/s.h\"\n#include \"records/r.h\"\n"},
              }))
                  .empty());
}

TEST(IncludeCheck, NamesTheFileLineAndRuleOfEachFault) {
  test_support::ScratchDirectory scratch("include-check");
  struct Case {
    const char* what;
    Tree files;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"upward",
       {{"records/r.cpp", "#include \"records/r.h\"\n\n  #  include \"screens/s.h\"\n"}},
       {"src/records/r.cpp:3: #include \"screens/s.h\": points up: records/ (layer 1) may include only its own "
        "layer and those below, not screens/ (layer 2)"}},
      {"two layers up",
       {{"base/b.cpp", "#include \"world/w.h\"\n#include \"screens/s.h\"\n"}},
       {"src/base/b.cpp:1: #include \"world/w.h\": points up: base/ (layer 0) may include only its own layer and "
        "those below, not world/ (layer 1)",
        "src/base/b.cpp:2: #include \"screens/s.h\": points up: base/ (layer 0) may include only its own layer and "
        "those below, not screens/ (layer 2)"}},
      {"circle",
       {{"records/r.cpp", "#include \"world/w.h\"\n"}, {"world/w.cpp", "#include \"base/b.h\"\n#include \"records/r.h\"\n"}},
       {"folders include each other in a circle (records/ -> world/ -> records/); within a layer includes must run "
        "one way:\n  src/records/r.cpp:1: #include \"world/w.h\"\n  src/world/w.cpp:2: #include \"records/r.h\""}},
      {"a record including a screen of its own folder",
       {{"records/r.cpp", "#include \"records/room.h\"\n"}},
       {"src/records/r.cpp:1: #include \"records/room.h\": points up: records/ (layer 1) may include only its own "
        "layer and those below, not records/room (layer 2)"}},
      {"unplaced folder",
       {{"extra/x.cpp", "#include \"base/b.h\"\n"}, {"extra/y.cpp", "#include \"records/r.h\"\n"}},
       {"src/extra/: the folder has no layer; add it to the layer list"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(With(c.files)), c.faults) << c.what;
}
