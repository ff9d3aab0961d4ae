/*
 * Runs the cargo room: a five-button menu whose choices open the artifact viewer, the matter
 * transporter, the day's proverb or the incinerator, plus the room's box on the deck picture.
 * CargoBayMenu holds the Menu state. Open draws it, and Key passes each key record to
 * AnswerRoomMenuKey with callbacks for drawing, choosing and cursor moves. Choose redraws the deck
 * frame and buttons after a sub-screen returns. The proverbs are read from a data file once and
 * cached. The viewer and the transporter each loop on keys until escape; the transporter moves one
 * unit of a stock per arrow key between the mothership and the bunker below it.
 */
#include "rooms/cargo_deck.h"

#include <array>
#include <string>
#include <vector>

#include "console/draw.h"
#include "console/list_box.h"
#include "console/palette.h"
#include "campaign/status_bar.h"
#include "campaign/game_globals.h"
#include "platform/data.h"
#include "platform/platform.h"
#include "research/buildables.h"
#include "rooms/cargo_box.h"
#include "rooms/incinerator.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// kProverbs is both the number of entries read (proverb0 to proverb14) and the modulus
// ProverbOfTheDay wraps days with.
constexpr std::uint16_t kProverbColour = palette::kLightBlue;
constexpr int kProverbs = 15;

// The viewer's panes.
constexpr int kPaneTop = 6;
// The artifact list and the description pane share this height and width, side by side at columns
// 4 and 40.
constexpr int kPaneRows = 15;
constexpr int kPaneWidth = 34;

// The transporter's stock rows: the name's row; the value two rows below.
constexpr std::array<int, 3> kStockRows = {6, 11, 16};
// Indexed by stock number, 0 fuel, 1 materials, 2 food, the same numbering ShipStock, BunkerStock
// and the Add functions use.
constexpr std::array<std::string_view, 3> kStockNames = {"Fuel", "Materials", "Food"};
// The sector column sits under the left title and the ship column under MOTHERSHIP; each stock's
// name and value use the same column.
constexpr int kSectorColumn = 6;
constexpr int kShipColumn = 40;
// Wide enough for any stock, so a shorter value leaves no digits behind.
constexpr int kStockWidth = 11;
// RunMatterTransporter compares these codes with the second code of an extended key, which arrives
// as kExtendedPrefix followed by one of them.
constexpr int kScanUp = 72;
constexpr int kScanDown = 80;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kExtendedPrefix = 224;
constexpr int kEscapeChar = 27;

// Repeats `c` `count` times; the default byte makes the horizontal runs of the transporter frame
// and the room box.
std::string Bar(int count, char c = '\xCD') { return std::string(static_cast<std::size_t>(count), c); }

bool IncineratorBuilt() { return GetBuildables().Get(BuildableIndex::Incinerator).IsBuilt(); }

// Blanks the 13 cells from column 3 on row 3, which is the field ShowNoArtifacts writes into.
void ClearCargoMessageField() { PrintAt(std::string(13, ' '), 3, 3, palette::kWhite); }
void ShowNoArtifacts() { PrintAt("NO ARTIFACTS", 4, 3, palette::kWhite); }
// Rows 11 to 17, 28 cells wide, cover the area where Choose prints the proverb (column 3, row 11,
// width 28), so this wipes a proverb shown earlier.
void BlankMessageArea() {
  for (int row = 11; row <= 17; ++row) PrintAt(std::string(28, ' '), 3, row, palette::kHighlight);
}

// Indexed by item - 1, so kCargoArtifacts (1) reads entry 0 and kCargoReturn (5) reads entry 4.
constexpr std::array<std::string_view, 5> kLabels = {
    "  View your Artifacts      ", "  Matter Transporter       ", "  Message Of The Day       ",
    "  Visit The Incinerator    ", "  Return to Main Deck      ",
};

// Buttons sit four rows apart: artifacts on row 4, transporter 8, message 12, incinerator 16,
// return 20.
void DrawCargoButton(int item, std::uint16_t attribute) {
  // The incinerator has no button until it is built.
  if (item == kCargoIncinerator && !IncineratorBuilt()) return;
  DrawMenuButton(4 * item, kLabels[static_cast<std::size_t>(item - 1)], attribute);
  // Redrawing any button but the transporter's also clears a proverb left in the message area.
  if (item != kCargoTransporter) BlankMessageArea();
}

