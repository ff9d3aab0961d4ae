#pragma once
#include <cstdint>
#include <string_view>

#include "console/menu.h"
#include "crew/crew_member.h"
#include "platform/keys.h"

// The five places of the Super Freighter where credits change hands. Every
// price is tested before it is paid, so no purchase makes the credits wrap.

void RunDockingCenter();
void RunBazaar();
void RunMercenaryMarket();
void RunAuctionHall();
void RunCosmicCafe();

inline constexpr std::uint32_t kSaucerPrice = 64000;
inline constexpr std::uint32_t kCapsulePrice = 5000;
inline constexpr std::uint32_t kFighterPrice = 32000;
inline constexpr std::uint32_t kBomberPrice = 128000;
inline constexpr std::uint32_t kMercenaryPrice = 500;
inline constexpr std::uint32_t kArtifactSalePrice = 500;

// A shop's button: four rows, 34 columns from (x, y), its label at
// (x + 2, y + 2).
void DrawShopButton(int x, int y, std::uint16_t attribute, std::string_view label);

// The result line of a shop, padded to its whole width.
void ShowShopStatus(std::string_view text);

enum DockingItem { kBuySaucer = 1, kBuyCapsule, kBuyFighter, kBuyBomber, kDockingReturn };

// Sal's Select Spacecraft: craft and capsules.
class DockingCenter {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  void Buy(int item);
  Menu menu_{.selected = kBuySaucer, .first = kBuySaucer, .last = kDockingReturn};
};

enum BazaarItem { kBuyFuel = 1, kBuyMaterials, kBuyFood, kToggleBulk, kBazaarReturn };

// Bob's Bizarre Bazaar: fuel, materials and food, 100 units or one at a time.
class Bazaar {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }
  bool Bulk() const { return bulk_; }

 private:
  void Buy(int item);
  void DrawButton(int item, std::uint16_t attribute) const;
  void DrawPriceLines() const;
  Menu menu_{.selected = kBuyFuel, .first = kBuyFuel, .last = kBazaarReturn};
  bool bulk_ = true;
};

enum MercenaryItem { kChangeRace = 1, kChangeSex, kHireMercenary, kMercenaryReturn };

// The Mercenary Market: a crew member of a chosen race and sex.
class MercenaryMarket {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }
  std::int32_t Race() const { return race_; }
  bool Female() const { return female_; }

 private:
  void DrawChoices() const;
  void Hire();
  Menu menu_{.selected = kChangeRace, .first = kChangeRace, .last = kMercenaryReturn};
  std::int32_t race_ = kRacePovolnian;
  bool female_ = true;
};

// The race the Change Race button goes to next.
std::int32_t NextMercenaryRace(std::int32_t race);
