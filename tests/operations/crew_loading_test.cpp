/*
 * Tests the crew loading screen, whose four columns (Location, Aircraft, Crew, Onboard) move
 * members between a base's crew list and a craft parked there, along with ApplyCrewMissionRule,
 * which decides whether a craft keeps its mission with the crew left aboard. The fixture places a
 * visible bunker at sector 5, sub-sector 0, so it is listed as a second location after the
 * mothership. Play queues keys and runs Pass until the script is used up, and EnterCraft opens the
 * screen, moves down to a location and enters its first craft. Mission changes caused by moving
 * crew out take effect only once the Crew column is active again.
 */
#include "operations/crew_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "campaign/campaign.h"
#include "console/draw.h"
#include "platform/headless.h"
#include "support/support.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

using platform::SpecialKey;
using test_support::AddCraft;
using test_support::Cells;
using test_support::Names;
using test_support::SectorAt;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr int kBunker = 5;  // "U"

CrewMember Member(std::string name, int navigation, int military, int performance) {
  CrewMember member;
  member.SetName(name);
  member.SetNavigation(navigation);
  member.SetMilitary(military);
  member.SetPerformance(performance);
  return member;
}

class CrewLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForTest(8);
    Bunker& bunker = SectorAt(kBunker).GetBunker();
    bunker.SetSubSectorIndex(0);
    bunker.SetVisible(true);
  }
  void TearDown() override { ResetGameStateForTest(8); }

  // Members at the front of a base's crew, listed front first.
  static void Board(CrewQueue& crew, const std::vector<CrewMember>& members) {
    // Pushed to the front in reverse order so members[0] heads the list.
    for (auto it = members.rbegin(); it != members.rend(); ++it) ASSERT_TRUE(crew.PushFront(*it));
  }

  // Keys pressed, then passes of the screen until they are used up.
  void Play(std::initializer_list<std::variant<SpecialKey, std::uint8_t>> keys) {
    for (const auto& key : keys) {
      if (const auto* special = std::get_if<SpecialKey>(&key)) {
        console.Press(*special);
      } else {
        console.Press(std::get<std::uint8_t>(key));
      }
    }
    // The result of Pass is ignored: the loop ends only when the script runs out of keys, which
    // EXPECT_THROW requires.
    EXPECT_THROW(
        for (;;) {
          screen.Pass();
          platform::FlushInput();
        },
        platform::ScriptExhausted);
  }

  // Opens the screen and enters the base's first craft.
  void EnterCraft(int baseRow) {
    screen.Open();
    // The Downs are queued before Play adds Enter, so one Play reads them all in order.
    for (int i = 0; i < baseRow; ++i) console.Press(SpecialKey::Down);
    Play({kEnter});
    ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Aircraft);
  }

  platform::HeadlessConsole console;
  CrewLoadingScreen screen;
};

TEST_F(CrewLoadingTest, MissionRuleForCrewLeftAboard) {
  struct Case {
    std::int32_t type;
    int crew;
    std::int32_t mission;
    std::int32_t after;
  };
  // One member is too few for a fighter's attack or a bomber's bombing but keeps a fighter's
  // travel, and two keep the bomber's bombing. Saucers and barges keep their mission with one
  // member and drop it with none. The destination stays 9 in every case.
  const Case cases[] = {
      {kStealthFighter, 1, kMissionAttack, kMissionInactive}, {kStealthFighter, 1, kMissionTravel, kMissionTravel},
      {kHulkBomber, 1, kMissionBomb, kMissionInactive},       {kHulkBomber, 2, kMissionBomb, kMissionBomb},
      {kSaucerTransport, 0, kMissionScout, kMissionInactive}, {kSaucerTransport, 1, kMissionScout, kMissionScout},
      {kCargoBarge, 1, kMissionShuttle, kMissionShuttle},     {kCargoBarge, 0, kMissionTravel, kMissionInactive},
  };
  for (const Case& c : cases) {
    Aircraft& craft = AddCraft(0, c.type, c.mission, 9, std::vector<CrewMember>(static_cast<std::size_t>(c.crew)));
    ApplyCrewMissionRule(craft);
    EXPECT_EQ(craft.GetMission(), c.after) << c.type << " " << c.crew;
    EXPECT_EQ(craft.GetDestination(), 9);
  }
}

