#pragma once

// A main window over the real process list with the helper target chosen, and the traversal's
// controls set and read the way a user would.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "recorded_boxes.h"
#include "state/globals.h"
#include "tests/support/target_process.h"
#include "window/combo_items.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/texts.h"
#include "window/workers.h"
#include "window_target.h"

namespace velmora::window::testing {

class TraversalWindow {
 public:
  static constexpr int kTimeoutMs = 60000;

  explicit TraversalWindow(const test::TargetProcess& target)
      : TraversalWindow(platform::NativeProcessPort()) {
    Choose(target);
  }
  // Over another port, with no process chosen yet.
  explicit TraversalWindow(platform::ProcessPort& port) {
    state::InitGlobals();
    window_ = std::make_unique<MainWindow>(port);
    QCoreApplication::processEvents();  // the set-up
  }

  MainWindow& Window() { return *window_; }
  template <typename Control>
  Control* Find(std::string_view name) {
    return window_->Find<Control>(name);
  }
  ResultListModel& List() { return window_->Find<ResultListView>(kTraversalList)->Model(); }
  int Rows() { return List().RowCount(); }
  // The GBK text of a cell of the first list, rows and columns from 1.
  std::string Cell(int row, int column) { return List().CellText(row, column); }

  // Chooses the helper target in the process list, refreshing it first when it is new.
  bool Choose(const test::TargetProcess& target) { return Choose(ProcessListItem(target)); }
  bool Choose(const QString& item) {
    auto& combo = *window_->Find<QComboBox>(kProcessCombo);
    if (combo.findText(item) < 0) window_->Find<QPushButton>(kRefreshProcessesButton)->click();
    const int index = combo.findText(item);
    combo.setCurrentIndex(index);
    return index >= 0;
  }

  void Type(std::string_view edit, const QString& text) {
    window_->Find<QLineEdit>(edit)->setText(text);
  }
  void Offsets(const std::vector<QString>& texts) {
    static constexpr std::string_view kEdits[] = {
        kOffsetBoxes[0], kOffsetBoxes[1], kOffsetBoxes[2], kOffsetBoxes[3], kOffsetBoxes[4],
        kOffsetBoxes[5], kOffsetBoxes[6], kOffsetBoxes[7], kOffsetBoxes[8], kOffsetBoxes[9]};
    for (std::size_t k = 0; k < std::size(kEdits); ++k) {
      Type(kEdits[k], k < texts.size() ? texts[k] : QString());
    }
  }
  // One sweep's switch, level, count and step; `sweep` 1 or 2.
  void Sweep(int sweep, bool on, int level = 1, const QString& count = "100",
             const QString& step = "4") {
    const bool first = sweep == 1;
    window_->Find<QCheckBox>(first ? kSweep1Check : kSweep2Check)->setChecked(on);
    ComboSetCurrentItem(*window_->Find<QComboBox>(first ? kLevel1Combo : kLevel2Combo), level);
    Type(first ? kCount1Box : kCount2Box, count);
    Type(first ? kStep1Box : kStep2Box, step);
  }

  // Clears the count of an earlier run first, so WaitForRows waits for this one's rows.
  void ClickStart() {
    state::ProgressDone.store(0);
    window_->Find<QPushButton>(kStartTraversalButton)->click();
  }
  // False when the stop button could not be clicked.
  bool ClickStop() {
    auto* stop = window_->Find<QPushButton>(kStopTraversalButton);
    if (!stop->isEnabled()) return false;
    stop->click();
    return true;
  }
  // Waits until the worker has ended and the window has taken everything it sent.
  static bool WaitUntilDone() {
    return QTest::qWaitFor([] { return !WorkerRunning(); }, kTimeoutMs);
  }
  bool Run() {
    ClickStart();
    return WaitUntilDone();
  }
  static bool WaitForRows(std::int32_t counted) {
    return QTest::qWaitFor([counted] { return state::ProgressDone.load() >= counted; }, kTimeoutMs);
  }

  QString ProgressCaption() { return window_->Find<QLabel>(kProgressLabel)->text(); }
  int RingPosition() { return window_->Find<RingProgress>(kProgressRing)->Position(); }

  // Every control that a run switches, against its idle state; empty when all are idle.
  QString NotIdle() {
    QString wrong;
    const auto expect = [&](std::string_view name, bool disabled, bool hidden) {
      auto* control = window_->Find<QWidget>(name);
      if (control->testAttribute(Qt::WA_ForceDisabled) != disabled || control->isHidden() != hidden)
        wrong += QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + ' ';
    };
    expect(kStartTraversalButton, false, false);
    expect(kStopTraversalButton, true, false);
    expect(kStartSearchButton, false, false);
    expect(kStopSearchButton, true, false);
    expect(kProgressRing, false, true);
    expect(kProgressBackRing, false, true);
    expect(kProgressLabel, false, true);
    expect(kTraversalList, false, false);
    expect(kSearchList, false, false);
    expect(kResultTabs, false, false);
    if (window_->Jobs().run != RunState::kIdle) wrong += "run-state";
    return wrong;
  }

 private:
  std::unique_ptr<MainWindow> window_;
};

}  // namespace velmora::window::testing
