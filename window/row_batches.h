#pragma once

// Rows a worker hands to a result list: gathered on the worker and passed to the window thread
// in batches, by count and by time, so a million rows make a few hundred calls, not a million.
// Both jobs hand their rows over so: the traversal to the first list, the search to the second.
// Each insertion costs the list's view a pass over all its rows (its vertical header recomputes
// every row's position), so insertions into a long list are spaced in proportion to its length.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "window/result_list_model.h"

namespace velmora::window {

class ResultListView;

class RowBatches {
 public:
  static constexpr std::size_t kMaxRows = 8192;
  static constexpr std::chrono::milliseconds kMaxWait{25};
  // How many rows, kept or skipped, pass between two looks at the clock.
  static constexpr std::size_t kClockRows = 64;
  // The least time between two insertions, per row the list holds: 200 ms at 20,000,000 rows,
  // where the view's pass takes some 15 ms; below 2,500,000 rows kMaxWait paces them.
  static constexpr std::chrono::nanoseconds kPausePerListRow{10};

  // `list` must outlive the worker (the window joins its workers before it goes). `generation`
  // is the list's generation once the job has emptied it, taken on the window thread: rows reach
  // the list only while it holds this job's rows, so a list emptied since takes none of them.
  RowBatches(ResultListView& list, std::uint64_t generation);

  // Keeps the row; passes the batch on once it is full or, looked at every kClockRows rows, the
  // oldest row has waited long enough.
  void Add(ResultRow row);
  // Counts a row the worker went past without keeping it (a search's row that did not match):
  // the clock is looked at by the rows gone through, not only by those kept, so a row kept
  // reaches the list in time however few rows are kept after it.
  void Skip();
  // Passes on whatever is kept, and has it inserted now.
  void Flush();
  // Passes on whatever is kept; once every row has reached the list, the window thread draws the
  // list again (while it holds this job's rows) and runs `endStep`, when given.
  void Finish(std::function<void()> endStep);

  struct Queue;

 private:
  // One more row gone through; every kClockRows rows, hands over what has waited long enough.
  void CountRow();
  // Hands the kept rows to the queue; asks the window thread to insert them if `now` or once the
  // pause since the last insertion is over.
  void HandOver(bool now);

  std::shared_ptr<Queue> queue_;
  std::vector<ResultRow> pending_;
  std::chrono::steady_clock::time_point firstPending_;
  std::size_t rowsSinceClock_ = 0;
  // Batches handed over while the pause since the last insertion lasted, not yet asked for.
  bool handedNotPosted_ = false;
};

}  // namespace velmora::window
