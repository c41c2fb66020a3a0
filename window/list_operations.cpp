/*
 * Gives the handlers 1-based rows and columns over the view's 0-based model and selection. Each
 * operation first checks the number against the model's RowCount, and against columnCount for a
 * cell. An out-of-range number becomes an empty text, a 0, a cleared selection or no scroll, never
 * a model access.
 */
#include "window/list_operations.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "window/result_list_view.h"

namespace velmora::window {
namespace {

bool HasCell(const ResultListView& list, int row, int column) {
  return row >= 1 && row <= list.Model().RowCount() && column >= 1 &&
         column <= list.Model().columnCount();
}

bool HasRow(const ResultListView& list, int row) {
  return row >= 1 && row <= list.Model().RowCount();
}

}  // namespace

std::string ListCellText(const ResultListView& list, int row, int column) {
  return HasCell(list, row, column) ? list.Model().CellText(row, column) : std::string();
}

std::int32_t ListCellValue(const ResultListView& list, int row, int column) {
  return column == 1 && HasRow(list, row) ? list.Model().Row(row).sourceRow : 0;
}

void ListSelectRow(ResultListView& list, int row) {
  QItemSelectionModel& selection = *list.selectionModel();
  if (!HasRow(list, row)) {
    selection.clearSelection();
    return;
  }
  // Row n is model index n - 1. ClearAndSelect with Rows drops every other selection and selects
  // the whole row while making it current.
  selection.setCurrentIndex(list.model()->index(row - 1, 0),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListScrollToRow(ResultListView& list, int row) {
  if (!HasRow(list, row)) return;
  // Keeps the horizontal position: only the rows move.
  const int leftColumn = std::max(0, list.columnAt(0));
  list.scrollTo(list.model()->index(row - 1, leftColumn), QAbstractItemView::PositionAtTop);
}

}  // namespace velmora::window
