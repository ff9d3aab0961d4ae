/*
 * Tests Aircraft and AirQueue. It covers per-type setup, the docking-space check in AddNew,
 * removal and copying, and the save format that writes the list last craft first. Saved and Loaded
 * turn a queue into text and back through SaveAirQueue and LoadAirQueue. Loaded also checks that
 * the reader used up all of its input. The damaged-input test checks that a failed load throws
 * SaveFormatError and leaves the target queue unchanged.
 */
#include "world/aircraft.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "savefile/save_stream.h"

namespace {

CrewMember Member(const std::string& name) {
  CrewMember member;
  member.SetName(name);
  return member;
}

std::string Saved(const AirQueue& queue) {
  std::ostringstream out;
  SaveAirQueue(out, queue);
  return out.str();
}

AirQueue Loaded(const std::string& text) {
  AirQueue queue;
  SaveReader in(text);
  LoadAirQueue(in, queue);
  EXPECT_TRUE(in.AtEnd());
  return queue;
}

std::vector<std::string> Names(const AirQueue& queue) {
  std::vector<std::string> names;
  for (const Aircraft& aircraft : queue) names.push_back(aircraft.GetName());
  return names;
}

// The unknown type 7 gives the name "BAD!" and zero for every capacity. Each bomb a type starts
// with adds 2000 to cargo used, so three types start at 2000 and the barge and type 7 start at 0.
TEST(AircraftTest, SetupFollowsTheTypeTable) {
  struct Case {
    int type;
    const char* name;
    int seats, cargo, size, bombs;
  };
  const std::vector<Case> table = {{kSaucerTransport, "Saucer Transport", 10, 10000, 40000, 1},
                                   {kStealthFighter, "Stealth Fighter", 2, 3000, 30000, 1},
                                   {kHulkBomber, "Hulk Bomber", 2, 10000, 100000, 1},
                                   {kCargoBarge, "Cargo Barge", 3, 75000, 100000, 0},
                                   {7, "BAD!", 0, 0, 0, 0}};
  for (const Case& c : table) {
    Aircraft aircraft;
    aircraft.SetMission(kMissionScout);
    // Setup puts both location and destination at the given sector, 5. It does not change the
    // scout mission set before it.
    aircraft.Setup(c.type, 5);
    EXPECT_EQ(aircraft.GetName(), c.name);
    EXPECT_EQ(aircraft.GetCrewCapacity(), c.seats);
    EXPECT_EQ(aircraft.GetCrew().GetMax(), c.seats);
    EXPECT_EQ(aircraft.GetCargoCapacity(), c.cargo);
    EXPECT_EQ(aircraft.GetSize(), c.size);
    EXPECT_EQ(aircraft.GetBombs().GetCount(), c.bombs);
    EXPECT_EQ(aircraft.GetCargoUsed(), 2000 * c.bombs) << c.name;
    EXPECT_EQ(aircraft.GetLocation(), 5);
    EXPECT_EQ(aircraft.GetDestination(), 5);
    EXPECT_EQ(aircraft.GetMission(), kMissionScout);  // kept
  }
}

// AddNew succeeds only when the free space given is at least the craft's size. Here 99999 is one
// short of the bomber's 100000, and a negative space always fails. TotalSize sums the sizes of the
// docked craft.
TEST(AircraftTest, AddNewNeedsDockingSpace) {
  AirQueue queue;
  EXPECT_FALSE(queue.AddNew(kHulkBomber, 99999, 0));
  EXPECT_EQ(queue.GetCount(), 0);
  EXPECT_TRUE(queue.AddNew(kHulkBomber, 100000, 0));
  EXPECT_FALSE(queue.AddNew(kSaucerTransport, -6000000, 0));
  EXPECT_EQ(queue.GetCount(), 1);
  EXPECT_EQ(queue.TotalSize(), 100000);
}

// Removing the last craft leaves pointers to the earlier craft where they were, and GetAt returns
// nullptr for any index outside 0 to count minus 1.
TEST(AircraftTest, RemoveKeepsTheEndOfTheList) {
  AirQueue queue;
  for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber}) queue.AddNew(type, 6000000, 0);
  Aircraft* fighter = queue.GetAt(1);
  EXPECT_TRUE(queue.Remove(*queue.GetAt(2)));
  EXPECT_EQ(queue.GetAt(1), fighter);  // the others stay where they were
  queue.AddNew(kHulkBomber, 6000000, 0);
  EXPECT_EQ(Names(queue), (std::vector<std::string>{"Saucer Transport", "Stealth Fighter", "Hulk Bomber"}));
  EXPECT_EQ(queue.GetAt(3), nullptr);
  EXPECT_EQ(queue.GetAt(-1), nullptr);

  Aircraft stranger;
  // Remove's result follows whether any craft are left after the call. Removing one of three, or a
  // stranger from a non-empty list, returns true. Removing the only craft, or a stranger from an
  // empty list, returns false.
  EXPECT_TRUE(queue.Remove(stranger));  // not in the list: nothing happens
  EXPECT_EQ(queue.GetCount(), 3);
  queue.Remove(*queue.GetAt(0));
  queue.Remove(*queue.GetAt(0));
  EXPECT_FALSE(queue.Remove(*queue.GetAt(0)));
  EXPECT_FALSE(queue.Remove(stranger));
  EXPECT_EQ(queue.GetCount(), 0);
}

