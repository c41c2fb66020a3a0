#include "window/row_batches.h"

#include "window/result_list_view.h"
#include "window/workers.h"

namespace velmora::window {

RowBatches::RowBatches(ResultListView& list) : list_(list) {}

void RowBatches::Add(ResultRow row) {
  const auto now = std::chrono::steady_clock::now();
  if (pending_.empty()) {
    pending_.reserve(kMaxRows);
    firstPending_ = now;
  }
  pending_.push_back(std::move(row));
  if (pending_.size() >= kMaxRows || now - firstPending_ >= kMaxWait) Flush();
}

void RowBatches::Flush() {
  if (pending_.empty()) return;
  // A batch sent early by time keeps no unused room in the list.
  pending_.shrink_to_fit();
  PostToWindow([&list = list_, rows = std::move(pending_)]() mutable {
    list.Model().AppendRows(std::move(rows));
  });
  pending_ = {};
}

}  // namespace velmora::window
