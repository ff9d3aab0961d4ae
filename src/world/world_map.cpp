/*
 * Builds the planet's sectors from a fixed starting table, spreads each sector's people over its
 * cells by land type, and moves soldiers and civilians between cells. Each Sector owns its cells
 * and its bunker; WorldMap owns the sectors and finds them by number, grid position or letter. The
 * daily scout check spreads soldiers while goodwill is negative, may uncover a placed bunker, and
 * once it is found pulls soldiers toward it. Save and load handle nested MAP, SECTOR, BUNKER and
 * SUB_SECTOR sections; each load fills a copy and assigns it only after its whole section has been
 * read.
 */
#include "world/world_map.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/random.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"

namespace {

// One row of the starting table: a sector's population and the land type of each of its cells.
struct SectorStart {
  std::int64_t population;
  std::array<std::int32_t, Sector::kCells> landTypes;
};

// The planet as the campaign finds it: population and land types row by row.
constexpr std::array<SectorStart, WorldMap::kSectors> kStartingMap = {{
    {6000000, {2, 3, 3, 4, 0, 1, 0, 4, 0, 1, 3, 4, 2, 2, 0, 1}},
    {1000000, {4, 2, 0, 0, 0, 3, 2, 2, 4, 0, 0, 0, 1, 0, 4, 0}},
    {1000000, {4, 2, 3, 2, 3, 4, 3, 0, 0, 4, 1, 0, 0, 2, 3, 1}},
    {5000000, {4, 3, 4, 4, 1, 4, 4, 2, 3, 0, 2, 4, 4, 1, 0, 4}},
    {5000000, {4, 0, 4, 4, 3, 1, 4, 1, 1, 4, 2, 2, 1, 1, 3, 0}},
    {2000000, {2, 4, 3, 3, 0, 3, 2, 4, 0, 3, 3, 4, 1, 3, 1, 1}},
    {3000000, {2, 1, 3, 0, 2, 1, 0, 0, 4, 0, 2, 0, 2, 3, 0, 1}},
    {1500000, {3, 3, 0, 0, 3, 1, 0, 0, 3, 2, 0, 0, 3, 3, 1, 4}},
    {1000000, {2, 3, 2, 4, 3, 2, 4, 4, 3, 2, 4, 4, 2, 3, 1, 4}},
    {2000000, {4, 3, 4, 4, 2, 4, 0, 4, 2, 4, 0, 1, 4, 1, 2, 0}},
    {10000000, {2, 1, 2, 3, 1, 1, 4, 1, 0, 3, 3, 2, 0, 1, 3, 0}},
    {35000000, {0, 2, 0, 1, 2, 1, 3, 1, 1, 1, 3, 1, 2, 3, 1, 1}},
    {19000000, {1, 3, 1, 2, 2, 0, 0, 2, 1, 3, 0, 1, 0, 1, 1, 4}},
    {4000000, {2, 4, 4, 2, 2, 2, 1, 4, 2, 2, 2, 4, 7, 2, 4, 1}},
    {4000000, {3, 3, 4, 4, 2, 2, 1, 2, 3, 2, 1, 0, 2, 3, 4, 2}},
    {3000000, {2, 0, 3, 0, 4, 4, 3, 1, 4, 1, 1, 2, 4, 4, 0, 0}},
    {12000000, {0, 4, 0, 3, 4, 0, 3, 2, 1, 2, 3, 1, 4, 1, 3, 2}},
    {20000000, {1, 2, 1, 2, 0, 3, 2, 1, 2, 0, 1, 1, 2, 3, 2, 1}},
    {10000000, {2, 1, 3, 0, 4, 2, 0, 1, 2, 1, 1, 0, 4, 1, 2, 1}},
    {5000000, {2, 3, 4, 0, 0, 1, 2, 4, 1, 3, 4, 2, 3, 2, 4, 0}},
    {2000000, {2, 1, 2, 0, 2, 0, 3, 0, 4, 4, 1, 4, 4, 1, 4, 4}},
    {8000000, {3, 1, 0, 4, 2, 3, 1, 2, 4, 4, 1, 4, 4, 2, 4, 4}},
    {10000000, {1, 0, 2, 3, 2, 1, 1, 3, 0, 0, 3, 2, 1, 2, 0, 3}},
    {15000000, {4, 3, 2, 2, 1, 0, 1, 0, 3, 1, 1, 2, 0, 3, 1, 2}},
}};

// Applied to every land type's share of the population in Sector::Init.
constexpr double kPopulationScale = 1.564692867;
// Goodwill below this no longer moves.
constexpr double kGoodwillFloor = -1000000;
// Any cell value beyond this is damage, not play.
constexpr double kMaxSavedQuantity = 1e15;

}  // namespace

