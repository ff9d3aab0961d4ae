/*
 * Exercises the job board, which lays a crew out in three columns by job and lets one highlighted
 * member be carried between and within them. MakeJobBoard records each column's crew positions in
 * crew order, an active column, and a ColumnView of top row and cursor per column.
 * MoveCrewBetweenJobColumns changes both the CrewQueue and the board, and HighlightedCrewPosition
 * reads which crew position sits under the active cursor. The remaining tests cover the sort menu
 * through ApplyCrewOrder and the schedule and morale range helpers.
 */
#include "crew/job_board.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "savefile/save_stream.h"

namespace {

// Cases list the job first, then military, research, navigation, maintenance, performance and
// race; the default race is Grekkp.
struct Member {
  std::string name;
  std::int32_t job = kJobIdle;
  std::int32_t military = 1, research = 1, navigation = 1, maintenance = 1, performance = 50, race = kRaceGrekkp;
};

// Writes the fields as a CREW save line in the loader's order and reads the member back with
// LoadCrewMember.
CrewMember Make(const Member& m) {
  std::ostringstream line;
  line << "CREW " << m.name << ' ' << m.race << ' ' << m.job << ' ' << m.maintenance << ' ' << m.military << ' '
       << m.research << ' ' << m.navigation << " 0 " << m.performance << " CREW_END";
  const std::string text = line.str();
  SaveReader in(text);
  CrewMember member;
  LoadCrewMember(in, member);
  return member;
}

// PushFront from the back keeps the given order.
CrewQueue CrewOf(const std::vector<Member>& members) {
  CrewQueue crew(250);
  for (auto it = members.rbegin(); it != members.rend(); ++it) EXPECT_TRUE(crew.PushFront(Make(*it)));
  return crew;
}

std::string Names(const CrewQueue& crew) {
  std::string out;
  for (const CrewMember& m : crew) out += (out.empty() ? "" : ",") + m.GetName();
  return out;
}

std::string Jobs(const CrewQueue& crew) {
  std::string out;
  for (const CrewMember& m : crew) out += std::to_string(m.GetJob());
  return out;
}

// A column's names top to bottom.
std::string Column(const CrewQueue& crew, const JobBoard& board, int column) {
  std::string out;
  for (std::int32_t position : board.columns[static_cast<std::size_t>(column)]) {
    out += (out.empty() ? "" : ",") + crew.At(position)->GetName();
  }
  return out;
}

// Empty when HighlightedCrewPosition reports a negative position, otherwise the name of the member
// under the active cursor.
std::string Highlighted(const CrewQueue& crew, const JobBoard& board) {
  const std::int32_t position = HighlightedCrewPosition(board);
  return position < 0 ? "" : crew.At(position)->GetName();
}

}  // namespace

TEST(JobBoard, ColumnsByJob) {
  struct Case {
    std::int32_t job;
    int column;
  };
  // Jobs 0 to 2 and -1 fall in the other column, 3, 4 and 6 in research, 7 and 9 in maintenance.
  for (Case c : {Case{0, kColumnOther}, Case{1, kColumnOther}, Case{2, kColumnOther}, Case{3, kColumnResearch},
                 Case{6, kColumnResearch}, Case{7, kColumnMaintenance}, Case{9, kColumnMaintenance},
                 Case{-1, kColumnOther}}) {
    EXPECT_EQ(ColumnOfJob(c.job), c.column) << c.job;
  }
  CrewQueue crew = CrewOf({{"A", 7}, {"B", 0}, {"C", 3}, {"D", 1}, {"E", 4}});
  // The research column starts active because it is the first non-empty one.
  JobBoard board = MakeJobBoard(crew);
  EXPECT_EQ(Column(crew, board, kColumnResearch), "C,E");
  EXPECT_EQ(Column(crew, board, kColumnMaintenance), "A");
  EXPECT_EQ(Column(crew, board, kColumnOther), "B,D");
  EXPECT_EQ(board.active, kColumnResearch);

  // The first non-empty column is active; Left and Right skip empty ones.
  CrewQueue others = CrewOf({{"A", 0}});
  JobBoard lone = MakeJobBoard(others);
  EXPECT_EQ(lone.active, kColumnOther);
  // Going right from other reaches research and going left from research reaches other, so the
  // moves wrap; with only other filled, other comes back.
  EXPECT_EQ(NextNonEmptyColumn(lone.columns, kColumnOther, true), kColumnOther);
  EXPECT_EQ(NextNonEmptyColumn(board.columns, kColumnOther, true), kColumnResearch);
  EXPECT_EQ(NextNonEmptyColumn(board.columns, kColumnResearch, false), kColumnOther);
}

