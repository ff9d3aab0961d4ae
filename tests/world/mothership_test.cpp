/*
 * Checks the mothership's rules through its public calls: starting stocks and Reset, stock adders
 * that stop at 0 or at the 32-bit limit, daily eating and morale, crew morale from the maintenance
 * staff, the fuel and path of each journey, and the text section it saves and loads. The fixture
 * resets the shared game state with the same argument before and after each test, because
 * completed techs, the message list and the random generator outlive any one ship. FlyTo, Complete
 * and Saved let a test measure only the fuel, messages or text produced after its setup.
 */
#include "world/mothership.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "research/tech_effects.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

class MothershipTest : public ::testing::Test {
 protected:
  // Resetting at both ends keeps a tech completed in one test from changing fuel costs in the
  // next.
  void SetUp() override { ResetGameStateForTest(7); }
  void TearDown() override { ResetGameStateForTest(7); }

  // The message list is cleared after completing, so later message counts begin at zero.
  static void Complete(std::string_view id) {
    GetAllTechs().FindTech(id)->SetProgress(100);
    GetMessageList().Clear();
  }

  // Flies the ship to a sector from orbit, on fuel that is then put back.
  static void FlyTo(Mothership& ship, int sector) {
    // TravelMothership returns false once there is no move left to make, so the loop ends at the
    // destination. That last call also charges a day of hovering, which the refill below erases,
    // leaving 50000 fuel for whatever the test measures next.
    ship.SetDestination(sector);
    while (TravelMothership(ship)) {
    }
    ship.SetFuel(50000);
    GetMessageList().Clear();
  }

  static CrewMember Member(bool female, int job, int performance = 50) {
    CrewMember member;
    member.CreateByRace(kRacePovolnian, female);
    member.SetJob(job);
    member.SetPerformance(performance);
    return member;
  }

  static std::string Saved(const Mothership& ship) {
    std::ostringstream out;
    SaveMothership(out, ship);
    return out.str();
  }

  // The starting craft, as a new game docks them.
  static void DockStartingCraft(Mothership& ship) {
    // Each AddNew is given the free space as it stands, so the space shrinks as craft dock, and a
    // refusal stops the test at once. Together the three craft raise docking used from 80000 to
    // 250000.
    for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber}) {
      ASSERT_TRUE(ship.GetAircraftList().AddNew(type, ship.GetFreeDockingSpace(), 0));
    }
  }
};

TEST_F(MothershipTest, StartsWithTheStartingValues) {
  Mothership ship;
  EXPECT_EQ(ship.GetFood(), 10000);
  EXPECT_EQ(ship.GetFuel(), 50000);
  EXPECT_EQ(ship.GetMaterials(), 5000);
  EXPECT_EQ(ship.GetCapsules(), 2);
  // Cargo used is food plus fuel plus materials, 10000 + 50000 + 5000 = 65000, and docking used is
  // 2 capsules × 40000 = 80000.
  EXPECT_EQ(ship.GetCargoUsed(), 65000u);
  EXPECT_EQ(ship.GetDockingUsed(), 80000u);
  EXPECT_EQ(ship.GetHull(), 100);
  EXPECT_EQ(ship.GetMorale(), 100);
  EXPECT_EQ(ship.GetWorkSchedule(), kSchedulePlan925);
  EXPECT_EQ(ship.GetCargoCapacity(), 5000000);
  EXPECT_EQ(ship.GetGunPosts(), 10);
  EXPECT_EQ(ship.GetCrewList().GetMax(), 250);
  EXPECT_EQ(ship.GetEggList().GetCount(), 0);

  DockStartingCraft(ship);
  EXPECT_EQ(ship.GetDockingUsed(), 250000u);
  // 250000 used beside 5750000 free gives a docking capacity of 6000000.
  EXPECT_EQ(ship.GetFreeDockingSpace(), 5750000);
  ship.AddFood(5);
  ship.SetCargoCapacity(9999999);
  ship.SetGunPosts(20);
  ship.ToggleShields();
  ship.AdjustMorale(-30);
  // Reset puts back every stock and setting but keeps the craft, so the expected ship is a fresh
  // one given the same aircraft list. RecalcDockingUsed brings its docking total in line with
  // those craft.
  ship.Reset();
  Mothership expected;
  expected.GetAircraftList() = ship.GetAircraftList();
  expected.RecalcDockingUsed();
  EXPECT_EQ(ship, expected);  // the lists are left alone
}

