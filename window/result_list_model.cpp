#include "window/result_list_model.h"

#include <algorithm>
#include <utility>

#include "window/texts.h"

namespace velmora::window {
namespace {

// Until the value views are wired in, a row shows its chain alone.
std::string ChainOnly(const ResultRow& row, int column) {
  return column == 1 ? row.chain : "";
}

}  // namespace

ResultListModel::ResultListModel(QObject* parent)
    : QAbstractTableModel(parent), cellText_(&ChainOnly) {}

void ResultListModel::AppendColumn(const ListColumn& column) {
  const int at = static_cast<int>(columns_.size());
  beginInsertColumns({}, at, at);
  columns_.push_back(column);
  endInsertColumns();
}

void ResultListModel::AppendRows(std::vector<ResultRow> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  {
    std::unique_lock lock(rowsLock_);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
  }
  endInsertRows();
}

void ResultListModel::Reserve(int rows) {
  std::unique_lock lock(rowsLock_);
  rows_.reserve(static_cast<std::size_t>(std::max(rows, 0)));
}

void ResultListModel::Clear() {
  TakeRows();
}

std::vector<ResultRow> ResultListModel::TakeRows() {
  beginResetModel();
  std::vector<ResultRow> rows;
  {
    std::unique_lock lock(rowsLock_);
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
    default:
      return {};
  }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
