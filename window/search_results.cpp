#include "window/search_results.h"

#include "window/logic/value_views.h"

namespace velmora::window {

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

}  // namespace velmora::window