TEST_F(MothershipTest, StocksNeverWrap) {
  Mothership ship;
  ship.SetFuel(150);
  // 150 - 200 stops at 0, and 10000 - 10001 food below stops at 0 as well.
  ship.AddFuel(-200);
  EXPECT_EQ(ship.GetFuel(), 0);
  ship.AddFood(-10001);
  EXPECT_EQ(ship.GetFood(), 0);
  ship.SetMaterials(UINT32_MAX - 1);
  // UINT32_MAX - 1 + 10 saturates at UINT32_MAX, and the cargo total saturates with it.
  ship.AddMaterials(10);
  EXPECT_EQ(static_cast<std::uint32_t>(ship.GetMaterials()), UINT32_MAX);
  EXPECT_EQ(ship.GetCargoUsed(), UINT32_MAX);
  ship.AddCapsules(INT32_MAX);
  EXPECT_EQ(ship.GetCapsules(), INT32_MAX);
  EXPECT_EQ(ship.GetDockingUsed(), UINT32_MAX);  // 40000 per capsule, without overflow
  EXPECT_LT(ship.GetFreeDockingSpace(), 0);
  // With free space below zero, no craft can be docked.
  EXPECT_FALSE(ship.GetAircraftList().AddNew(kStealthFighter, ship.GetFreeDockingSpace(), 0));
}

TEST_F(MothershipTest, EveryoneAboardEatsAndOneMore) {
  Mothership ship;
  // With 19 crew and 6 leaders aboard the ship eats 19 + 6 + 1 = 26 a day, so 30 leaves 4, 27
  // leaves 1, and 26 or less leaves 0.
  for (int i = 0; i < 19; ++i) ship.GetCrewList().PushFront(CrewMember{});
  for (int id : {0, 1, 2, 3, 5, 6}) ship.GetLeaderList().PushId(id);
  for (auto [food, after] : std::vector<std::pair<int, int>>{{30, 4}, {27, 1}, {26, 0}, {0, 0}}) {
    ship.SetFood(static_cast<std::uint32_t>(food));
    ship.EatFood();
    EXPECT_EQ(ship.GetFood(), after) << food;
  }
}

TEST_F(MothershipTest, MoraleFollowsFoodAndWorkSchedule) {
  struct Case {
    int schedule;
    int moraleBefore;
    int food;
    int moraleAfter;
  };
  const std::vector<Case> table = {
      {kScheduleParty, 95, 100, 100},      {kScheduleParty, 50, 100, 60},   {kScheduleSlacker, 50, 100, 51},
      {kSchedulePlan925, 50, 100, 49},     {kScheduleAllWork, 50, 100, 47}, {kScheduleNaziRegime, 50, 100, 35},
      {kScheduleNaziRegime, 10, 100, 0},   {7, 50, 100, 50},                {kScheduleParty, 10, 0, 0},
      {kScheduleParty, 50, 0, 35},
  };
  // With food aboard, a party adds 10 up to 100, kScheduleSlacker adds 1, kSchedulePlan925 takes
  // 1, kScheduleAllWork takes 3, kScheduleNaziRegime takes 15 and stops at 0, and schedule 7
  // changes nothing. Without food the party rows fall, 50 to 35 and 10 to 0.
  for (const Case& c : table) {
    Mothership ship;
    // Morale starts at 100, so this adjustment lands exactly on moraleBefore.
    ship.AdjustMorale(c.moraleBefore - 100);
    ship.SetWorkSchedule(c.schedule);
    ship.SetFood(static_cast<std::uint32_t>(c.food));
    ship.DailyMorale();
    EXPECT_EQ(ship.GetMorale(), c.moraleAfter) << c.schedule << " " << c.moraleBefore << " " << c.food;
  }
}

