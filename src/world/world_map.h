#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "world/bunker.h"

class SaveReader;

enum LandType : std::int32_t {
  kLandFarm = 0,
  kLandCity = 1,
  kLandMilitaryBase = 2,
  kLandMountains = 3,
  kLandDesert = 4,
  kLandCropCircle = 5,
  kLandRubble = 6,
  kLandNuclearWasteland = 7,
  kLandRuins = 8,
};
inline constexpr std::int32_t kLandTypeCount = 9;

// One cell of a sector: what the enemy holds there.
class SubSector {
 public:
  void Reset() { *this = SubSector{}; }

  std::int32_t GetLandType() const { return landType_; }
  double GetCivilians() const { return civilians_; }
  double GetMilitary() const { return military_; }
  double GetAircraft() const { return aircraft_; }
  double GetValue4() const { return value4_; }
  double GetBuildings() const { return buildings_; }
  bool IsExplored() const { return explored_; }

  void SetLandType(std::int32_t type) { landType_ = type; }
  void SetExplored() { explored_ = true; }
  void SetCivilians(std::int64_t count) { civilians_ = static_cast<double>(count); }
  void SetMilitary(std::int64_t count) { military_ = static_cast<double>(count); }
  // These three stop at 0.
  void AddCivilians(double amount);
  void AddMilitary(double amount);
  void AddAircraft(double amount);
  // These two have no floor.
  void AddValue4(double amount) { value4_ += amount; }
  void AddBuildings(double amount) { buildings_ += amount; }
  // Everything there wiped out, and the cell mapped.
  void MarkExploredClear();

  friend bool operator==(const SubSector&, const SubSector&) = default;

 private:
  friend class Sector;
  friend void LoadSubSector(SaveReader& in, SubSector& cell);

  std::int32_t landType_ = kLandNuclearWasteland;
  double civilians_ = 0;
  double military_ = 100.0;
  double aircraft_ = 0;
  double value4_ = 0;  // only the Ion Cannon touches it (zeroes it)
  double buildings_ = 0;
  bool explored_ = false;
};

// One sector of the planet: a 4x4 grid of cells, the locals' goodwill, the
// player's bunker site and the campaign flags.
class Sector {
 public:
  static constexpr int kCells = 16;
  static constexpr int kGridSize = 4;

  std::int32_t GetId() const { return id_; }
  char GetLetter() const { return letter_; }
  // (id - 1) / 6 and (id - 1) mod 6 on the map.
  std::int32_t GetRow() const { return (id_ - 1) / 6; }
  std::int32_t GetColumn() const { return (id_ - 1) % 6; }

  Bunker& GetBunker() { return bunker_; }
  const Bunker& GetBunker() const { return bunker_; }

  double GetGoodwill() const { return goodwill_; }
  void ResetGoodwill() { goodwill_ = 0; }
  // Goodwill moves only while it is at least -1000000; below that the
  // locals cannot be won over.
  void AddGoodwill(std::int64_t delta);

  bool IsBunkerFound() const { return bunkerFound_; }
  void SetBunkerFound(bool found) { bunkerFound_ = found; }
  bool IsConquered() const { return conquered_; }
  void SetConquered() { conquered_ = true; }
  void ClearConquered() { conquered_ = false; }
  bool IsPacified() const { return pacified_; }
  void SetPacified() { pacified_ = true; }
  void ClearPacified() { pacified_ = false; }

  // With a negative column, row is the cell index 0 to 15.
  SubSector& GetSubSector(int row, int column);
  const SubSector& GetSubSector(int row, int column) const;

  // Fills the cells (which must hold their start values) for a sector of
  // that population with those land types, row by row.
  void Init(std::int32_t id, char letter, std::int32_t goodwill, std::int64_t population,
            const std::array<std::int32_t, kCells>& landTypes);
  void ResetSubSectors();

  // Sums over the cells, the explored ones only unless `all`.
  double SumPopulation(bool all) const;
  double SumCivilians(bool all) const;
  double SumMilitary(bool all) const;
  double SumAircraft(bool all) const;
  double SumBuildings(bool all) const;
  int CountLandTypes(std::int32_t landType, bool all) const;
  bool HasExploredSubSector() const;

  // The enemy's day in a hostile sector: its soldiers spread out, or gather
  // around a found bunker, and its scouts search for the bunker.
  void DailyScoutCheck();
  void BunkerInfluence();
  // People driven out of a cell: a share stays, each neighbour takes one.
  void DiffuseValueA(int index);
  // As A, but the cell and its neighbours together gain one share.
  void DiffuseValueB(int index);

  friend bool operator==(const Sector&, const Sector&) = default;

 private:
  friend void LoadSector(SaveReader& in, Sector& sector);

  template <typename Value>
  double Sum(bool all, Value value) const;
  // How many of the four neighbours lie inside the grid.
  static int NeighbourCount(int index);
  template <typename Visit>
  static void ForEachNeighbour(int index, Visit visit);

  std::int32_t id_ = 0;
  char letter_ = '?';
  std::array<SubSector, kCells> subSectors_{};
  double goodwill_ = 0;
  Bunker bunker_;
  bool bunkerFound_ = false;
  bool conquered_ = false;
  bool pacified_ = false;
};

// The planet: 24 sectors in 4 rows of 6, numbered row by row.
class WorldMap {
 public:
  static constexpr int kSectors = 24;
  static constexpr int kRows = 4;
  static constexpr int kColumns = 6;
  static constexpr std::string_view kLetters = "ILVOUCMATBHPQJWRNFEXDGSK";

  WorldMap();

  // Every sector's cells back to their start and filled again from the
  // built-in map, with goodwill 0.
  void Reset();

  // With a negative column, row is the sector number 1 to 24.
  Sector& GetSector(int row, int column);
  const Sector& GetSector(int row, int column) const;
  // The first sector with that letter; sector 1 when none has it.
  Sector& FindSectorByLetter(char letter);

  double TotalPopulation(bool all) const;

  friend bool operator==(const WorldMap&, const WorldMap&) = default;

 private:
  friend void LoadMap(SaveReader& in, WorldMap& map);

  std::array<Sector, kSectors> sectors_{};
};

// The campaign's map (the Campaign value holds it).
WorldMap& GetWorldMap();

// The MAP section of the saved game, with its SECTOR and SUB_SECTOR parts.
void SaveMap(std::ostream& out, const WorldMap& map);
// Throws SaveFormatError on a damaged section and leaves the map as it was.
void LoadMap(SaveReader& in, WorldMap& map);
void SaveSector(std::ostream& out, const Sector& sector);
void LoadSector(SaveReader& in, Sector& sector);
void SaveSubSector(std::ostream& out, const SubSector& cell);
void LoadSubSector(SaveReader& in, SubSector& cell);