// AddCopyAtHead puts the copy at index 0 with the crew and location of its source. Of the source's
// bombs it keeps only the first, here napalm, and a craft with no bombs is copied with none.
TEST(AircraftTest, CopyAtHeadCarriesOneBomb) {
  Aircraft bomber;
  bomber.Setup(kHulkBomber, 3);
  bomber.GetBombs().At(0) = kBombNapalm;
  bomber.GetBombs().Push(kBombPlasma, 3000);
  bomber.GetCrew().PushFront(Member("Gunner"));
  AirQueue queue;
  queue.AddNew(kSaucerTransport, 6000000, 0);
  queue.AddCopyAtHead(bomber);
  const Aircraft& copy = *queue.GetAt(0);
  EXPECT_EQ(copy.GetName(), "Hulk Bomber");
  EXPECT_EQ(copy.GetBombs().GetCount(), 1);
  EXPECT_EQ(copy.GetBombType(), static_cast<std::uint32_t>(kBombNapalm));
  EXPECT_EQ(copy.GetCrew().GetCount(), 1);
  EXPECT_EQ(copy.GetLocation(), 3);

  Aircraft barge;
  barge.Setup(kCargoBarge, 0);
  queue.AddCopyAtHead(barge);
  EXPECT_EQ(queue.GetAt(0)->GetBombs().GetCount(), 0);
}

