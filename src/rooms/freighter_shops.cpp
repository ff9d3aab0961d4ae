/*
 * Runs the freighter's shops: the docking center selling craft, the bazaar selling fuel, materials
 * and food by one or a hundred units, the mercenary market, the artifact auction and the cafe. The
 * three menu shops share a pattern. Open draws the frame, price lines and plate buttons; Key
 * passes each key record to MenuStep, redraws moved buttons and the buy marker, and on a choice
 * buys, toggles a setting or leaves. RunShop hands each shop to RunMenuScreen. A purchase checks
 * space and credits, reports on the status line, then pays and refreshes the credits field. Texts
 * and cafe pictures are read from data files once and cached.
 */
#include "rooms/freighter_shops.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/list_box.h"
#include "console/palette.h"
#include "console/picture.h"
#include "campaign/status_bar.h"
#include "campaign/game_globals.h"
#include "platform/cp437.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "rooms/cargo_deck.h"
#include "world/mothership.h"

namespace {

constexpr std::uint16_t kShopBackground = 48;  // black on cyan
constexpr std::uint16_t kLabelSelected = 47;   // white on green
constexpr std::uint16_t kPriceLabel = palette::kWarning;
constexpr std::uint16_t kPrice = palette::kHighlight;
constexpr std::uint16_t kStatus = palette::kHighlight;
constexpr std::uint16_t kHidden = palette::kBlack;
// Buttons are 34 cells wide from this column, so they end at column 77.
constexpr int kButtonColumn = 44;
// The status line is printed padded to this width, so a shorter message hides a longer one.
constexpr int kStatusWidth = 67;
constexpr int kMarkerColumn = 32;
// Item n's price line is row 15 + n, which DrawBuyMarkers relies on to place the marker beside it.
constexpr int kFirstPriceRow = 16;
// RunCosmicCafe's roll takes a value modulo this, and only a 0 can bring the meeting.
constexpr int kDobbsChance = 30;

// Credits as the shopkeepers write them.
constexpr std::string_view kCredits = "\x9Bo$mi\x9B \x9Bredit$";

const std::vector<platform::DataEntry>& Texts() {
  // Loaded on the first call and kept for the run.
  static const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("rooms/data/freighter_texts.txt");
  return entries;
}

std::string Text(std::string_view key, std::string_view field) {
  // Looks up the entry by key, takes the named field and converts it from UTF-8 to CP437 before it
  // is printed.
  return platform::Utf8ToCp437(platform::FindEntry(Texts(), key).Get(field));
}

const std::map<std::string, Picture, std::less<>>& CafePictures() {
  static const auto pictures = LoadPictures("rooms/data/freighter_art.txt");
  return pictures;
}

std::uint16_t LabelAttribute(bool selected) { return selected ? kLabelSelected : palette::kWhite; }

// Plates are four rows high, so items 1 to 5 start on rows 1, 5, 9, 13 and 17 and stack without
// gaps.
int ButtonRow(int item) { return 1 + 4 * (item - 1); }

// The frame and scene text every shop opens with.
void DrawShopFrame(std::string_view sceneKey) {
  DrawScreenFrame(kShopBackground, true);
  HideCursorHome();
  // The scene text wraps at 38 columns on the left, clear of the buttons from column 44.
  PrintWrapped(Text(sceneKey, "scene"), 3, 2, 38, palette::kWhite, false, -1, 0, true);
}

void DrawPriceLine(int row, std::string_view label, std::string_view price) {
  // Labels start at column 3 and prices at column 21, which the bazaar's 19-wide label field
  // reaches up to.
  PrintAt(label, 3, row, kPriceLabel);
  PrintAt(price, 21, row, kPrice);
}

// "<--BUY?" beside the price of the highlighted item (items 1 to `count`
// own the rows from 16 down); hidden on the others.
void DrawBuyMarkers(int selected, int count) {
  // With selected 2 and count 4, only row 17 shows the marker and the other rows print it in
  // black. When the return button is selected, every marker is hidden.
  for (int item = 1; item <= count; ++item) {
    PrintAt("<--BUY?", kMarkerColumn, kFirstPriceRow + item - 1, item == selected ? kPriceLabel : kHidden);
  }
}

bool CanPay(std::uint32_t price) { return GetCredits() >= price; }

void Pay(std::uint32_t price) {
  // The price is negated in 64 bits, so a price above the int32 range still subtracts.
  AddCredits(-static_cast<std::int64_t>(price));
  RefreshCreditsField(kShopBackground);
}

template <typename Shop>
void RunShop(Shop& shop) {
  RunMenuScreen(shop);
}

// The docking center's craft: label, price line, button, what it buys.
struct CraftOffer {
  // The display strings are only printed; `cost` is what CanPay and Pay use, and `bought` is the
  // status message on success.
  std::string_view priceLabel;
  std::string_view price;
  std::string_view button;
  std::uint32_t cost;
  std::int32_t type;  // -1: a capsule
  std::string_view bought;
};

// Indexed by item - 1, so items 1 to 4 are saucer, capsule, fighter and bomber, in the price-line
// order.
constexpr std::array<CraftOffer, 4> kCraft = {{
    {"Flying Saucer.....", "\x9B\x9B  64,000", "     Buy A Flying Saucer    ", kSaucerPrice, kSaucerTransport,
     "Flying Saucer purchased and shipped to your Docking Bay!"},
    {"Capsule...........", "\x9B\x9B   5,000", "        Buy A Capsule       ", kCapsulePrice, -1,
     "Capsule purchased and shipped to your Docking Bay!"},
    {"Stealth Fighter...", "\x9B\x9B  32,000", "    Buy A Stealth Fighter   ", kFighterPrice, kStealthFighter,
     "Stealth Fighter purchased and shipped to your Docking Bay!"},
    {"Hulk Bomber.......", "\x9B\x9B 128,000", "      Buy A Hulk Bomber     ", kBomberPrice, kHulkBomber,
     "Hulk Bomber purchased and shipped to your Docking Bay!"},
}};
constexpr std::string_view kReturnLabel = " Return To Super Freighter. ";

void DrawDockingButton(int item, std::uint16_t attribute) {
  // The menu's selected attribute is recognised and turned into the shop's own label colours.
  const bool selected = attribute == ButtonAttribute(true);
  const std::string_view label = item == kDockingReturn ? kReturnLabel : kCraft[static_cast<std::size_t>(item - 1)].button;
  DrawShopButton(kButtonColumn, ButtonRow(item), LabelAttribute(selected), label);
}

// The bazaar's goods, by button.
struct Goods {
  // Indexed by item - 1 for the three buy items, in the same order as AddStock and
  // RefreshStockField.
  std::string_view name;    // as the status lines write it
  std::string_view label;   // after the quantity on the price line
  std::string_view button;  // its tabs are printed as they are
};

constexpr std::array<Goods, 3> kGoods = {{
    {"fuel", "FUEL..........", "\t\t   Buy FUEL          "},
    {"materials", "MATERIALS.....", "        Buy MATERIALS       "},
    {"food", "FOOD..........", "          Buy FOOD          "},
}};

// Item numbers other than the three buy items change nothing.
void AddStock(int item, std::int64_t amount) {
  Mothership& ship = GetMothership();
  if (item == kBuyFuel) ship.AddFuel(amount);
  if (item == kBuyMaterials) ship.AddMaterials(amount);
  if (item == kBuyFood) ship.AddFood(amount);
}

void RefreshStockField(int item) {
  if (item == kBuyFuel) RefreshFuelField(kShopBackground);
  if (item == kBuyMaterials) RefreshMaterialsField(kShopBackground);
  if (item == kBuyFood) RefreshFoodField(kShopBackground);
}

struct RaceOffer {
  std::int32_t race;
  std::string_view label;
};

// Labels are padded to nine cells to match the field DrawChoices prints them in.
constexpr std::array<RaceOffer, 7> kRaces = {{
    {kRacePovolnian, "POVOLNIAN"},
    {kRaceGrekkp, "GREKKP   "},
    {kRaceMako, "MAKO     "},
    {kRaceUberfleck, "UBERFLECK"},
    {kRaceMududu, "MUDUDU   "},
    {kRaceOblivion, "OBLIVION "},
    {kRaceDeorian, "DEORIAN  "},
}};

// A race not in the table maps to 0, so NextMercenaryRace moves it to entry 1.
std::size_t RaceIndex(std::int32_t race) {
  for (std::size_t i = 0; i < kRaces.size(); ++i) {
    if (kRaces[i].race == race) return i;
  }
  return 0;
}

constexpr std::array<std::string_view, 4> kMercenaryLabels = {
    "         Change Race        ", "         Change Sex         ", "       Hire Mercenary       ",
    " Return To Super Freighter. "};

void DrawMercenaryButton(int item, std::uint16_t attribute) {
  DrawShopButton(kButtonColumn, ButtonRow(item), LabelAttribute(attribute == ButtonAttribute(true)),
                 kMercenaryLabels[static_cast<std::size_t>(item - 1)]);
}

// Prints the prompt at column 0 of `row` and blocks until a key.
void PressAnyKey(int row) {
  PrintAt("<Press Any Key To Continue>", 0, row, palette::kWhite);
  WaitForKey();
}

// The raw field is split into lines, and each is converted to CP437 and printed from column 1 on
// successive rows starting at `row`.
void PrintLines(std::string_view key, std::string_view field, int row, std::uint16_t attribute) {
  const std::string& text = platform::FindEntry(Texts(), key).Get(field);
  for (std::string_view line : platform::SplitLines(text)) PrintAt(platform::Utf8ToCp437(line), 1, row++, attribute);
}

}  // namespace

