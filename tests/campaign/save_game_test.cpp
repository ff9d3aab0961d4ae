#include "campaign/save_game.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "platform/random.h"
#include "research/buildables.h"
#include "research/tech_effects.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "support/support.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

// Called with the descriptor at every fsync of this program while set, just
// before the real fsync: a save can be looked at as it makes its temporary
// durable.
namespace {
std::function<void(int)> g_fsyncHook;
}  // namespace

// Defined in the test program, this fsync is the one the game code linked
// into it calls.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  if (g_fsyncHook) g_fsyncHook(fd);
  return real(fd);
}

namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;
using test_support::WriteFile;

// Every test runs in a directory of its own, so no real save is touched.
class SaveGameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(11); }
  void TearDown() override { ResetGameStateForTest(11); }

  test_support::ScratchDirectory scratch_{"skorvath-save"};

  // The starting crew, craft and officers, as a new game fills the ship.
  static void StartNewGame() {
    Mothership& ship = GetMothership();
    for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber}) {
      ASSERT_TRUE(ship.GetAircraftList().AddNew(type, ship.GetFreeDockingSpace(), 0));
    }
    for (int i = 0; i < 10; ++i) ship.GetCrewList().AddNew(kRacePovolnian, platform::Random() % 2 == 1);
    for (int round = 0; round < 3; ++round) {
      for (int race : {kRaceMududu, kRaceUberfleck, kRaceMako}) {
        ship.GetCrewList().AddNew(race, platform::Random() % 2 == 1);
      }
    }
    for (int id : {0, 1, 2, 3, 5, 6}) ship.GetLeaderList().PushId(id);
  }

  static CrewMember Member(int race, std::string_view name, int job) {
    CrewMember member;
    member.CreateByRace(race, true);
    if (!name.empty()) member.SetName(name);
    member.SetJob(job);
    return member;
  }

  // A campaign well under way: every list filled, every kind of record
  // changed from its start.
  static void PlayALittle() {
    StartNewGame();
    GameGlobals& globals = GetGlobals();
    globals.isFemale = false;
    globals.day = 1234;
    globals.freighterCountdown = -3;
    globals.credits = 4000000000u;
    globals.captiveEventDone = true;

    Mothership& ship = GetMothership();
    ship.GetCrewList().PushFront(Member(kRacePovolnian, "Dr. Anilius Jr.", kJobResearch));
    ship.GetCrewList().PushFront(Member(kRaceHuman, "", kJobMaintenance));
    ship.GetCrewList().PushFront(Member(kRaceDeorian, "Rocky ", kJobMilitary));
    ship.GetCrewList().Sort(kSortMilitary);
    // A saucer listed after a fighter and a bomber keeps its whole crew.
    ASSERT_TRUE(ship.GetAircraftList().AddNew(kCargoBarge, ship.GetFreeDockingSpace(), 0));
    ASSERT_TRUE(ship.GetAircraftList().AddNew(kSaucerTransport, ship.GetFreeDockingSpace(), 0));
    Aircraft& saucer = *ship.GetAircraftList().GetAt(4);
    for (int i = 0; i < 5; ++i) saucer.GetCrew().PushFront(Member(kRaceMako, i == 2 ? "Zog the Tall" : "", kJobIdle));
    saucer.SetMission(kMissionAbductHumans);
    saucer.SetDestination(17);
    Aircraft& bomber = *ship.GetAircraftList().GetAt(2);
    bomber.GetBombs().At(0) = kBombNerveGas;
    bomber.GetCrew().PushFront(Member(kRaceUberfleck, "", kJobIdle));
    ship.GetAircraftList().GetAt(1)->GetCrew().PushFront(Member(kRaceHuman, "", kJobIdle));
    ship.GetAircraftList().GetAt(3)->GetCrew().PushFront(Member(kRaceGrekkp, "", kJobIdle));
    ship.GetArtifacts().Add(12);
    ship.GetArtifacts().Add(40);
    ship.GetArtifacts().Add(40);
    ship.GetArtifacts().Add(kNuclearWarheadType);
    ship.GetArtifacts().At(0).SetQuantity(0);
    ship.GetLeaderList().PushId(kLeaderDobbs);
    ship.AddFood(-4321);
    ship.AddMaterials(98765);
    ship.AddCapsules(3);
    ship.ToggleShields();
    ship.SetWorkSchedule(kScheduleNaziRegime);
    ship.AdjustMorale(-13);
    ship.IncreaseEngineLevel();
    ship.SetCargoCapacity(9999999);
    ship.SetDestination(9);
    while (TravelMothership(ship)) {
    }
    ship.AddFuel(1000);

    Sector& sector = GetWorldMap().GetSector(7, -1);
    Bunker& bunker = sector.GetBunker();
    bunker.SetVisible(true);
    bunker.SetSubSectorIndex(5);
    bunker.AddFood(1500);
    bunker.AddFuel(-40);
    bunker.AddMaterials(222);
    bunker.SetStance(kStanceAggressive);
    bunker.SetFighterOrders(kStanceDefensive);
    bunker.SetBomberOrders(kBomberAggressive);
    bunker.SetSaucerOrders(kSaucerAbductCows);
    bunker.SetBombOrder(kBombOrderPlasma);
    bunker.ToggleGatherResource();
    for (int i = 0; i < 4; ++i) bunker.GetCrew().PushFront(Member(kRaceOblivion, "", kJobIdle));
    ASSERT_TRUE(bunker.GetAircraft().AddNew(kStealthFighter, 1000000, 7));
    bunker.GetAircraft().GetAt(0)->GetCrew().PushFront(Member(kRacePovolnian, "Ace", kJobIdle));
    bunker.BuildTurn();
    sector.SetBunkerFound(true);
    sector.SetConquered();
    sector.AddGoodwill(-250000);
    sector.GetSubSector(5, -1).SetExplored();
    sector.GetSubSector(5, -1).AddMilitary(-37.5);
    sector.GetSubSector(6, -1).AddBuildings(-12);
    GetWorldMap().GetSector(20, -1).SetPacified();

    AllTechs& techs = GetAllTechs();
    techs.GetTech(0).AddAllocation(35);
    techs.GetTech(0).Spend(123);
    techs.GetTech(7).ReleasePrerequisite();
    Buildables& buildables = GetBuildables();
    buildables.Get(BuildableIndex::EngineUpgrade2).SetAllocation(15);
    buildables.Get(BuildableIndex::EngineUpgrade2).SetTurnsLeft(12);
    buildables.Get(BuildableIndex::EngineUpgrade2).SetAvailable(true);
    buildables.Get(BuildableIndex::Fighter).SetRemaining(-7);

    GetMessageList().Clear();
  }

  // Something quite different, for a load to overwrite.
  static void PlaySomethingElse() {
    ResetGameStateForTest(99);
    GetGlobals().day = 3;
    GetMothership().GetCrewList().AddNew(kRaceMududu, false);
    GetWorldMap().GetSector(2, -1).SetConquered();
    GetMessageList().Add("Old news", 3);
  }

  // The tokens of a file, and the file they make again.
  static std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
  }
  static std::string Join(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) text += token + '\n';
    return text;
  }
  // The position of the n-th (from 0) token equal to `word`.
  static std::size_t Find(const std::vector<std::string>& tokens, std::string_view word, int n = 0) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i] == word && n-- == 0) return i;
    }
    ADD_FAILURE() << "no " << word;
    return 0;
  }
  // The population totals are worked out from the 6-digit cells again, so
  // they may move in their last digit between a first and a second save.
  static std::string MaskPopulations(const std::string& text) {
    std::vector<std::string> tokens = Tokens(text);
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
      if (tokens[i] == "MAP") tokens[i + 1] = "#";
      if (tokens[i] == "SECTOR") tokens[i + 3] = "#";
    }
    return Join(tokens);
  }
};

