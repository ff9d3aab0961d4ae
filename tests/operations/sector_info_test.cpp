#include "operations/sector_info.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console/draw.h"
#include "operations/map_grid.h"
#include "platform/headless.h"
#include "support/support.h"
#include "campaign/campaign.h"
#include "world/world_map.h"

namespace {

using test_support::Cell;
using test_support::Cells;
using test_support::SectorAt;

class SectorInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStateForTest(2); }
  void TearDown() override { ResetGameStateForTest(2); }

  // A row cleared to dots, so what a line writes and what it leaves show.
  static void ClearRow(int y) { PrintAt(std::string(80, '.'), 0, y, 7); }

  platform::HeadlessConsole console;
};

// The cell lines take (x, y, label shown, label attribute, value attribute, cell, sector), the
// reverse of Cell's (sector, cell) order: here cell 3 of sector 5. Known Enemy Pop adds civilians
// and military before cutting, 1234.9 + 10.5 = 1245.4 → 1,245, while Enemy Military alone gives
// 10.
TEST_F(SectorInfoTest, SubSectorLinesShowValuesOnceExplored) {
  SubSector& cell = Cell(5, 3);
  cell.SetCivilians(0);
  cell.AddCivilians(1234.9);
  cell.SetMilitary(0);
  cell.AddMilitary(10.5);
  cell.SetLandType(kLandNuclearWasteland);
  DrawKnownEnemyPopLine(10, 4, true, 12, 14, 3, 5);
  DrawSubSectorLandLine(10, 5, true, 12, 14, 3, 5);
  EXPECT_EQ(Cells(10, 4, 20), "Known Enemy Pop: ???");
  EXPECT_EQ(Cells(10, 5, 14), "SubSector: ???");
  cell.SetExplored();
  DrawKnownEnemyPopLine(10, 4, true, 12, 14, 3, 5);
  DrawEnemyMilitaryLine(10, 6, true, 12, 14, 3, 5);
  DrawSubSectorLandLine(10, 5, true, 12, 14, 3, 5);
  DrawSubSectorLandLine(10, 7, false, 12, 14, 3, 5);
  EXPECT_EQ(Cells(10, 4, 22), "Known Enemy Pop: 1,245");
  EXPECT_EQ(console.At(10, 4).attr, 12);
  EXPECT_EQ(console.At(27, 4).attr, 14);
  EXPECT_EQ(Cells(10, 6, 19), "Enemy Military : 10");
  EXPECT_EQ(Cells(10, 5, 24), "SubSector: Nuclear Waste");
  EXPECT_EQ(Cells(10, 7, 17), "Nuclear Wasteland");

  // A land type outside the list, 77 here, writes "ERROR ERROR icecream"; the value starts at x +
  // 11, column 11 for x = 0.
  for (auto [land, name] : std::vector<std::pair<std::int32_t, std::string>>{
           {kLandCropCircle, "Farm Land"}, {kLandRuins, "Ruins"}, {77, "ERROR ERROR icecream"}}) {
    cell.SetLandType(land);
    DrawSubSectorLandLine(0, 9, true, 12, 14, 3, 5);
    EXPECT_EQ(Cells(11, 9, static_cast<int>(name.size())), name);
  }
}

TEST_F(SectorInfoTest, SectorAndSummaryLines) {
  // Cell 0 and OrbitCell both read as Orbit; another cell shows a letter padded to five columns,
  // as cell 7 does here.
  for (int cell : {0, OrbitCell}) {
    DrawSectorLine(3, 1, true, 15, 14, cell);
    EXPECT_EQ(Cells(3, 1, 13), "Sector: Orbit");
  }
  DrawSectorLine(3, 1, true, 15, 14, 7);
  EXPECT_EQ(Cells(3, 1, 13), "Sector: M    ");

  // The enemy totals count every cell, explored or not.
  Sector& sector = SectorAt(12);
  // Adding the difference from the current count leaves each cell at exactly 1.75 aircraft.
  // Sixteen cells make 28, so the total is summed before it is cut, where cutting each cell first
  // would give 16; troops are 16 × 1000 = 16,000.
  for (int k = 0; k < 16; ++k) {
    sector.GetSubSector(k, -1).SetMilitary(1000);
    sector.GetSubSector(k, -1).AddAircraft(1.75 - sector.GetSubSector(k, -1).GetAircraft());
  }
  DrawSectorEnemyTroopsLine(51, 11, true, 12, 14, 12);
  DrawSectorEnemyCraftLine(51, 12, true, 12, 14, 12);
  EXPECT_EQ(Cells(51, 11, 20), "Enemy Troops: 16,000");
  EXPECT_EQ(Cells(51, 12, 16), "Enemy Craft : 28");
  // The bunker value starts at column 65, x + 14, in the value attribute.
  sector.GetBunker().AddFood(2500);
  DrawBunkerFoodLine(51, 3, true, 12, 14, 12);
  EXPECT_EQ(Cells(51, 3, 19), "Bunker Food : 2,500");
  EXPECT_EQ(console.At(65, 3).attr, 14);
}

