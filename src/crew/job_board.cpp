/*
 * Supports a job screen that shows the crew in columns by job. Each column is a list of crew
 * positions with its own scroll view. The board stores only positions, so after any change that
 * moves members in the queue the columns must be rebuilt with SplitCrewByJob before they are used
 * again, as MoveCrewBetweenJobColumns does. Carrying a member up or down swaps it with its
 * neighbour in the column. Carrying it left or right changes its job and moves it in the queue
 * among the target column's members. The file also maps order-menu items to sorts or bulk
 * assignments, and morale values to quote bands.
 */
#include "crew/job_board.h"

#include <algorithm>

namespace {

// Clamps top into the column and the cursor into the visible rows below it; an empty column gets a
// default view. For example, 5 rows with top 4 allow only cursor 0.
void KeepInside(ColumnView& view, std::int32_t count) {
  if (count <= 0) {
    view = {};
    return;
  }
  view.top = std::clamp(view.top, 0, count - 1);
  view.cursor = std::clamp(view.cursor, 0, std::min(kJobColumnRows - 1, count - 1 - view.top));
}

// The view that shows row `index` of a column, moving as little as it can.
void ShowRow(ColumnView& view, std::int32_t index) {
  if (index < view.top) {
    view.top = index;
  } else if (index > view.top + kJobColumnRows - 1) {
    view.top = index - (kJobColumnRows - 1);
  }
  view.cursor = index - view.top;
}

std::int32_t Count(const std::vector<std::int32_t>& rows) { return static_cast<std::int32_t>(rows.size()); }

}  // namespace

// Job codes from research up to, but not including, maintenance fall in the research column;
// maintenance and higher in the maintenance column. Idle, military, special and negative codes
// fall in the other column.
int ColumnOfJob(std::int32_t job) {
  if (job >= kJobResearch && job < kJobMaintenance) return kColumnResearch;
  if (job >= kJobMaintenance) return kColumnMaintenance;
  return kColumnOther;
}

std::int32_t JobOfColumn(int column) {
  switch (column) {
    case kColumnResearch: return kJobResearch;
    case kColumnMaintenance: return kJobMaintenance;
    default: return kJobIdle;
  }
}

JobColumns SplitCrewByJob(const CrewQueue& crew) {
  JobColumns columns;
  for (std::int32_t position = 0; position < crew.GetCount(); ++position) {
    columns[static_cast<std::size_t>(ColumnOfJob(crew.At(position)->GetJob()))].push_back(position);
  }
  return columns;
}

JobBoard MakeJobBoard(const CrewQueue& crew) {
  JobBoard board;
  board.columns = SplitCrewByJob(crew);
  for (int column = 0; column < kJobColumnCount; ++column) {
    if (!board.columns[static_cast<std::size_t>(column)].empty()) {
      board.active = column;
      break;
    }
  }
  return board;
}

// Steps round the columns with wrap-around, starting next to `from`. Returns `from` when every
// other column is empty.
int NextNonEmptyColumn(const JobColumns& columns, int from, bool right) {
  for (int step = 1; step < kJobColumnCount; ++step) {
    const int column = (from + (right ? step : kJobColumnCount - step)) % kJobColumnCount;
    if (!columns[static_cast<std::size_t>(column)].empty()) return column;
  }
  return from;
}

std::int32_t HighlightedCrewPosition(const JobBoard& board) {
  const auto& rows = board.columns[static_cast<std::size_t>(board.active)];
  const ColumnView& view = board.views[static_cast<std::size_t>(board.active)];
  // Returns -1 when the view points past the column's rows, which includes an empty column.
  const std::int32_t index = view.top + view.cursor;
  if (view.top < 0 || view.cursor < 0 || index >= Count(rows)) return -1;
  return rows[static_cast<std::size_t>(index)];
}