TEST_F(SaveGameTest, FreshGameHasTheFileFrame) {
  StartNewGame();
  const std::string text = SaveGameText();
  EXPECT_TRUE(text.starts_with("GLOBALS\n1 1 30 100000 0 0\nMOTHERSHIP\n0 0 2 0 100 "));
  EXPECT_NE(text.find("LEADER_QUEUE_END\nMOTHERSHIP_END\n\nMAP "), std::string::npos);
  EXPECT_NE(text.find("SECTOR_END\n\nMAP_END\n\nALLTECHS\nTECHBASE "), std::string::npos);
  EXPECT_NE(text.find("TECHBASE_END\nALLTECHS_END\n\nBUILDABLE\nBUILDABLE_STUFF "), std::string::npos);
  EXPECT_NE(text.find("\nHulk^Bomber 2 100000 0 0 0 0 0 0 2000 0\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with(" BUILDABLE_STUFF_END\nBUILDABLE_END\nGLOBALS_END\n"));
  EXPECT_EQ(text.find("  "), std::string::npos);  // one blank between tokens
}

TEST_F(SaveGameTest, FreshGameRoundTrips) {
  StartNewGame();
  const GameGlobals globals = GetGlobals();
  const CrewQueue crew = GetMothership().GetCrewList();
  const std::string first = SaveGameText();
  PlaySomethingElse();
  ASSERT_TRUE(LoadGameText(first));
  EXPECT_EQ(GetGlobals(), globals);
  EXPECT_EQ(GetMothership().GetCrewList(), crew);
  const std::string second = SaveGameText();
  EXPECT_EQ(MaskPopulations(second), MaskPopulations(first));
  ASSERT_TRUE(LoadGameText(second));
  EXPECT_EQ(SaveGameText(), second);
}

TEST_F(SaveGameTest, PlayedGameRoundTripsEverySavedField) {
  PlayALittle();
  const GameState played = CaptureGameState();
  const std::string first = SaveGameText();
  ASSERT_NE(first.find("CREW Dr.^Anilius^Jr. "), std::string::npos);

  PlaySomethingElse();
  GetMothership().SetGunPosts(20);
  GetMothership().AddHull(-30);
  GetAllTechs().GetTech(45).AddAllocation(20);  // Napalm Bombs has no line
  GetAllTechs().SetResearchPoints(77);
  ASSERT_TRUE(LoadGameText(first));

  const Mothership& ship = GetMothership();
  EXPECT_EQ(GetGlobals(), played.globals);
  EXPECT_EQ(ship.GetCrewList(), played.mothership.GetCrewList());
  EXPECT_EQ(ship.GetAircraftList(), played.mothership.GetAircraftList());
  EXPECT_EQ(ship.GetLeaderList(), played.mothership.GetLeaderList());
  ASSERT_EQ(ship.GetArtifacts().GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ship.GetArtifacts().At(i).GetType(), played.mothership.GetArtifacts().At(i).GetType());
    EXPECT_EQ(ship.GetArtifacts().At(i).GetQuantity(), played.mothership.GetArtifacts().At(i).GetQuantity());
  }
  EXPECT_EQ(ship.GetArtifacts().At(0).GetQuantity(), 0);
  EXPECT_EQ(ship.GetCurrentSector(), 9);
  EXPECT_EQ(ship.GetDestination(), 9);
  EXPECT_EQ(ship.GetFuel(), played.mothership.GetFuel());
  EXPECT_EQ(ship.GetMorale(), played.mothership.GetMorale());
  EXPECT_EQ(ship.ComputeCargoUsed(), played.mothership.ComputeCargoUsed());
  const Bunker& bunker = GetWorldMap().GetSector(7, -1).GetBunker();
  const Bunker& playedBunker = played.map.GetSector(7, -1).GetBunker();
  EXPECT_EQ(bunker.GetCrew(), playedBunker.GetCrew());
  EXPECT_EQ(bunker.GetAircraft(), playedBunker.GetAircraft());
  EXPECT_EQ(bunker.GetFuel(), -40);
  EXPECT_EQ(bunker.GetBombOrder(), kBombOrderPlasma);
  EXPECT_EQ(bunker.GetProgress(), playedBunker.GetProgress());
  for (int i = 0; i < AllTechs::kTechCount; ++i) {
    if (i != 45) {
      EXPECT_EQ(GetAllTechs().GetTech(i), played.techs.GetTech(i)) << i;
    }
  }
  EXPECT_EQ(GetBuildables(), played.buildables);

  // What the file does not hold stays as the running game had it.
  EXPECT_EQ(GetAllTechs().GetTech(45).GetAllocation(), 20);
  EXPECT_EQ(GetAllTechs().GetResearchPoints(), 77);
  EXPECT_EQ(ship.GetHull(), 70);
  // And the fix-ups: no old news, gun posts from the upgrade.
  EXPECT_EQ(GetMessageList().GetCount(), 0);
  EXPECT_EQ(ship.GetGunPosts(), 10);

  const std::string second = SaveGameText();
  EXPECT_EQ(MaskPopulations(second), MaskPopulations(first));
  ASSERT_TRUE(LoadGameText(second));
  const std::string third = SaveGameText();
  EXPECT_EQ(third, second);
  ASSERT_TRUE(LoadGameText(third));
  EXPECT_EQ(SaveGameText(), third);
}

TEST_F(SaveGameTest, LoadedGameFollowsItsUpgradesAndRaces) {
  StartNewGame();
  GetMothership().GetCrewList().PushFront(Member(kRaceHuman, "", kJobIdle));
  std::vector<std::string> tokens = Tokens(SaveGameText());
  // More Mothership Guns is the eighth line of the buildables; make it built.
  const std::size_t guns = Find(tokens, "BUILDABLE_STUFF", 7);
  tokens[guns + 1] = "0";
  tokens[guns + 2] = "1";
  ASSERT_TRUE(LoadGameText(Join(tokens)));
  EXPECT_EQ(GetMothership().GetGunPosts(), 20);
  const CrewMember* human = GetMothership().GetCrewList().At(0);
  ASSERT_EQ(human->GetRace(), kRaceHuman);
  EXPECT_TRUE(human->IsPerformanceFixed());
  EXPECT_FALSE(GetMothership().GetCrewList().At(1)->IsPerformanceFixed());
}

TEST_F(SaveGameTest, FaithfulVariationsOfTheFileLoad) {
  PlayALittle();
  const std::string text = SaveGameText();
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<std::string> tokens = Tokens(text);
  tokens[Find(tokens, "MOTHERSHIP")] = "MOTHERSHIPS_OF_LOVE";  // markers are never compared
  tokens[Find(tokens, "SECTOR_END", 3)] = "X";
  tokens[Find(tokens, "GLOBALS") + 2] = "5499";
  std::string threeDigitExponent = text;
  const std::size_t e = threeDigitExponent.find("e+06");
  ASSERT_NE(e, std::string::npos);
  threeDigitExponent.replace(e, 4, "e+006");

  for (const std::string& variant :
       {crlf, Join(tokens), threeDigitExponent, text + "whatever follows the end\n", text.substr(0, text.size() - 1)}) {
    PlaySomethingElse();
    EXPECT_TRUE(LoadGameText(variant)) << variant.substr(0, 60);
    EXPECT_EQ(GetMothership().GetCrewList().GetCount(), 22);
  }
  EXPECT_EQ(GetDay(), 1234);
}

TEST_F(SaveGameTest, EveryTruncationIsRejectedAndChangesNothing) {
  PlayALittle();
  const std::string text = SaveGameText();
  PlaySomethingElse();
  platform::Random();
  const GameState before = CaptureGameState();

  // Cut before every token, and at every byte of the first lines.
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool tokenStart = !std::isspace(static_cast<unsigned char>(text[i])) &&
                      (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])));
    if (tokenStart || i < 200) cuts.push_back(i);
  }
  ASSERT_GT(cuts.size(), 5000u);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t cut : cuts) {
    ASSERT_FALSE(LoadGameText(std::string_view(text).substr(0, cut))) << "cut at " << cut;
  }
  EXPECT_EQ(CaptureGameState(), before);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
  // Spot checks that each failure put everything back, the generator too.
  for (std::size_t cut : {cuts[cuts.size() / 3], cuts[cuts.size() / 2], cuts[cuts.size() - 1]}) {
    ASSERT_FALSE(LoadGameText(std::string_view(text).substr(0, cut)));
    EXPECT_EQ(CaptureGameState(), before);
  }
}

