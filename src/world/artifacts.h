#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class SaveReader;

// Earth artifacts: the objects the ground crews bring back from the natives.
// There are 80 kinds (types 1 to 80); a kind's name and description follow
// from its type.

inline constexpr int kArtifactKinds = 80;
inline constexpr int kNuclearWarheadType = 79;
inline constexpr int kArtOfWarType = 80;

// One kind of artifact, and one entry of the inventory with its quantity.
class Artifact {
 public:
  // Always draws one random kind first, so a given type uses up a draw too;
  // a negative type takes the drawn kind.
  void Init(int type);
  // Name and description from the table; a type outside 1..80 leaves both.
  void FillText();

  const std::string& GetName() const { return name_; }
  const std::string& GetDescription() const { return description_; }
  int GetType() const { return type_; }
  void SetType(int type) { type_ = type; }

  int GetCount() const { return count_; }
  // Sets the flag at 10 or more; never clears it.
  void SetCount(int count);
  bool UpdateAtLeastTen();
  bool IsAtLeastTen() const { return atLeastTen_; }

  // How many of this kind the inventory holds; sales lower it, and a kind
  // sold down to 0 stays listed.
  int GetQuantity() const { return quantity_; }
  void SetQuantity(int quantity) { quantity_ = quantity; }

  friend bool operator==(const Artifact&, const Artifact&) = default;

 private:
  std::string name_;
  std::string description_;
  bool atLeastTen_ = false;
  std::int32_t type_ = 0;
  std::int32_t count_ = 0;
  std::int32_t quantity_ = 0;
};

// The mothership's artifact inventory: one entry per kind, in the order of
// the names lower-cased (byte order), each with its quantity.
class ArtifactQueue {
 public:
  // A new artifact of the type (a random kind when negative), merged into
  // its kind's entry or inserted in name order. False only when nothing
  // could be added. A find in play goes through AddArtifactFind, which also
  // opens the research the first of two kinds brings.
  bool Add(int type);
  void Clear() { nodes_.clear(); }

  // The entry at index i; the caller keeps i below GetCount().
  Artifact& At(int i) { return nodes_.at(static_cast<std::size_t>(i)); }
  const Artifact& At(int i) const { return nodes_.at(static_cast<std::size_t>(i)); }
  // The number of kinds held, not the sum of the quantities.
  int GetCount() const { return static_cast<int>(nodes_.size()); }
  // Whether an entry of the type is listed, even one sold down to 0.
  bool Holds(int type) const;

  friend bool operator==(const ArtifactQueue&, const ArtifactQueue&) = default;

 private:
  // Adds as Add does and gives the index of the entry that took the artifact.
  int Insert(int type);

  std::vector<Artifact> nodes_;

  friend void LoadArtifactQueue(SaveReader& in, ArtifactQueue& queue);
};

// The ARTIFACTS_QUEUE section of the saved game (inside MOTHERSHIP).
void SaveArtifactQueue(std::ostream& out, const ArtifactQueue& queue);
// Throws SaveFormatError on a damaged section and leaves the queue as it was.
void LoadArtifactQueue(SaveReader& in, ArtifactQueue& queue);
// One entry's ARTIFACTS tokens (after its quantity); the loader returns the
// type read.
void SaveArtifact(std::ostream& out, const Artifact& artifact);
int LoadArtifact(SaveReader& in);
