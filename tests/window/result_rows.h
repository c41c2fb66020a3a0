#pragma once

// Result rows put straight into the two lists, shown as the traversal and the search show them:
// column 1 the chain, columns 2 to 10 the nine value views of the row's eight bytes.

#include <QTest>
#include <string>
#include <vector>

#include "window/logic/value_views.h"
#include "window/main_window.h"
#include "window/result_lists.h"

namespace velmora::window::testing {

inline void ShowValueViews(MainWindow& window) {
  TraversalList(window).Model().SetCellTextFunction([](const ResultRow& row, int column) {
    return column == 1 ? row.chain.Text() : CellText(row.bytes, static_cast<ValueView>(column - 1));
  });
  SearchList(window).Model().SetCellTextFunction([](const ResultRow& row, int column) {
    return column == 1 ? row.chain.Text()
                       : CopiedCellText(row.bytes, static_cast<ValueView>(column - 1));
  });
}

// `count` rows "[N]+4", N = 1 to count, with zero bytes.
inline std::vector<ResultRow> NumberedRows(int count) {
  std::vector<ResultRow> rows;
  for (int n = 1; n <= count; ++n) rows.push_back({"[" + std::to_string(n) + "]+4", {}, 0});
  return rows;
}

// The selected rows, numbered from 1.
inline std::vector<int> SelectedRows(const ResultListView& list) {
  std::vector<int> rows;
  for (const QModelIndex& index : list.selectionModel()->selectedRows()) {
    rows.push_back(index.row() + 1);
  }
  return rows;
}

// The first row the list shows, numbered from 1.
inline int TopRow(const ResultListView& list) {
  return list.rowAt(0) + 1;
}

// The centre of a cell, in the coordinates of the list's viewport; the cell must be in view.
inline QPoint CellCentre(const ResultListView& list, int row, int column) {
  return list.visualRect(list.model()->index(row - 1, column - 1)).center();
}

}  // namespace velmora::window::testing
