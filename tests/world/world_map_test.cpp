/*
 * Checks the world map and its sectors and cells: starting populations, lookup by number, position
 * and letter, Reset, the goodwill floor, the daily scout check that spreads soldiers and finds
 * bunkers, civilians spreading to neighbouring cells, the clamps of the cell adders, sums over
 * explored cells, and the text form of sectors and maps. Most tests copy a sector out of a fresh
 * WorldMap, so each one edits its own values. GetSector and GetSubSector address by number when
 * their second argument is -1. The load tests check that good text saves back the same, and that
 * damaged text throws SaveFormatError and leaves the sector as it was.
 */
#include "world/world_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/random.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

std::string Saved(const Sector& sector) {
  std::ostringstream out;
  SaveSector(out, sector);
  return out.str();
}

std::string Saved(const WorldMap& map) {
  std::ostringstream out;
  SaveMap(out, map);
  return out.str();
}

// n counts from 0.
std::string Line(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i <= n; ++i) std::getline(in, line);
  return line;
}

// A sector of the starting map with every cell's soldiers set by hand.
Sector SectorWithMilitary(double military) {
  // SetMilitary(0) first clears the starting garrisons, such as the 10100 of a military base, so
  // every cell ends with exactly the given number.
  Sector sector = WorldMap{}.GetSector(1, -1);
  for (int i = 0; i < Sector::kCells; ++i) {
    SubSector& cell = sector.GetSubSector(i, -1);
    cell.SetMilitary(0);
    cell.AddMilitary(military);
  }
  return sector;
}

