#pragma once

// The search's road between the two result lists. The worker reads the first list's rows under
// the list's lock, tests them and makes the copies of the matching rows on its own thread; the
// window thread only moves the copies into the second list, a slice per event, so the window keeps
// answering whatever the number of matches.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/result_list_model.h"

namespace velmora::window {

class MainWindow;

// The second list's generation when the search emptied it: copies reach the list only while it
// is still this search's (no newer search has emptied it since).
using SearchListGeneration = std::uint64_t;

// The text of a cell of the second list: the copied row's chain, then the views of its bytes with
// the UNICODE cell made anew from the byte-array cell.
std::string SearchResultCellText(const ResultRow& row, int column);

// The copy of first-list row `sourceRow` (from 1) that the second list holds.
ResultRow SearchCopyOfRow(const ResultRow& source, std::int32_t sourceRow);

// True while copies that a search made have not all reached the second list, or its end step has
// not run.
bool SearchCopiesPending();

// The worker's side: collects the copies and hands them to the window thread, which appends them
// a slice per event, in order.
class SearchResultsWriter {
 public:
  static constexpr std::size_t kHandOverRows = 4096;

  // `window` is made on the window thread.
  SearchResultsWriter(QPointer<MainWindow> window, SearchListGeneration generation);
  ~SearchResultsWriter();
  SearchResultsWriter(const SearchResultsWriter&) = delete;
  SearchResultsWriter& operator=(const SearchResultsWriter&) = delete;

  // Appends a copy of `source`, first-list row `sourceRow` (from 1), to the second list.
  void CopyRowToSearchResults(const ResultRow& source, std::int32_t sourceRow);
  // Hands over what is left; `endStep`, when given, runs on the window thread after the last
  // copy has reached the list.
  void Finish(std::function<void()> endStep);

  struct Queue;

 private:
  // Passes the pending copies to the queue and posts a drain unless one is waiting.
  void HandOver(bool finishing, std::function<void()> endStep);

  std::shared_ptr<Queue> queue_;
  std::vector<ResultRow> pending_;
};

}  // namespace velmora::window