TEST_F(SaveGameTest, HostileFilesAreRejectedWhole) {
  PlayALittle();
  const std::vector<std::string> good = Tokens(SaveGameText());
  using Edit = std::function<void(std::vector<std::string>&)>;
  // Replaces the token `offset` places after the n-th `marker`.
  auto set = [](std::string marker, int n, std::size_t offset, std::string value) -> Edit {
    return [=](std::vector<std::string>& t) { t[Find(t, marker, n) + offset] = value; };
  };
  const std::string longName(20, 'A');
  struct Case {
    const char* what;
    Edit edit;
  };
  const std::vector<Case> cases = {
      {"female flag 2", set("GLOBALS", 0, 1, "2")},
      {"day 0", set("GLOBALS", 0, 2, "0")},
      {"day 5500", set("GLOBALS", 0, 2, "5500")},
      {"day is a word", set("GLOBALS", 0, 2, "GLOBALS")},
      {"countdown past 32 bits", set("GLOBALS", 0, 3, "2147483648")},
      {"countdown with a fraction", set("GLOBALS", 0, 3, "1.5")},
      {"credits -1", set("GLOBALS", 0, 4, "-1")},
      {"credits past 32 bits", set("GLOBALS", 0, 4, "4294967296")},
      {"credits in exponent form", set("GLOBALS", 0, 4, "1e5")},
      {"game over 7", set("GLOBALS", 0, 5, "7")},
      {"a campaign already over", set("GLOBALS", 0, 5, "1")},
      {"overlong marker", set("GLOBALS", 0, 0, longName)},
      {"ship in sector 25", set("MOTHERSHIP", 0, 1, "25")},
      {"engine level 6", set("MOTHERSHIP", 0, 2, "6")},
      {"morale nan", set("MOTHERSHIP", 0, 5, "nan")},
      {"morale inf", set("MOTHERSHIP", 0, 5, "inf")},
      {"morale 1e400", set("MOTHERSHIP", 0, 5, "1e400")},
      {"capsules -1", set("MOTHERSHIP", 0, 9, "-1")},
      {"crew count 2000000000", set("CREW_QUEUE", 0, 1, "2000000000")},
      {"crew count -1", set("CREW_QUEUE", 0, 1, "-1")},
      {"crew count 251", set("CREW_QUEUE", 0, 1, "251")},
      {"sort key a word", set("CREW_QUEUE", 0, 2, "name")},
      {"crew name of 20 bytes", set("CREW", 0, 1, longName)},
      {"crew name with an escape", set("CREW", 0, 1, "\x1b[2J")},
      {"race 15", set("CREW", 0, 2, "15")},
      {"job 8", set("CREW", 0, 3, "8")},
      {"ability -1", set("CREW", 0, 4, "-1")},
      {"performance 101", set("CREW", 0, 9, "101")},
      {"aircraft count 2000000000", set("AIR_QUEUE", 0, 1, "2000000000")},
      {"aircraft count -5", set("AIR_QUEUE", 0, 1, "-5")},
      {"aircraft type 4", set("AIRCRAFT", 0, 2, "4")},
      {"aircraft size off its type", set("AIRCRAFT", 0, 3, "1")},
      {"mission 10", set("AIRCRAFT", 0, 4, "10")},
      {"aircraft location 25", set("AIRCRAFT", 0, 5, "25")},
      {"aircraft destination 30", set("AIRCRAFT", 0, 9, "30")},
      {"bomb type 4", set("AIRCRAFT", 0, 11, "4")},
      {"saucer crew of five in a fighter",
       [](std::vector<std::string>& t) {
         const std::size_t saucer = Find(t, "AIRCRAFT", 0);  // the last listed is written first
         t[saucer + 2] = "1";
         t[saucer + 3] = "30000";
       }},
      {"artifact count 81", set("ARTIFACTS_QUEUE", 0, 1, "81")},
      {"artifact count -1", set("ARTIFACTS_QUEUE", 0, 1, "-1")},
      {"artifact type 0", set("ARTIFACTS", 0, 1, "0")},
      {"artifact type 81", set("ARTIFACTS", 0, 1, "81")},
      {"artifact kind twice",
       [](std::vector<std::string>& t) { t[Find(t, "ARTIFACTS", 1) + 1] = t[Find(t, "ARTIFACTS", 0) + 1]; }},
      {"artifact quantity -1", set("ARTIFACTS", 0, static_cast<std::size_t>(-1), "-1")},
      {"officer count 101", set("LEADER_QUEUE", 0, 1, "101")},
      {"officer id 9", set("LEADER", 0, 2, "9")},
      {"officer name of 20 bytes", set("LEADER", 0, 1, longName)},
      {"sector 7 in the first place", set("SECTOR", 0, 1, "7")},
      {"sector letter off the map", set("SECTOR", 0, 2, "Z")},
      {"pacified flag 2", set("SECTOR", 0, 4, "2")},
      {"goodwill nan", set("SECTOR", 0, 6, "nan")},
      {"bunker standing on no cell", set("BUNKER", 0, 1, "1")},
      {"bunker progress -1", set("BUNKER", 0, 7, "-1")},
      {"bunker cell 16", set("BUNKER", 0, 9, "16")},
      {"bomber orders 2", set("BUNKER", 0, 10, "2")},
      {"bomb order 4", set("BUNKER", 0, 11, "4")},
      {"fighter orders 3", set("BUNKER", 0, 12, "3")},
      {"bunker crew count 1001",
       [](std::vector<std::string>& t) {
         std::size_t i = Find(t, "BUNKER", 6);
         while (t[i] != "AIR_QUEUE_END") ++i;
         t[i + 2] = "1001";
       }},
      {"land type 9", set("SUB_SECTOR", 0, 2, "9")},
      {"soldiers 1e16", set("SUB_SECTOR", 0, 3, "1e16")},
      {"civilians -inf", set("SUB_SECTOR", 0, 4, "-inf")},
      {"tech progress 101", set("TECHBASE", 0, 2, "101")},
      {"tech allocation 101", set("TECHBASE", 0, 3, "101")},
      {"tech cost 0", set("TECHBASE", 0, 4, "0")},
      {"tech flag 2", set("TECHBASE", 0, 6, "2")},
      {"buildable allocation 101", set("BUILDABLE_STUFF", 0, 3, "101")},
      {"buildable progress nan", set("BUILDABLE_STUFF", 0, 5, "nan")},
      {"buildable cost 0", set("BUILDABLE_STUFF", 0, 7, "0")},
      {"a tech line missing",
       [](std::vector<std::string>& t) {
         const std::size_t tech = Find(t, "TECHBASE", 10);
         t.erase(t.begin() + static_cast<std::ptrdiff_t>(tech), t.begin() + static_cast<std::ptrdiff_t>(tech) + 10);
       }},
      {"empty file", [](std::vector<std::string>& t) { t.clear(); }},
      {"only the first marker", [](std::vector<std::string>& t) { t.resize(1); }},
  };

  ASSERT_TRUE(LoadGameText(Join(good)));  // the untouched file loads
  PlaySomethingElse();
  platform::Random();
  const GameState before = CaptureGameState();
  for (const Case& c : cases) {
    std::vector<std::string> tokens = good;
    c.edit(tokens);
    EXPECT_FALSE(LoadGameText(Join(tokens))) << c.what;
    EXPECT_TRUE(CaptureGameState() == before) << c.what;
  }
}