TEST_F(CrewLoadingTest, BoardingPutsTheBestNavigatorAndGunnerFirst) {
  AddCraft(0, kHulkBomber, kMissionInactive, 0, {});
  Board(GetMothership().GetCrewList(), {Member("Gunny", 10, 90, 5), Member("Pilot", 80, 1, 5),
                                        Member("Ace", 50, 50, 9), Member("Rest", 1, 1, 1)});
  EnterCraft(0);
  // A hulk bomber starts with two free seats.
  EXPECT_EQ(Cells(75, 2, 2), "2 ");
  const CrewQueue& aboard = GetMothership().GetAircraftList().GetAt(0)->GetCrew();
  const CrewQueue& ship = GetMothership().GetCrewList();
  Play({kEnter});
  ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Crew);
  Play({kEnter, kEnter});  // Gunny, then Pilot: the better navigator leads
  EXPECT_EQ(Names(aboard), (std::vector<std::string>{"Pilot", "Gunny"}));
  Play({kEnter});  // two seats: Ace stays
  EXPECT_EQ(Names(ship), (std::vector<std::string>{"Ace", "Rest"}));
  Play({SpecialKey::Right, kEnter, SpecialKey::Left});  // Pilot back on the ship
  EXPECT_EQ(Names(ship), (std::vector<std::string>{"Pilot", "Ace", "Rest"}));
  Play({SpecialKey::Down, kEnter});  // Ace: navigation 450 against Gunny's 50
  // The figures in the comment above match navigation times performance: Ace 50×9 = 450, Gunny
  // 10×5 = 50, and Pilot 80×5 = 400, which also puts Pilot ahead of Gunny earlier.
  EXPECT_EQ(Names(aboard), (std::vector<std::string>{"Ace", "Gunny"}));
  EXPECT_EQ(Names(ship), (std::vector<std::string>{"Pilot", "Rest"}));
  Play({SpecialKey::Down});  // the next pass marks them
  EXPECT_EQ(Cells(57, 4, 3), "Ace");
  // The first and second seats are drawn with different attributes, and Remaining reads 0 once
  // both are filled.
  EXPECT_EQ(console.At(57, 4).attr, 11);
  EXPECT_EQ(Cells(57, 5, 5), "Gunny");
  EXPECT_EQ(console.At(57, 5).attr, 12);
  EXPECT_EQ(Cells(75, 2, 3), "0  ");
  EXPECT_EQ(console.At(75, 2).attr, 14);
}

TEST_F(CrewLoadingTest, TheViewFollowsTheEndOfAShrinkingList) {
  AddCraft(0, kSaucerTransport, kMissionInactive, 0, {});
  std::vector<CrewMember> members;
  for (int i = 0; i < 20; ++i) members.push_back(Member("M" + std::to_string(i), 1, 1, 1));
  Board(GetMothership().GetCrewList(), members);
  EnterCraft(0);
  // PageDown scrolls to the last page, so M6 to M19 fill the fourteen rows from 4 to 17.
  Play({kEnter, SpecialKey::PageDown});  // rows 6 to 19 shown, M6 highlighted
  EXPECT_EQ(Cells(37, 4, 2), "M6");
  EXPECT_EQ(console.At(37, 4).attr, 241);
  Play({kEnter});  // M6 boards: the view comes up a row, onto M5
  Play({SpecialKey::Right, SpecialKey::Left});
  EXPECT_EQ(Cells(37, 4, 2), "M5");
  EXPECT_EQ(console.At(37, 4).attr, 241);
  // The view keeps the end of the list on the last row: with 19 members left, M19 stays on row 17
  // and the top row becomes M5.
  EXPECT_EQ(Cells(37, 17, 3), "M19");
}

TEST_F(CrewLoadingTest, AFullFighterRefusesAThirdMember) {
  AddCraft(0, kStealthFighter, kMissionInactive, 0, {Member("A", 1, 1, 1), Member("B", 1, 1, 1)});
  Board(GetMothership().GetCrewList(), {Member("C", 1, 1, 1)});
  EnterCraft(0);
  // The first Enter moves to the Crew column; the second finds no free seat, so C stays on the
  // ship and Crew stays active.
  Play({kEnter, kEnter});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Crew);
  EXPECT_EQ(Cells(75, 2, 1), "0");
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"C"}));
  EXPECT_EQ(Names(GetMothership().GetAircraftList().GetAt(0)->GetCrew()), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CrewLoadingTest, MovingOutTurnsTheCraftInactiveOnceTheCrewColumnShowsAgain) {
  // The fighter is parked at the bunker (location row 1) with an attack mission and two members.
  Aircraft& fighter = AddCraft(kBunker, kStealthFighter, kMissionAttack, kBunker,
                               {Member("A", 9, 1, 1), Member("B", 1, 9, 1)});
  Board(SectorAt(kBunker).GetBunker().GetCrew(), {Member("Local", 1, 1, 1)});
  EnterCraft(1);
  Play({kEnter, SpecialKey::Right});
  ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Onboard);
  Play({SpecialKey::Down, kEnter});  // B back to the bunker
  EXPECT_EQ(Names(SectorAt(kBunker).GetBunker().GetCrew()), (std::vector<std::string>{"B", "Local"}));
  // Moving B out leaves the mission as it is while Onboard is active.
  EXPECT_EQ(fighter.GetMission(), kMissionAttack);
  Play({SpecialKey::Left});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Crew);
  // Going back to the Crew column applies the mission rule: one member cannot keep an attack, so
  // the fighter turns inactive and keeps its destination.
  EXPECT_EQ(fighter.GetMission(), kMissionInactive);
  EXPECT_EQ(fighter.GetDestination(), kBunker);
  // The member moved back heads the bunker's list; its card shows the
  // off-ship job there.
  EXPECT_EQ(Cells(37, 4, 1), "B");
  Play({SpecialKey::Down});
  EXPECT_NE(console.Row(21).find("Miscellaneous invasion stuff."), std::string::npos) << console.Row(21);
}

