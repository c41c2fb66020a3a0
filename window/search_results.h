#pragma once

// The search's road between the two result lists: the worker takes the first list's rows once,
// tests them on its own thread, and the copies of the matching rows reach the second list in
// batches through the window thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "window/logic/value_views.h"
#include "window/result_list_model.h"

namespace velmora::window {

class MainWindow;

// The eight bytes of every first-list row, as they stood when taken.
struct FirstListRows {
  std::vector<Bytes8> bytes;     // row k at k - 1
  std::uint64_t generation = 0;  // of the first list's model when taken
};

// Window thread.
FirstListRows TakeFirstListRows(const ResultListModel& firstList);

// The text of a cell of the second list: the copied row's chain, then the views of its bytes with
// the UNICODE cell made anew from the byte-array cell.
std::string SearchResultCellText(const ResultRow& row, int column);

// The copy of first-list row `sourceRow` (from 1) that the second list holds.
ResultRow SearchCopyOfRow(const ResultRow& source, std::int32_t sourceRow);

// Appends copies of the first-list rows numbered in `sourceRows`, in order, to the second list,
// unless the first list was cleared after `generation`: then those rows are gone and nothing is
// copied. Window thread.
void AppendSearchCopies(MainWindow& window, std::span<const std::int32_t> sourceRows,
                        std::uint64_t generation);

// The worker's side: collects the rows to copy and sends them to the window thread in batches.
class SearchResultsWriter {
 public:
  static constexpr std::size_t kBatchRows = 4096;

  SearchResultsWriter(MainWindow& window, std::uint64_t generation)
      : window_(window), generation_(generation) {}

  // Appends a copy of first-list row `sourceRow` (from 1) to the second list; it is sent with its
  // batch.
  void CopyRowToSearchResults(std::int32_t sourceRow);
  // Sends the rows collected so far.
  void Flush();

 private:
  MainWindow& window_;
  std::uint64_t generation_;
  std::vector<std::int32_t> pending_;
};

}  // namespace velmora::window