// What the working directory holds, by name.
std::vector<std::string> Entries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SaveGameTest, SaveWritesTheFileAndLoadReadsItBack) {
  PlayALittle();
  WriteFile("SaveGame.dat", "an older save\n");
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(ReadFile("SaveGame.dat"), SaveGameText());
  EXPECT_EQ(Entries(), std::vector<std::string>{"SaveGame.dat"});
  // As readable as any file written here, not private like a temporary.
  WriteFile("plain", "");
  EXPECT_EQ(fs::status("SaveGame.dat").permissions(), fs::status("plain").permissions());
  const std::string saved = SaveGameText();
  PlaySomethingElse();
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(MaskPopulations(SaveGameText()), MaskPopulations(saved));
}

TEST_F(SaveGameTest, FailedSaveKeepsThePreviousFile) {
  const std::string old = "GLOBALS\nthe previous save\n";
  WriteFile("SaveGame.dat", old);
  StartNewGame();

  // The disk fills up half-way through the save: the write fails instead of
  // the file-size signal ending the game. In a child, whose limit stays low.
  auto saveUnderTheLimit = [&] {
    const rlimit small{4096, 4096};
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    const bool saved = SaveGame();
    return limited && !saved && ReadFile("SaveGame.dat") == old && Entries() == std::vector<std::string>{"SaveGame.dat"};
  };
  EXPECT_EXIT(std::_Exit(saveUnderTheLimit() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile("SaveGame.dat"), old);

  // The save's own name is taken by a directory.
  fs::remove("SaveGame.dat");
  fs::create_directory("SaveGame.dat");
  EXPECT_FALSE(SaveGame());
  EXPECT_TRUE(fs::is_directory("SaveGame.dat"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"SaveGame.dat"});
}

// What a directory entry is, as far as a save could change it.
struct EntryState {
  fs::file_type type;
  ino_t inode;
  nlink_t links;
  uid_t owner;
  std::string content;  // a regular file's bytes, a link's target
  friend bool operator==(const EntryState&, const EntryState&) = default;
};

// Every entry of the working directory and the folders in it, by path.
std::map<std::string, EntryState> Snapshot() {
  std::map<std::string, EntryState> entries;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) continue;
    EntryState state{fs::symlink_status(name).type(), info.st_ino, info.st_nlink, info.st_uid, {}};
    if (S_ISREG(info.st_mode)) state.content = ReadFile(name);
    if (S_ISLNK(info.st_mode)) state.content = fs::read_symlink(name).string();
    entries[name] = state;
  }
  return entries;
}