// Built on the first call and kept for the rest of the run. Each entry proverb0 to proverb14 may
// carry only a `text` field, and the texts are stored in that order.
const std::vector<std::string>& Proverbs() {
  static const std::vector<std::string> proverbs = [] {
    const auto entries = platform::LoadDataEntries("rooms/data/cargo_texts.txt");
    std::vector<std::string> texts;
    for (int i = 0; i < kProverbs; ++i) {
      const platform::DataEntry& entry = platform::FindEntry(entries, "proverb" + std::to_string(i));
      entry.AllowFields({"text"});
      texts.push_back(entry.Get("text"));
    }
    return texts;
  }();
  return proverbs;
}

// Counts entries, so a kind sold down to zero still keeps this false, and the viewer still lists
// it.
bool InventoryEmpty() { return GetMothership().GetArtifacts().GetCount() == 0; }

// The bunker the transporter reaches: the sector's below the ship, once it
// is finished; none in orbit.
Bunker* TransporterBunker() {
  // Any sector outside 1 to WorldMap::kSectors yields no bunker, so the transporter shows only the
  // ship's column.
  const std::int32_t sector = GetMothership().GetCurrentSector();
  if (sector < 1 || sector > WorldMap::kSectors) return nullptr;
  Bunker& bunker = GetWorldMap().GetSector(sector, -1).GetBunker();
  return bunker.IsVisible() ? &bunker : nullptr;
}

// Any value other than 0 or 1 reads food, whereas the Add functions below change nothing for
// values outside 0 to 2.
std::int64_t ShipStock(int stock) {
  const Mothership& ship = GetMothership();
  return stock == 0 ? ship.GetFuel() : stock == 1 ? ship.GetMaterials() : ship.GetFood();
}

std::int64_t BunkerStock(const Bunker& bunker, int stock) {
  return stock == 0 ? bunker.GetFuel() : stock == 1 ? bunker.GetMaterials() : bunker.GetFood();
}

void AddShipStock(int stock, std::int64_t amount) {
  Mothership& ship = GetMothership();
  if (stock == 0) ship.AddFuel(amount);
  if (stock == 1) ship.AddMaterials(amount);
  if (stock == 2) ship.AddFood(amount);
}

void AddBunkerStock(Bunker& bunker, int stock, std::int64_t amount) {
  if (stock == 0) bunker.AddFuel(amount);
  if (stock == 1) bunker.AddMaterials(amount);
  if (stock == 2) bunker.AddFood(amount);
}

// The value is printed padded to kStockWidth, so writing 7 over 1234 leaves no stale digits.
void PrintStock(std::int64_t value, int x, int row) {
  PrintAtWidth(std::to_string(value), x, row, palette::kWhite, kStockWidth);
}

// Prints the name in both the sector and the ship column of the stock's row, so one call
// highlights or unhighlights a stock on both sides.
void DrawStockNames(int stock, std::uint16_t attribute) {
  const std::size_t i = static_cast<std::size_t>(stock);
  PrintAt(kStockNames[i], kSectorColumn, kStockRows[i], attribute);
  PrintAt(kStockNames[i], kShipColumn, kStockRows[i], attribute);
}

// The joins land on the walls: row 4 runs 3 + 1 + 10 = 14, then 14 + 1 + 23 = 38, then 38 + 1 + 10
// = 49, ending at 49 + 1 + 26 = 76. The bottom edge joins at 3 + 1 + 34 = 38 and ends at 76.
void DrawTransporterFrame() {
  DrawScreenFrame(96, true);
  const std::uint16_t box = palette::kBoxLines;
  // Two title cells over a box of two columns split at column 38.
  PrintAt("\xC9" + Bar(10) + "\xBB", 3, 2, box);
  PrintAt("\xC9" + Bar(10) + "\xBB", 38, 2, box);
  PrintAt("\xBA", 3, 3, box);
  PrintAt("\xBA", 14, 3, box);
  PrintAt("\xBA", 38, 3, box);
  PrintAt("\xBA", 49, 3, box);
  PrintAt("\xCC" + Bar(10) + "\xCA" + Bar(23) + "\xCE" + Bar(10) + "\xCA" + Bar(26) + "\xBB", 3, 4, box);
  for (int row = 5; row <= 21; ++row) {
    PrintAt("\xBA", 3, row, box);
    PrintAt("\xBA", 38, row, box);
    PrintAt("\xBA", 76, row, box);
  }
  PrintAt("\xC8" + Bar(34) + "\xCA" + Bar(37) + "\xBC", 3, 22, box);
  PrintAt("SECTOR", 5, 3, palette::kWhite);
  PrintAt("MOTHERSHIP", 39, 3, palette::kWhite);
  PrintAt("Move matter in bulk?", 55, 6, palette::kWhite);
  for (int stock = 0; stock < 3; ++stock) DrawStockNames(stock, palette::kWhite);
}

}  // namespace