TEST(WorldMapTest, StartingCellsFollowThePopulationShares) {
  const WorldMap map;
  const Sector& p = map.GetSector(12, -1);
  EXPECT_EQ(p.GetLetter(), 'P');
  EXPECT_EQ(p.CountLandTypes(kLandCity, true), 8);
  EXPECT_EQ(p.CountLandTypes(kLandDesert, true), 0);
  const SubSector& city = p.GetSubSector(0, 3);
  // A 75% share of the population, split among the 8 city cells.
  const double cityCivilians = 0.75 * 35000000 * 1.564692867 / 8;
  EXPECT_EQ(city.GetCivilians(), cityCivilians);
  // A city cell's buildings are (civilians + 100) × 0.257 × 3.0.
  EXPECT_EQ(city.GetBuildings(), (cityCivilians + 100) * 0.257 * 3.0);
  EXPECT_EQ(p.GetSubSector(0, -1).GetCivilians(), 0.08 * 35000000 * 1.564692867 / 2);

  const SubSector& wasteland = map.GetSector(14, -1).GetSubSector(12, -1);
  EXPECT_EQ(wasteland.GetLandType(), kLandNuclearWasteland);
  EXPECT_EQ(wasteland.GetCivilians(), 0);
  EXPECT_EQ(wasteland.GetMilitary(), 100);
  // (0 + 100) × 0.257 = 25.7.
  EXPECT_DOUBLE_EQ(wasteland.GetBuildings(), 25.7);

  int bases = 0;
  for (int n = 1; n <= WorldMap::kSectors; ++n) {
    const Sector& sector = map.GetSector(n, -1);
    EXPECT_EQ(sector.GetId(), n);
    // kLetters is indexed from 0, while sector numbers start at 1.
    EXPECT_EQ(sector.GetLetter(), WorldMap::kLetters[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(sector.GetBunker().GetSectorLetter(), sector.GetLetter());
    EXPECT_EQ(sector.GetGoodwill(), 0);
    for (int i = 0; i < Sector::kCells; ++i) {
      const SubSector& cell = sector.GetSubSector(i, -1);
      if (cell.GetLandType() != kLandMilitaryBase) continue;
      ++bases;
      EXPECT_EQ(cell.GetMilitary(), 10100);
      EXPECT_EQ(cell.GetAircraft(), 100);
    }
  }
  // Every sector is checked, and together they hold more than 24 bases.
  EXPECT_GT(bases, 24);
}

TEST(WorldMapTest, SectorOneSavesAsTheFileShowsIt) {
  const std::string text = Saved(WorldMap{}.GetSector(1, -1));
  // Numbers are written with six significant digits, as the default stream precision gives, like
  // 312939 and 83020.9 below.
  EXPECT_EQ(Line(text, 0), "SECTOR 1 I 9.41976e+06");
  EXPECT_EQ(Line(text, 1), "0 0 0 0");
  EXPECT_EQ(Line(text, 2), "BUNKER 0 0");
  EXPECT_EQ(Line(text, 3), "0 0 0 0 0 0 -1 1 0 2 2 2");
  EXPECT_EQ(Line(text, 4), "AIR_QUEUE 0");
  EXPECT_EQ(Line(text, 5), "AIR_QUEUE_END");
  EXPECT_EQ(Line(text, 6), "CREW_QUEUE 0 6");
  EXPECT_EQ(Line(text, 7), "CREW_QUEUE_END");
  EXPECT_EQ(Line(text, 8), "BUNKER_END");
  EXPECT_EQ(Line(text, 9), "SUB_SECTOR 0 2 10100 312939 100 0 83020.9 SUB_SECTOR_END");
  EXPECT_EQ(Line(text, 25), "SECTOR_END");
}

TEST(WorldMapTest, FindsSectorsByPositionNumberAndLetter) {
  WorldMap map;
  // Row 3, column 5 is sector 24, and both lookups return the same object.
  EXPECT_EQ(map.GetSector(3, 5).GetLetter(), 'K');
  EXPECT_EQ(&map.GetSector(3, 5), &map.GetSector(24, -1));
  EXPECT_EQ(map.GetSector(24, -1).GetRow(), 3);
  EXPECT_EQ(map.GetSector(24, -1).GetColumn(), 5);
  // 'Z' gives sector 1, whose letter is I.
  EXPECT_EQ(map.FindSectorByLetter('Z').GetId(), 1);
  EXPECT_EQ(map.FindSectorByLetter('J').GetId(), 14);
  Sector& sector = map.GetSector(2, -1);
  // Row 2, column 3 is cell 11: 2 × 4 + 3.
  EXPECT_EQ(&sector.GetSubSector(2, 3), &sector.GetSubSector(11, -1));
}

TEST(WorldMapTest, ResetNeverDoublesThePeople) {
  WorldMap map;
  map.GetSector(5, -1).GetSubSector(3, -1).AddCivilians(-1e12);
  map.GetSector(5, -1).AddGoodwill(-50);
  // Two resets in a row still equal a fresh map, so Reset sets the people and the goodwill rather
  // than adding to what is there.
  map.Reset();
  map.Reset();
  EXPECT_EQ(map, WorldMap{});
}

TEST(WorldMapTest, GoodwillStopsMovingBelowMinusOneMillion) {
  Sector sector = WorldMap{}.GetSector(3, -1);
  sector.AddGoodwill(4000);
  EXPECT_EQ(sector.GetGoodwill(), 4000);
  // 4000 - 1004000 = -1000000 lands exactly on the floor, where a change still applies.
  sector.AddGoodwill(-1004000);
  EXPECT_EQ(sector.GetGoodwill(), -1000000);
  sector.AddGoodwill(-5);  // still at the floor: the change applies
  EXPECT_EQ(sector.GetGoodwill(), -1000005);
  sector.SetPacified();
  // Below -1000000 goodwill does not move, and after this call the sector no longer reads as
  // pacified.
  sector.AddGoodwill(100000);
  EXPECT_EQ(sector.GetGoodwill(), -1000005);
  EXPECT_FALSE(sector.IsPacified());
}

TEST(WorldMapTest, SoldiersSpreadCellByCell) {
  Sector sector = SectorWithMilitary(0);
  // The check runs only on negative goodwill. At 0 it changes nothing, as
  // FriendlySectorRunsNoCheck shows.
  sector.AddGoodwill(-1);
  sector.GetSubSector(0, -1).SetMilitary(300);
  // Zeroing the counter lets the test prove that no random number was drawn.
  platform::ResetRandomDrawCount();
  sector.DailyScoutCheck();
  // Cell 0 keeps 100 and gives 100 to cells 1 and 4, which pass a quarter
  // of it back when their turn comes.
  EXPECT_EQ(sector.GetSubSector(0, -1).GetMilitary(), 150);
  // No bunker stands here, so there is nothing to find and no draw.
  EXPECT_EQ(platform::RandomDrawCount(), 0);
  EXPECT_FALSE(sector.IsBunkerFound());
  // Cells 1 and 4 keep a quarter, then get a share back from cells 2 and 5,
  // and 5 and 8.
  EXPECT_EQ(sector.GetSubSector(1, -1).GetMilitary(), 41.25);
  EXPECT_EQ(sector.GetSubSector(4, -1).GetMilitary(), 41.25);
}

TEST(WorldMapTest, FriendlySectorRunsNoCheck) {
  Sector sector = SectorWithMilitary(50);
  const Sector before = sector;
  sector.DailyScoutCheck();
  EXPECT_EQ(sector, before);
}

TEST(WorldMapTest, ScoutsFindThePlacedBunkerOnARoll) {
  struct Case {
    int roll;
    bool found;
  };
  // Rolls 1 and 101 find the bunker and roll 2 does not. Each find posts one message of type 5.
  for (Case c : {Case{1, true}, Case{101, true}, Case{2, false}}) {
    GetMessageList().Clear();
    Sector sector = SectorWithMilitary(0);
    sector.AddGoodwill(-10);
    // With the bunker placed in cell 0, the scouts have something to find.
    sector.GetBunker().SetSubSectorIndex(0);
    sector.GetSubSector(0, -1).SetMilitary(300);  // 150 after the spread
    platform::ScriptRandom({c.roll});
    sector.DailyScoutCheck();
    EXPECT_EQ(sector.IsBunkerFound(), c.found) << c.roll;
    ASSERT_EQ(GetMessageList().GetCount(), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_EQ(GetMessageList().At(0)->text,
                "Bunker in Sector I has been uncovered by enemy scouts! Expect serious trouble in a few days, Captain");
      EXPECT_EQ(GetMessageList().At(0)->type, 5);
    }
  }
  GetMessageList().Clear();
}

TEST(WorldMapTest, FoundBunkerDrawsSoldiersByDistance) {
  Sector sector = SectorWithMilitary(120);
  sector.AddGoodwill(-1);
  sector.GetBunker().SetSubSectorIndex(0);
  sector.SetBunkerFound(true);
  sector.DailyScoutCheck();
  // The bunker is in cell 0. The other cells of its row drop to 0, and the rows farther off keep
  // half, two-thirds and three-quarters of their 120. The 880 drawn off (360 + 240 + 160 + 120)
  // plus cell 0's own 120 make its 1000.
  const std::vector<double> expected = {1000, 0, 0, 0, 60, 60, 60, 60, 80, 80, 80, 80, 90, 90, 90, 90};
  for (int i = 0; i < Sector::kCells; ++i) EXPECT_EQ(sector.GetSubSector(i, -1).GetMilitary(), expected[i]) << i;

  // A found flag without a placed bunker (an old file) touches nothing.
  Sector unplaced = SectorWithMilitary(120);
  unplaced.AddGoodwill(-1);
  unplaced.SetBunkerFound(true);
  const Sector before = unplaced;
  unplaced.DailyScoutCheck();
  EXPECT_EQ(unplaced, before);
}

TEST(WorldMapTest, PeopleDrivenOutSpreadToTheNeighbours) {
  Sector sector = WorldMap{}.GetSector(1, -1);
  for (int i = 0; i < Sector::kCells; ++i) sector.GetSubSector(i, -1).SetCivilians(0);
  sector.GetSubSector(5, -1).SetCivilians(501);
  sector.DiffuseValueA(5);  // four neighbours and itself
  EXPECT_EQ(sector.GetSubSector(5, -1).GetCivilians(), 100);
  for (int n : {1, 4, 6, 9}) EXPECT_EQ(sector.GetSubSector(n, -1).GetCivilians(), 100.2);

  sector.GetSubSector(0, -1).SetCivilians(300);
  sector.DiffuseValueB(0);  // two neighbours: the corner and its neighbours gain a share
  EXPECT_EQ(sector.GetSubSector(0, -1).GetCivilians(), 150);
  EXPECT_EQ(sector.GetSubSector(4, -1).GetCivilians(), 250.2);

  const Sector before = sector;
  // Indexes 16 and -1 lie outside the 16 cells and change nothing.
  sector.DiffuseValueA(16);
  sector.DiffuseValueB(-1);
  EXPECT_EQ(sector, before);
}

TEST(WorldMapTest, CellAddersStopAtZeroWhereTheyShould) {
  SubSector cell;
  // Civilians, military and aircraft stop at 0, while buildings and Value4 go below it.
  cell.AddCivilians(-5);
  cell.AddMilitary(-500);
  cell.AddAircraft(-1);
  cell.AddBuildings(-7);
  cell.AddValue4(-3);
  EXPECT_EQ(cell.GetCivilians(), 0);
  EXPECT_EQ(cell.GetMilitary(), 0);
  EXPECT_EQ(cell.GetAircraft(), 0);
  EXPECT_EQ(cell.GetBuildings(), -7);
  EXPECT_EQ(cell.GetValue4(), -3);
  cell.AddValue4(10);
  // MarkExploredClear marks the cell explored and zeroes its buildings, leaving Value4 at 7.
  cell.MarkExploredClear();
  EXPECT_TRUE(cell.IsExplored());
  EXPECT_EQ(cell.GetBuildings(), 0);
  EXPECT_EQ(cell.GetValue4(), 7);
}

TEST(WorldMapTest, SumsCountExploredCellsUnlessAllAreAsked) {
  Sector sector = WorldMap{}.GetSector(1, -1);
  EXPECT_FALSE(sector.HasExploredSubSector());
  // With false, only explored cells count, so a sector with none explored sums to 0.
  EXPECT_EQ(sector.SumPopulation(false), 0);
  sector.GetSubSector(0, -1).SetExplored();
  EXPECT_TRUE(sector.HasExploredSubSector());
  // Cell 0 is a military base holding 10100 soldiers and 100 aircraft. The whole sector holds 3
  // bases.
  EXPECT_EQ(sector.SumMilitary(false), 10100);
  EXPECT_EQ(sector.SumAircraft(false), 100);
  EXPECT_EQ(sector.CountLandTypes(kLandMilitaryBase, false), 1);
  EXPECT_EQ(sector.CountLandTypes(kLandMilitaryBase, true), 3);
  WorldMap map;
  map.GetSector(1, -1).GetSubSector(0, -1).SetExplored();
  // Only one cell on the whole map is explored, so the map's total equals that sector's.
  EXPECT_EQ(map.TotalPopulation(false), sector.SumPopulation(false));
}

TEST(WorldMapTest, MapRoundTripsThroughTheFile) {
  WorldMap map;
  Sector& sector = map.GetSector(7, -1);
  sector.AddGoodwill(-1234);
  sector.SetConquered();
  sector.SetBunkerFound(true);
  sector.GetSubSector(6, -1).SetExplored();
  sector.GetSubSector(6, -1).SetLandType(kLandRuins);
  Bunker& bunker = sector.GetBunker();
  bunker.SetSubSectorIndex(6);
  bunker.SetVisible(true);
  bunker.AddFood(300);
  bunker.SetStance(kStanceAggressive);
  bunker.GetAircraft().AddNew(kStealthFighter, 100000, 7);
  map.GetSector(20, -1).SetPacified();

  const std::string first = Saved(map);
  WorldMap loaded;
  SaveReader in(first);
  LoadMap(in, loaded);
  EXPECT_TRUE(in.AtEnd());
  const Sector& back = loaded.GetSector(7, -1);
  EXPECT_EQ(back.GetGoodwill(), -1234);
  EXPECT_TRUE(back.IsConquered());
  EXPECT_TRUE(back.IsBunkerFound());
  EXPECT_TRUE(loaded.GetSector(20, -1).IsPacified());
  EXPECT_EQ(back.GetSubSector(6, -1).GetLandType(), kLandRuins);
  // Recalculates the original bunker's cargo and docking totals before it is compared with the
  // loaded copy.
  bunker.RecalcCargo();
  bunker.RecalcDocking();
  EXPECT_EQ(back.GetBunker(), bunker);
  // The file keeps six significant digits, so the loaded cell holds 312939.
  EXPECT_EQ(loaded.GetSector(1, -1).GetSubSector(0, -1).GetCivilians(), 312939);  // six digits kept

  // Once the cells hold six-digit values, saving again changes nothing.
  const std::string second = Saved(loaded);
  WorldMap again;
  SaveReader in2(second);
  LoadMap(in2, again);
  EXPECT_EQ(Saved(again), second);
}

// Every way a sector's section can be damaged leaves the sector as it was.
TEST(WorldMapTest, DamagedSectorIsRejectedWhole) {
  const WorldMap fresh;
  const std::string good = Saved(fresh.GetSector(2, -1));
  auto replaceToken = [&](int index, const std::string& with) {
    std::istringstream in(good);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    // The tokens are joined with single spaces, so the line breaks of the good text are gone.
    tokens[static_cast<std::size_t>(index)] = with;
    std::string text;
    for (const std::string& t : tokens) text += t + " ";
    return text;
  };
  // Token positions: 1 id, 2 letter, 4 pacified, 6 goodwill, 9 visible,
  // 17 index, 18 bomber orders, 19 bomb order, 20 fighter orders,
  // 33 first cell's land type, 34 its military.
  const std::vector<std::pair<int, std::string>> damage = {
      {1, "3"},    {2, "X"},    {2, "LL"},  {4, "2"},   {6, "nan"},  {6, "inf"}, {9, "1"},
      {17, "16"},  {17, "-2"},  {18, "2"},  {19, "4"},  {20, "3"},   {33, "9"},  {34, "1e400"},
      {34, "abc"}, {33, "-1"}};
  for (const auto& [index, token] : damage) {
    Sector sector = fresh.GetSector(2, -1);
    // A goodwill of -9 makes the sector differ from a fresh one, so a failed load that reset it
    // would also show.
    sector.AddGoodwill(-9);
    const Sector before = sector;
    const std::string text = replaceToken(index, token);
    SaveReader in(text);
    EXPECT_THROW(LoadSector(in, sector), SaveFormatError) << index << " " << token;
    EXPECT_EQ(sector, before) << index << " " << token;
  }
  // Cut anywhere, the section is refused too.
  for (std::size_t cut = 0; cut <= good.rfind("SECTOR_END"); cut += 7) {
    Sector sector = fresh.GetSector(2, -1);
    // The text is cut at every 7th character, from empty up to just before SECTOR_END.
    const std::string text = good.substr(0, cut);
    SaveReader in(text);
    EXPECT_THROW(LoadSector(in, sector), SaveFormatError) << cut;
    EXPECT_EQ(sector, fresh.GetSector(2, -1));
  }
}

}  // namespace