// The header holds the count and the craft are written last first, so the bomber's line comes
// right after "AIR_QUEUE 3". Loading rebuilds the list in its original order. Spaces in names are
// saved as '^'.
TEST(AircraftTest, ListSavesLastFirstAndLoadsInOrder) {
  AirQueue queue;
  for (int type : {kSaucerTransport, kStealthFighter, kHulkBomber}) queue.AddNew(type, 6000000, 0);
  Aircraft& saucer = *queue.GetAt(0);
  for (int i = 0; i < 10; ++i) saucer.GetCrew().PushFront(Member("Crew " + std::to_string(i)));
  saucer.SetMission(kMissionScout);
  saucer.SetDestination(14);
  queue.GetAt(1)->GetCrew().PushFront(Member("Ace"));
  queue.GetAt(2)->GetBombs().At(0) = kBombNerveGas;

  const std::string text = Saved(queue);
  std::istringstream lines(text);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  EXPECT_EQ(all[0], "AIR_QUEUE 3");
  EXPECT_EQ(all[1], "AIRCRAFT");
  // By the labels in the damaged-input test, the second field is the type, the third the size, the
  // fourth the mission and the fifth the sector. The next-to-last field is cargo used, 2000 for
  // one bomb.
  EXPECT_EQ(all[2], "Hulk^Bomber 2 100000 0 0 0 0 0 0 2000 3");
  EXPECT_EQ(all.back(), "AIR_QUEUE_END");
  EXPECT_NE(text.find("Saucer^Transport 0 40000 1 0 0 0 0 14 2000 0"), std::string::npos);

  AirQueue loaded = Loaded(text);
  EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Saucer Transport", "Stealth Fighter", "Hulk Bomber"}));
  // The saucer is read after the fighter and the bomber and keeps every seat.
  EXPECT_EQ(loaded.GetAt(0)->GetCrew(), saucer.GetCrew());
  EXPECT_EQ(loaded.GetAt(0)->GetCrewCapacity(), 10);
  EXPECT_EQ(loaded.GetAt(0)->GetDestination(), 14);
  EXPECT_EQ(loaded.GetAt(2)->GetBombType(), static_cast<std::uint32_t>(kBombNerveGas));
  EXPECT_EQ(loaded.GetAt(2)->GetCargoUsed(), 2000);
  // Saving the loaded queue gives back the same text, so the save and load steps are exact
  // inverses for this list.
  EXPECT_EQ(Saved(loaded), text);

  // AddNew after a load appends at index 3, so the loaded list is ready for more craft.
  loaded.AddNew(kStealthFighter, 6000000, 0);
  EXPECT_EQ(loaded.GetAt(3)->GetName(), "Stealth Fighter");
}

TEST(AircraftTest, DamagedAircraftListIsRejectedWhole) {
  AirQueue queue;
  queue.AddNew(kStealthFighter, 6000000, 0);
  queue.GetAt(0)->GetCrew().PushFront(Member("Ace"));
  const std::string good = Saved(queue);
  const std::string line = "Stealth^Fighter 1 30000 0 0 0 0 0 0 2000 0";
  ASSERT_NE(good.find(line), std::string::npos);
  auto withLine = [&](const std::string& replacement) {
    std::string text = good;
    text.replace(text.find(line), line.size(), replacement);
    return text;
  };
  // Each entry damages one field, the crew count, the header or the length. One more crew than the
  // fighter's two seats is rejected, and so are a huge count, a negative count and a file cut off
  // halfway.
  const std::vector<std::string> damaged = {
      withLine("Stealth^Fighter 4 30000 0 0 0 0 0 0 2000 0"),   // no such type
      withLine("Stealth^Fighter 1 1 0 0 0 0 0 0 2000 0"),       // size not the type's
      withLine("Stealth^Fighter 1 30000 10 0 0 0 0 0 2000 0"),  // no such mission
      withLine("Stealth^Fighter 1 30000 0 25 0 0 0 0 2000 0"),  // no such sector
      withLine("Stealth^Fighter 1 30000 0 0 -1 0 0 0 2000 0"),
      withLine("Stealth^Fighter 1 30000 0 0 0 0 0 -3 2000 0"),
      withLine("Stealth^Fighter 1 30000 0 0 0 0 0 0 2000 4"),  // no such bomb
      withLine("A_name_far_too_long_for_a_craft 1 30000 0 0 0 0 0 0 2000 0"),
      withLine("Stealth\x1b" "Fighter 1 30000 0 0 0 0 0 0 2000 0"),
      // Three crew in a fighter's two seats.
      std::string(good).replace(good.find("CREW_QUEUE 1"), 12, "CREW_QUEUE 3"),
      "AIR_QUEUE 2000000000\n",
      "AIR_QUEUE -1\nAIR_QUEUE_END\n",
      good.substr(0, good.size() / 2),
  };
  for (const std::string& text : damaged) {
    // Each load works on a fresh copy of the good queue. The comparison after the throw shows that
    // a failed load leaves no partial change.
    AirQueue target = queue;
    SaveReader in(text);
    EXPECT_THROW(LoadAirQueue(in, target), SaveFormatError) << text;
    EXPECT_EQ(target, queue);
  }
}

}  // namespace
