#pragma once

// The rows of the second result list: copies of the first list's rows that a search matched.
// The search worker makes the copies on its own thread and hands them over as the traversal
// hands over its rows (RowBatches).

#include <cstdint>
#include <string>

#include "window/result_list_model.h"

namespace velmora::window {

// The text of a cell of the second list: the copied row's chain, then the views of its bytes with
// the UNICODE cell made anew from the byte-array cell.
std::string SearchResultCellText(const ResultRow& row, int column);

// The copy of first-list row `sourceRow` (from 1) that the second list holds.
ResultRow SearchCopyOfRow(const ResultRow& source, std::int32_t sourceRow);

}  // namespace velmora::window
