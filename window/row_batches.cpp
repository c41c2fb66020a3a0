#include "window/row_batches.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "window/result_list_view.h"
#include "window/workers.h"

namespace velmora::window {

// The batches between the worker and the window thread. At most one append is posted at a time
// and it takes every batch handed over by then, so a window thread that falls behind catches up
// in one insertion instead of finding a backlog of events that it serves all at once.
struct RowBatches::Queue {
  Queue(ResultListView& resultList, std::uint64_t listGeneration)
      : list(resultList), generation(listGeneration) {}

  bool StillThisJobs() const { return list.Model().Generation() == generation; }

  ResultListView& list;
  const std::uint64_t generation;
  std::mutex mutex;
  std::vector<std::vector<ResultRow>> batches;
  bool appendPosted = false;
  std::size_t rowsHanded = 0;  // by this worker, so the rows the list will hold
  std::chrono::steady_clock::time_point lastPost;
};

namespace {

void AppendHandedOver(RowBatches::Queue& queue) {
  std::vector<std::vector<ResultRow>> batches;
  {
    std::lock_guard lock(queue.mutex);
    batches = std::exchange(queue.batches, {});
    queue.appendPosted = false;
  }
  if (queue.StillThisJobs()) queue.list.Model().AppendBatches(std::move(batches));
}

}  // namespace

RowBatches::RowBatches(ResultListView& list, std::uint64_t generation)
    : queue_(std::make_shared<Queue>(list, generation)) {}

void RowBatches::Add(ResultRow row) {
  if (pending_.empty()) {
    pending_.reserve(kMaxRows);
    firstPending_ = std::chrono::steady_clock::now();
  }
  pending_.push_back(std::move(row));
  if (pending_.size() >= kMaxRows) {
    HandOver(false);
  } else {
    CountRow();
  }
}

void RowBatches::Skip() {
  CountRow();
}

void RowBatches::CountRow() {
  // The clock is asked every kClockRows rows only: a search that copies most rows would
  // otherwise spend a fifth of its time reading it.
  if (++rowsSinceClock_ < kClockRows) return;
  rowsSinceClock_ = 0;
  const bool due =
      !pending_.empty() && std::chrono::steady_clock::now() - firstPending_ >= kMaxWait;
  if (due || handedNotPosted_) HandOver(false);
}

void RowBatches::Flush() {
  HandOver(true);
}

void RowBatches::HandOver(bool now) {
  Queue& queue = *queue_;
  bool post = false;
  {
    std::lock_guard lock(queue.mutex);
    if (!pending_.empty()) {
      // A batch sent early by time keeps no unused room in the list.
      pending_.shrink_to_fit();
      queue.rowsHanded += pending_.size();
      queue.batches.push_back(std::exchange(pending_, {}));
    }
    const auto time = std::chrono::steady_clock::now();
    const auto pause = kPausePerListRow * static_cast<std::int64_t>(queue.rowsHanded);
    post = !queue.batches.empty() && !queue.appendPosted && (now || time - queue.lastPost >= pause);
    if (post) {
      queue.appendPosted = true;
      queue.lastPost = time;
    }
    // A posted append takes every batch handed over before it runs.
    handedNotPosted_ = !queue.batches.empty() && !queue.appendPosted;
  }
  if (post) PostToWindow([queue = queue_] { AppendHandedOver(*queue); });
}

void RowBatches::Finish(std::function<void()> endStep) {
  Flush();
  // Calls run in the order posted, so the append that takes the last batch runs before this.
  PostToWindow([queue = queue_, endStep = std::move(endStep)] {
    if (queue->StillThisJobs()) queue->list.Redraw();
    if (endStep) endStep();
  });
}

}  // namespace velmora::window
