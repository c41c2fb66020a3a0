#pragma once

// A multi-column result list over a ResultListModel. Besides the model's columns it keeps each
// column's least width, and it reports the mouse events a handler can be bound to, with rows and
// columns numbered from 1.

#include <QTableView>
#include <vector>

#include "window/result_list_model.h"

namespace velmora::window {

class ResultListView : public QTableView {
  Q_OBJECT

 public:
  explicit ResultListView(QWidget* parent);

  ResultListModel& Model() { return model_; }
  const ResultListModel& Model() const { return model_; }
  // Appends a column with its width, least width and alignments.
  void AppendColumn(const ListColumn& column);
  int ColumnMinimumWidth(int column) const;
  // Repaints what the list holds now. The list keeps painting while a job adds rows: a model
  // that takes rows in batches makes the view draw only what is visible.
  void Redraw();

 signals:
  void cellDoubleClicked(int row, int column);
  void cellRightClicked(int row, int column);
  void cellRightDoubleClicked(int row, int column);
  void mouseEntered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void KeepMinimumWidth(int section, int newSize);
  // Puts a new, empty row header in place of the one the list has.
  void RenewRowHeader();

  ResultListModel model_;
  std::vector<int> minimumWidths_;
};

}  // namespace velmora::window
