/*
 * Tests how an aircraft card is drawn into rows 19 to 21 of a headless console. AddCraft appends a
 * craft to an AirQueue, DrawAircraftCard paints the craft at a given index, and the tests read
 * back text and colour attributes from fixed columns. The cases check the type, crew and base
 * line, which crew slots appear for each type and crew count, the base and mission wording for
 * each mission, and that an empty list or a bad index draws nothing.
 */
#include "world/aircraft_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

CrewMember Crew(std::int32_t navigation, std::int32_t military, std::int32_t performance) {
  CrewMember member;
  member.SetNavigation(navigation);
  member.SetMilitary(military);
  member.SetPerformance(performance);
  return member;
}

// The docking space of 1'000'000'000 is large enough that AddNew succeeds for every type, so the
// new craft is always the last entry. Crew are pushed in reverse with PushFront, so crew[0] ends
// up at the front and becomes the navigator on the card.
Aircraft& AddCraft(AirQueue& list, std::int32_t type, std::int32_t mission, std::int32_t destination,
                   const std::vector<CrewMember>& crew) {
  list.AddNew(type, 1'000'000'000, 0);
  Aircraft& craft = *list.GetAt(list.GetCount() - 1);
  craft.SetMission(mission);
  craft.SetDestination(destination);
  for (auto it = crew.rbegin(); it != crew.rend(); ++it) craft.GetCrew().PushFront(*it);
  return craft;
}

// The card spans columns 4 to 75, so a row is read as 72 characters from column 4. The navigator
// slot then starts at index 30 and the gunner slot at index 33.
std::string CardRow(const platform::HeadlessConsole& console, int y) { return console.Row(y).substr(4, 72); }

// resize both pads with spaces and cuts off text that is longer than the width, so a short
// expected string compares against a whole field.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(AircraftCardTest, DrawsEveryLine) {
  platform::HeadlessConsole console;
  AirQueue list;
  // The first crew member has the navigation score and becomes the navigator. The second has the
  // military score and becomes the gunner, as rows 19 and 20 show.
  Aircraft& bomber = AddCraft(list, kHulkBomber, kMissionBomb, 1, {Crew(31, 2, 60), Crew(4, 155, 7)});
  // The mission line names the kind of the first bomb, here plasma.
  bomber.GetBombs().At(0) = kBombPlasma;
  DrawAircraftCard(0, list);
  EXPECT_EQ(CardRow(console, 19), "TYPE: Hulk Bomber             NAVIGATOR: NAVIGATION: 31 PERFORMANCE: 60 ");
  // A three-digit military value runs straight into the PERFORMANCE label that follows; the
  // expected text keeps that layout as it is.
  EXPECT_EQ(CardRow(console, 20), "BASE: Docked in Sector I         GUNNER: MILITARY:   155PERFORMANCE: 7  ");
  EXPECT_EQ(CardRow(console, 21), Padded("MISSION: Bombing with plasma bombs in Sector I", 72));
  // Labels such as TYPE at column 4 take attribute 15 and their values take 14. Column 34 is where
  // NAVIGATOR begins (card index 30), with attribute 11.
  EXPECT_EQ(console.At(4, 19).attr, 15);
  EXPECT_EQ(console.At(10, 19).attr, 14);
  EXPECT_EQ(console.At(34, 19).attr, 11);
  // GUNNER begins at column 37 (card index 33) with attribute 12. Column 45 is the MILITARY label
  // and column 57 lies inside its value 155.
  EXPECT_EQ(console.At(37, 20).attr, 12);
  EXPECT_EQ(console.At(45, 20).attr, 15);
  EXPECT_EQ(console.At(57, 20).attr, 14);
  // Column 13 is the first character after "MISSION: ", so it checks the colour of the mission
  // text.
  EXPECT_EQ(console.At(13, 21).attr, 14);
}

// Drawn over a full card, so every blanking shows.
TEST(AircraftCardTest, NavigatorAndGunnerByTypeAndCrew) {
  // Only a Stealth Fighter with two crew shows a gunner. Any craft with at least one crew member
  // shows a navigator, and a craft with no crew shows neither slot.
  struct Case {
    const char* name;
    std::int32_t type;
    int crew;
    bool navigator;
    bool gunner;
  };
  const Case cases[] = {
      {"fighter with two", kStealthFighter, 2, true, true},
      {"bomber with one", kHulkBomber, 1, true, false},
      {"saucer with two", kSaucerTransport, 2, true, false},
      {"barge with three", kCargoBarge, 3, true, false},
      {"fighter without crew", kStealthFighter, 0, false, false},
  };
  const std::string navigatorLine = "NAVIGATOR: NAVIGATION: 20 PERFORMANCE: 50 ";
  const std::string gunnerLine = "GUNNER: MILITARY:   30 PERFORMANCE: 50 ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::HeadlessConsole console;
    AirQueue list;
    // Craft 0 has two crew with 99 in every score, so a full card is drawn first. Any slot that
    // craft 1 fails to blank would still show those 99s.
    AddCraft(list, kHulkBomber, kMissionInactive, 0, {Crew(99, 99, 99), Crew(99, 99, 99)});
    std::vector<CrewMember> crew(static_cast<std::size_t>(c.crew), Crew(20, 30, 50));
    AddCraft(list, c.type, kMissionInactive, 0, crew);
    DrawAircraftCard(0, list);
    DrawAircraftCard(1, list);
    // The expected widths, 42 and 39, are the rest of the 72-column card after index 30 and after
    // index 33.
    EXPECT_EQ(CardRow(console, 19).substr(30), c.navigator ? navigatorLine : std::string(42, ' '));
    EXPECT_EQ(CardRow(console, 20).substr(33), c.gunner ? gunnerLine : std::string(39, ' '));
  }
}