// Returns false for Stop or when nothing is highlighted; every other key returns true, even when
// nothing moves.
bool MoveCrewBetweenJobColumns(CrewQueue& crew, JobBoard& board, CarryKey key) {
  const std::int32_t position = HighlightedCrewPosition(board);
  if (position < 0 || key == CarryKey::Stop) return false;
  const int source = board.active;
  const auto& rows = board.columns[static_cast<std::size_t>(source)];
  ColumnView& view = board.views[static_cast<std::size_t>(source)];
  const std::int32_t count = Count(rows);
  const std::int32_t index = view.top + view.cursor;

  if (key == CarryKey::Up || key == CarryKey::Down) {
    const bool up = key == CarryKey::Up;
    // At the column's edge the key is consumed but nothing moves.
    if (up ? index == 0 : index == count - 1) return true;
    // Swapping two queue positions leaves every column's position list valid, so no rebuild is
    // needed.
    crew.Swap(position, rows[static_cast<std::size_t>(up ? index - 1 : index + 1)]);
    ShowRow(view, up ? index - 1 : index + 1);
    return true;
  }

  // Left and right wrap around the columns.
  const int target = (source + (key == CarryKey::Right ? 1 : kJobColumnCount - 1)) % kJobColumnCount;
  const auto& targetRows = board.columns[static_cast<std::size_t>(target)];
  ColumnView& targetView = board.views[static_cast<std::size_t>(target)];
  crew.At(position)->SetJob(JobOfColumn(target));
  // The member goes to the row of the target column it was carried from:
  // before the member shown there, or after the last one.
  const std::int32_t row = targetView.top + view.cursor;
  std::int32_t placed;
  if (row == 0) {
    // Row 0 moves the member to the front of the whole queue, ahead of every column.
    crew.Move(position, 0);
    placed = 0;
  } else if (row < Count(targetRows)) {
    crew.Move(position, targetRows[static_cast<std::size_t>(row)]);
    placed = row;
  } else {
    // Appending puts the member after everyone in the queue, and so after the target's last
    // member.
    crew.Move(position, crew.GetCount());
    placed = Count(targetRows);
  }
  // The source column lost a row: scroll it back when its end was showing.
  if (view.top >= count - kJobColumnRows && view.top > 0) --view.top;

  // The move shifted queue positions, so the columns are rebuilt before the views are fitted to
  // them.
  board.columns = SplitCrewByJob(crew);
  board.active = target;
  ShowRow(targetView, placed);
  for (int column = 0; column < kJobColumnCount; ++column) {
    KeepInside(board.views[static_cast<std::size_t>(column)], Count(board.columns[static_cast<std::size_t>(column)]));
  }
  return true;
}

// Items 0 to 6 pick a sort key, 7 runs the automatic assignment, and 8 and 9 set every job. Any
// other item does nothing.
void ApplyCrewOrder(CrewQueue& crew, int item) {
  static constexpr std::int32_t kSortKeys[] = {kSortName,        kSortRace,     kSortPerformance, kSortMaintenance,
                                               kSortMilitary,    kSortNavigation, kSortResearch};
  if (item >= 0 && item < static_cast<int>(std::size(kSortKeys))) {
    crew.Sort(kSortKeys[item]);
  } else if (item == 7) {
    crew.AutoAssignJobs();
  } else if (item == 8) {
    crew.SetAllJobs(kJobResearch);
  } else if (item == 9) {
    crew.SetAllJobs(kJobMaintenance);
  }
}

// Clamps to 0..4 and then adds one, so schedule 7 gives item 5 and -3 gives item 1.
int ScheduleItemFor(std::int32_t schedule) { return std::clamp(schedule, 0, 4) + 1; }

// Values outside 1..100 give -1. Otherwise 100 and 91 give band 0, 90 gives band 1 and 1 gives
// band 9.
int MoraleQuoteBand(std::int32_t morale) {
  if (morale < 1 || morale > 100) return -1;
  return (100 - morale) / 10;
}
