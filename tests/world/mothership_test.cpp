#include "world/mothership.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(MothershipTest, StartsWithTheStartingValues) {
  Mothership ship;
  EXPECT_EQ(ship.GetFood(), 10000);
  EXPECT_EQ(ship.GetFuel(), 50000);
  EXPECT_EQ(ship.GetMaterials(), 5000);
  EXPECT_EQ(ship.GetCapsules(), 2);
  EXPECT_EQ(ship.GetCargoUsed(), 65000u);
  EXPECT_EQ(ship.GetDockingUsed(), 80000u);
  EXPECT_EQ(ship.GetHull(), 100);
  EXPECT_EQ(ship.GetMorale(), 100);
  EXPECT_EQ(ship.GetWorkSchedule(), 2);
  EXPECT_EQ(ship.GetCargoCapacity(), 5000000);
  EXPECT_EQ(ship.GetGunPosts(), 10);
  EXPECT_EQ(ship.GetEggList().GetCount(), 0);

  ship.AddFood(5);
  ship.SetCargoCapacity(9999999);
  ship.SetGunPosts(20);
  ship.ToggleShields();
  ship.AdjustMorale(-30);
  ship.Reset();
  EXPECT_EQ(ship, Mothership{});
}

TEST(MothershipTest, StocksNeverWrap) {
  Mothership ship;
  ship.SetFuel(150);
  ship.AddFuel(-200);
  EXPECT_EQ(ship.GetFuel(), 0);
  ship.AddFood(-10001);
  EXPECT_EQ(ship.GetFood(), 0);
  ship.SetMaterials(UINT32_MAX - 1);
  ship.AddMaterials(10);
  EXPECT_EQ(static_cast<std::uint32_t>(ship.GetMaterials()), UINT32_MAX);
  ship.AddCapsules(INT32_MAX);
  EXPECT_EQ(ship.GetCapsules(), INT32_MAX);
  EXPECT_EQ(ship.GetDockingUsed(), UINT32_MAX);  // 40000 per capsule, held without overflow
}

TEST(MothershipTest, MoraleIsCutTowardZeroAndEngineStopsAtFive) {
  Mothership ship;
  ship.AdjustMorale(-108);
  EXPECT_EQ(ship.GetMorale(), -8);
  for (int i = 0; i < 8; ++i) ship.IncreaseEngineLevel();
  EXPECT_EQ(ship.GetEngineLevel(), 5);
}

}  // namespace
