#include "window/event_bindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "window/char_filter.h"
#include "window/frame_control.h"
#include "window/list_events.h"
#include "window/main_window.h"
#include "window/process_list.h"
#include "window/result_list_view.h"
#include "window/run_controls.h"
#include "window/search.h"
#include "window/setup.h"
#include "window/traversal.h"
#include "window/watch_panel.h"

namespace velmora::window {
namespace {

// Sees a control's events before the control does; `filter` returns true to swallow one.
class EventHook : public QObject {
 public:
  EventHook(QObject* control, std::function<bool(QEvent&)> filter)
      : QObject(control), filter_(std::move(filter)) {
    control->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override { return filter_(*event); }

 private:
  std::function<bool(QEvent&)> filter_;
};

template <typename Control>
Control& Require(MainWindow& window, std::string_view name) {
  auto* control = window.Find<Control>(name);
  Q_ASSERT_X(control != nullptr, "BindEvents", "no control of this name and kind");
  return *control;
}

}  // namespace

void BindClick(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<QAbstractButton>(window, control), &QAbstractButton::clicked, &window,
                   [&window, handler] { handler(window); });
}

void BindComboItemClicked(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<QComboBox>(window, control), &QComboBox::activated, &window,
                   [&window, handler] { handler(window); });
}

void BindComboHotItem(MainWindow& window, std::string_view control, ItemHandler handler) {
  QObject::connect(&Require<QComboBox>(window, control), &QComboBox::highlighted, &window,
                   [&window, handler](int index) { handler(window, index + 1); });
}

void BindLeftButtonUp(MainWindow& window, std::string_view control, Handler handler) {
  new EventHook(&Require<QWidget>(window, control), [&window, handler](QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent&>(event).button() == Qt::LeftButton) {
      handler(window);
    }
    return false;
  });
}

void BindFrameMessage(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<FrameControl>(window, control), &FrameControl::frameMessage, &window,
                   [&window, handler] { handler(window); });
}

void BindFrameButton(MainWindow& window, std::string_view control, ItemHandler handler) {
  QObject::connect(&Require<FrameControl>(window, control), &FrameControl::titleButtonPressed,
                   &window, [&window, handler](int button) { handler(window, button); });
}

void BindCharTyped(MainWindow& window, std::string_view control, CharHandler handler) {
  FilterTypedChars(Require<QLineEdit>(window, control),
                   [&window, handler](int code) { return handler(window, code) != 0; });
}

void BindCellDoubleClick(MainWindow& window, std::string_view control, CellHandler handler) {
  QObject::connect(&Require<ResultListView>(window, control), &ResultListView::cellDoubleClicked,
                   &window,
                   [&window, handler](int row, int column) { handler(window, row, column); });
}

void BindCellRightClick(MainWindow& window, std::string_view control, CellHandler handler) {
  QObject::connect(&Require<ResultListView>(window, control), &ResultListView::cellRightClicked,
                   &window,
                   [&window, handler](int row, int column) { handler(window, row, column); });
}

void BindCellRightDoubleClick(MainWindow& window, std::string_view control, CellHandler handler) {
  QObject::connect(&Require<ResultListView>(window, control),
                   &ResultListView::cellRightDoubleClicked, &window,
                   [&window, handler](int row, int column) { handler(window, row, column); });
}

void BindMouseEnter(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<ResultListView>(window, control), &ResultListView::mouseEntered,
                   &window, [&window, handler] { handler(window); });
}

void BindTimerTick(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<QTimer>(window, control), &QTimer::timeout, &window,
                   [&window, handler] { handler(window); });
}

void BindEvents(MainWindow& window) {
  // The window's created event is its constructor's last step (OnMainWindowCreated).
  BindFrameMessage(window, "窗口EX1", OnFrameReadyMessage);
  BindClick(window, "按钮EX进程刷新", OnRefreshProcessesClick);
  BindLeftButtonUp(window, "组合框EX进程", OnProcessComboMouseUp);
  BindComboHotItem(window, "组合框EX进程", OnProcessComboHotItemChanged);
  BindComboItemClicked(window, "组合框EX进程", OnProcessComboSelecting);
  BindLeftButtonUp(window, "组合框EX一级遍历", OnLevel1ComboMouseUp);
  BindLeftButtonUp(window, "组合框EX二级遍历", OnLevel2ComboMouseUp);
  BindCharTyped(window, "编辑框EX基址", OnBaseAddressCharInput);
  BindClick(window, "按钮EX开始遍历", OnStartTraversalClick);
  BindClick(window, "按钮EX停止遍历", OnStopTraversalClick);
  BindClick(window, "按钮EX开始搜索", OnStartSearchClick);
  BindClick(window, "按钮EX停止搜索", OnStopSearchClick);
  BindClick(window, "单选框EX相等", OnEqualModeClick);
  BindClick(window, "单选框EX不等", OnExcludeModeClick);
  BindClick(window, "单选框EX模糊", OnFuzzyModeClick);
  BindClick(window, "单选框EX两者之间", OnBetweenModeClick);
  // The search worker reads the search boxes as they stand at every row.
  PublishSearchBoxTexts(window);

  // The result lists' mouse events and the watch panel.
  BindCellDoubleClick(window, "超级列表框EX1", OnTraversalListDoubleClick);
  BindCellRightDoubleClick(window, "超级列表框EX1", OnTraversalListRightDoubleClick);
  BindMouseEnter(window, "超级列表框EX1", OnTraversalListMouseEnter);
  BindCellDoubleClick(window, "超级列表框EX2", OnSearchListDoubleClick);
  BindCellRightClick(window, "超级列表框EX2", OnSearchListRightClick);
  BindMouseEnter(window, "超级列表框EX2", OnSearchListMouseEnter);
  BindClick(window, "选择框EX显示监视", OnShowWatchPanelToggled);
  BindFrameButton(window, "窗口EX2", OnWatchPanelButtonDown);
  BindClick(window, "选择框EX开始监视", OnWatchToggled);
  BindClick(window, "按钮EX监视返回", OnLocateWatchedRowClick);
  BindTimerTick(window, "时钟1", OnWatchTimer);
}

}  // namespace velmora::window