TEST(JobBoard, CarryingPlacesTheMemberAtTheRowItCameFrom) {
  struct Case {
    const char* what;
    int cursor;  // row of the research column carried from
    CarryKey key;
    const char* order;   // crew order after the step
    const char* jobs;
    const char* target;  // the target column, top to bottom
    int targetCursor;
  };
  // Research A, B, C; maintenance X, Y; other O.
  const Case cases[] = {
      {"row 0 goes to the front", 0, CarryKey::Right, "A,X,B,C,Y,O", "773370", "A,X,Y", 0},
      {"row 1 goes before the member there", 1, CarryKey::Right, "A,X,C,B,Y,O", "373770", "X,B,Y", 1},
      {"a row past the end appends", 2, CarryKey::Right, "A,X,B,Y,O,C", "373707", "X,Y,C", 2},
      {"left wraps to other", 1, CarryKey::Left, "A,X,C,Y,O,B", "373700", "O,B", 1},
  };
  // The carried member takes the target column's job and the row it left; to land there it moves
  // in the crew just before the member at that row, or to the crew's end if the row is past the
  // column. Row 1 example: B goes before Y, giving A,X,C,B,Y,O.
  for (const Case& c : cases) {
    CrewQueue crew = CrewOf({{"A", 3}, {"X", 7}, {"B", 3}, {"C", 3}, {"Y", 7}, {"O", 0}});
    JobBoard board = MakeJobBoard(crew);
    board.views[kColumnResearch].cursor = c.cursor;
    EXPECT_TRUE(MoveCrewBetweenJobColumns(crew, board, c.key)) << c.what;
    EXPECT_EQ(Names(crew), c.order) << c.what;
    EXPECT_EQ(Jobs(crew), c.jobs) << c.what;
    EXPECT_EQ(Column(crew, board, board.active), c.target) << c.what;
    EXPECT_EQ(board.views[static_cast<std::size_t>(board.active)].cursor, c.targetCursor) << c.what;
  }
}

TEST(JobBoard, CarryingUpAndDownSwapsWithinTheColumnButNotPastItsEnds) {
  CrewQueue crew = CrewOf({{"A", 3}, {"X", 7}, {"B", 3}, {"C", 3}});
  JobBoard board = MakeJobBoard(crew);
  // Up on the top row returns true but changes nothing.
  EXPECT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Up));
  EXPECT_EQ(Names(crew), "A,X,B,C");
  // Down swaps the carried member with the next one in its column by their crew positions, so X at
  // position 1 stays while A and B trade positions 0 and 2.
  EXPECT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Down));
  EXPECT_EQ(Names(crew), "B,X,A,C");
  EXPECT_EQ(Highlighted(crew, board), "A");
  EXPECT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Down));
  EXPECT_EQ(Names(crew), "B,X,C,A");
  EXPECT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Down));
  EXPECT_EQ(Names(crew), "B,X,C,A");
  // After two moves down and one refused at the bottom, the view is top 0, cursor 2; Stop carries
  // nothing and returns false.
  EXPECT_EQ(board.views[kColumnResearch], (ColumnView{0, 2}));
  EXPECT_FALSE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Stop));
}