// The top edge spans columns 48 to 75 (48 + 1 + 26).
void DrawCargoRoomBox(std::uint16_t attribute) {
  PrintAt("\xC9" + Bar(26) + "\xBB", 48, 7, attribute);
  PrintAt("\xBA           CARGO          \xBA", 48, 8, attribute);
  PrintAt("\xBA           SPACE          \xBA", 48, 9, attribute);
  // Column 62 of the bottom edge opens onto the docking bay.
  PrintAt("\xC8" + Bar(13), 48, 10, attribute);
  // The two prints cover columns 48 to 61 and 63 to 75, leaving column 62 unprinted.
  PrintAt(Bar(12) + "\xBC", 63, 10, attribute);
}

const std::string& ProverbOfTheDay(std::int32_t day) {
  // Both sides are brought into 0 to 14: day 16 gives 1, and day -1 gives (-1 + 15) % 15 = 14
  // rather than a negative index.
  const int index = ((day % kProverbs) + kProverbs) % kProverbs;
  return Proverbs()[static_cast<std::size_t>(index)];
}

// `index` is not checked here; both callers shown keep it below artifacts.GetCount().
std::string FormatArtifactLabel(const ArtifactQueue& artifacts, int index) {
  const Artifact& artifact = artifacts.At(index);
  return artifact.GetName() + " (" + std::to_string(artifact.GetQuantity()) + ")";
}

void CargoBayMenu::DrawAll() { DrawMenuButtons(menu_, DrawCargoButton); }

void CargoBayMenu::Open() {
  // Sets bit kCargoIncinerator (1u << 4, which is 16) of menu_.skipped only while the incinerator
  // is unbuilt, matching DrawCargoButton, which draws no button for it then.
  menu_.skipped = IncineratorBuilt() ? 0 : (1u << kCargoIncinerator);
  DrawScreenFrame(palette::kDeckBackground, false);
  // The artifacts button is selected on opening, so the empty notice is shown straight away, just
  // as the moved callback shows it on landing there.
  if (InventoryEmpty()) ShowNoArtifacts();
  DrawAll();
}

bool CargoBayMenu::Key(const platform::KeyRecord& key) {
  return AnswerRoomMenuKey(menu_, key,
                           {.draw = DrawCargoButton,
                            .choose = [this](int item) { return Choose(item); },
                            .moved =
                                [](const MenuEvent& moved) {
                                  // Moving onto the transporter or return button clears the
                                  // notice; other buttons' redraws blank only rows 11 to 17, not
                                  // row 3.
                                  if (moved.item == kCargoArtifacts && InventoryEmpty()) ShowNoArtifacts();
                                  if (moved.item == kCargoTransporter || moved.item == kCargoReturn) {
                                    ClearCargoMessageField();
                                  }
                                }});
}

// Returns true to stay in the menu and false to leave; every item not listed, kCargoReturn
// included, leaves.
bool CargoBayMenu::Choose(int item) {
  switch (item) {
    case kCargoArtifacts:
      // With no artifacts, choosing the button does nothing and the menu stays as drawn.
      if (InventoryEmpty()) return true;
      RunArtifactViewer();
      DrawScreenFrame(palette::kDeckBackground, false);
      DrawAll();
      return true;
    case kCargoTransporter:
      // The transporter draws its own frame over a cleared screen, and the deck frame and buttons
      // are rebuilt once it returns on escape.
      ClearScreenWhite();
      RunMatterTransporter();
      DrawScreenFrame(palette::kDeckBackground, false);
      DrawAll();
      return true;
    case kCargoMessage:
      // The wrapped proverb goes into the area BlankMessageArea clears, so moving to most other
      // buttons wipes it.
      PrintWrapped(ProverbOfTheDay(GetDay()), 3, 11, 28, kProverbColour, false, -1, 0, true);
      return true;
    case kCargoIncinerator:
      // Only the buttons are redrawn afterwards, not the deck frame as in the other cases.
      RunIncinerator();
      DrawAll();
      return true;
    default:
      // Redraws the deck frame before answering false, so the screen is back to the deck
      // background when the menu ends.
      DrawScreenFrame(palette::kDeckBackground, false);
      return false;
  }
}

void RunCargoBayMenu() {
  CargoBayMenu menu;
  // The cargo menu leaves keys typed ahead waiting.
  RunMenuScreen(menu, /*keepTypedAhead=*/true);
}