TEST_F(MothershipTest, WomenInMaintenanceCheerTheMenUp) {
  struct Case {
    int women;
    int men;
    bool cheered;
  };
  // Four or three women for each maintenance man cheer the crew. Two for each man do not, and
  // neither does an empty maintenance team.
  for (Case c : {Case{4, 1, true}, Case{3, 1, true}, Case{2, 1, false}, Case{0, 0, false}}) {
    Mothership ship;
    CrewQueue& crew = ship.GetCrewList();
    // The idle and research men and the military woman show who gains. When cheered, morale rises
    // from 50 to 51 and every man gains, 50 to 51 and the maintenance men 98 to 100, while the
    // women keep 50.
    crew.PushFront(Member(false, kJobResearch));
    crew.PushFront(Member(false, kJobIdle));
    crew.PushFront(Member(true, kJobMilitary));
    for (int i = 0; i < c.women; ++i) crew.PushFront(Member(true, kJobMaintenance));
    for (int i = 0; i < c.men; ++i) crew.PushFront(Member(false, kJobMaintenance, 98));
    ship.AdjustMorale(-50);
    ship.EvaluateCrewMorale();
    EXPECT_EQ(ship.GetMorale(), c.cheered ? 51 : 50) << c.women << " " << c.men;
    for (const CrewMember& member : crew) {
      int expected = member.GetJob() == kJobMaintenance && !member.GetGender() ? 98 : 50;
      if (c.cheered && !member.GetGender()) expected = member.GetJob() == kJobMaintenance ? 100 : 51;
      EXPECT_EQ(member.GetPerformance(), expected) << c.women << " " << member.GetJob();
    }
  }
}

TEST_F(MothershipTest, LeavingOrbitTakesOneDayAnywhere) {
  Mothership ship;
  ship.SetDestination(24);
  // Leaving orbit reaches any sector in a single call for 10000 fuel, and each arrival posts one
  // message of type 3.
  EXPECT_TRUE(TravelMothership(ship));
  EXPECT_EQ(ship.GetCurrentSector(), 24);
  EXPECT_EQ(ship.GetFuel(), 40000);
  ASSERT_EQ(GetMessageList().GetCount(), 1);
  EXPECT_EQ(GetMessageList().At(0)->text, "Mothership has successfully moved to Sector K");
  EXPECT_EQ(GetMessageList().At(0)->type, 3);

  ship.SetDestination(0);
  // Going back to orbit, sector 0, costs the same 10000.
  EXPECT_TRUE(TravelMothership(ship));
  EXPECT_EQ(ship.GetCurrentSector(), 0);
  EXPECT_EQ(ship.GetFuel(), 30000);
  EXPECT_EQ(GetMessageList().At(1)->text, "The mothership has successfully moved to orbit");

  // Staying in orbit costs nothing; running dry leaves 0, never a wrap.
  EXPECT_FALSE(TravelMothership(ship));
  EXPECT_EQ(ship.GetFuel(), 30000);
  ship.SetFuel(5000);
  ship.SetDestination(3);
  // 5000 fuel cannot pay the 10000 for leaving orbit, so fuel ends at 0.
  TravelMothership(ship);
  EXPECT_EQ(ship.GetFuel(), 0);
}

TEST_F(MothershipTest, SectorToSectorMovesOneCellADayDiagonally) {
  for (bool cheapHover : {false, true}) {
    // Complete runs only on the second pass, and C1 stays complete from then on within this test.
    if (cheapHover) Complete("C1");
    Mothership ship;
    FlyTo(ship, 1);
    ship.SetDestination(14);
    std::vector<int> path;
    while (TravelMothership(ship)) path.push_back(ship.GetCurrentSector());
    // Each true return is one day's move. From sector 1 to sector 14 the ship stops at 8 first,
    // and moves between sectors post no message.
    EXPECT_EQ(path, (std::vector<int>{8, 14}));
    EXPECT_EQ(GetMessageList().GetCount(), 0);
    // Two days of travel, then the first day of hovering.
    EXPECT_EQ(ship.GetFuel(), cheapHover ? 50000 - 2 * 500 - 100 : 50000 - 2 * 1000 - 200);
  }
}

