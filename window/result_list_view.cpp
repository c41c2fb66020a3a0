/*
 * A table view that owns its ResultListModel, selects whole single rows, allows no editing and
 * turns mouse events into signals with rows and columns numbered from 1. Each appended column goes
 * to the model and its least width to minimumWidths_, in the same order, so a header section index
 * is also an index into that vector and a section resized below its least width is set back to it.
 * The row header is replaced by a fresh hidden one at construction and after every model reset.
 */
#include "window/result_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace velmora::window {

ResultListView::ResultListView(QWidget* parent) : QTableView(parent), model_(this) {
  setModel(&model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  RenewRowHeader();
  // A header keeps room for every row it has held through any reset: emptied after twenty
  // million rows, it would go on holding some 160 MB. A new one holds none.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { RenewRowHeader(); });
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(1);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int newSize) { KeepMinimumWidth(section, newSize); });
}

void ResultListView::AppendColumn(const ListColumn& column) {
  model_.AppendColumn(column);
  minimumWidths_.push_back(column.minimumWidth);
  // columnCount() already counts the new column, so minus 1 gives its 0-based section: the third
  // column appended lands in section 2.
  setColumnWidth(model_.columnCount() - 1, column.width);
}

int ResultListView::ColumnMinimumWidth(int column) const {
  // Columns are numbered from 1; at() throws for a column never appended.
  return minimumWidths_.at(static_cast<std::size_t>(column - 1));
}

void ResultListView::Redraw() {
  viewport()->update();
}

void ResultListView::RenewRowHeader() {
  auto* header = new QHeaderView(Qt::Vertical, this);
  // As QTableView makes its own, hidden here.
  header->setSectionsClickable(true);
  header->setHighlightSections(true);
  header->setVisible(false);
  header->setDefaultSectionSize(22);
  setVerticalHeader(header);  // deletes the former one
}

void ResultListView::KeepMinimumWidth(int section, int newSize) {
  const auto at = static_cast<std::size_t>(section);
  // Sections with no recorded width pass unchanged. The resize emits sectionResized again with the
  // least width, which fails this test, so the snap-back ends there.
  if (at < minimumWidths_.size() && newSize < minimumWidths_[at]) {
    horizontalHeader()->resizeSection(section, minimumWidths_[at]);
  }
}

void ResultListView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::RightButton && index.isValid()) {
    // Only a right press on a cell is reported; adding 1 turns Qt's 0-based row and column into
    // the numbering from 1.
    emit cellRightClicked(index.row() + 1, index.column() + 1);
  }
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  if (event->button() == Qt::LeftButton)
    emit cellDoubleClicked(index.row() + 1, index.column() + 1);
  if (event->button() == Qt::RightButton) {
    emit cellRightDoubleClicked(index.row() + 1, index.column() + 1);
  }
}

void ResultListView::enterEvent(QEnterEvent* event) {
  QTableView::enterEvent(event);
  emit mouseEntered();
}

}  // namespace velmora::window
