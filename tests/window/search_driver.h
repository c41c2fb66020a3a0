#pragma once

// Drives the search panel of a real main window as the user does: chooses a view and a mode by
// clicking their radio buttons, types the boxes, clicks 开始搜索 and waits until the worker is
// done. Shared by the search tests and the search benchmark.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "state/globals.h"
#include "window/logic/search_inputs.h"
#include "window/logic/value_views.h"
#include "window/main_window.h"
#include "window/result_lists.h"
#include "window/workers.h"

namespace velmora::window::testing {

inline void ChooseView(ValueView view) {
  qobject_cast<QAbstractButton*>(state::ViewRadioTable.At(static_cast<std::size_t>(view)))->click();
}
inline void ChooseMode(SearchMode mode) {
  qobject_cast<QAbstractButton*>(state::ModeRadioTable.At(static_cast<std::size_t>(mode)))->click();
}
inline void TypeSearchBoxes(MainWindow& window, const QString& search, const QString& maximum) {
  window.Find<QLineEdit>(kSearchBox)->setText(search);
  window.Find<QLineEdit>(kMaximumBox)->setText(maximum);
}

inline void ClickButton(MainWindow& window, std::string_view name) {
  window.Find<QAbstractButton>(name)->click();
}

// True once no worker runs: every copy a search found has reached the second list by then, since
// the worker's calls run in order and its run ends with the last of them.
inline bool SearchDone() {
  return !WorkerRunning();
}

// Serves the window thread until the search is done and every call its worker posted has been
// made; false when that took longer than the timeout.
inline bool WaitUntilWorkerDone(int timeoutMs = 60000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!SearchDone()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QCoreApplication::processEvents();
  return true;
}

// Serves the window thread until the search has entered its running state.
// Holds the window thread, serving nothing, until `condition` holds; false when it did not within
// the timeout.
template <typename Condition>
bool HoldWindowThreadUntil(Condition condition, int timeoutMs = 60000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool WaitUntilSearchRuns(MainWindow& window, int timeoutMs = 60000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!window.Find<QWidget>(kStopSearchButton)->isEnabled()) {
    if (deadline.hasExpired() || !WorkerRunning()) return false;
    QCoreApplication::processEvents();
  }
  return true;
}

// The controls' idle state as far as the search's toggle moves them.
inline bool SearchControlsIdle(MainWindow& window) {
  return window.Jobs().run == RunState::kIdle &&
         window.Find<QWidget>(kStartSearchButton)->isEnabled() &&
         !window.Find<QWidget>(kStopSearchButton)->isEnabled() &&
         window.Find<QWidget>(kStartTraversalButton)->isEnabled() &&
         window.Find<QWidget>(kProgressRing)->isHidden() &&
         window.Find<QWidget>(kProgressBackRing)->isHidden() &&
         window.Find<QWidget>(kProgressLabel)->isHidden() &&
         window.Find<QWidget>(kSearchList)->isEnabled() &&
         window.Find<QWidget>(kResultTabs)->isEnabled();
}

// The first-list rows that the second list's rows copy, in order.
inline std::vector<std::int32_t> SearchSourceRows(MainWindow& window) {
  std::vector<std::int32_t> rows;
  const ResultListModel& results = SearchList(window).Model();
  for (int r = 1; r <= results.RowCount(); ++r) rows.push_back(results.Row(r).sourceRow);
  return rows;
}

}  // namespace velmora::window::testing