TEST(JobBoard, TheOnlyMemberCarriedOutAndBackStaysCarried) {
  CrewQueue crew = CrewOf({{"A", 3}, {"X", 7}});
  JobBoard board = MakeJobBoard(crew);
  // Carrying out the only research member empties that column, resets its view and makes other
  // active.
  ASSERT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Left));
  EXPECT_EQ(board.active, kColumnOther);
  EXPECT_TRUE(board.columns[kColumnResearch].empty());
  EXPECT_EQ(board.views[kColumnResearch], ColumnView{});
  // Right from other lands A back in the empty research column, so a target need not already hold
  // members.
  ASSERT_TRUE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Right));
  EXPECT_EQ(board.active, kColumnResearch);
  EXPECT_EQ(Highlighted(crew, board), "A");
  EXPECT_EQ(crew.At(0)->GetJob(), kJobResearch);
  // An empty active column has nothing to carry.
  board.active = kColumnOther;
  EXPECT_FALSE(MoveCrewBetweenJobColumns(crew, board, CarryKey::Right));
}

// Long crews, scrolled columns and random carrying: every view stays inside
// its column and the carried member stays under the cursor.
TEST(JobBoard, RandomCarryingKeepsViewsInsideAndTheMemberHighlighted) {
  // Seed 7 keeps the run repeatable; each round builds 1 to 40 members with jobs 0, 3 or 7 and
  // unique names, so the highlighted name identifies one member.
  std::mt19937 random(7);
  const CarryKey keys[] = {CarryKey::Left, CarryKey::Right, CarryKey::Up, CarryKey::Down};
  for (int round = 0; round < 40; ++round) {
    std::vector<Member> members;
    const int size = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) {
      const std::int32_t jobs[] = {0, 3, 7};
      members.push_back({"M" + std::to_string(i), jobs[random() % 3]});
    }
    CrewQueue crew = CrewOf(members);
    JobBoard board = MakeJobBoard(crew);
    // Views are scrambled, with top up to 29 and cursor 13, then clamped per column: top at most
    // count minus kJobColumnRows, cursor at most the last row below top, both 0 for an empty
    // column.
    for (ColumnView& view : board.views) view = {static_cast<std::int32_t>(random() % 30), 13};
    for (int c = 0; c < kJobColumnCount; ++c) {
      // Start from views a list box could hold.
      const auto count = static_cast<std::int32_t>(board.columns[static_cast<std::size_t>(c)].size());
      ColumnView& view = board.views[static_cast<std::size_t>(c)];
      view.top = count == 0 ? 0 : std::min(view.top, std::max(count - kJobColumnRows, 0));
      view.cursor = count == 0 ? 0 : std::min(view.cursor, count - 1 - view.top);
    }
    const std::string carried = Highlighted(crew, board);
    ASSERT_FALSE(carried.empty());
    for (int step = 0; step < 60; ++step) {
      // After every random carry the same member must be highlighted, and each view must keep top
      // and cursor non-negative, cursor below kJobColumnRows, and, in a non-empty column, top plus
      // cursor inside it.
      ASSERT_TRUE(MoveCrewBetweenJobColumns(crew, board, keys[random() % 4]));
      ASSERT_EQ(Highlighted(crew, board), carried) << round << " " << step;
      for (int c = 0; c < kJobColumnCount; ++c) {
        const ColumnView& view = board.views[static_cast<std::size_t>(c)];
        const auto count = static_cast<std::int32_t>(board.columns[static_cast<std::size_t>(c)].size());
        ASSERT_GE(view.top, 0);
        ASSERT_GE(view.cursor, 0);
        ASSERT_LT(view.cursor, kJobColumnRows);
        if (count > 0) {
          ASSERT_LT(view.top + view.cursor, count);
        }
      }
    }
  }
}