// The three adders take a signed amount and stop at 0: 50 civilians minus 80 leave 0, not -30.
void SubSector::AddCivilians(double amount) {
  civilians_ += amount;
  if (civilians_ < 0) civilians_ = 0;
}

void SubSector::AddMilitary(double amount) {
  military_ += amount;
  if (military_ < 0) military_ = 0;
}

void SubSector::AddAircraft(double amount) {
  aircraft_ += amount;
  if (aircraft_ < 0) aircraft_ = 0;
}

// Land type and value4_ are kept; only people, aircraft and buildings go to 0.
void SubSector::MarkExploredClear() {
  civilians_ = military_ = aircraft_ = buildings_ = 0;
  explored_ = true;
}

// A negative column takes row as a flat cell index; at() throws std::out_of_range on an index
// outside the cells.
SubSector& Sector::GetSubSector(int row, int column) {
  int index = column < 0 ? row : row * kGridSize + column;
  return subSectors_.at(static_cast<std::size_t>(index));
}

const SubSector& Sector::GetSubSector(int row, int column) const {
  int index = column < 0 ? row : row * kGridSize + column;
  return subSectors_.at(static_cast<std::size_t>(index));
}

// At exactly the floor goodwill still moves; below it a change is ignored and the sector loses its
// pacified state on each call, so -999999 minus 5 gives -1000004 and the next call only clears
// pacified_.
void Sector::AddGoodwill(std::int64_t delta) {
  if (goodwill_ >= kGoodwillFloor) {
    goodwill_ += static_cast<double>(delta);
  } else {
    pacified_ = false;
  }
}

// Adds people, soldiers, aircraft and buildings to whatever the cells hold, so cells must be
// cleared first when a sector is built again.
void Sector::Init(std::int32_t id, char letter, std::int32_t goodwill, std::int64_t population,
                  const std::array<std::int32_t, kCells>& landTypes) {
  id_ = id;
  letter_ = letter;
  bunker_.SetSectorLetter(letter);
  goodwill_ = goodwill;

  // Counts the cells of each of the five named land types; a cell of any other type is not counted
  // and gets no share in the switch.
  std::array<int, 5> counts{};
  for (int i = 0; i < kCells; ++i) {
    subSectors_[i].landType_ = landTypes[i];
    if (landTypes[i] >= kLandFarm && landTypes[i] <= kLandDesert) ++counts[static_cast<std::size_t>(landTypes[i])];
  }

  // Each land type holds its share of the people, spread over its cells.
  for (SubSector& cell : subSectors_) {
    // Each division below is reached only for a type with at least one cell, so its count is never
    // 0. The shares total 1.00, so a sector holding all five types places population times the
    // scale in all.
    double factor = 1.0;
    switch (cell.landType_) {
      case kLandFarm:
        cell.civilians_ += 0.08 * population * kPopulationScale / counts[kLandFarm];
        break;
      case kLandCity:
        cell.civilians_ += 0.75 * population * kPopulationScale / counts[kLandCity];
        factor = 3.0;
        break;
      case kLandMilitaryBase:
        cell.civilians_ += 0.1 * population * kPopulationScale / counts[kLandMilitaryBase];
        // With 1000000 people and one military base cell, that cell gets 0.1 × 1000000 ×
        // 1.564692867 ≈ 156469 civilians, plus 10000 soldiers and 100 aircraft.
        cell.military_ += 10000;
        cell.aircraft_ += 100;
        break;
      case kLandMountains:
        cell.civilians_ += 0.05 * population * kPopulationScale / counts[kLandMountains];
        break;
      case kLandDesert:
        cell.civilians_ += 0.02 * population * kPopulationScale / counts[kLandDesert];
        break;
      default:
        break;
    }
    // Buildings follow the people already in the cell, three times as many per person in a city.
    cell.buildings_ += (cell.civilians_ + cell.military_) * 0.257 * factor;
  }
}

