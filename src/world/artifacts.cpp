#include "world/artifacts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "console/text.h"
#include "platform/data.h"
#include "platform/random.h"
#include "savefile/save_stream.h"

namespace {

struct ArtifactKind {
  std::string name;
  std::string description;
};

// The kinds by type (index 0 unused), read once from the data file: one
// entry a kind, in type order.
const std::array<ArtifactKind, kArtifactKinds + 1>& Kinds() {
  static const std::array<ArtifactKind, kArtifactKinds + 1> kinds = [] {
    const std::vector<platform::DataEntry> entries = platform::LoadDataEntries("world/data/artifacts.txt");
    if (entries.size() != kArtifactKinds) entries.back().Fail("the artifact table has 80 kinds");
    std::array<ArtifactKind, kArtifactKinds + 1> table{};
    for (std::size_t type = 1; type < table.size(); ++type) {
      const platform::DataEntry& entry = entries[type - 1];
      entry.AllowFields({"name", "description"});
      // The record's fields hold 99 and 199 characters.
      table[type] = {FitField(entry.Get("name"), 100), FitField(entry.Get("description"), 200)};
    }
    return table;
  }();
  return kinds;
}

std::string LowerName(const std::string& name) {
  std::string lower = name;
  ToLowerAscii(lower);
  return lower;
}

}  // namespace

void Artifact::Init(int type) {
  int drawn = platform::Random() % kArtifactKinds + 1;
  type_ = type < 0 ? drawn : type;
  FillText();
  count_ = 0;
  atLeastTen_ = false;
}

void Artifact::FillText() {
  if (type_ < 1 || type_ > kArtifactKinds) return;
  const ArtifactKind& kind = Kinds()[static_cast<std::size_t>(type_)];
  name_ = kind.name;
  description_ = kind.description;
}

void Artifact::SetCount(int count) {
  count_ = count;
  if (count >= 10) atLeastTen_ = true;
}

bool Artifact::UpdateAtLeastTen() {
  atLeastTen_ = count_ >= 10;
  return atLeastTen_;
}

int ArtifactQueue::Insert(int type) {
  Artifact found;
  found.Init(type);
  found.SetQuantity(1);
  const std::string key = LowerName(found.GetName());

  std::size_t i = 0;
  for (; i < nodes_.size(); ++i) {
    int order = LowerName(nodes_[i].GetName()).compare(key);
    if (order == 0) {
      // A kind already held only gains one more.
      nodes_[i].SetQuantity(nodes_[i].GetQuantity() + 1);
      return static_cast<int>(i);
    }
    if (order > 0) break;
  }
  nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(i), std::move(found));
  return static_cast<int>(i);
}

bool ArtifactQueue::Holds(int type) const {
  return std::any_of(nodes_.begin(), nodes_.end(), [type](const Artifact& a) { return a.GetType() == type; });
}

bool ArtifactQueue::Add(int type) {
  try {
    Insert(type);
  } catch (const std::bad_alloc&) {
    return false;  // no room for another entry: the inventory stays as it was
  }
  return true;
}

void SaveArtifact(std::ostream& out, const Artifact& artifact) {
  out << "ARTIFACTS " << artifact.GetType() << ' ' << (artifact.GetCount() >= 10 ? 1 : 0) << " ARTIFACTS_END";
}

int LoadArtifact(SaveReader& in) {
  in.Word();
  int type = static_cast<int>(in.Int(1, kArtifactKinds));
  in.Bool();  // the flag follows from the count, which is not saved
  in.Word();
  return type;
}

void SaveArtifactQueue(std::ostream& out, const ArtifactQueue& queue) {
  out << "ARTIFACTS_QUEUE " << queue.GetCount() << '\n';
  for (int i = 0; i < queue.GetCount(); ++i) {
    out << queue.At(i).GetQuantity() << ' ';
    SaveArtifact(out, queue.At(i));
    out << '\n';
  }
  out << "ARTIFACTS_QUEUE_END\n";
}

void LoadArtifactQueue(SaveReader& in, ArtifactQueue& queue) {
  in.Word();
  int count = static_cast<int>(in.Int(0, kArtifactKinds));
  std::vector<std::pair<int, int>> entries;  // quantity, type
  std::array<bool, kArtifactKinds + 1> seen{};
  for (int i = 0; i < count; ++i) {
    int quantity = static_cast<int>(in.Int(0, std::numeric_limits<std::int32_t>::max()));
    int type = LoadArtifact(in);
    if (seen[static_cast<std::size_t>(type)]) in.Fail("an artifact kind is listed twice");
    seen[static_cast<std::size_t>(type)] = true;
    entries.emplace_back(quantity, type);
  }
  in.Word();

  // Rebuilt through Add, as a find would be: one draw per entry, and the
  // first-find releases (the research table, read later, has the last word).
  ArtifactQueue loaded;
  for (const auto& [quantity, type] : entries) {
    int index = loaded.Insert(type);
    loaded.At(index).SetQuantity(quantity);
  }
  queue = std::move(loaded);
}
