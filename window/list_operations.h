#pragma once

// The row and cell operations the handlers use on a result list, with rows and columns numbered
// from 1. A number that names no row of the list (a kept source row after a new traversal) is
// harmless: it reads as an empty cell, selects nothing and scrolls nowhere.

#include <cstdint>
#include <string>

namespace velmora::window {

class ResultListView;

// The GBK text of a cell; the empty text for a cell the list does not have.
std::string ListCellText(const ResultListView& list, int row, int column);
// The integer kept with a cell: in column 1 of a search result the first-list row it copies;
// 0 for every other cell and for a cell the list does not have.
std::int32_t ListCellValue(const ResultListView& list, int row, int column);
// Selects the row, makes it current and deselects every other; for a row the list does not
// have, no row stays selected.
void ListSelectRow(ResultListView& list, int row);
// Scrolls the list so that the row is its first one shown (as far as the rows below it allow);
// a row the list does not have changes nothing.
void ListScrollToRow(ResultListView& list, int row);

}  // namespace velmora::window