TEST_F(CrewLoadingTest, EmptiedColumnsMoveNothingAndKeepTheirPlace) {
  AddCraft(0, kSaucerTransport, kMissionScout, 4, {Member("Solo", 1, 1, 1)});
  GetMothership().GetCrewList().Clear();
  // A ship without crew: from the craft straight to its crew aboard.
  EnterCraft(0);
  EXPECT_EQ(Cells(37, 4, 12), "No Crew Here");
  Play({kEnter});
  ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Onboard);
  Play({kEnter});  // Solo back to the ship
  EXPECT_EQ(Names(GetMothership().GetCrewList()), (std::vector<std::string>{"Solo"}));
  // This marker sits where the member card goes, to show that the next passes draw no card over
  // it.
  PrintAt("card", 4, 19, 7);
  // The onboard list is now empty, so Enter, Down, Enter moves nobody and the column keeps focus.
  Play({kEnter, SpecialKey::Down, kEnter});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Onboard);
  EXPECT_EQ(GetMothership().GetCrewList().GetCount(), 1);
  EXPECT_EQ(Cells(4, 19, 4), "card");  // no card for an empty list
  // Back on the ship's crew, the saucer without crew is inactive.
  Play({SpecialKey::Left});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Crew);
  // A saucer with no crew loses its scout mission, as in the rule test above.
  EXPECT_EQ(GetMothership().GetAircraftList().GetAt(0)->GetMission(), kMissionInactive);
  Play({kEnter});  // and Solo aboard again
  // Now the ship's list is empty, so Enter, Up, Enter again moves nobody and the Crew column keeps
  // focus.
  Play({kEnter, SpecialKey::Up, kEnter});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Crew);
  EXPECT_EQ(GetMothership().GetCrewList().GetCount(), 0);
  EXPECT_EQ(GetMothership().GetAircraftList().GetAt(0)->GetCrew().GetCount(), 1);
}

TEST_F(CrewLoadingTest, TheCrewAboardKeepTheirCursorThroughTheAircraftColumn) {
  AddCraft(0, kSaucerTransport, kMissionScout, 4, {Member("A", 1, 1, 1), Member("B", 1, 1, 1), Member("C", 1, 1, 1)});
  GetMothership().GetCrewList().Clear();
  EnterCraft(0);
  // Two Downs put the onboard cursor on C before Left moves to the Aircraft column.
  Play({kEnter, SpecialKey::Down, SpecialKey::Down, SpecialKey::Left});
  ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Aircraft);
  Play({kEnter});  // no crew on the ship: straight back aboard, on C
  ASSERT_EQ(screen.Active(), CrewLoadingScreen::Column::Onboard);
  EXPECT_EQ(Cells(57, 6, 1), "C");
  EXPECT_EQ(console.At(57, 6).attr, 241);
}

TEST_F(CrewLoadingTest, ScreenLayoutAndColumns) {
  AddCraft(kBunker, kCargoBarge, kMissionInactive, 0, {});
  screen.Open();
  EXPECT_EQ(Cells(68, 1, 9), "Remaining");
  EXPECT_EQ(Cells(68, 2, 6), "Space:");
  EXPECT_EQ(console.At(3, 3).ch, 0xCC);
  EXPECT_EQ(console.At(56, 10).ch, 0xBA);
  EXPECT_EQ(console.At(76, 18).ch, 0xBA);
  EXPECT_EQ(console.At(76, 22).ch, 0xBC);
  // One Down moves the location cursor to the bunker, which holds the barge.
  Play({SpecialKey::Down});
  EXPECT_EQ(Cells(4, 2, 10), " LOCATION ");
  EXPECT_EQ(console.At(4, 2).attr, 225);
  EXPECT_EQ(Cells(37, 2, 10), "   CREW   ");
  EXPECT_EQ(Cells(19, 4, 11), "Cargo Barge");
  EXPECT_EQ(Cells(37, 4, 12), "No Crew Here");
  // The ship has no craft in these tests: Enter keeps the LOCATION column.
  Play({SpecialKey::Up, kEnter, SpecialKey::Right});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Location);
  EXPECT_EQ(Cells(19, 4, 13), "No Ships Here");
  // A barge without crew at a bunker without crew: Enter stays on the craft.
  Play({SpecialKey::Down, kEnter, kEnter});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Aircraft);
  EXPECT_EQ(console.At(19, 2).attr, 225);
  EXPECT_EQ(Cells(75, 2, 2), "3 ");
  EXPECT_EQ(Cells(4, 19, 17), "TYPE: Cargo Barge");
  // Escape steps back one column, to Location, and blanks the seat count and the card area; a
  // second Escape closes the screen.
  Play({kEscape});
  EXPECT_EQ(screen.Active(), CrewLoadingScreen::Column::Location);
  EXPECT_EQ(Cells(75, 2, 2), "  ");
  EXPECT_EQ(Cells(4, 19, 72), std::string(72, ' '));
  console.Press(kEscape);
  EXPECT_FALSE(screen.Pass());
}

}  // namespace
