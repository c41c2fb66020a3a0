#pragma once

// Rows a worker hands to a result list: gathered on the worker and passed to the window thread
// in batches, by count and by time, so a million rows make a few hundred calls, not a million.

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "window/result_list_model.h"

namespace velmora::window {

class ResultListView;

class RowBatches {
 public:
  static constexpr std::size_t kMaxRows = 8192;
  static constexpr std::chrono::milliseconds kMaxWait{25};

  // `list` must outlive the worker (the window joins its workers before it goes).
  explicit RowBatches(ResultListView& list);

  // Keeps the row; passes the batch on once it is full or the oldest row has waited long enough.
  void Add(ResultRow row);
  // Passes on whatever is kept.
  void Flush();

  struct Queue;

 private:
  std::shared_ptr<Queue> queue_;
  std::vector<ResultRow> pending_;
  std::chrono::steady_clock::time_point firstPending_;
};

}  // namespace velmora::window