void Sector::ResetSubSectors() {
  for (SubSector& cell : subSectors_) cell.Reset();
}

// With `all` false only explored cells count, so the sum is 0 for a sector with none explored.
template <typename Value>
double Sector::Sum(bool all, Value value) const {
  double sum = 0;
  for (const SubSector& cell : subSectors_) {
    if (all || cell.explored_) sum += value(cell);
  }
  return sum;
}

double Sector::SumPopulation(bool all) const {
  return Sum(all, [](const SubSector& c) { return c.civilians_ + c.military_; });
}
double Sector::SumCivilians(bool all) const {
  return Sum(all, [](const SubSector& c) { return c.civilians_; });
}
double Sector::SumMilitary(bool all) const {
  return Sum(all, [](const SubSector& c) { return c.military_; });
}
double Sector::SumAircraft(bool all) const {
  return Sum(all, [](const SubSector& c) { return c.aircraft_; });
}
double Sector::SumBuildings(bool all) const {
  return Sum(all, [](const SubSector& c) { return c.buildings_; });
}

int Sector::CountLandTypes(std::int32_t landType, bool all) const {
  int count = 0;
  for (const SubSector& cell : subSectors_) {
    if ((all || cell.explored_) && cell.landType_ == landType) ++count;
  }
  return count;
}

bool Sector::HasExploredSubSector() const {
  for (const SubSector& cell : subSectors_) {
    if (cell.explored_) return true;
  }
  return false;
}

// A corner cell has 2 neighbours, an edge cell 3 and an inner cell 4, so a cell always has at
// least two.
int Sector::NeighbourCount(int index) {
  int count = 0;
  ForEachNeighbour(index, [&](int) { ++count; });
  return count;
}

// Visits only the orthogonal neighbours, in the order above, below, left, right, and never wraps
// across a row's end.
template <typename Visit>
void Sector::ForEachNeighbour(int index, Visit visit) {
  const int row = index / kGridSize;
  const int column = index % kGridSize;
  if (row > 0) visit(index - kGridSize);
  if (row < kGridSize - 1) visit(index + kGridSize);
  if (column > 0) visit(index - 1);
  if (column < kGridSize - 1) visit(index + 1);
}

void Sector::DailyScoutCheck() {
  // Only a sector with negative goodwill sends scouts; once its bunker is found, the day only
  // pulls soldiers toward the bunker.
  if (goodwill_ >= 0) return;
  if (bunkerFound_) {
    BunkerInfluence();
    return;
  }

  // The soldiers spread out, cell by cell; later cells pass on what they
  // received.
  for (int i = 0; i < kCells; ++i) {
    // The cell gives one share to each neighbour and keeps one, truncated: an inner cell with 1001
    // soldiers gives 200.2 to each of four neighbours and keeps 200. Later cells pass on what
    // earlier ones gave them.
    const double share = subSectors_[i].military_ / (NeighbourCount(i) + 1);
    ForEachNeighbour(i, [&](int n) { subSectors_[n].military_ += share; });
    subSectors_[i].military_ = std::trunc(share);
  }

  // Only a placed bunker can be found.
  if (!bunker_.IsPlaced()) return;
  // IsPlaced has checked the index lies within the cells.
  const SubSector& site = subSectors_[bunker_.GetSubSectorIndex()];
  if (site.military_ > 0 && !bunkerFound_) {
    // With 150 soldiers on the site, 1.5 beats only rolls 0 and 1; with 10000 or more, any roll
    // from 0 to 99 is beaten and the bunker is found.
    const int roll = platform::Random() % 100;
    if (site.military_ / 100.0 > roll) {
      bunkerFound_ = true;
      GetMessageList().Add(std::string("Bunker in Sector ") + letter_ +
                               " has been uncovered by enemy scouts! Expect serious trouble in a few days, Captain",
                           5);
    }
  }
}