// A name of the save's own temporary form.
std::string TempName(const std::string& digits) { return std::string(kSaveTempPrefix) + digits; }

// The save's temporaries anywhere under the working directory.
std::vector<std::string> Temporaries() {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (entry.path().filename().string().starts_with(kSaveTempPrefix)) found.push_back(entry.path().string());
  }
  return found;
}

// Whether this filesystem, as the test program finds it, takes locks at all.
bool LocksWork() {
  const int fd = ::open("lock-probe", O_RDWR | O_CREAT | O_EXCL, 0600);
  const bool works = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);
  ::unlink("lock-probe");
  return works;
}

// The save tests run again with a library preloaded that stands in for
// other filesystems' flock: make sure it does, or those runs prove nothing.
TEST_F(SaveGameTest, LocksAreOfTheKindThePreloadedLibraryNames) {
  const char* preloaded = std::getenv("LD_PRELOAD");
  const std::string library = preloaded ? preloaded : "";
  const std::string named = library.find("skorvath_flock_failing") != std::string::npos  ? "failing"
                            : library.find("skorvath_flock_record") != std::string::npos ? "record"
                                                                                        : "";
  WriteFile("held", "");
  const int reading = ::open("held", O_RDONLY);
  const int writing = ::open("held", O_RDWR);
  ASSERT_GE(reading, 0);
  ASSERT_GE(writing, 0);
  if (named == "failing") {
    EXPECT_EQ(::flock(writing, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, ENOLCK);
    EXPECT_FALSE(LocksWork());
  } else if (named == "record") {
    // An exclusive lock needs a descriptor open for writing, and closing
    // any descriptor of the file lets the lock go.
    EXPECT_EQ(::flock(reading, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EBADF);
    ASSERT_EQ(::flock(writing, LOCK_EX | LOCK_NB), 0);
    auto lockedElsewhere = [] {
      const pid_t child = ::fork();
      if (child == 0) std::_Exit(::flock(::open("held", O_RDWR), LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
      int status = 0;
      ::waitpid(child, &status, 0);
      return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_TRUE(lockedElsewhere());
    ::close(::open("held", O_RDONLY));
    EXPECT_FALSE(lockedElsewhere());
    EXPECT_TRUE(LocksWork());
  } else {
    EXPECT_EQ(::flock(reading, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(LocksWork());
  }
  ::close(reading);
  ::close(writing);
}

// A process of its own that holds files open, some locked, until it is let go.
class OtherProcess {
 public:
  OtherProcess(const std::vector<std::string>& open, const std::vector<std::string>& locked) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(release[1]);
      for (const std::string& name : open) ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
      // Open for writing: where a lock is a record lock, an exclusive one
      // needs that.
      for (const std::string& name : locked) ::flock(::open(name.c_str(), O_RDWR), LOCK_EX);
      char byte = 1;
      ssize_t ignored = ::write(ready[1], &byte, 1);
      ignored = ::read(release[0], &byte, 1);
      (void)ignored;
      std::_Exit(0);
    }
    char byte = 0;
    ssize_t got = ::read(ready[0], &byte, 1);
    (void)got;
    release_ = release[1];
    for (int fd : {ready[0], ready[1], release[0]}) ::close(fd);
  }
  ~OtherProcess() { LetGo(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  bool Running() const { return pid_ > 0; }
  void LetGo() {
    if (pid_ <= 0) return;
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

// A save touches nothing beside it but its own file and its own temporaries:
// the player's copies under any name, links, directories, pipes and files
// another program holds all stay as they were. A temporary of a save killed
// half-way is cleared, but only while nobody holds it and only when it is
// plainly one: our user's, a regular file with no other link. Where locks
// fail, nothing tells it from a save under way, and it stays.
TEST_F(SaveGameTest, SavesLeaveEveryFileButTheirOwnAlone) {
  StartNewGame();
  const bool locksWork = LocksWork();
  WriteFile("notes.txt", "the player's own\n");
  for (const char* name : {"SaveGame.dat.backup", "SaveGame.dat.day100", "SaveGame.dat.q7Lm2Z", "SaveGame.dat.XXXXXX",
                           "SaveGame.dat.abc12", "SaveGame.dat.abc1234", "SaveGame.dat.held01", "SaveGame.dat.lock01",
                           "SaveGame.datX1b2c3", ".SaveGame.dat.saving-", ".SaveGame.dat.saving-0123456789ABCDEF",
                           ".SaveGame.dat.saving-0123456789abcde"}) {
    WriteFile(name, std::string("a copy named ") + name + "\n");
  }
  ASSERT_EQ(::link("notes.txt", "SaveGame.dat.abcdef"), 0);
  ASSERT_EQ(::link("notes.txt", TempName("1111111111111111").c_str()), 0);
  fs::create_symlink("notes.txt", "SaveGame.dat.link01");
  fs::create_symlink("notes.txt", TempName("2222222222222222"));
  fs::create_symlink("/nonexistent", TempName("3333333333333333"));
  fs::create_directory("SaveGame.dat.dir123");
  fs::create_directory(TempName("4444444444444444"));
  ASSERT_EQ(::mkfifo("SaveGame.dat.fifo01", 0600), 0);
  ASSERT_EQ(::mkfifo(TempName("5555555555555555").c_str(), 0600), 0);
  WriteFile(TempName("6666666666666666"), "locked by another program\n");
  if (::geteuid() == 0) {
    WriteFile(TempName("7777777777777777"), "another user's\n");
    ASSERT_EQ(::chown(TempName("7777777777777777").c_str(), 65534, 65534), 0);
  }
  WriteFile(TempName("0123456789abcdef"), "killed while saving\n");
  OtherProcess other({"SaveGame.dat.held01", TempName("6666666666666666")},
                     {"SaveGame.dat.lock01", TempName("6666666666666666")});
  ASSERT_TRUE(other.Running());

  std::map<std::string, EntryState> expected = Snapshot();
  if (locksWork) expected.erase(TempName("0123456789abcdef"));
  ASSERT_TRUE(SaveGame());
  std::map<std::string, EntryState> after = Snapshot();
  ASSERT_EQ(after.count("SaveGame.dat"), 1u);
  EXPECT_EQ(after["SaveGame.dat"].content, SaveGameText());
  after.erase("SaveGame.dat");
  EXPECT_TRUE(after == expected) << "a save changed a file beside it";
  for (const auto& [name, state] : expected) {
    EXPECT_TRUE(after.count(name) && after[name] == state) << name;
  }

  // Once the program holding it is gone, a temporary it locked is abandoned.
  other.LetGo();
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(fs::exists(TempName("6666666666666666")), !locksWork);
  EXPECT_TRUE(fs::exists("SaveGame.dat.lock01"));
  EXPECT_EQ(ReadFile("SaveGame.dat"), SaveGameText());
}

// Games saving in one directory at once: every save succeeds and lands
// whole, the file is always one game's whole save, no temporary is left and
// the player's own files beside it stay as they were.
TEST_F(SaveGameTest, GamesSavingAtOnceAllSucceedAndLandWhole) {
  constexpr int kGames = 3;
  constexpr int kSaves = 400;
  StartNewGame();
  WriteFile("SaveGame.dat.backup", "the player's copy\n");
  ASSERT_EQ(::link("SaveGame.dat.backup", "SaveGame.dat.day100"), 0);
  fs::create_symlink("SaveGame.dat.backup", "SaveGame.dat.link");
  const std::map<std::string, EntryState> planted = Snapshot();
  std::vector<std::string> texts;
  for (int game = 0; game < kGames; ++game) {
    GetGlobals().credits = static_cast<std::uint32_t>(1000 + game);
    texts.push_back(SaveGameText());
  }
  auto isWhole = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };

  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      GetGlobals().credits = static_cast<std::uint32_t>(1000 + game);
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) failed += SaveGame() ? 0 : 1;
      std::_Exit(std::min(failed, 100));
    }
    games.push_back(pid);
  }
  // Meanwhile a reader finds nothing but whole saves.
  int damaged = 0;
  for (;;) {
    bool running = false;
    for (pid_t& pid : games) {
      int status = 0;
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves: " << WEXITSTATUS(status);
        pid = -1;
      }
      running = running || pid > 0;
    }
    if (!running) break;
    if (fs::exists("SaveGame.dat") && !isWhole(ReadFile("SaveGame.dat"))) ++damaged;
  }
  EXPECT_EQ(damaged, 0);
  std::map<std::string, EntryState> after = Snapshot();
  EXPECT_TRUE(isWhole(after["SaveGame.dat"].content));
  after.erase("SaveGame.dat");
  EXPECT_TRUE(after == planted) << "left: " << ::testing::PrintToString(Entries());
}

// The file's permission bits as they stand.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A save replaces the file as the player set it up: its permission bits,
// and its owner and group where the game may give them.
TEST_F(SaveGameTest, ASaveKeepsTheModeAndOwnerOfTheFileItReplaces) {
  StartNewGame();
  for (const mode_t mode : {0600, 0640, 0664, 0604}) {
    WriteFile("SaveGame.dat", "an older save\n");
    ASSERT_EQ(::chmod("SaveGame.dat", mode), 0);
    ASSERT_TRUE(SaveGame()) << std::oct << mode;
    EXPECT_EQ(ModeOf("SaveGame.dat"), mode) << std::oct << mode;
    EXPECT_EQ(ReadFile("SaveGame.dat"), SaveGameText());
  }
  // Another user's save that root saves stays theirs, so their own game
  // may save over it again.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("SaveGame.dat", 65534, 65533), 0);
    ASSERT_TRUE(SaveGame());
    struct stat info {};
    ASSERT_EQ(::stat("SaveGame.dat", &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65533u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"SaveGame.dat"});
}

// Sets the fsync hook for as long as it lives.
class FsyncHook {
 public:
  explicit FsyncHook(std::function<void(int)> hook) { g_fsyncHook = std::move(hook); }
  ~FsyncHook() { g_fsyncHook = nullptr; }
  FsyncHook(const FsyncHook&) = delete;
  FsyncHook& operator=(const FsyncHook&) = delete;
};

// Until the new save has reached the disk, its temporary is the saving
// user's own and, where the old save is private, no one else's to read:
// only then does it take the old save's owner and mode. Root saving another
// user's file so never hands them a file it is still writing.
TEST_F(SaveGameTest, ATemporaryIsTheSaversOwnAndPrivateUntilItIsOnDisk) {
  StartNewGame();
  const std::string old = "an older save\n";
  WriteFile("SaveGame.dat", old);
  ASSERT_EQ(::chmod("SaveGame.dat", 0600), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("SaveGame.dat", 65534, 65534), 0);
  }
  // Files made here are readable by all unless the save says otherwise.
  const mode_t mask = ::umask(022);
  std::vector<struct stat> synced;
  std::string oldAtSync;
  bool saved = false;
  {
    FsyncHook hook([&](int fd) {
      struct stat info {};
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        synced.push_back(info);
        oldAtSync = ReadFile("SaveGame.dat");
      }
    });
    saved = SaveGame();
  }
  ::umask(mask);
  ASSERT_TRUE(saved);
  ASSERT_EQ(synced.size(), 1u);
  EXPECT_EQ(synced[0].st_size, static_cast<off_t>(SaveGameText().size()));
  EXPECT_EQ(synced[0].st_uid, ::geteuid());
  EXPECT_EQ(synced[0].st_mode & 077, 0u) << std::oct << (synced[0].st_mode & 07777);
  EXPECT_EQ(oldAtSync, old);
}

// A save that is a symbolic link stays one, however the links run: the new
// save lands whole in the file they lead to, written beside that file and
// renamed there, as writing through the link would have written it. A hard
// link to the save keeps the old one.
TEST_F(SaveGameTest, ASaveThatIsASymbolicLinkStaysOne) {
  StartNewGame();
  fs::create_directories("synced/deeper");
  const bool locksWork = LocksWork();
  // A killed save's leftover beside the file the link leads to.
  WriteFile("synced/" + TempName("0123456789abcdef"), "killed while saving\n");
  const std::string absolute = (fs::current_path() / "synced/deeper/absolute.dat").string();
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> links;  // the link, where it points
    std::string file;
    bool there;  // the file is there before the save
  };
  const std::vector<Case> cases = {
      {"a link into a folder", {{"SaveGame.dat", "synced/game.dat"}}, "synced/game.dat", true},
      {"a link to a link, each read from its own folder",
       {{"SaveGame.dat", "synced/hop"}, {"synced/hop", "deeper/far.dat"}},
       "synced/deeper/far.dat",
       true},
      {"a link by its full path", {{"SaveGame.dat", absolute}}, absolute, true},
      {"a link to a file not there yet", {{"SaveGame.dat", "synced/new.dat"}}, "synced/new.dat", false},
  };
  for (const Case& c : cases) {
    if (c.there) {
      WriteFile(c.file, "an older save\n");
      ASSERT_EQ(::chmod(c.file.c_str(), 0640), 0);
    }
    for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
    ASSERT_TRUE(SaveGame()) << c.what;
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(link)) << c.what;
      EXPECT_EQ(fs::read_symlink(link).string(), target) << c.what;
    }
    EXPECT_EQ(ReadFile(c.file), SaveGameText()) << c.what;
    if (c.there) {
      EXPECT_EQ(ModeOf(c.file), 0640u) << c.what;
    }
    PlaySomethingElse();
    EXPECT_TRUE(LoadGame()) << c.what;
    StartNewGame();
    for (const auto& [link, target] : c.links) fs::remove(link);
  }
  EXPECT_EQ(Temporaries(), locksWork ? std::vector<std::string>{}
                                   : std::vector<std::string>{"./synced/" + TempName("0123456789abcdef")});

  // Links that lead round in a circle are no place for a save.
  fs::create_symlink("loop", "SaveGame.dat");
  fs::create_symlink("SaveGame.dat", "loop");
  EXPECT_FALSE(SaveGame());
  EXPECT_EQ(fs::read_symlink("SaveGame.dat"), "loop");
  EXPECT_EQ(fs::read_symlink("loop"), "SaveGame.dat");
  fs::remove("SaveGame.dat");

  WriteFile("SaveGame.dat", "an older save\n");
  ASSERT_EQ(::link("SaveGame.dat", "hard.dat"), 0);
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(ReadFile("SaveGame.dat"), SaveGameText());
  EXPECT_EQ(ReadFile("hard.dat"), "an older save\n");
}

