#include "operations/sector_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  platform::HeadlessConsole console;
};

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

  for (auto [land, name] : std::vector<std::pair<std::int32_t, std::string>>{
           {kLandCropCircle, "Farm Land"}, {kLandRuins, "Ruins"}, {77, "ERROR ERROR icecream"}}) {
    cell.SetLandType(land);
    DrawSubSectorLandLine(0, 9, true, 12, 14, 3, 5);
    EXPECT_EQ(Cells(11, 9, static_cast<int>(name.size())), name);
  }
}

TEST_F(SectorInfoTest, SectorAndSummaryLines) {
  for (int cell : {0, OrbitCell}) {
    DrawSectorLine(3, 1, true, 15, 14, cell);
    EXPECT_EQ(Cells(3, 1, 13), "Sector: Orbit");
  }
  DrawSectorLine(3, 1, true, 15, 14, 7);
  EXPECT_EQ(Cells(3, 1, 13), "Sector: M    ");

  // The enemy totals count every cell, explored or not.
  Sector& sector = SectorAt(12);
  for (int k = 0; k < 16; ++k) {
    sector.GetSubSector(k, -1).SetMilitary(1000);
    sector.GetSubSector(k, -1).AddAircraft(1.75 - sector.GetSubSector(k, -1).GetAircraft());
  }
  DrawSectorEnemyTroopsLine(51, 11, true, 12, 14, 12);
  DrawSectorEnemyCraftLine(51, 12, true, 12, 14, 12);
  EXPECT_EQ(Cells(51, 11, 20), "Enemy Troops: 16,000");
  EXPECT_EQ(Cells(51, 12, 16), "Enemy Craft : 28");
  sector.GetBunker().AddFood(2500);
  DrawBunkerFoodLine(51, 3, true, 12, 14, 12);
  EXPECT_EQ(Cells(51, 3, 19), "Bunker Food : 2,500");
  EXPECT_EQ(console.At(65, 3).attr, 14);
}

}  // namespace