// Pulls soldiers from every cell onto the bunker's cell, by how far apart their indices are.
void Sector::BunkerInfluence() {
  if (!bunker_.IsPlaced()) return;
  const int site = bunker_.GetSubSectorIndex();
  for (int i = 0; i < kCells; ++i) {
    const int distance = std::abs(site - i);
    // Index gaps 0 to 3 give the whole count, 4 to 7 half, 8 to 11 a third, and 12 or more a
    // quarter: with the bunker at cell 5, cell 13 (gap 8) with 900 soldiers sends 300.
    const int divisor = distance <= 3 ? 1 : distance <= 7 ? 2 : distance <= 11 ? 3 : 4;
    const double share = subSectors_[i].military_ / divisor;
    // For the site itself the whole count is removed and then added back, so its own soldiers are
    // unchanged.
    subSectors_[i].AddMilitary(-share);
    subSectors_[site].military_ += share;
  }
}

// Spreads one cell's civilians the way the scout check spreads soldiers; an index outside the
// cells does nothing.
void Sector::DiffuseValueA(int index) {
  if (index < 0 || index >= kCells) return;
  const double share = subSectors_[index].civilians_ / (NeighbourCount(index) + 1);
  ForEachNeighbour(index, [&](int n) { subSectors_[n].civilians_ += share; });
  subSectors_[index].civilians_ = std::trunc(share);
}

// The divisor leaves out the cell itself: a corner cell with 900 civilians and two neighbours
// gives each 450 and keeps 450.
void Sector::DiffuseValueB(int index) {
  if (index < 0 || index >= kCells) return;
  const double share = subSectors_[index].civilians_ / NeighbourCount(index);
  ForEachNeighbour(index, [&](int n) { subSectors_[n].civilians_ += share; });
  subSectors_[index].civilians_ = std::trunc(share);
}

// Sector ids run from 1 and take their letters from kLetters in the same order; every sector
// starts with goodwill 0.
WorldMap::WorldMap() {
  for (int i = 0; i < kSectors; ++i) {
    const SectorStart& start = kStartingMap[static_cast<std::size_t>(i)];
    sectors_[static_cast<std::size_t>(i)].Init(i + 1, kLetters[static_cast<std::size_t>(i)], 0, start.population,
                                               start.landTypes);
  }
}

void WorldMap::Reset() {
  for (int i = 0; i < kSectors; ++i) {
    Sector& sector = sectors_[static_cast<std::size_t>(i)];
    // Init adds to the cells: start them from scratch so nothing doubles.
    sector.ResetSubSectors();
    const SectorStart& start = kStartingMap[static_cast<std::size_t>(i)];
    sector.Init(i + 1, kLetters[static_cast<std::size_t>(i)], 0, start.population, start.landTypes);
  }
}

// A negative column takes row as a sector number counted from 1, so GetSector(1, -1) is the first
// sector; otherwise row and column count from 0. at() throws on an index outside the map.
Sector& WorldMap::GetSector(int row, int column) {
  int index = column < 0 ? row - 1 : row * kColumns + column;
  return sectors_.at(static_cast<std::size_t>(index));
}

const Sector& WorldMap::GetSector(int row, int column) const {
  int index = column < 0 ? row - 1 : row * kColumns + column;
  return sectors_.at(static_cast<std::size_t>(index));
}

// When no sector has the letter, the first sector is returned.
Sector& WorldMap::FindSectorByLetter(char letter) {
  for (Sector& sector : sectors_) {
    if (sector.GetLetter() == letter) return sector;
  }
  return sectors_[0];
}