// With the label, the value starts at x + 11 and the wasteland is shortened to "Nuclear Waste";
// without it, the full name is written at x and the cells on both sides stay dots. Crop circles
// and farms both read "Farm Land", and type 99 reads as the error text.
TEST_F(SectorInfoTest, LandLineNamesEveryLandType) {
  struct Case {
    std::int32_t land;
    const char* labelled;  // value at x + 11 after "SubSector:"
    const char* bare;      // the name alone at x
  };
  const Case cases[] = {
      {kLandFarm, "Farm Land", "Farm Land"},
      {kLandCity, "City", "City"},
      {kLandMilitaryBase, "Military Base", "Military Base"},
      {kLandMountains, "Mountains", "Mountains"},
      {kLandDesert, "Desert", "Desert"},
      {kLandCropCircle, "Farm Land", "Farm Land"},
      {kLandRubble, "Rubble", "Rubble"},
      {kLandNuclearWasteland, "Nuclear Waste", "Nuclear Wasteland"},
      {kLandRuins, "Ruins", "Ruins"},
      {99, "ERROR ERROR icecream", "ERROR ERROR icecream"},
  };
  for (const Case& c : cases) {
    Cell(7, 5).SetLandType(c.land);
    Cell(7, 5).SetExplored();
    ClearRow(2);
    DrawSubSectorLandLine(45, 2, true, 12, 14, 5, 7);
    const std::string labelled(c.labelled);
    EXPECT_EQ(Cells(45, 2, 11), "SubSector:.") << c.land;
    EXPECT_EQ(Cells(56, 2, labelled.size() + 1), labelled + ".") << c.land;
    EXPECT_EQ(console.At(45, 2).attr, 12);
    EXPECT_EQ(console.At(56, 2).attr, 14);

    ClearRow(3);
    DrawSubSectorLandLine(45, 3, false, 12, 14, 5, 7);
    const std::string bare(c.bare);
    EXPECT_EQ(Cells(44, 3, bare.size() + 2), "." + bare + ".") << c.land;
  }
}

// Cell 9 of sector 3: civilians 1234.9 → 1,234 and aircraft 3.99 → 3 are cut, not rounded, and a
// buildings count of -5 leaves the field blank. Each case is drawn before and after exploring,
// with the value at x + 17.
TEST_F(SectorInfoTest, EnemyLinesShowWholeNumbersOnceExplored) {
  SubSector& cell = Cell(3, 9);
  cell.SetCivilians(0);
  cell.AddCivilians(1234.9);
  cell.SetMilitary(0);
  cell.AddMilitary(10.5);
  // Adding the difference sets the count to exactly 3.99 whatever it held.
  cell.AddAircraft(3.99 - cell.GetAircraft());
  cell.AddBuildings(-5 - cell.GetBuildings());

  struct Case {
    void (*draw)(int, int, bool, std::uint16_t, std::uint16_t, int, int);
    const char* label;
    const char* value;
  };
  const Case cases[] = {
      {DrawKnownEnemyPopLine, "Known Enemy Pop:", "1,245"},
      {DrawEnemyMilitaryLine, "Enemy Military :", "10"},
      {DrawEnemyCiviliansLine, "Enemy Civilians:", "1,234"},
      {DrawEnemyAircraftLine, "Enemy Aircraft :", "3"},
      {DrawEnemyBuildingsLine, "Enemy Buildings:", ""},  // below zero: a blank field
  };
  for (bool explored : {false, true}) {
    if (explored) cell.SetExplored();
    for (const Case& c : cases) {
      ClearRow(6);
      c.draw(10, 6, true, 12, 14, 9, 3);
      EXPECT_EQ(Cells(10, 6, 16), c.label);
      std::string value = explored ? std::string(c.value) : "???";
      if (explored) value.resize(13, ' ');
      EXPECT_EQ(Cells(27, 6, value.size() + 1), value + ".") << c.label;
      EXPECT_EQ(console.At(27, 6).attr, 14);
      // Without the label the value keeps its column.
      ClearRow(6);
      c.draw(10, 6, false, 12, 14, 9, 3);
      // Without the label the 17 columns from x up to the value stay dots.
      EXPECT_EQ(Cells(10, 6, 17), std::string(17, '.'));
      EXPECT_EQ(Cells(27, 6, value.size()), value);
    }
  }
}

