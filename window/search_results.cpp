#include "window/search_results.h"

#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/workers.h"

namespace velmora::window {

FirstListRows TakeFirstListRows(const ResultListModel& firstList) {
  FirstListRows rows;
  rows.generation = firstList.Generation();
  rows.bytes.reserve(static_cast<std::size_t>(firstList.RowCount()));
  for (int k = 1; k <= firstList.RowCount(); ++k) rows.bytes.push_back(firstList.Row(k).bytes);
  return rows;
}

std::string SearchResultCellText(const ResultRow& row, int column) {
  if (column == 1) return row.chain;
  if (column < 2 || column > kViewCount + 1) return {};
  return CopiedCellText(row.bytes, static_cast<ValueView>(column - 1));
}

ResultRow SearchCopyOfRow(const ResultRow& source, std::int32_t sourceRow) {
  // The bytes are the ones column 8 shows as hex digits; the second list's cell text makes
  // column 10 from them.
  return {.chain = source.chain, .bytes = source.bytes, .sourceRow = sourceRow};
}

void AppendSearchCopies(MainWindow& window, std::span<const std::int32_t> sourceRows,
                        std::uint64_t generation) {
  const ResultListModel& firstList = window.Find<ResultListView>("超级列表框EX1")->Model();
  if (firstList.Generation() != generation) return;
  std::vector<ResultRow> copies;
  copies.reserve(sourceRows.size());
  for (std::int32_t k : sourceRows) {
    if (k < 1 || k > firstList.RowCount()) continue;
    copies.push_back(SearchCopyOfRow(firstList.Row(k), k));
  }
  window.Find<ResultListView>("超级列表框EX2")->Model().AppendRows(std::move(copies));
}

void SearchResultsWriter::CopyRowToSearchResults(std::int32_t sourceRow) {
  pending_.push_back(sourceRow);
  if (pending_.size() >= kBatchRows) Flush();
}

void SearchResultsWriter::Flush() {
  if (pending_.empty()) return;
  PostToWindow(&window_, [&window = window_, rows = std::move(pending_), generation = generation_] {
    AppendSearchCopies(window, rows, generation);
  });
  pending_.clear();
  pending_.reserve(kBatchRows);
}

}  // namespace velmora::window