// A chain of links takes a save as far as it takes the kernel's own open(),
// SaveGame.dat counted as its first link, whether the chain leads to the
// file or to its folder; one longer than the kernel follows is refused as
// it refuses it, and changes nothing.
TEST_F(SaveGameTest, ASaveFollowsAChainOfLinksAsFarAsTheKernelDoes) {
  StartNewGame();
  fs::create_directory("saves");
  auto hop = [](int n) { return "hop" + std::to_string(n); };
  bool kernelFollowed = false;
  bool kernelRefused = false;
  for (const bool toFolder : {false, true}) {
    for (const int links : {39, 40, 41}) {
      const std::string what = std::to_string(links) + (toFolder ? " links to the folder" : " links to the file");
      WriteFile("saves/game.dat", "an older save\n");
      fs::create_symlink(toFolder ? hop(1) + "/game.dat" : hop(1), "SaveGame.dat");
      for (int n = 1; n < links; ++n) {
        fs::create_symlink(n + 1 < links ? hop(n + 1) : toFolder ? "saves" : "saves/game.dat", hop(n));
      }
      const int fd = ::open("SaveGame.dat", O_RDONLY | O_CLOEXEC);
      const int error = errno;
      const bool follows = fd >= 0;
      if (follows) {
        ::close(fd);
        kernelFollowed = true;
      } else {
        EXPECT_EQ(error, ELOOP) << what;
        kernelRefused = true;
      }
      const std::map<std::string, EntryState> before = Snapshot();
      EXPECT_EQ(SaveGame(), follows) << what;
      if (follows) {
        EXPECT_EQ(ReadFile("saves/game.dat"), SaveGameText()) << what;
      } else {
        EXPECT_TRUE(Snapshot() == before) << what;
      }
      fs::remove("SaveGame.dat");
      for (int n = 1; n < links; ++n) fs::remove(hop(n));
    }
  }
  // The chains run up to the kernel's limit and past it.
  EXPECT_TRUE(kernelFollowed && kernelRefused);
}

