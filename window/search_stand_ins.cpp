/*
 * Flips the search's controls between idle and running, counts rows on the shared progress
 * counter, and shows warnings on the window thread. The worker reaches widgets only through
 * PostToWindow or CallOnWindow. ShowMessageBox blocks the worker until the box closes, or until
 * the test's function returns when one is set.
 */
#include "window/search_stand_ins.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/globals.h"
#include "window/logic/progress_rule.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

// Empty until a test sets one; while it is empty, ShowMessageBox uses the modal QMessageBox.
MessageBoxFunction messageBox;

void FlipDisabled(QWidget& control) {
  control.setEnabled(!control.isEnabled());
}
void FlipVisible(QWidget& control) {
  // isHidden reads the widget's own hidden flag, so each call inverts that flag whether or not a
  // parent is shown.
  control.setVisible(control.isHidden());
}

}  // namespace

void ToggleSearchControls(MainWindow& window) {
  FlipDisabled(*window.Find<QWidget>("按钮EX开始搜索"));
  FlipDisabled(*window.Find<QWidget>("按钮EX停止搜索"));
  FlipDisabled(*window.Find<QWidget>("按钮EX开始遍历"));
  FlipVisible(*window.Find<QWidget>("进度条EX2"));
  FlipVisible(*window.Find<QWidget>("进度条EX1"));
  FlipVisible(*window.Find<QWidget>("标签EX进度"));
  FlipDisabled(*window.Find<QWidget>("超级列表框EX2"));
  FlipDisabled(*window.Find<QWidget>("选择夹EX1"));
  // Zeroed on each flip, so the next run counts from 0.
  app::ProgressDone.store(0);
}

void AdvanceProgress(MainWindow& window) {
  // fetch_add returns the count before this row, so the first row gives done = 1; when
  // ProgressAfterRow returns nothing, nothing is posted.
  const std::int32_t done = app::ProgressDone.fetch_add(1) + 1;
  const auto display = ProgressAfterRow(done, app::ProgressTotal.load());
  if (!display) return;
  // The display values are captured by copy, since the window thread may run this after the worker
  // has counted further rows.
  PostToWindow(&window, [&window, shown = *display] {
    window.Find<RingProgress>("进度条EX1")->SetPosition(shown.position);
    window.Find<QLabel>("标签EX进度")->setText(ToDisplay(shown.caption));
  });
}

void OnStopSearchClick(MainWindow& window) {
  app::StopRequested.store(true);
  window.Find<ResultListView>("超级列表框EX2")->viewport()->update();
  ToggleSearchControls(window);
}

void ShowMessageBox(MainWindow& window, std::string_view title, std::string_view message) {
  CallOnWindow(&window, [&window, title, message] {
    if (messageBox) {
      messageBox(title, message);
      return;
    }
    QMessageBox::warning(&window, ToDisplay(title), ToDisplay(message));
  });
}

void SetMessageBoxFunction(MessageBoxFunction function) {
  messageBox = std::move(function);
}

}  // namespace velmora::window
