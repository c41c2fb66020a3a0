/*
 * A table model over result rows: rows and columns are appended under Qt's insert signals, cell
 * texts come from a replaceable function, and a row whose chain was unreadable is drawn grey with
 * a tip. Row, Column and CellText take numbers from 1, so data and headerData add 1 to Qt's
 * 0-based indexes. rowsLock_ is held only while rows_ changes, and generation_ counts each time
 * the rows are taken away.
 */
#include "window/result_list_model.h"

#include <QColor>
#include <utility>

#include "window/logic/value_views.h"
#include "window/logic/warning_texts.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

// Column 1 the chain, columns 2 to 10 the value views of the row's bytes.
std::string RowCellText(const ResultRow& row, int column) {
  // Column 5 asks for ValueView(4); outside the range the cell text is empty.
  if (column == 1) return row.chain;
  if (column < 2 || column > kViewCount + 1) return {};
  return CellText(row.bytes, static_cast<ValueView>(column - 1));
}

}  // namespace

QColor UnreadableColor() {
  return QColor(Qt::gray);
}

ResultListModel::ResultListModel(QObject* parent)
    : QAbstractTableModel(parent), cellText_(&RowCellText) {}

void ResultListModel::AppendColumn(const ListColumn& column) {
  const int at = static_cast<int>(columns_.size());
  beginInsertColumns({}, at, at);
  columns_.push_back(column);
  endInsertColumns();
}

void ResultListModel::AppendRows(std::vector<ResultRow> rows) {
  std::vector<std::vector<ResultRow>> batches;
  batches.push_back(std::move(rows));
  AppendBatches(std::move(batches));
}

void ResultListModel::AppendBatches(std::vector<std::vector<ResultRow>> batches) {
  std::size_t count = 0;
  for (const auto& batch : batches) count += batch.size();
  // With no rows it returns before beginInsertRows, whose last row would otherwise be first - 1.
  if (count == 0) return;
  const int first = static_cast<int>(rows_.size());
  // One insert signal covers every batch: with 10 rows held and batches of 3 and 4, rows 10 to 16
  // are announced.
  beginInsertRows({}, first, first + static_cast<int>(count) - 1);
  {
    // rowsLock_ guards only the change to rows_; the insert signals go out without holding it.
    std::unique_lock lock(rowsLock_);
    for (auto& batch : batches) rows_.Append(std::move(batch));
  }
  endInsertRows();
}

void ResultListModel::Clear() {
  TakeRows();
}

ResultRows ResultListModel::TakeRows() {
  beginResetModel();
  ResultRows rows;
  {
    std::unique_lock lock(rowsLock_);
    // The rows leave the model whole, and generation_ is raised under the same lock, so its change
    // and the emptying are seen together.
    rows = std::exchange(rows_, {});
    ++generation_;
  }
  endResetModel();
  return rows;
}

std::string ResultListModel::CellText(int row, int column) const {
  return cellText_(Row(row), column);
}

void ResultListModel::SetCellTextFunction(CellTextFunction function) {
  beginResetModel();
  cellText_ = std::move(function);
  endResetModel();
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToDisplay(CellText(index.row() + 1, index.column() + 1));
    case Qt::TextAlignmentRole:
      return (Column(index.column() + 1).cellAlignment | Qt::AlignVCenter).toInt();
    case Qt::ForegroundRole:
      // A row whose chain could not be read keeps its zero texts (the search and the clipboard
      // take them as they are) but is drawn apart, so a failed read never passes for a 0.
      return Row(index.row() + 1).readable ? QVariant() : QVariant(UnreadableColor());
    case Qt::ToolTipRole:
      return Row(index.row() + 1).readable ? QVariant() : QVariant(ToDisplay(kUnreadableTip));
    default:
      return {};
  }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal sections inside the column count get a header; rows have none.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToDisplay(Column(section + 1).title);
    case Qt::TextAlignmentRole:
      return (Column(section + 1).titleAlignment | Qt::AlignVCenter).toInt();
    default:
      return {};
  }
}

}  // namespace velmora::window