// A save replaces only a save: where SaveGame.dat, or the file its links
// lead to, is anything but a regular file, the save changes nothing and says
// it failed. In a sticky folder anyone may write, as /tmp, a link is
// followed only if it is the player's or the folder owner's, whether it
// leads to the save or to a folder on the way, so no one else can plant one
// that leads the save over the player's files.
TEST_F(SaveGameTest, ASaveReplacesOnlyARegularFile) {
  StartNewGame();
  const bool root = ::geteuid() == 0;
  WriteFile("notes.txt", "the player's own\n");
  fs::create_directories("synced");
  ASSERT_EQ(::mkfifo("synced/pipe", 0600), 0);
  // A copy of /dev/null, where this user may make device nodes.
  const bool device = ::mknod("synced/null", S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "synced/socket");
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  if (root) {
    fs::create_symlink("../notes.txt", "shared/planted");
    ASSERT_EQ(::lchown("shared/planted", 65534, 65534), 0);
    fs::create_symlink("..", "shared/planted-folder");
    ASSERT_EQ(::lchown("shared/planted-folder", 65534, 65534), 0);
  }

  struct Case {
    std::string what;
    std::string target;  // where SaveGame.dat leads; none: it is a FIFO itself
  };
  std::vector<Case> cases = {
      {"a FIFO in its place", ""},
      {"a link to a FIFO", "synced/pipe"},
      {"a link to a socket", "synced/socket"},
      {"a link to a folder", "synced"},
      {"a link to a file, with a slash after it", "notes.txt/"},
  };
  if (device) cases.push_back({"a link to a device node", "synced/null"});
  if (root) {
    cases.push_back({"a link on to another user's link in a sticky shared folder", "shared/planted"});
    cases.push_back({"a path through another user's link to a folder, in a sticky shared folder",
                     "shared/planted-folder/notes.txt"});
  }
  for (const Case& c : cases) {
    if (c.target.empty()) {
      ASSERT_EQ(::mkfifo("SaveGame.dat", 0600), 0);
    } else {
      fs::create_symlink(c.target, "SaveGame.dat");
    }
    const std::map<std::string, EntryState> before = Snapshot();
    EXPECT_FALSE(SaveGame()) << c.what;
    EXPECT_TRUE(Snapshot() == before) << c.what;
    fs::remove("SaveGame.dat");
  }
  ::close(listening);

  // Followed there: a link of the player's, or of the folder's owner, to the
  // save or to its folder.
  std::vector<std::pair<std::string, uid_t>> followed = {{"the player's", ::geteuid()}};
  if (root) {
    ASSERT_EQ(::chown("shared", 65534, 65534), 0);
    followed.emplace_back("the folder owner's", 65534);
  }
  const std::vector<std::pair<std::string, std::string>> ways = {
      {"../synced/game.dat", "shared/link"},  // where the shared link leads, where SaveGame.dat leads
      {"../synced", "shared/link/game.dat"},
  };
  for (const auto& [whose, owner] : followed) {
    for (const auto& [shared, save] : ways) {
      WriteFile("synced/game.dat", "an older save\n");
      fs::create_symlink(shared, "shared/link");
      ASSERT_EQ(::lchown("shared/link", owner, owner), 0);
      fs::create_symlink(save, "SaveGame.dat");
      EXPECT_TRUE(SaveGame()) << whose << ' ' << save;
      EXPECT_EQ(ReadFile("synced/game.dat"), SaveGameText()) << whose << ' ' << save;
      EXPECT_TRUE(fs::is_symlink("shared/link")) << whose << ' ' << save;
      fs::remove("SaveGame.dat");
      fs::remove("shared/link");
    }
  }
}