// Fills a 34-by-4 plate from (x, y) and prints the label two cells in on its third row.
void DrawShopButton(int x, int y, std::uint16_t attribute, std::string_view label) {
  // A raised plate: light edges above and to the left, dark below and right.
  PrintAt(std::string(34, '\xDC'), x, y, palette::kLightBlue);
  PutCharAt(0xDB, x, y + 1, palette::kLightBlue);
  PrintAt(std::string(32, ' '), x + 1, y + 1, palette::kWhite);
  PutCharAt(0xDB, x + 33, y + 1, 1);
  PutCharAt(0xDB, x, y + 2, 11);
  PrintAt(std::string(32, ' '), x + 1, y + 2, palette::kWhite);
  PutCharAt(0xDB, x + 33, y + 2, 3);
  PrintAt(std::string(34, '\xDF'), x, y + 3, 1);
  PrintAt(label, x + 2, y + 2, attribute);
}

void ShowShopStatus(std::string_view text) { PrintAtWidth(text, 3, 21, kStatus, kStatusWidth); }

// Docking center.

void DockingCenter::Open() {
  // Price lines are drawn once, since the docking prices never change; only the buttons and
  // markers are redrawn on moves.
  DrawShopFrame("docking");
  for (std::size_t i = 0; i < kCraft.size(); ++i) {
    DrawPriceLine(kFirstPriceRow + static_cast<int>(i), kCraft[i].priceLabel, kCraft[i].price);
  }
  DrawMenuButtons(menu_, DrawDockingButton);
  DrawBuyMarkers(menu_.selected, static_cast<int>(kCraft.size()));
}