TEST_F(MothershipTest, ShieldsAndHoveringBurnFuel) {
  struct Case {
    bool c1, c3;
    int cost;
  };
  // The four costs fit 200 a day for hovering and 200 for shields. C1 halves hovering (300), C3
  // brings shields to 50 (250), and both together give 100 + 50 = 150.
  for (Case c : {Case{false, false, 400}, Case{true, false, 300}, Case{false, true, 250}, Case{true, true, 150}}) {
    // The reset on each row keeps the techs of the row before from carrying over.
    ResetGameStateForTest(7);
    if (c.c1) Complete("C1");
    if (c.c3) Complete("C3");
    Mothership ship;
    FlyTo(ship, 9);
    ship.ToggleShields();
    EXPECT_FALSE(TravelMothership(ship));
    EXPECT_EQ(ship.GetFuel(), 50000 - c.cost) << c.c1 << c.c3;
  }
  ResetGameStateForTest(7);
  Mothership ship;
  ship.ToggleShields();  // shields in orbit still cost
  TravelMothership(ship);
  // In orbit there is no hovering, so only the 200 for shields is charged. With 120 left, fuel
  // then ends at 0.
  EXPECT_EQ(ship.GetFuel(), 49800);
  ship.SetFuel(120);
  TravelMothership(ship);
  EXPECT_EQ(ship.GetFuel(), 0);
}

TEST_F(MothershipTest, FasterEnginesStopAtTheDestination) {
  Mothership ship;
  // Two engine upgrades let a day cover more than one cell, yet a trip of one cell still stops at
  // sector 2, for 3000 fuel.
  for (int i = 0; i < 2; ++i) ship.IncreaseEngineLevel();
  FlyTo(ship, 1);
  ship.SetDestination(2);
  EXPECT_TRUE(TravelMothership(ship));
  EXPECT_EQ(ship.GetCurrentSector(), 2);
  EXPECT_EQ(ship.GetFuel(), 47000);
  ship.SetDestination(24);
  TravelMothership(ship);
  EXPECT_EQ(ship.GetCurrentSector(), 23);  // three rows down, three of four columns across
  TravelMothership(ship);
  EXPECT_EQ(ship.GetCurrentSector(), 24);
}

TEST_F(MothershipTest, SectionRoundTrips) {
  Mothership ship;
  DockStartingCraft(ship);
  // After its first four small fields, the header line holds morale 100, then food, fuel,
  // materials, capsules, docking used 250000, cargo used and cargo capacity.
  EXPECT_EQ(Saved(ship).substr(0, 63), "MOTHERSHIP\n0 0 2 0 100 10000 50000 5000 2 250000 65000 5000000\n");

  FlyTo(ship, 5);
  ship.AdjustMorale(-20);
  ship.ToggleShields();
  ship.SetWorkSchedule(kScheduleAllWork);
  ship.SetCargoCapacity(9999999);
  ship.AddCapsules(1);
  for (int i = 0; i < 3; ++i) ship.GetCrewList().PushFront(Member(i == 1, kJobMaintenance));
  ship.GetAircraftList().GetAt(0)->GetCrew().PushFront(Member(true, kJobIdle));
  ship.GetLeaderList().PushId(2);
  ship.GetLeaderList().PushId(8);
  ship.GetArtifacts().Add(3);
  const std::string text = Saved(ship);

  Mothership loaded;
  // The preset destination and gun posts show which values the load overwrites and which it leaves
  // alone.
  loaded.SetDestination(11);
  loaded.SetGunPosts(20);
  SaveReader in(text);
  LoadMothership(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Saved(loaded), text);
  EXPECT_EQ(loaded.GetCurrentSector(), 5);
  EXPECT_EQ(loaded.GetDestination(), 5);  // no journey carried over
  EXPECT_EQ(loaded.GetGunPosts(), 20);    // not in the file
  EXPECT_EQ(loaded.GetCrewList(), ship.GetCrewList());
  EXPECT_EQ(loaded.GetAircraftList(), ship.GetAircraftList());
  EXPECT_EQ(loaded.GetLeaderList(), ship.GetLeaderList());
  EXPECT_EQ(loaded.GetArtifacts().GetCount(), 1);
  EXPECT_EQ(loaded.GetEggList().GetCount(), 0);
  EXPECT_EQ(loaded.GetCargoUsed(), ship.GetCargoUsed());
}