// A save killed at any moment leaves the old save whole and at most its
// temporary, which the next save clears. That holds where root saves
// another user's file too: the temporary is root's own until it is written,
// and turns the old save's owner's only just before it takes its place.
// Where locks fail, nothing tells a leftover from a save under way, and it
// stays.
TEST_F(SaveGameTest, TheNextSaveClearsWhatAKilledSaveLeft) {
  StartNewGame();
  const bool locksWork = LocksWork();
  const std::string old = "an older save\n";
  WriteFile("SaveGame.dat", old);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("SaveGame.dat", 65534, 65534), 0);
  }
  const std::string text = SaveGameText();
  for (int round = 0; round < 40; ++round) {
    const pid_t saving = ::fork();
    if (saving == 0) {
      for (;;) SaveGame();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100 + round * 389 % 2000));
    ::kill(saving, SIGKILL);
    ::waitpid(saving, nullptr, 0);
    const std::string found = ReadFile("SaveGame.dat");
    EXPECT_TRUE(found == old || found == text) << round;
    ASSERT_TRUE(SaveGame()) << round;
    if (locksWork) {
      EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << round;
    }
  }
  EXPECT_EQ(ReadFile("SaveGame.dat"), text);
  if (::geteuid() == 0) {
    struct stat info {};
    ASSERT_EQ(::stat("SaveGame.dat", &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
  }
}

TEST_F(SaveGameTest, LoadOfWhatIsNoSaveChangesNothing) {
  StartNewGame();
  const GameState before = CaptureGameState();
  EXPECT_FALSE(LoadGame());  // no file at all
  EXPECT_EQ(CaptureGameState(), before);

  fs::create_directory("SaveGame.dat");
  EXPECT_FALSE(LoadGame());
  fs::remove("SaveGame.dat");

  ASSERT_EQ(::mkfifo("SaveGame.dat", 0600), 0);  // would block a plain open
  EXPECT_FALSE(LoadGame());
  fs::remove("SaveGame.dat");

  // A good file behind a size no save of ours reaches.
  WriteFile("SaveGame.dat", SaveGameText());
  fs::resize_file("SaveGame.dat", kMaxSaveFileSize + 1);
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(CaptureGameState(), before);
}

TEST_F(SaveGameTest, FloatsKeepSixDigitsWhateverTheLocale) {
  EXPECT_EQ(FormatSaveFloat(83020.94), "83020.9");
  EXPECT_EQ(FormatSaveFloat(6000000), "6e+06");
  EXPECT_EQ(FormatSaveFloat(-0.5), "-0.5");
  EXPECT_EQ(FormatSaveFloat(100), "100");
}

}  // namespace