// Each pass draws the description of the row highlighted after the previous key, then lets the
// list box take one key in Step mode. The loop repeats until the list answers kListEscape. The
// rows are rebuilt each pass from the artifact queue.
void RunArtifactViewer() {
  DrawScreenFrame(palette::kDeckBackground, true);
  DrawCargoPaneBox(3, 5, 20, 21);
  PrintAt(" ARTIFACTS ", 4, 4, palette::kWhite);
  PrintAt(" DESCRIPTION ", 40, 4, palette::kWhite);
  const ArtifactQueue& artifacts = GetMothership().GetArtifacts();
  ListBoxState state;
  for (;;) {
    std::vector<ListRow> rows;
    // A row per entry, zero-quantity kinds included, so indexes into `rows` match artifacts.At.
    for (int i = 0; i < artifacts.GetCount(); ++i) rows.emplace_back(FormatArtifactLabel(artifacts, i));
    const int index = state.topIndex + state.cursorRow;
    // A kind sold down to none keeps its row but has nothing to describe.
    const bool described = index < artifacts.GetCount() && artifacts.At(index).GetQuantity() > 0;
    PrintWrapped(described ? std::string_view(artifacts.At(index).GetDescription()) : std::string_view(), 40,
                 kPaneTop, kPaneWidth, palette::kWhite, false, kPaneRows, 0, true);
    const int result = RunListBox(rows, 4, kPaneTop, kPaneWidth, kPaneRows, static_cast<int>(rows.size()), false,
                                  state, ListBoxMode::Step);
    // Keys typed ahead during a step are dropped, so held or repeated keys do not queue up extra
    // moves.
    platform::FlushInput();
    if (result == kListEscape) return;
  }
}

// Shows both sides' stocks and waits on raw keys. Up and Down cycle the highlighted stock, Left
// sends one unit from the ship to the sector's bunker, Right brings one back, and escape returns.
// With no bunker, only the ship's values show, nothing is highlighted and the arrows are ignored.
void RunMatterTransporter() {
  DrawTransporterFrame();
  HideCursorHome();
  const std::int32_t sector = GetMothership().GetCurrentSector();
  if (sector >= 1 && sector <= WorldMap::kSectors) {
    // The sector's letter goes after the SECTOR title only when the ship is over a sector.
    PutCharAt(static_cast<std::uint8_t>(GetWorldMap().GetSector(sector, -1).GetLetter()), 12, 3, palette::kWhite);
  }
  Bunker* bunker = TransporterBunker();
  auto drawValues = [&](int stock) {
    // A value sits two rows under its name, so materials, named on row 11, show on row 13.
    const int row = kStockRows[static_cast<std::size_t>(stock)] + 2;
    PrintStock(ShipStock(stock), kShipColumn, row);
    if (bunker) PrintStock(BunkerStock(*bunker, stock), kSectorColumn, row);
  };
  for (int stock = 0; stock < 3; ++stock) drawValues(stock);
  int stock = 0;
  if (bunker) DrawStockNames(stock, palette::kTabSelected);

  // Each key is waited for: nothing here moves by itself.
  for (;;) {
    // Plain keys other than escape are read and dropped.
    const int c = platform::GetCh();
    if (c == kEscapeChar) return;
    if (c != kExtendedPrefix) continue;
    const int code = platform::GetCh();  // always taken, so it never reads as a key of its own
    if (!bunker) continue;
    if (code == kScanUp || code == kScanDown) {
      DrawStockNames(stock, palette::kWhite);
      // Up adds 2 modulo 3, the same as stepping back one: from fuel (0) it goes to food (2). Down
      // adds 1: from food it goes to fuel.
      stock = (stock + (code == kScanUp ? 2 : 1)) % 3;
      DrawStockNames(stock, palette::kTabSelected);
    } else if (code == kScanLeft || code == kScanRight) {
      // Only a stock above nothing gives a unit, on either side.
      const bool toSector = code == kScanLeft;
      // With ship fuel 1 and bunker fuel 0, Left leaves the ship at 0 and the bunker at 1, and a
      // second Left finds 0 and is ignored.
      const std::int64_t from = toSector ? ShipStock(stock) : BunkerStock(*bunker, stock);
      if (from <= 0) continue;
      AddShipStock(stock, toSector ? -1 : 1);
      AddBunkerStock(*bunker, stock, toSector ? 1 : -1);
      // Only the moved stock's two values are reprinted; the others have not changed.
      drawValues(stock);
    }
  }
}