// A destination of 0 reads "on the mothership." and any other sector is written as "in Sector"
// plus a letter. In the last case, destination 25 on a scout mission also reads as the mothership.
// The shuttle and escort missions and the unknown mission 10 print "Error!!!!".
TEST(AircraftCardTest, BaseAndMissionTexts) {
  struct Case {
    std::int32_t mission;
    std::int32_t destination;
    std::vector<std::uint32_t> bombs;
    const char* base;
    const char* mission_text;
  };
  const Case cases[] = {
      {kMissionInactive, 0, {}, "Docked on the mothership.", "Docked without further orders."},
      {kMissionInactive, 7, {}, "Docked in Sector M", "Docked without further orders."},
      {kMissionScout, 0, {}, "Docked on the mothership.", "Scouting for new areas on the mothership."},
      {kMissionAttack, 24, {}, "Docked in Sector K", "Attacking the Fleepyons in Sector K"},
      {kMissionDefend, 2, {}, "Docked in Sector L", "Defending the bunker in Sector L"},
      {kMissionTravel, 0, {}, "Docked on the mothership.", "Traveling to its new base on the mothership."},
      {kMissionAbductCows, 3, {}, "Docked in Sector V", "Abducting large life-forms in Sector V"},
      {kMissionAbductHumans, 4, {}, "Docked in Sector O", "Abducting Fleepyons in Sector O"},
      {kMissionShuttle, 4, {}, "Docked in Sector O", "Error!!!!"},
      {kMissionEscort, 4, {}, "Docked in Sector O", "Error!!!!"},
      {10, 4, {}, "Docked in Sector O", "Error!!!!"},
      {kMissionBomb, 1, {kBombFlak}, "Docked in Sector I", "Bombing with flack bombs in Sector I"},
      {kMissionBomb, 1, {kBombNapalm}, "Docked in Sector I", "Bombing with napalm bombs in Sector I"},
      {kMissionBomb, 1, {kBombNerveGas}, "Docked in Sector I", "Bombing with nerve gas bombs in Sector I"},
      {kMissionBomb, 1, {}, "Docked in Sector I", "Bombing with in Sector I"},
      {kMissionBomb, 1, {9}, "Docked in Sector I", "Bombing with in Sector I"},
      {kMissionScout, 25, {}, "Docked on the mothership.", "Scouting for new areas on the mothership."},
  };
  // An empty bomb list and the unknown bomb kind 9 both leave the bomb word blank, which gives
  // "Bombing with in Sector I".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission_text);
    platform::HeadlessConsole console;
    AirQueue list;
    Aircraft& craft = AddCraft(list, kSaucerTransport, c.mission, c.destination, {});
    // The list is cleared first because a Saucer Transport comes out of Setup already holding one
    // bomb, as the type table in the aircraft tests shows. The room value 1'000'000 is more than
    // one bomb needs.
    craft.GetBombs().Clear();
    for (std::uint32_t bomb : c.bombs) craft.GetBombs().Push(bomb, 1'000'000);
    DrawAircraftCard(0, list);
    // The base text starts at column 10, after "BASE: ", and the mission text starts at column 13,
    // after "MISSION: ". Both run to column 75.
    EXPECT_EQ(console.Row(20).substr(10, 66), Padded(c.base, 66));
    EXPECT_EQ(console.Row(21).substr(13, 63), Padded(c.mission_text, 63));
  }
}

// The whole screen text is taken before and after. The three calls draw with an empty list, index
// -1, and index 1 on a one-craft list, and none of them may change it.
TEST(AircraftCardTest, NoAircraftNoCard) {
  platform::HeadlessConsole console;
  AirQueue list;
  const std::string before = console.screen().Text();
  DrawAircraftCard(0, list);
  AddCraft(list, kStealthFighter, kMissionInactive, 0, {});
  DrawAircraftCard(-1, list);
  DrawAircraftCard(1, list);
  EXPECT_EQ(console.screen().Text(), before);
}

}  // namespace