// Counts civilians and soldiers together, over every cell or only explored ones.
double WorldMap::TotalPopulation(bool all) const {
  double total = 0;
  for (const Sector& sector : sectors_) {
    for (int i = 0; i < Sector::kCells; ++i) {
      const SubSector& cell = sector.GetSubSector(i, -1);
      if (all || cell.IsExplored()) total += cell.GetCivilians() + cell.GetMilitary();
    }
  }
  return total;
}

// The field order must match LoadSubSector: explored, land type, military, civilians, aircraft,
// value4, buildings.
void SaveSubSector(std::ostream& out, const SubSector& cell) {
  out << "SUB_SECTOR " << (cell.IsExplored() ? 1 : 0) << ' ' << cell.GetLandType() << ' '
      << FormatSaveFloat(cell.GetMilitary()) << ' ' << FormatSaveFloat(cell.GetCivilians()) << ' '
      << FormatSaveFloat(cell.GetAircraft()) << ' ' << FormatSaveFloat(cell.GetValue4()) << ' '
      << FormatSaveFloat(cell.GetBuildings()) << " SUB_SECTOR_END\n";
}

// Filling a fresh SubSector means a throw part-way leaves the cell as it was.
void LoadSubSector(SaveReader& in, SubSector& cell) {
  SubSector read;
  in.Word();
  read.explored_ = in.Bool();
  read.landType_ = static_cast<std::int32_t>(in.Int(0, kLandTypeCount - 1));
  read.military_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  read.civilians_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  read.aircraft_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  read.value4_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  read.buildings_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  in.Word();
  cell = read;
}

// The population written here is only for the file; loading skips it and keeps the cells' own
// counts.
void SaveSector(std::ostream& out, const Sector& sector) {
  out << "SECTOR " << sector.GetId() << ' ' << sector.GetLetter() << ' ' << FormatSaveFloat(sector.SumPopulation(true))
      << '\n'
      << (sector.IsPacified() ? 1 : 0) << ' ' << (sector.IsConquered() ? 1 : 0) << ' '
      << FormatSaveFloat(sector.GetGoodwill()) << ' ' << (sector.IsBunkerFound() ? 1 : 0) << '\n';
  SaveBunker(out, sector.GetBunker());
  for (int i = 0; i < Sector::kCells; ++i) SaveSubSector(out, sector.GetSubSector(i, -1));
  out << "SECTOR_END\n";
}

// Filled from a copy so that any failure in the bunker or cells leaves the whole sector unchanged.
void LoadSector(SaveReader& in, Sector& sector) {
  Sector read = sector;
  in.Word();
  // A sector stays where the map puts it.
  read.id_ = static_cast<std::int32_t>(in.Int(sector.id_, sector.id_));
  std::string_view letter = in.Word();
  if (letter.size() != 1 || letter[0] != sector.letter_) in.Fail("a sector's letter does not match");
  in.Word();  // the population is worked out again
  read.pacified_ = in.Bool();
  read.conquered_ = in.Bool();
  read.goodwill_ = in.Float(-kMaxSavedQuantity, kMaxSavedQuantity);
  read.bunkerFound_ = in.Bool();
  // The bunker comes before the cells, the order SaveSector writes them.
  LoadBunker(in, read.bunker_);
  for (SubSector& cell : read.subSectors_) LoadSubSector(in, cell);
  in.Word();
  sector = std::move(read);
}

// Sector numbers 1 to 24 map to indices 0 to 23, the same order in which LoadMap walks the array.
void SaveMap(std::ostream& out, const WorldMap& map) {
  out << "MAP " << FormatSaveFloat(map.TotalPopulation(true)) << '\n';
  for (int n = 1; n <= WorldMap::kSectors; ++n) {
    SaveSector(out, map.GetSector(n, -1));
    out << '\n';
  }
  out << "MAP_END\n";
}

// Filled from a copy, so a damaged sector anywhere in the file leaves the whole map as it was.
void LoadMap(SaveReader& in, WorldMap& map) {
  WorldMap read = map;
  in.Word();
  in.Word();  // the total is worked out again
  for (Sector& sector : read.sectors_) LoadSector(in, sector);
  in.Word();
  map = std::move(read);
}