// Answers false on escape or on choosing the return button, which ends RunMenuScreen; any other
// choice buys and keeps the shop open.
bool DockingCenter::Key(const platform::KeyRecord& key) {
  const MenuEvent event = MenuStep(menu_, key);
  if (event.kind == MenuEventKind::Moved) {
    DrawMovedButtons(event, DrawDockingButton);
    DrawBuyMarkers(menu_.selected, static_cast<int>(kCraft.size()));
  } else if (event.kind == MenuEventKind::Escaped) {
    return false;
  } else if (event.kind == MenuEventKind::Chosen) {
    if (event.item == kDockingReturn) return false;
    Buy(event.item);
  }
  return true;
}

void DockingCenter::Buy(int item) {
  // `item` is 1 to 4 here, since Key handles the return button before calling.
  const CraftOffer& offer = kCraft[static_cast<std::size_t>(item - 1)];
  if (!CanPay(offer.cost)) {
    ShowShopStatus("You don't have enough " + std::string(kCredits) + " to purchase that spacecraft.");
    return;
  }
  Mothership& ship = GetMothership();
  // A capsule only adds to the capsule count and skips the docking-space check that craft go
  // through.
  if (offer.type < 0) {
    ship.AddCapsules(1);
  } else if (!ship.GetAircraftList().AddNew(offer.type, ship.GetFreeDockingSpace(), 0)) {
    ShowShopStatus("You don't have enough space in your Docking Bay for the spacecraft.");
    return;
  }
  // Payment comes only after the item is added, so a refusal never takes credits.
  ShowShopStatus(offer.bought);
  Pay(offer.cost);
}

// Bazaar.

void Bazaar::DrawButton(int item, std::uint16_t attribute) const {
  // Items up to kBuyFood take their goods label and kToggleBulk shows the current mode; any other
  // item gets the return label.
  std::string_view label = kReturnLabel;
  if (item <= kBuyFood) label = kGoods[static_cast<std::size_t>(item - 1)].button;
  if (item == kToggleBulk) label = bulk_ ? "\t   Set Bulk Buy (ON)     " : "\t   Set Bulk Buy (OFF)     ";
  DrawShopButton(kButtonColumn, ButtonRow(item), attribute, label);
}

