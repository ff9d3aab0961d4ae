#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "crew/crew_queue.h"

// The living quarters' rules: the job columns and carrying members between
// them, the crew orders of the sort menu, the work schedule choice and
// Emerson's word on morale.

enum JobColumn : int { kColumnResearch = 0, kColumnMaintenance = 1, kColumnOther = 2 };
inline constexpr int kJobColumnCount = 3;
// Rows a column shows at once.
inline constexpr int kJobColumnRows = 14;

// The column a job belongs in: 3 to 6 research, 7 and above maintenance,
// anything else other.
int ColumnOfJob(std::int32_t job);
// The job a member carried into a column takes.
std::int32_t JobOfColumn(int column);

// The crew positions of each column's members, in crew order.
using JobColumns = std::array<std::vector<std::int32_t>, kJobColumnCount>;
JobColumns SplitCrewByJob(const CrewQueue& crew);

// Where a column's list stands: its first shown row and the highlighted row
// below it.
struct ColumnView {
  std::int32_t top = 0;
  std::int32_t cursor = 0;
  friend bool operator==(const ColumnView&, const ColumnView&) = default;
};

// The job screen's state: the columns, their views and the active one.
struct JobBoard {
  JobColumns columns;
  std::array<ColumnView, kJobColumnCount> views{};
  int active = kColumnResearch;
};

// The board of a crew: views at the top, the first non-empty column active.
JobBoard MakeJobBoard(const CrewQueue& crew);

// The non-empty column after (or before) `from`, wrapping; `from` itself
// when no other column has members.
int NextNonEmptyColumn(const JobColumns& columns, int from, bool right);

// The crew position of the active column's highlighted member, or -1.
std::int32_t HighlightedCrewPosition(const JobBoard& board);

enum class CarryKey { Left, Right, Up, Down, Stop };

// One step of carrying the highlighted member of the active column: Left
// and Right take it to the neighbouring column (wrapping, empty columns
// included) with that column's job, placed at the row it was carried from;
// Up and Down exchange it with its neighbour in the column (nothing at the
// column's ends); Stop puts it down. The board is split again and every
// view kept inside its column, the carried member still highlighted.
// Returns whether carrying goes on (false at once on an empty column).
bool MoveCrewBetweenJobColumns(CrewQueue& crew, JobBoard& board, CarryKey key);

// The sort menu's ten orders, 0 to 9: the seven sorts (name, race,
// performance, maintenance, military, navigation, research), the automatic
// assignment, everyone to research, everyone to maintenance.
inline constexpr int kCrewOrderCount = 10;
void ApplyCrewOrder(CrewQueue& crew, int item);

// The work schedule menu's highlighted item (1 to 5) for a stored schedule;
// a schedule outside 0 to 4 is taken as the nearest one.
int ScheduleItemFor(std::int32_t schedule);

// Which of Emerson's ten morale quotes fits: 0 for 91 to 100 down to 9 for
// 1 to 10; -1 (no quote) for 0 or a morale outside 0 to 100.
int MoraleQuoteBand(std::int32_t morale);
