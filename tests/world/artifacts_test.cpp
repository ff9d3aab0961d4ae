/*
 * Tests the Artifact kinds and the ArtifactQueue inventory. Init picks a kind, either given or
 * from one random draw, and fills in its name and description. The queue keeps one entry per kind,
 * sorted by name, and raises the quantity when a kind is found again. Saving writes the entries in
 * list order, and loading rebuilds them with one Init, and so one draw, per entry. A damaged
 * section throws SaveFormatError and leaves the inventory as it was.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/artifacts.h"

namespace {

std::vector<std::string> Names(const ArtifactQueue& queue) {
  std::vector<std::string> names;
  for (int i = 0; i < queue.GetCount(); ++i) names.push_back(queue.At(i).GetName());
  return names;
}

std::string Saved(const ArtifactQueue& queue) {
  std::ostringstream out;
  SaveArtifactQueue(out, queue);
  return out.str();
}

Artifact Kind(int type) {
  Artifact artifact;
  artifact.Init(type);
  return artifact;
}

}  // namespace

// Case 18 passes no description, so only its type and name are checked.
TEST(Artifact, KindsFollowFromTheType) {
  struct Case {
    int type;
    const char* name;
    const char* description;
  };
  for (const Case& c : {
           Case{1, "television", "Device used to display streaming video media on a flat screen"},
           Case{2, "VCR", "Device the records video data, replays it, and blinks '12:00'"},
           Case{6, "Lord of the Rings Part 2", "One of the 3 books of the rings, classic Fleepyon book"},
           Case{10, "Game Design Theory & Practice",
                "Fleepyon real-time interactive simulation technology education book"},
           Case{18, "I Love NY 'T-shirt'", nullptr},
           Case{29, "3 1/4 flopy disk", "Medium for transporting computer data"},
           Case{32, "5 1/2 drive", "Device used to read and write portable computer information"},
           Case{37, "plastic spoon", "Tool used for eating"},
           Case{40, "pen", "Tool used for transcribing ideas"},
           Case{44, "box of Legows", "Toy that younger Fleepyons play with"},
           Case{61, "Saga CDX", "Video game machine"},
           Case{71, "computer mouse", "Fleepyon computer input device"},
           Case{76, "Michigan cap", "Head cover used by small-minded Fleepyons to shade their eyes"},
           Case{79, "NUCLEAR WARHEAD", "Massively destructive detonation unit designed for war on Fleepyon III"},
           Case{80, "THE ART OF WAR", "Book that has important information about Fleepyon war-based culture"},
       }) {
    Artifact artifact = Kind(c.type);
    EXPECT_EQ(artifact.GetType(), c.type);
    EXPECT_EQ(artifact.GetName(), c.name);
    if (c.description) {
      EXPECT_EQ(artifact.GetDescription(), c.description) << c.type;
    }
  }
}

// Kinds run from 1 to kArtifactKinds. Each name must fit in 99 characters and each description in
// 199, and no description may end with a full stop.
TEST(Artifact, EveryDescriptionFitsItsFieldAndTheViewerPane) {
  platform::HeadlessConsole console;
  for (int type = 1; type <= kArtifactKinds; ++type) {
    Artifact artifact = Kind(type);
    const std::string& text = artifact.GetDescription();
    ASSERT_FALSE(artifact.GetName().empty()) << type;
    ASSERT_FALSE(text.empty()) << type;
    EXPECT_LE(artifact.GetName().size(), 99u) << type;
    EXPECT_LE(text.size(), 199u) << type;
    EXPECT_NE(text.back(), '.') << type;
    // The cargo deck's pane: width 34 from (40,6), at most 15 lines.
    int lines = PrintWrapped(text, 40, 6, 34, 15, false, -1, 0, true) - 1;
    EXPECT_LE(lines, 15) << type;
  }
}

// Init always takes one random draw, even for a type given in range. For a type that is not
// positive it uses draw mod 80 plus 1. So 159 is drawn and thrown away for type 17, and 3 Inits
// consume all 3 scripted values.
TEST(Artifact, InitDrawsOnceEvenForAGivenType) {
  platform::ScriptRandom({4, 159, 79});
  long before = platform::RandomDrawCount();
  EXPECT_EQ(Kind(-1).GetType(), 5);  // 4 mod 80 + 1
  EXPECT_EQ(Kind(17).GetType(), 17);
  EXPECT_EQ(Kind(-3).GetType(), 80);  // 79 mod 80 + 1
  EXPECT_EQ(platform::RandomDrawCount() - before, 3);
  EXPECT_FALSE(platform::RandomScriptPending());

  // With type 0, FillText leaves the texts already there, so type 3's name "telephone" stays.
  Artifact artifact = Kind(3);
  artifact.SetType(0);
  artifact.FillText();  // out of the table: texts kept
  EXPECT_EQ(artifact.GetName(), "telephone");
}

// SetCount(10) sets the flag and SetCount(3) does not clear it. UpdateAtLeastTen returns false for
// a count of 3.
TEST(Artifact, CountFlag) {
  Artifact artifact = Kind(1);
  EXPECT_FALSE(artifact.IsAtLeastTen());
  artifact.SetCount(10);
  EXPECT_TRUE(artifact.IsAtLeastTen());
  artifact.SetCount(3);
  EXPECT_TRUE(artifact.IsAtLeastTen());  // SetCount never clears it
  EXPECT_FALSE(artifact.UpdateAtLeastTen());
}

// Sorting ignores case: "NUCLEAR WARHEAD", "television", "THE ART OF WAR", "tin can", "VCR" follow
// n, te, th, ti, v. A prefix sorts before a longer name, so "Saga CD" comes before "Saga CDX". A
// repeated kind raises one entry's quantity, so types 17, 1, 17, 5, 1, 17 become three entries
// with quantities 1, 3 and 2.
TEST(ArtifactQueue, KeepsNameOrderAndMergesKinds) {
  struct Case {
    std::vector<int> found;
    std::vector<std::string> names;
    std::vector<int> quantities;
  };
  for (const Case& c : {
           Case{{61, 59}, {"Saga CD", "Saga CDX"}, {1, 1}},
           Case{{40, 39}, {"pen", "pencil"}, {1, 1}},
           Case{{39, 40}, {"pen", "pencil"}, {1, 1}},
           Case{{1, 1}, {"television"}, {2}},
           Case{{80, 1, 2, 79, 14}, {"NUCLEAR WARHEAD", "television", "THE ART OF WAR", "tin can", "VCR"},
                {1, 1, 1, 1, 1}},
           Case{{17, 1, 17, 5, 1, 17}, {"Lord of the Rings Part 1", "pager", "television"}, {1, 3, 2}},
           Case{{29, 9, 30}, {"3 1/4 drive", "3 1/4 flopy disk", "C++ Primer Plus"}, {1, 1, 1}},
       }) {
    ArtifactQueue queue;
    for (int type : c.found) EXPECT_TRUE(queue.Add(type));
    EXPECT_EQ(Names(queue), c.names);
    ASSERT_EQ(queue.GetCount(), static_cast<int>(c.quantities.size()));
    for (int i = 0; i < queue.GetCount(); ++i) EXPECT_EQ(queue.At(i).GetQuantity(), c.quantities[i]) << i;
  }
}

TEST(ArtifactQueue, RandomFindsAndSoldOutKinds) {
  ArtifactQueue queue;
  // Using draw mod 80 plus 1, the draw 0 gives type 1 (television) and the draw 96 gives type 17
  // (pager).
  platform::ScriptRandom({0, 80 + 16});
  queue.Add(-1);
  queue.Add(-1);
  EXPECT_EQ(Names(queue), (std::vector<std::string>{"pager", "television"}));

  // An entry whose quantity has fallen to 0 stays in the list. Finding that kind again raises it
  // back to 1 and adds no new entry.
  queue.At(1).SetQuantity(0);  // sold at the auction
  queue.Add(1);
  EXPECT_EQ(queue.GetCount(), 2);
  EXPECT_EQ(queue.At(1).GetQuantity(), 1);

  queue.Clear();
  EXPECT_EQ(queue.GetCount(), 0);
}

TEST(ArtifactQueue, SaveLines) {
  ArtifactQueue queue;
  EXPECT_EQ(Saved(queue), "ARTIFACTS_QUEUE 0\nARTIFACTS_QUEUE_END\n");
  queue.Add(17);
  queue.Add(1);
  queue.Add(17);
  // Each entry is written as quantity, the ARTIFACTS marker, type, flag and the ARTIFACTS_END
  // marker, in list order. So the pager (17) with quantity 2 comes before the television (1).
  EXPECT_EQ(Saved(queue),
            "ARTIFACTS_QUEUE 2\n"
            "2 ARTIFACTS 17 0 ARTIFACTS_END\n"
            "1 ARTIFACTS 1 0 ARTIFACTS_END\n"
            "ARTIFACTS_QUEUE_END\n");
}

TEST(ArtifactQueue, LoadRebuildsTheInventoryWithADrawPerEntry) {
  ArtifactQueue queue;
  // The zero-quantity first entry has to survive the round trip as well.
  for (int type : {40, 39, 1, 1, 80, 59, 61}) queue.Add(type);
  queue.At(0).SetQuantity(0);
  const std::string text = Saved(queue);

  ArtifactQueue loaded;
  // The entry for type 5 added before loading is gone afterwards, so a load replaces the whole
  // inventory.
  loaded.Add(5);
  long before = platform::RandomDrawCount();
  SaveReader in(text);
  LoadArtifactQueue(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(platform::RandomDrawCount() - before, queue.GetCount());
  EXPECT_EQ(loaded, queue);
  EXPECT_EQ(Saved(loaded), text);

  // The flag read is not used; a marker may be spelt any way.
  SaveReader odd("ARTIFACT_Q 1 7 ARTIFACT 48 1 END END");
  LoadArtifactQueue(odd, loaded);
  ASSERT_EQ(loaded.GetCount(), 1);
  EXPECT_EQ(loaded.At(0).GetName(), "top raman");
  EXPECT_EQ(loaded.At(0).GetQuantity(), 7);
  EXPECT_FALSE(loaded.At(0).IsAtLeastTen());
  // The global tech table is set back to a default AllTechs so that later tests do not see
  // whatever this test left in it.
  GetAllTechs() = AllTechs{};
}

TEST(ArtifactQueue, DamagedSectionIsRefusedAndLeavesTheInventory) {
  ArtifactQueue queue;
  queue.Add(1);
  queue.Add(17);
  const ArtifactQueue before = queue;
  // The rejected sections: empty input, a missing count, too few entries, a count of 81, a
  // negative count, the out-of-range types 0 and 81, a negative or non-numeric quantity, a flag of
  // 2, the same type twice, and a quantity too large to read.
  for (const char* text : {
           "",
           "ARTIFACTS_QUEUE",
           "ARTIFACTS_QUEUE 2 1 ARTIFACTS 1 0 ARTIFACTS_END",
           "ARTIFACTS_QUEUE 81",
           "ARTIFACTS_QUEUE -1 ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 1 ARTIFACTS 0 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 1 ARTIFACTS 81 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 -1 ARTIFACTS 1 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 x ARTIFACTS 1 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 1 ARTIFACTS 1 2 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 2 1 ARTIFACTS 5 0 ARTIFACTS_END 3 ARTIFACTS 5 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
           "ARTIFACTS_QUEUE 1 99999999999 ARTIFACTS 1 0 ARTIFACTS_END ARTIFACTS_QUEUE_END",
       }) {
    SaveReader in(text);
    EXPECT_THROW(LoadArtifactQueue(in, queue), SaveFormatError) << text;
    EXPECT_EQ(queue, before) << text;
  }
}