void Bazaar::DrawPriceLines() const {
  for (std::size_t i = 0; i < kGoods.size(); ++i) {
    const int row = kFirstPriceRow + static_cast<int>(i);
    // Both prefixes are four cells and the field is 19 wide, so switching modes overwrites the
    // whole label.
    PrintAtWidth(std::string(bulk_ ? "100 " : "  1 ") + std::string(kGoods[i].label), 3, row, kPriceLabel, 19);
    PrintAt(bulk_ ? "\x9B\x9B 100" : "\x9B\x9B 1  ", 21, row, kPrice);
  }
}

void Bazaar::Open() {
  DrawShopFrame("bazaar");
  DrawPriceLines();
  // Converts the menu's attribute into the shop's label colours, as DrawDockingButton does.
  DrawMenuButtons(menu_, [this](int item, std::uint16_t attribute) {
    DrawButton(item, LabelAttribute(attribute == ButtonAttribute(true)));
  });
  DrawBuyMarkers(menu_.selected, static_cast<int>(kGoods.size()));
}

bool Bazaar::Key(const platform::KeyRecord& key) {
  const MenuEvent event = MenuStep(menu_, key);
  if (event.kind == MenuEventKind::Moved) {
    DrawMovedButtons(event, [this](int item, std::uint16_t attribute) {
      DrawButton(item, LabelAttribute(attribute == ButtonAttribute(true)));
    });
    DrawBuyMarkers(menu_.selected, static_cast<int>(kGoods.size()));
  } else if (event.kind == MenuEventKind::Escaped) {
    return false;
  } else if (event.kind == MenuEventKind::Chosen) {
    if (event.item == kBazaarReturn) return false;
    if (event.item == kToggleBulk) {
      bulk_ = !bulk_;
      // Redrawn as selected because the cursor is still on the toggle; the price lines change with
      // the mode.
      DrawButton(kToggleBulk, kLabelSelected);
      DrawPriceLines();
    } else {
      Buy(event.item);
    }
  }
  return true;
}

// Buys 1 or 100 units at one credit per unit. Cargo space is checked first: with 950 used of 1000,
// a bulk buy needs 1050 and is refused.
void Bazaar::Buy(int item) {
  const std::int64_t units = bulk_ ? 100 : 1;
  const std::string name(kGoods[static_cast<std::size_t>(item - 1)].name);
  Mothership& ship = GetMothership();
  if (static_cast<std::int64_t>(ship.GetCargoUsed()) + units > ship.GetCargoCapacity()) {
    ShowShopStatus("You don't have enough cargo space for the " + name + ".");
    return;
  }
  if (!CanPay(static_cast<std::uint32_t>(units))) {
    ShowShopStatus("You don't have enough " + std::string(kCredits) + " to purchase the " + name + ".");
    return;
  }
  AddStock(item, units);
  std::string upper = name;
  // Subtracting 'a' and adding 'A' uppercases the names, which are all lowercase letters.
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  ShowShopStatus(bulk_ ? "100 units of " + upper + " purchased." : "1 unit of " + upper + " purchased.");
  // Pays only after the stock has been added, then refreshes that stock's status field.
  Pay(static_cast<std::uint32_t>(units));
  RefreshStockField(item);
}

// Mercenary market.

std::int32_t NextMercenaryRace(std::int32_t race) {
  // Wraps past the last entry: DEORIAN, at index 6, goes to (6 + 1) % 7 = 0, POVOLNIAN.
  return kRaces[(RaceIndex(race) + 1) % kRaces.size()].race;
}

void MercenaryMarket::DrawChoices() const {
  PrintAt("RACE:  ", 3, 16, kPriceLabel);
  // The fixed price text is for display only; Hire charges kMercenaryPrice.
  PrintAtWidth(kRaces[RaceIndex(race_)].label, 10, 16, kPrice, 9);
  PrintAt("SEX:   ", 3, 17, kPriceLabel);
  PrintAtWidth(female_ ? "FEMALE   " : "MALE     ", 10, 17, kPrice, 9);
  PrintAt("PRICE: ", 3, 18, kPriceLabel);
  PrintAtWidth("\x9B\x9B  500  ", 10, 18, kPrice, 9);
}

