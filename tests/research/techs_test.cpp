/*
 * Tests the research tech table: the fixed list of projects with their costs, prerequisites and
 * unlocks, and the exact texts with their signatures and how they wrap into their screen boxes. It
 * also covers how spending moves progress and completion, the allocation and prerequisite rules,
 * and the ALLTECHS save section. Save tests write a table into a string with SaveAllTechs, read it
 * back through SaveReader and LoadAllTechs, and compare whole tables with ==. Tests that may post
 * completion messages clear the global message list at their end so later tests start with it
 * empty.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console/draw.h"
#include "platform/headless.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

std::string Saved(const AllTechs& table) {
  std::ostringstream out;
  SaveAllTechs(out, table);
  return out.str();
}

std::string SavedLine(const TechBase& tech) {
  std::ostringstream out;
  SaveTechBase(out, tech);
  return out.str();
}

// Splits on spaces and newlines only and drops empty words, so blank runs and the line breaks
// added by wrapping do not affect comparisons.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Reads a rectangle of characters from the headless screen, one line per row, each ending in a
// newline.
std::string ScreenText(int x, int y, int columns, int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) text += static_cast<char>(platform::GetScreen().At(x + c, y + r).ch);
    text += '\n';
  }
  return text;
}

// A missing id is reported as a test failure, and the result is then dereferenced.
TechBase& Tech(AllTechs& table, std::string_view id) {
  TechBase* tech = table.FindTech(id);
  EXPECT_NE(tech, nullptr) << id;
  return *tech;
}

}  // namespace

TEST(TechTable, ProjectsInTheirFixedOrder) {
  struct Row {
    const char* id;
    const char* name;
    int cost;
    int prerequisites;
  };
  const std::vector<Row> rows = {
      {"A1", "CARGO EXPANSION", 500, 0},        {"A2", "Incinerator", 600, 1},
      {"A3", "Incinerator to Energy", 600, 1},  {"B1", "ENGINE FACTOR #2", 500, 0},
      {"B2", "Engine factor #3", 700, 1},       {"B3", "Engine factor #4", 1000, 1},
      {"B4", "Engine factor #5", 1500, 1},      {"B5", "Long Range Capsules", 700, 1},
      {"B6", "Barge Ship", 500, 1},             {"B7", "Small Craft Engines", 700, 1},
      {"B8", "Capsule Nuke Weapon", 2500, 3},   {"B9", "Saucers Stealth Engine", 1500, 1},
      {"BA", "ENGINE FACTOR 6!", 50000, 1},     {"BB", "Saucer Engine Upgrade", 1500, 1},
      {"BC", "Bomber Engine Upgrade", 1500, 1}, {"BD", "Fighter Engine Upgrade", 3000, 1},
      {"C1", "HOVER FUEL REDUCTION", 500, 0},   {"C2", "Travel Fuel Reduction", 700, 1},
      {"C3", "Shield Fuel Reduction", 1000, 1}, {"C4", "Ion Cannon Fuel Reduction", 1500, 2},
      {"D1", "STUDY THE ENEMY!", 500, 0},       {"D2", "Fleepyon Cluture Studies", 500, 1},
      {"D3", "Population Study", 500, 1},       {"D4", "Fleepyon Biology", 600, 1},
      {"D5", "Entertainment Artifacts", 700, 1}, {"D6", "Radio communications", 1000, 1},
      {"D7", "Earths impression", 1000, 1},     {"D8", "Accurate military count", 1200, 1},
      {"D9", "Early warning attacks", 1000, 1}, {"DA", "Human Super Base Locations", 2000, 1},
      {"DB", "Take me to your leader", 2500, 1}, {"DC", "Earth Negotiate Surrender", 2500, 1},
      {"E1", "THE ART OF WAR", 700, 1},         {"E2", "Ground Weapons", 700, 1},
      {"E3", "Military Tactics", 700, 1},       {"E4", "Resource Gathering", 700, 1},
      {"E5", "Saucer Cargo hold Increase", 700, 1}, {"E6", "Barge Cargo hold Increase", 700, 1},
      {"E7", "Aircraft weapon systems", 2000, 1}, {"E8", "MOTHERSHIP WEAPONS!", 500, 1},
      {"E9", "Upgrade gunner spots", 1000, 1},  {"EA", "Bomber Payload Capacity", 1000, 1},
      {"EB", "Fighter Weapon systems", 700, 1}, {"EC", "New Bomb Research", 700, 1},
      {"ED", "Shield upgrade", 1500, 1},        {"EE", "Napalm Bombs", 1500, 1},
      {"EF", "Nerve Gas Bombs", 1500, 1},       {"EG", "Plasma Bombs", 1500, 1},
      {"F1", "SCIENCE FICTION!", 1500, 0},      {"F2", "Teleportation", 2500, 1},
      {"F3", "Genetics", 2500, 1},              {"F4", "Telepathy", 2000, 1},
      {"F5", "ION CANNON!", 2500, 2},           {"F6", "Widow DNA", 2500, 1},
  };
  // The table must have exactly 54 entries, the same as the rows list.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(AllTechs::kTechCount));
  const AllTechs table;
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    const TechBase& tech = table.GetTech(i);
    const Row& row = rows[static_cast<std::size_t>(i)];
    SCOPED_TRACE(row.id);
    EXPECT_EQ(tech.GetId(), row.id);
    // TechIndex maps each id back to its position; an unknown id gives -1.
    EXPECT_EQ(TechIndex(row.id), i);
    EXPECT_EQ(tech.GetName(), row.name);
    EXPECT_EQ(tech.GetCost(), row.cost);
    EXPECT_EQ(tech.GetRemaining(), row.cost);
    EXPECT_EQ(tech.GetPrerequisitesLeft(), row.prerequisites);
    // Only the five roots are on offer; E1 waits for its artifact.
    EXPECT_EQ(tech.IsAvailable(), row.prerequisites == 0);
    EXPECT_FALSE(tech.IsCompleted());
    EXPECT_FALSE(tech.GetEffectsApplied());
    EXPECT_EQ(tech.GetProgress(), 0);
    EXPECT_EQ(tech.GetAllocation(), 0);
  }
  EXPECT_EQ(TechIndex("ZZ"), -1);
  // Index 38 is E7 and index 39 is E8; index 2 is A3, which unlocks nothing.
  EXPECT_EQ(table.GetTech(38).GetUnlocks(), TechUnlockList("EA", "EB", "EC", "E8"));
  EXPECT_EQ(table.GetTech(39).GetUnlocks(), TechUnlockList("ED", "E9", "B8", "F5"));
  EXPECT_EQ(table.GetTech(2).GetUnlocks(), TechUnlockList());
}

TEST(TechTable, GivenTextsAreExact) {
  const AllTechs table;
  auto start = [&](const char* id) { return table.FindTech(id)->GetStartText(); };
  auto finish = [&](const char* id) { return table.FindTech(id)->GetFinishText(); };
  EXPECT_EQ(start("A1"),
            "Cargo Expansion research will consist of us finding new ways to store and contain cargo. Hopefully, if "
            "we are successful, we can find a more efficient way of storing cargo in our cargo bay.  -HYDE");
  EXPECT_EQ(finish("B5"),
            "Long Range Capsules are now a reality! You may now order the launch of capsules to sectors that the "
            "mothership isn't in. This puts less risk on the mothership and makes it easier for you to wage a larger "
            "and faster ground war. \n -HYDE");
  // B1 to B4 share one proposal text.
  const std::string engines =
      "This research involves finding a way to increase the motherships speed. If successful we should be able to "
      "travel faster within a planets atmosphere. \n -HYDE";
  const char* engineIds[] = {"B1", "B2", "B3", "B4"};
  const char* speeds[] = {"cruising", "flying", "zooming", "ludicrous"};
  std::string body;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(engineIds[i]);
    EXPECT_EQ(start(engineIds[i]), engines);
    const std::string text = finish(engineIds[i]);
    const std::string word = std::string(speeds[i]) + " in no time";
    const std::size_t at = text.find(word);
    ASSERT_NE(at, std::string::npos);
    // Only the word differs between the four reports.
    const std::string rest = text.substr(0, at) + "|" + text.substr(at + word.size());
    if (i == 0) body = rest;
    EXPECT_EQ(rest, body);
  }
  for (const char* id : {"B6", "DB", "DC", "E5", "E6"}) {
    EXPECT_EQ(start(id), "ERROR: THIS TECH NO LONGER EXISTS") << id;
    EXPECT_EQ(finish(id), "ERROR: THIS TECH NO LONGER EXISTS") << id;
  }
  // D5 has an empty report.
  EXPECT_EQ(finish("D5"), "");
}

TEST(TechTable, EveryTextIsSignedAndFitsItsBox) {
  platform::HeadlessConsole console;
  const AllTechs table;
  struct Box {
    const char* what;
    int x, y, width, rows;
  };
  // Proposals on the assignments screen, reports on the completed list.
  const Box proposal{"start", 40, 4, 35, 15};
  const Box report{"finish", 4, 15, 70, 7};
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    const TechBase& tech = table.GetTech(i);
    for (const Box& box : {proposal, report}) {
      // Compares label pointers; the copies in the loop keep the same literal pointers.
      const std::string& text = box.what == proposal.what ? tech.GetStartText() : tech.GetFinishText();
      SCOPED_TRACE(tech.GetId() + " " + box.what);
      EXPECT_LT(text.size(), TechBase::kTextCapacity);
      // Empty and ERROR texts are exempt from the signature check.
      const bool given = text.empty() || text.starts_with("ERROR");
      if (!given) {
        EXPECT_TRUE(text.ends_with("\n -HYDE") || text.ends_with("  -HYDE"));
      }

      ClearScreenWhite();
      // The screen is cleared first so that only this text is read back; the text wraps at the box
      // width, in colour 15, with the box's row limit.
      PrintWrapped(text, box.x, box.y, box.width, 15, false, box.rows, 0, true);
      // Every word shows inside the box, in order, and nothing lands beside
      // or below it.
      EXPECT_EQ(Words(ScreenText(box.x, box.y, box.width + 1, box.rows)), Words(text));
      EXPECT_EQ(Words(ScreenText(box.x + box.width + 1, 0, 1, 25)), std::vector<std::string>{});
      EXPECT_EQ(Words(ScreenText(box.x, box.y + box.rows, box.width + 1, 1)), std::vector<std::string>{});
      // The second call passes -1 for the row limit and false as the last argument; its result
      // less one must still be within the box's rows.
      EXPECT_LE(PrintWrapped(text, box.x, box.y, box.width, 15, false, -1, 0, false) - 1, box.rows);
    }
  }
}

TEST(TechBase, SpendingMovesProgressInWholePercents) {
  struct Case {
    std::int32_t cost, spent;
    double progress;
  };
  const std::vector<Case> cases = {
      {500, 167, 33},  // 100 - 66.6, cut
      {700, 699, 99},  // one point short is not done
      {500, 225, 44},  // 100 - 275 / 500 x 100 lands just below 45
      {500, 0, 0},     {500, 500, 100}, {500, 504, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spent);
    TechBase tech(false, true, 0, 0, "A1", "CARGO EXPANSION", {}, c.cost, "", "");
    // Remaining drops by exactly the amount spent, going below zero as with 504 of 500, while
    // progress stops at 100.
    tech.Spend(c.spent);
    EXPECT_EQ(tech.GetRemaining(), c.cost - c.spent);
    EXPECT_EQ(tech.GetProgress(), c.progress);
    EXPECT_EQ(tech.IsCompleted(), c.progress == 100);
  }
}

TEST(TechBase, CompletesOnceAndPostsItsNewsOnce) {
  GetMessageList().Clear();
  TechBase tech(false, true, 0, 0, "C1", "HOVER FUEL REDUCTION", {}, 500, "", "");
  // 499 of 500 leaves progress below 100, so no message is posted yet.
  tech.Spend(499);
  EXPECT_EQ(GetMessageList().GetCount(), 0);
  tech.Spend(5);  // remaining 1 -> -4
  EXPECT_EQ(tech.GetRemaining(), -4);
  EXPECT_EQ(tech.GetProgress(), 100);
  EXPECT_TRUE(tech.IsCompleted());
  EXPECT_FALSE(tech.IsAvailable());
  // Completion posts one message of type 3 naming the tech, and the tech leaves the offer.
  ASSERT_EQ(GetMessageList().GetCount(), 1);
  EXPECT_EQ(GetMessageList().At(0)->text, "HOVER FUEL REDUCTION has been completely researched.");
  EXPECT_EQ(GetMessageList().At(0)->type, 3);

  // A finished tech that keeps its allocation only runs its points down.
  tech.Spend(10);
  // SetProgress neither moves a completed tech's progress nor posts again.
  tech.SetProgress(100);
  tech.SetProgress(50);
  EXPECT_EQ(tech.GetRemaining(), -14);
  EXPECT_EQ(tech.GetProgress(), 100);
  EXPECT_EQ(GetMessageList().GetCount(), 1);
  GetMessageList().Clear();
}

TEST(TechBase, RemainingPointsStopAtTheBottomOfTheirRange) {
  TechBase tech(false, true, 0, 0, "A1", "CARGO EXPANSION", {}, 500, "", "");
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  // Four spends of the int32 maximum would pass below the int32 minimum; remaining stops there
  // instead of wrapping.
  for (int i = 0; i < 4; ++i) tech.Spend(big);
  EXPECT_EQ(tech.GetRemaining(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(tech.GetProgress(), 100);
  GetMessageList().Clear();
}

TEST(TechBase, AllocationStaysWithinZeroToHundred) {
  struct Case {
    std::int32_t start, delta, result;
  };
  // Each case adds a start value and then a delta, and the result is clamped to 0..100: 95 + 5
  // gives 100, and 10 - 100 gives 0.
  for (const Case& c : std::vector<Case>{{100, 5, 100}, {0, -5, 0}, {95, 5, 100}, {50, -5, 45}, {10, -100, 0}}) {
    TechBase tech(false, true, 0, 0, "A1", "CARGO EXPANSION", {}, 500, "", "");
    tech.AddAllocation(c.start);
    tech.AddAllocation(c.delta);
    EXPECT_EQ(tech.GetAllocation(), c.result) << c.start << " " << c.delta;
  }
}

TEST(TechBase, PrerequisitesOpenTheTech) {
  AllTechs table;
  TechBase& nuke = Tech(table, "B8");
  // B8 starts with 3 prerequisites and opens only on the third release.
  nuke.ReleasePrerequisite();
  nuke.ReleasePrerequisite();
  EXPECT_FALSE(nuke.IsAvailable());
  nuke.ReleasePrerequisite();
  EXPECT_TRUE(nuke.IsAvailable());
  nuke.ReleasePrerequisite();  // a second campaign's artifact: below zero
  EXPECT_EQ(nuke.GetPrerequisitesLeft(), -1);
  // The count is not clamped at zero, and UpdateAvailable still reports true below it.
  EXPECT_TRUE(nuke.UpdateAvailable());

  // A release reaching a finished tech flags it; the next refresh corrects it.
  TechBase& cargo = Tech(table, "A1");
  cargo.SetProgress(100);
  cargo.ReleasePrerequisite();
  EXPECT_TRUE(cargo.IsAvailable());
  EXPECT_FALSE(cargo.UpdateAvailable());
  GetMessageList().Clear();
}

TEST(TechTable, CompletedTestReadsTheGlobalTable) {
  GetAllTechs() = AllTechs{};
  EXPECT_FALSE(IsTechCompleted("C1"));
  GetAllTechs().FindTech("C1")->SetProgress(100);
  EXPECT_TRUE(IsTechCompleted("C1"));
  EXPECT_FALSE(IsTechCompleted("C3"));
  // Unknown ids read as not completed, and releasing one does nothing.
  EXPECT_FALSE(IsTechCompleted("??"));
  ReleaseTechPrerequisite("E1");
  EXPECT_TRUE(GetAllTechs().FindTech("E1")->IsAvailable());
  ReleaseTechPrerequisite("??");
  GetAllTechs() = AllTechs{};
  GetMessageList().Clear();
}

TEST(TechSave, LinesAndSection) {
  const AllTechs fresh;
  // Field order, as the later lines show: prerequisites left, progress, allocation, cost,
  // remaining, finished flag, effects flag, available flag; B8, at index 10, starts with 3
  // prerequisites and is not available.
  EXPECT_EQ(SavedLine(fresh.GetTech(0)), "TECHBASE 0 0 0 500 500 0 0 1 TECHBASE_END\n");
  EXPECT_EQ(SavedLine(fresh.GetTech(10)), "TECHBASE 3 0 0 2500 2500 0 0 0 TECHBASE_END\n");

  AllTechs table;
  Tech(table, "A1").AddAllocation(25);
  // Spending 167 of 500 gives remaining 333 and progress 33.
  Tech(table, "A1").Spend(167);
  EXPECT_EQ(SavedLine(Tech(table, "A1")), "TECHBASE 0 33 25 500 333 0 0 1 TECHBASE_END\n");

  const std::string text = Saved(table);
  std::istringstream lines(text);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 55u);  // Napalm Bombs has no line
  EXPECT_EQ(all.front(), "ALLTECHS");
  EXPECT_EQ(all.back(), "ALLTECHS_END");
  EXPECT_EQ(all[1] + "\n", SavedLine(Tech(table, "A1")));
  // ED is entry 44 and sits at position 45 after the header; EF, entry 46, also sits at position
  // 46 because EE's line is missing.
  EXPECT_EQ(all[45] + "\n", SavedLine(Tech(table, "ED")));
  EXPECT_EQ(all[46] + "\n", SavedLine(Tech(table, "EF")));
  GetMessageList().Clear();
}

TEST(TechSave, RoundTripKeepsEverythingButNapalmBombs) {
  AllTechs played;
  Tech(played, "A1").AddAllocation(40);
  Tech(played, "A1").Spend(600);
  Tech(played, "B1").AddAllocation(60);
  Tech(played, "B1").Spend(123);
  Tech(played, "B8").ReleasePrerequisite();
  Tech(played, "A1").SetEffectsApplied(true);
  Tech(played, "EE").AddAllocation(15);
  const std::string text = Saved(played);

  AllTechs loaded;
  // Research points set before loading must survive, since the section does not hold them.
  loaded.SetResearchPoints(17);
  SaveReader in(text);
  LoadAllTechs(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.GetResearchPoints(), 17);  // never saved
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    if (i == TechIndex("EE")) continue;
    EXPECT_EQ(loaded.GetTech(i), played.GetTech(i)) << played.GetTech(i).GetId();
  }
  // EE's fields were not written, so it loads back as a fresh entry despite its 15 allocation in
  // the played table, and saving the loaded table reproduces the same text.
  EXPECT_EQ(Tech(loaded, "EE"), AllTechs().GetTech(TechIndex("EE")));
  EXPECT_EQ(Saved(loaded), text);
  GetMessageList().Clear();
}

TEST(TechSave, NapalmBombsOpensWhenTheFileShowsItsParentDone) {
  AllTechs played;
  TechBase& bombs = Tech(played, "EC");
  // EC is marked complete with its effects applied, so the file records its finished state.
  bombs.SetProgress(100);
  bombs.SetEffectsApplied(true);
  const std::string text = Saved(played);

  // A freshly started program still has it locked; it would stay so.
  AllTechs loaded;
  SaveReader in(text);
  LoadAllTechs(in, loaded);
  // Loading a file with EC done clears EE's prerequisites and opens it.
  EXPECT_EQ(Tech(loaded, "EE").GetPrerequisitesLeft(), 0);
  EXPECT_TRUE(Tech(loaded, "EE").IsAvailable());

  // One already opened or under way in this run is left as it is.
  AllTechs running;
  Tech(running, "EE").ReleasePrerequisite();
  Tech(running, "EE").AddAllocation(20);
  Tech(running, "EE").Spend(750);
  const TechBase before = Tech(running, "EE");
  SaveReader again(text);
  LoadAllTechs(again, running);
  EXPECT_EQ(Tech(running, "EE"), before);
  GetMessageList().Clear();
}

TEST(TechSave, DamagedSectionsAreRefusedAndChangeNothing) {
  AllTechs source;
  Tech(source, "F1").AddAllocation(30);
  const std::string good = Saved(source);
  const std::string a1 = "TECHBASE 0 0 0 500 500 0 0 1 TECHBASE_END";
  ASSERT_NE(good.find(a1), std::string::npos);
  struct Case {
    const char* what;
    std::string line;  // replaces A1's line; "" cuts the file there
  };
  // Each case breaks one rule the loader checks, from field ranges and number syntax to agreement
  // between progress, remaining and the flags.
  const std::vector<Case> cases = {
      {"cut short", ""},
      {"progress above 100", "TECHBASE 0 101 0 500 500 0 0 1 TECHBASE_END"},
      {"progress below 0", "TECHBASE 0 -1 0 500 500 0 0 1 TECHBASE_END"},
      {"progress not a number", "TECHBASE 0 nan 0 500 500 0 0 1 TECHBASE_END"},
      {"allocation above 100", "TECHBASE 0 0 101 500 500 0 0 1 TECHBASE_END"},
      {"allocation below 0", "TECHBASE 0 0 -5 500 500 0 0 1 TECHBASE_END"},
      {"cost of 0", "TECHBASE 0 0 0 0 500 0 0 1 TECHBASE_END"},
      {"another cost", "TECHBASE 0 0 0 700 500 0 0 1 TECHBASE_END"},
      {"remaining above the cost", "TECHBASE 0 0 0 500 501 0 0 1 TECHBASE_END"},
      {"remaining too wide", "TECHBASE 0 0 0 500 -99999999999 0 0 1 TECHBASE_END"},
      {"flag of 2", "TECHBASE 0 0 0 500 500 2 0 1 TECHBASE_END"},
      {"finished below 100", "TECHBASE 0 50 0 500 250 1 0 0 TECHBASE_END"},
      {"100 but not finished", "TECHBASE 0 100 0 500 0 0 0 0 TECHBASE_END"},
      {"effects before finishing", "TECHBASE 0 0 0 500 500 0 1 1 TECHBASE_END"},
      {"prerequisites out of range", "TECHBASE 9999999 0 0 500 500 0 0 0 TECHBASE_END"},
      {"a word for a number", "TECHBASE zero 0 0 500 500 0 0 1 TECHBASE_END"},
      {"a token missing", "TECHBASE 0 0 500 500 0 0 1 TECHBASE_END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    const std::size_t at = text.find(a1);
    if (c.line.empty()) {
      // Keeping 12 characters from the start of A1's line ends the file at "TECHBASE 0 0".
      text.resize(at + 12);
    } else {
      text.replace(at, a1.size(), c.line);
    }
    AllTechs table;
    Tech(table, "C1").AddAllocation(45);
    // A copy taken before loading; after each refused load the table must still equal it, so the
    // error must come before any field is changed.
    const AllTechs before = table;
    SaveReader in(text);
    EXPECT_THROW(LoadAllTechs(in, table), SaveFormatError);
    EXPECT_EQ(table, before);
  }
  // A section one line short runs into what follows and is refused too.
  std::string shortText = good;
  // Erasing the line together with its newline leaves one tech line too few, and the result must
  // leave a fresh table untouched.
  shortText.erase(shortText.find(a1), a1.size() + 1);
  AllTechs table;
  SaveReader in(shortText);
  EXPECT_THROW(LoadAllTechs(in, table), SaveFormatError);
  EXPECT_EQ(table, AllTechs());
}