TEST_F(MothershipTest, MoraleIsSavedAsAWholeNumber) {
  const std::string text =
      "MOTHERSHIP\n3 0 2 0 99.7 10 20 30 2 0 0 5000000\nCREW_QUEUE 0 6\nCREW_QUEUE_END\nAIR_QUEUE 0\n"
      "AIR_QUEUE_END\nARTIFACTS_QUEUE 0\nARTIFACTS_QUEUE_END\nLEADER_QUEUE 0\nLEADER_QUEUE_END\nMOTHERSHIP_END\n";
  Mothership ship;
  SaveReader in(text);
  LoadMothership(in, ship);
  EXPECT_EQ(ship.GetMorale(), 99);
  // The file gives cargo and docking used as 0, yet the load recomputes both: 10 + 20 + 30 = 60
  // cargo and 2 × 40000 = 80000 docking. A morale of 99.7 reads back as 99 and saves as 99.
  EXPECT_EQ(ship.GetCargoUsed(), 60u);
  EXPECT_EQ(ship.GetDockingUsed(), 80000u);
  const std::string again = Saved(ship);
  EXPECT_EQ(again.substr(0, again.find('\n', 11)), "MOTHERSHIP\n3 0 2 0 99 10 20 30 2 80000 60 5000000");
  // -8 rather than -9 fits the loaded 99.7 being kept inside the ship: 99.7 - 108 = -8.3, written
  // without its fraction.
  ship.AdjustMorale(-108);
  EXPECT_NE(Saved(ship).find(" -8 "), std::string::npos);  // below 0 before the day's clamp
}

TEST_F(MothershipTest, DamagedSectionIsRejectedWhole) {
  Mothership ship;
  DockStartingCraft(ship);
  const std::string good = Saved(ship);
  const std::string line = "0 0 2 0 100 10000 50000 5000 2 250000 65000 5000000";
  auto withLine = [&](const std::string& replacement) {
    std::string text = good;
    text.replace(text.find(line), line.size(), replacement);
    return text;
  };
  // 251 crew records are one more than the crew list's maximum of 250.
  std::string tooManyCrew = "MOTHERSHIP\n" + line + "\nCREW_QUEUE 251 6\n";
  for (int i = 0; i < 251; ++i) tooManyCrew += "CREW A 1 0 1 1 1 1 0 50 CREW_END\n";
  tooManyCrew += good.substr(good.find("CREW_QUEUE_END"));
  // Each row breaks one header field: a small field pushed past its range, a NaN or 1e30 morale, a
  // negative stock, fuel of 2^32 that does not fit 32 bits, or a negative capacity. The last text
  // lacks its closing marker.
  const std::vector<std::string> damaged = {
      withLine("25 0 2 0 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("-1 0 2 0 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 6 2 0 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 -1 2 0 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 5 0 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 2 2 100 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 2 0 nan 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 2 0 1e30 10000 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 2 0 100 -1 50000 5000 2 250000 65000 5000000"),
      withLine("0 0 2 0 100 10000 4294967296 5000 2 250000 65000 5000000"),
      withLine("0 0 2 0 100 10000 50000 5000 -1 250000 65000 5000000"),
      withLine("0 0 2 0 100 10000 50000 5000 2 250000 65000 -5"),
      tooManyCrew,
      good.substr(0, good.rfind("MOTHERSHIP_END")),
  };
  for (const std::string& text : damaged) {
    // Loading into a copy and comparing it afterwards shows that a rejected section leaves no
    // partial change.
    Mothership target = ship;
    SaveReader in(text);
    EXPECT_THROW(LoadMothership(in, target), SaveFormatError) << text.substr(0, 80);
    EXPECT_EQ(target, ship);
  }
}

TEST_F(MothershipTest, GameStateIsCopiedAndPutBackWhole) {
  GetMothership().GetAircraftList().AddNew(kSaucerTransport, 6000000, 0);
  const GameState before = CaptureGameState();
  // The draw comes after the capture, so restoring rewinds the generator and the next draw repeats
  // this value.
  const int draw = platform::Random();
  GetMothership().AddFuel(-100);
  GetMothership().GetAircraftList().Clear();
  GetWorldMap().GetSector(4, -1).SetConquered();
  GetMessageList().Add("news", 2);
  GetGlobals().day = 40;
  RestoreGameState(before);
  EXPECT_EQ(CaptureGameState(), before);
  EXPECT_EQ(GetMothership().GetAircraftList().GetCount(), 1);
  EXPECT_EQ(platform::Random(), draw);  // the generator is put back too
}

}  // namespace
