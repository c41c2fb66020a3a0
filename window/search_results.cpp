#include "window/search_results.h"

#include <QPointer>
#include <algorithm>
#include <atomic>
#include <mutex>

#include "window/logic/value_views.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

// Queues alive: held by a writer or by a drain that waits for the window thread.
std::atomic<int> liveQueues{0};

ResultListView& SecondList(MainWindow& window) {
  return *window.Find<ResultListView>(kSearchList);
}

}  // namespace

// The copies between the worker and the window thread. At most one drain is posted at a time, so
// the window thread never finds a backlog of copies queued as separate events.
struct SearchResultsWriter::Queue {
  Queue(QPointer<MainWindow> searchedWindow, SearchListGeneration listGeneration)
      : window(std::move(searchedWindow)), generation(listGeneration) {
    liveQueues.fetch_add(1);
  }
  ~Queue() { liveQueues.fetch_sub(1); }

  const QPointer<MainWindow> window;  // looked at on the window thread only
  const SearchListGeneration generation;
  std::mutex mutex;
  std::vector<std::vector<ResultRow>> batches;
  bool drainPosted = false;
  bool finished = false;
  std::function<void()> endStep;
};

namespace {

using Queue = SearchResultsWriter::Queue;

void PostDrain(std::shared_ptr<Queue> queue);

// Window thread: appends every batch handed over so far in one insertion (the list moves the
// batches in whole, so the cost does not grow with their rows); after the last copy the list is
// drawn again and the end step runs.
void Drain(MainWindow& window, const std::shared_ptr<Queue>& queue) {
  std::vector<std::vector<ResultRow>> batches;
  std::function<void()> endStep;
  bool finished = false;
  {
    std::lock_guard lock(queue->mutex);
    batches = std::exchange(queue->batches, {});
    queue->drainPosted = false;
    finished = queue->finished;
    if (finished) endStep = std::move(queue->endStep);
  }
  ResultListView& list = SecondList(window);
  const bool stillThisSearchs = list.Model().Generation() == queue->generation;
  if (stillThisSearchs) list.Model().AppendBatches(std::move(batches));
  if (finished && stillThisSearchs) list.Redraw();
  if (endStep) endStep();
}

void PostDrain(std::shared_ptr<Queue> queue) {
  // A drain can outlive the worker (it posts itself again), so it may find the window gone.
  PostToWindow([queue = std::move(queue)] {
    if (MainWindow* window = queue->window.data()) Drain(*window, queue);
  });
}

}  // namespace

std::string SearchResultCellText(const ResultRow& row, int column) {
  if (column == 1) return row.chain;
  if (column < 2 || column > kViewCount + 1) return {};
  return CopiedCellText(row.bytes, static_cast<ValueView>(column - 1));
}

ResultRow SearchCopyOfRow(const ResultRow& source, std::int32_t sourceRow) {
  // The bytes are the ones column 8 shows as hex digits; the second list's cell text makes
  // column 10 from them.
  return {.chain = source.chain,
          .bytes = source.bytes,
          .sourceRow = sourceRow,
          .readable = source.readable};
}

bool SearchCopiesPending() {
  return liveQueues.load() > 0;
}

SearchResultsWriter::SearchResultsWriter(QPointer<MainWindow> window,
                                         SearchListGeneration generation)
    : queue_(std::make_shared<Queue>(std::move(window), generation)) {
  pending_.reserve(kHandOverRows);
}

SearchResultsWriter::~SearchResultsWriter() = default;

void SearchResultsWriter::CopyRowToSearchResults(const ResultRow& source, std::int32_t sourceRow) {
  pending_.push_back(SearchCopyOfRow(source, sourceRow));
  if (pending_.size() >= kHandOverRows) HandOver(false, {});
}

void SearchResultsWriter::HandOver(bool finishing, std::function<void()> endStep) {
  bool post = false;
  // The last, partial batch keeps no unused room in the list.
  pending_.shrink_to_fit();
  {
    std::lock_guard lock(queue_->mutex);
    if (!pending_.empty()) queue_->batches.push_back(std::move(pending_));
    if (finishing) {
      queue_->finished = true;
      queue_->endStep = std::move(endStep);
    }
    post = !std::exchange(queue_->drainPosted, true);
  }
  pending_.clear();
  pending_.reserve(kHandOverRows);
  if (post) PostDrain(queue_);
}

void SearchResultsWriter::Finish(std::function<void()> endStep) {
  // A drain runs even with no copies left, so the end step runs.
  HandOver(true, std::move(endStep));
}

}  // namespace velmora::window