// Cell 0 draws "Orbit" at x + 8 after "Sector:", and OrbitCell puts the same value at column 11.
// Without the label the letter is written at x with both neighbours left as dots.
TEST_F(SectorInfoTest, SectorLineShowsOrbitOrTheLetter) {
  ClearRow(1);
  DrawSectorLine(3, 1, true, 15, 14, 0);
  EXPECT_EQ(Cells(3, 1, 14), "Sector:.Orbit.");
  ClearRow(1);
  DrawSectorLine(3, 1, true, 15, 14, OrbitCell);
  EXPECT_EQ(Cells(11, 1, 6), "Orbit.");
  ClearRow(1);
  DrawSectorLine(3, 1, true, 15, 14, 12);
  EXPECT_EQ(Cells(3, 1, 14), "Sector:.P    .");
  EXPECT_EQ(console.At(11, 1).attr, 14);
  ClearRow(1);
  DrawSectorLine(3, 1, false, 15, 14, 12);
  EXPECT_EQ(Cells(2, 1, 3), ".P.");
  // A cell that names no sector draws nothing.
  ClearRow(1);
  DrawSectorLine(3, 1, true, 15, 14, 25);
  EXPECT_EQ(console.Row(1), std::string(80, '.'));
}

// Sector 20's bunker is filled with values that hit each edge: cargo past 2,147,483,647 shows that
// ceiling, food at 2,000,001,500 still fits, and fuel at -7 gives a blank field.
TEST_F(SectorInfoTest, SummaryLinesCountEveryCellAndClampHugeValues) {
  Sector& sector = SectorAt(20);
  Bunker& bunker = sector.GetBunker();  // never founded: the record as it is
  bunker.AddFood(1500);
  bunker.AddFuel(-7);
  bunker.AddMaterials(2000000000);
  bunker.AddFood(2000000000);  // cargo past 32 bits is held at the top
  bunker.GetCrew().AddNew(kRaceMako, true);
  bunker.GetAircraft().AddNew(kStealthFighter, 1e9, 20);
  // Every cell gets 1000 troops and one building; only cell 3 gets civilians, so Enemy Civs. reads
  // 5,000.
  for (int k = 0; k < Sector::kCells; ++k) {
    SubSector& cell = Cell(20, k);
    cell.SetMilitary(1000);
    cell.SetCivilians(k == 3 ? 5000 : 0);
    cell.AddAircraft(-cell.GetAircraft());
    cell.AddBuildings(1 - cell.GetBuildings());
  }
  Cell(20, 0).AddAircraft(3e12);
  // The 3e12 aircraft clamp the craft total to the ceiling, and the NaN makes the buildings sum
  // NaN, so Enemy Bldgs. shows 0 rather than the 15 the other cells hold.
  Cell(20, 15).AddBuildings(std::numeric_limits<double>::quiet_NaN());

  struct Case {
    void (*draw)(int, int, bool, std::uint16_t, std::uint16_t, int);
    const char* label;
    std::string value;
  };
  const Case cases[] = {
      {DrawBunkerCraftLine, "Bunker Craft:", "1"},
      {DrawBunkerCargoLine, "Bunker Cargo:", "2,147,483,647"},
      {DrawBunkerFoodLine, "Bunker Food :", "2,000,001,500"},
      {DrawBunkerCrewTotalLine, "Crew Total  :", "1"},
      {DrawBunkerDockingLine, "Docking     :", "30,000"},
      {DrawBunkerFuelLine, "Bunker Fuel :", ""},
      {DrawBunkerMaterialsLine, "Materials   :", "2,000,000,000"},
      {DrawSectorEnemyTroopsLine, "Enemy Troops:", "16,000"},
      {DrawSectorEnemyCraftLine, "Enemy Craft :", "2,147,483,647"},
      {DrawSectorEnemyBldgsLine, "Enemy Bldgs.:", "0"},  // not a number counts as none
      {DrawSectorEnemyCivsLine, "Enemy Civs. :", "5,000"},
  };
  for (const Case& c : cases) {
    ClearRow(10);
    c.draw(40, 10, true, 12, 14, 20);
    // With the label the value begins at x + 14 (column 54), padded to 13 columns with the next
    // cell left a dot; without it the value moves to x itself.
    EXPECT_EQ(Cells(40, 10, 14), std::string(c.label) + ".");
    std::string value = c.value;
    value.resize(13, ' ');
    EXPECT_EQ(Cells(54, 10, 14), value + ".") << c.label;
    ClearRow(10);
    c.draw(40, 10, false, 12, 14, 20);
    EXPECT_EQ(Cells(40, 10, 13), value) << c.label;
  }
  // WholeValue cuts toward zero and clamps at both ends: -3e12 gives the int32 minimum and -0.5
  // gives 0.
  EXPECT_EQ(WholeValue(-3e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(WholeValue(-0.5), 0);
}

}  // namespace
