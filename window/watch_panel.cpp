#include "window/watch_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "state/globals.h"
#include "window/engine/chain_reads.h"
#include "window/frame_control.h"
#include "window/list_operations.h"
#include "window/logic/chain_expression.h"
#include "window/logic/value_views.h"
#include "window/logic/warning_texts.h"
#include "window/logic/watch_period.h"
#include "window/main_window.h"
#include "window/result_list_model.h"
#include "window/result_lists.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

QWidget& Panel(MainWindow& window) {
  return *window.Find<FrameControl>(kWatchPanel);
}

QCheckBox& ShowPanelBox(MainWindow& window) {
  return *window.Find<QCheckBox>(kShowWatchPanelCheck);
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

// A box whose value could not be read is drawn as the lists draw such a row.
void ShowReadability(QLineEdit& box, bool readable) {
  QPalette palette;  // nothing set: the box's own colours
  if (!readable) palette.setColor(QPalette::Text, UnreadableColor());
  box.setPalette(palette);
  box.setToolTip(readable ? QString() : ToDisplay(kUnreadableTip));
}

}  // namespace

void OnTraversalListRightDoubleClick(MainWindow& window, int row, int /*column*/) {
  ResultListView& list = TraversalList(window);
  ListSelectRow(list, row);
  state::WatchedRow.store(row);
  QLineEdit& address = *window.Find<QLineEdit>(kWatchAddressBox);
  address.setText(ToDisplay(ListCellText(list, row, 1)));
  state::WatchedExpression.Set(StripChainBrackets(FromDisplay(address.text())));
  Panel(window).setVisible(true);
  ShowPanelBox(window).setChecked(true);
}

void OnWatchToggled(MainWindow& window) {
  QTimer& timer = *window.Find<QTimer>(kWatchTimer);
  // Off always stops the refresh: a traversal drops the watched row but not a running refresh.
  if (!window.Find<QCheckBox>(kWatchCheck)->isChecked()) {
    SetTimerPeriod(timer, 0);
    return;
  }
  if (state::WatchedRow.load() == 0) return;
  SetTimerPeriod(timer, WatchPeriod(FromDisplay(window.Find<QLineEdit>(kWatchPeriodBox)->text())));
}

void OnWatchTimer(MainWindow& window) {
  // An address that cannot be read, or a target that has ended, shows the zero texts, drawn as
  // unreadable.
  const ChainEnd end = ReadExpressionEnd(window.Port(), state::TargetProcessId.load(),
                                         state::WatchedExpression.Get());
  const std::array<std::string, kViewCount> texts = CellTexts(end.bytes);
  for (std::size_t v = 0; v < texts.size(); ++v) {
    auto& box = *window.Find<QLineEdit>(kWatchValueBoxes[v]);
    box.setText(ToDisplay(texts[v]));
    ShowReadability(box, end.readable);
  }
}

void OnLocateWatchedRowClick(MainWindow& window) {
  const int row = state::WatchedRow.load();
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