TEST(JobBoard, SortMenuOrders) {
  // Each member leads in one ability, so each sort puts another one first.
  const std::vector<Member> members = {
      {"Dell", 0, 9, 1, 1, 1, 10, kRaceMako},   {"Bram", 0, 1, 9, 1, 1, 20, kRaceMududu},
      {"Axel", 0, 1, 1, 9, 1, 30, kRaceUberfleck}, {"Cato", 0, 1, 1, 1, 9, 40, kRaceGrekkp},
      {"Emma", 0, 2, 2, 2, 2, 90, kRacePovolnian},
  };
  struct Case {
    int item;
    const char* order;
  };
  // Sorted highest first, names alphabetically, equals in their old order.
  for (Case c : {Case{0, "Axel,Bram,Cato,Dell,Emma"}, Case{1, "Bram,Axel,Dell,Cato,Emma"},
                 Case{2, "Emma,Cato,Axel,Bram,Dell"}, Case{3, "Cato,Emma,Dell,Bram,Axel"},
                 Case{4, "Dell,Emma,Bram,Axel,Cato"}, Case{5, "Axel,Emma,Dell,Bram,Cato"},
                 Case{6, "Bram,Emma,Dell,Axel,Cato"}, Case{8, "Dell,Bram,Axel,Cato,Emma"},
                 Case{9, "Dell,Bram,Axel,Cato,Emma"}}) {
    CrewQueue crew = CrewOf(members);
    ApplyCrewOrder(crew, c.item);
    EXPECT_EQ(Names(crew), c.order) << c.item;
    if (c.item == 8) {
      EXPECT_EQ(Jobs(crew), "33333");
    }
    if (c.item == 9) {
      EXPECT_EQ(Jobs(crew), "77777");
    }
  }
}

TEST(JobBoard, AutoAssignOnEmptyLoneAndFullCrews) {
  CrewQueue empty(250);
  // Item 7 auto-assigns; an empty crew must come through with no members.
  ApplyCrewOrder(empty, 7);
  EXPECT_EQ(empty.GetCount(), 0);

  CrewQueue lone = CrewOf({{"A", 0}});
  ApplyCrewOrder(lone, 7);
  EXPECT_EQ(Jobs(lone), "3");

  // Names M1000 to M1249 let the index parse back out; military 1000 - i makes M1000 to M1009 the
  // strongest ten, and maintenance 5 sits between research 9 and research 1.
  std::vector<Member> many;
  for (int i = 0; i < 250; ++i) {
    // Military falls with i; the researchers are the even ones.
    many.push_back({"M" + std::to_string(1000 + i), 0, 1000 - i, i % 2 == 0 ? 9 : 1, 1, 5, 50});
  }
  CrewQueue full = CrewOf(many);
  ASSERT_TRUE(full.IsFull());
  ApplyCrewOrder(full, 7);
  int gunners = 0;
  // The top ten by military take the gun posts; even indices research since 9 beats maintenance 5,
  // odd ones maintain since 1 does not.
  for (const CrewMember& m : full) {
    const int i = std::stoi(m.GetName().substr(1)) - 1000;
    if (i < 10) {
      EXPECT_EQ(m.GetJob(), kJobMilitary) << i;
      ++gunners;
    } else {
      EXPECT_EQ(m.GetJob(), i % 2 == 0 ? kJobResearch : kJobMaintenance) << i;
    }
  }
  EXPECT_EQ(gunners, 10);
}

TEST(JobBoard, ScheduleItemsAndMoraleBandsByRange) {
  struct ScheduleCase {
    std::int32_t schedule;
    int item;
  };
  // Schedules 0, 2 and 4 map to items 1, 3 and 5; -3 clamps up to item 1 and 9 down to item 5.
  for (ScheduleCase c : {ScheduleCase{0, 1}, ScheduleCase{2, 3}, ScheduleCase{4, 5}, ScheduleCase{-3, 1},
                         ScheduleCase{9, 5}}) {
    EXPECT_EQ(ScheduleItemFor(c.schedule), c.item) << c.schedule;
  }
  struct MoraleCase {
    std::int32_t morale;
    int band;
  };
  // For morale 1 to 100 the band equals (100 - morale) / 10 in integer division: 91 gives 9 / 10 =
  // 0, 90 gives 1, 55 gives 4, 1 gives 9. Morale 0, negative or above 100 gives -1.
  for (MoraleCase c : {MoraleCase{100, 0}, MoraleCase{91, 0}, MoraleCase{90, 1}, MoraleCase{81, 1},
                       MoraleCase{55, 4}, MoraleCase{10, 9}, MoraleCase{1, 9}, MoraleCase{0, -1},
                       MoraleCase{-3, -1}, MoraleCase{101, -1}, MoraleCase{150, -1}}) {
    EXPECT_EQ(MoraleQuoteBand(c.morale), c.band) << c.morale;
  }
}
