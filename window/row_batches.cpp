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
  explicit Queue(ResultListView& resultList) : list(resultList) {}

  ResultListView& list;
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
  queue.list.Model().AppendBatches(std::move(batches));
}

}  // namespace

RowBatches::RowBatches(ResultListView& list) : queue_(std::make_shared<Queue>(list)) {}

void RowBatches::Add(ResultRow row) {
  const auto now = std::chrono::steady_clock::now();
  if (pending_.empty()) {
    pending_.reserve(kMaxRows);
    firstPending_ = now;
  }
  pending_.push_back(std::move(row));
  if (pending_.size() >= kMaxRows || now - firstPending_ >= kMaxWait) HandOver(false);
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
  }
  if (post) PostToWindow([queue = queue_] { AppendHandedOver(*queue); });
}

}  // namespace velmora::window
