#include "window/watch_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "app/globals.h"
#include "window/frame_control.h"
#include "window/list_operations.h"
#include "window/logic/chain_expression.h"
#include "window/logic/value_views.h"
#include "window/logic/watch_period.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

ResultListView& TraversalList(MainWindow& window) {
  return *window.Find<ResultListView>("超级列表框EX1");
}

QWidget& Panel(MainWindow& window) {
  return *window.Find<FrameControl>("窗口EX2");
}

QCheckBox& ShowPanelBox(MainWindow& window) {
  return *window.Find<QCheckBox>("选择框EX显示监视");
}

// The timer's period: 0 or less stops it; a new positive period starts it, or restarts it with
// that period; the period it already runs at changes nothing.
void SetTimerPeriod(QTimer& timer, int period) {
  if (period <= 0) {
    timer.stop();
    return;
  }
  if (timer.isActive() && timer.interval() == period) return;
  timer.start(period);
}

}  // namespace

void OnTraversalListRightDoubleClick(MainWindow& window, int row, int /*column*/) {
  ResultListView& list = TraversalList(window);
  ListSelectRow(list, row);
  app::WatchedRow.store(row);
  QLineEdit& address = *window.Find<QLineEdit>("编辑框EX监视地址");
  address.setText(ToDisplay(ListCellText(list, row, 1)));
  app::WatchedExpression.Set(StripChainBrackets(FromDisplay(address.text())));
  Panel(window).setVisible(true);
  ShowPanelBox(window).setChecked(true);
}

void OnWatchToggled(MainWindow& window) {
  if (app::WatchedRow.load() == 0) return;
  QTimer& timer = *window.Find<QTimer>("时钟1");
  if (window.Find<QCheckBox>("选择框EX开始监视")->isChecked()) {
    SetTimerPeriod(
        timer, WatchPeriod(FromDisplay(window.Find<QLineEdit>("编辑框EX监视刷新时间")->text())));
  } else {
    SetTimerPeriod(timer, 0);
  }
}

void OnWatchTimer(MainWindow& window) {
  // An address that cannot be read, or a target that has ended, reads as eight zero bytes and
  // shows the zero texts.
  const memory::ByteString read = window.Memory().ReadBytesAtExpression(
      app::TargetProcessId.load(), app::WatchedExpression.Get(), 8);
  const Bytes8 bytes =
      ToBytes8(std::string_view(reinterpret_cast<const char*>(read.data()), read.size()));
  const std::array<std::string, kViewCount> texts = CellTexts(bytes);
  for (std::size_t v = 0; v < texts.size(); ++v) {
    window.Find<QLineEdit>(kWatchValueBoxes[v])->setText(ToDisplay(texts[v]));
  }
}

void OnLocateWatchedRowClick(MainWindow& window) {
  const int row = app::WatchedRow.load();
  if (row == 0) return;
  ResultListView& list = TraversalList(window);
  ListSelectRow(list, row);
  ListScrollToRow(list, row);
}

void OnShowWatchPanelToggled(MainWindow& window) {
  Panel(window).setVisible(ShowPanelBox(window).isChecked());
}

void OnWatchPanelButtonDown(MainWindow& window, int button) {
  if (button != FrameControl::kCloseButton) return;
  Panel(window).setVisible(false);
  ShowPanelBox(window).setChecked(false);
}

}  // namespace velmora::window
