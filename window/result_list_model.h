#pragma once

// The rows of a result list, kept compact: a row holds its chain text and the eight bytes read at
// its end (a search result also the number of the first-list row it copies); a cell's text is
// made only when the cell is shown. Rows arrive in batches, one insertion per batch.

#include <QAbstractTableModel>
#include <QColor>
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "window/logic/chain_text.h"
#include "window/segmented_rows.h"

namespace velmora::window {

// 32 bytes: the chain shares its shape with the rows of its run, so a million rows keep some
// 32 MB, and a search copy shares the chain of the row it copies.
struct ResultRow {
  ChainText chain;  // GBK, bracket form
  std::array<std::uint8_t, 8> bytes{};
  std::int32_t sourceRow = 0;  // search results only: the first-list row copied, from 1
  bool readable = true;        // traversal rows: whether the whole chain could be read
};
static_assert(sizeof(ResultRow) <= 32, "a million rows must stay near 32 MB");

using ResultRows = SegmentedRows<ResultRow>;

// The text colour of a value that could not be read, in the lists and the watch panel alike.
QColor UnreadableColor();

struct ListColumn {
  std::string title;  // GBK
  int width = 100;
  int minimumWidth = 0;
  Qt::Alignment titleAlignment = Qt::AlignHCenter;
  Qt::Alignment cellAlignment = Qt::AlignLeft;
};

class ResultListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The GBK text of a cell; columns numbered from 1.
  using CellTextFunction = std::function<std::string(const ResultRow& row, int column)>;

  explicit ResultListModel(QObject* parent = nullptr);

  void AppendColumn(const ListColumn& column);
  const ListColumn& Column(int number) const {
    return columns_.at(static_cast<std::size_t>(number - 1));
  }
  // Takes a batch made on a worker; the window thread only moves its vector in.
  void AppendRows(std::vector<ResultRow> rows);
  // Several batches in one insertion.
  void AppendBatches(std::vector<std::vector<ResultRow>> batches);
  void Clear();
  // Clears the list and hands its rows over, so a caller can free them on another thread.
  ResultRows TakeRows();
  // Rows numbered from 1.
  const ResultRow& Row(int number) const { return rows_.at(static_cast<std::size_t>(number - 1)); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Changes when the rows are cleared; rows are only appended otherwise, so while it stands
  // row k is the row it was.
  std::uint64_t Generation() const { return generation_; }
  // For a thread other than the window thread: runs read(rows, generation) while the rows stay
  // as they are. The window thread, which alone changes them, waits meanwhile.
  template <typename Read>
  decltype(auto) ReadRowsLocked(Read&& read) const {
    std::shared_lock lock(rowsLock_);
    return read(std::as_const(rows_), generation_);
  }
  std::string CellText(int row, int column) const;
  // By default column 1 shows the chain and columns 2 to 10 the value views of the bytes.
  void SetCellTextFunction(CellTextFunction function);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<ListColumn> columns_;
  // As the batches came, so a batch appended to a million rows never moves the rows already held.
  ResultRows rows_;
  CellTextFunction cellText_;
  std::uint64_t generation_ = 0;
  // Held by the window thread while it changes rows_ or generation_, by another thread while it
  // reads them.
  mutable std::shared_mutex rowsLock_;
};

}  // namespace velmora::window