void MercenaryMarket::Open() {
  DrawShopFrame("mercenary");
  DrawChoices();
  DrawMenuButtons(menu_, DrawMercenaryButton);
}

bool MercenaryMarket::Key(const platform::KeyRecord& key) {
  const MenuEvent event = MenuStep(menu_, key);
  if (event.kind == MenuEventKind::Moved) {
    DrawMovedButtons(event, DrawMercenaryButton);
  } else if (event.kind == MenuEventKind::Escaped) {
    return false;
  } else if (event.kind == MenuEventKind::Chosen) {
    switch (event.item) {
      case kChangeRace:
        race_ = NextMercenaryRace(race_);
        DrawChoices();
        break;
      case kChangeSex:
        female_ = !female_;
        DrawChoices();
        break;
      case kHireMercenary:
        Hire();
        break;
      // Any other item, which is only the return button, leaves the shop.
      default:
        return false;
    }
  }
  return true;
}

void MercenaryMarket::Hire() {
  // Credits are checked before crew space, and nothing is paid when either fails.
  if (!CanPay(kMercenaryPrice)) {
    ShowShopStatus("You don't have enough " + std::string(kCredits) + " to hire the mercenary.");
    return;
  }
  CrewQueue& crew = GetMothership().GetCrewList();
  // A full crew is refused before AddNew is tried, and an AddNew that fails is refused the same
  // way.
  if (crew.IsFull() || !crew.AddNew(race_, female_)) {
    ShowShopStatus("You don't have enough space on your mothership for the mercenary.");
    return;
  }
  ShowShopStatus("Mercenary has been hired!");
  Pay(kMercenaryPrice);
}

// The shops' loops.

void RunDockingCenter() {
  DockingCenter shop;
  RunShop(shop);
}

void RunBazaar() {
  Bazaar shop;
  RunShop(shop);
}

void RunMercenaryMarket() {
  MercenaryMarket shop;
  RunShop(shop);
}

// Lists the artifacts on the right half. Each Enter sells one unit of the highlighted kind for
// kArtifactSalePrice and credits it at once. The rows are rebuilt every pass so the sold count
// shows, and escape returns.
void RunAuctionHall() {
  DrawShopFrame("auction");
  ArtifactQueue& artifacts = GetMothership().GetArtifacts();
  ListBoxState state;
  for (;;) {
    std::vector<ListRow> rows;
    for (int i = 0; i < artifacts.GetCount(); ++i) rows.emplace_back(FormatArtifactLabel(artifacts, i));
    const int result =
        RunListBox(rows, 40, 2, 36, 20, static_cast<int>(rows.size()), false, state, ListBoxMode::Step);
    platform::FlushInput();
    if (result == kListEscape) return;
    if (result != kListStepEnter) continue;
    const int index = state.topIndex + state.cursorRow;
    // Enter on a position past the last entry is ignored.
    if (index >= artifacts.GetCount()) continue;
    Artifact& artifact = artifacts.At(index);
    // Each kind stays listed, at (0) once the last of it is sold.
    if (artifact.GetQuantity() <= 0) continue;
    artifact.SetQuantity(artifact.GetQuantity() - 1);
    AddCredits(kArtifactSalePrice);
    RefreshCreditsField(kShopBackground);
  }
}

void RunCosmicCafe() {
  ClearScreenWhite();
  // Drawn on every visit, whoever is aboard.
  const int chance = platform::Random() % kDobbsChance;
  LeaderQueue& officers = GetMothership().GetLeaderList();
  // Once Dobbs is on the officer list, every later visit shows the ordinary text.
  if (chance != 0 || officers.ContainsId(kLeaderDobbs)) {
    PrintLines("cafe", "ordinary", 10, palette::kWarning);
    PressAnyKey(23);
    return;
  }
  PrintLines("cafe", "arrival", 1, palette::kWarning);
  DrawPicture(CafePictures().at("cafe_hyde"), 19, 5);
  PrintLines("cafe", "hyde", 20, palette::kHighlight);
  PressAnyKey(24);
  ClearScreenWhite();
  PrintLines("cafe", "dobbs", 1, palette::kHighlight);
  DrawPicture(CafePictures().at("cafe_dobbs"), 19, 3);
  // Dobbs joins before the final prompts, which wait for two keys, one at row 24 and one at row
  // 23.
  officers.PushId(kLeaderDobbs);
  PressAnyKey(24);
  PressAnyKey(23);
}
