/*
 * Connects named controls of the main window to plain handler functions. Each binder looks up a
 * control by name and kind, then ties one Qt signal or event filter to a lambda that calls the
 * handler with the window and any item, cell or character code. Every connection uses the window
 * as its context object. BindEvents sets up every binding in one pass.
 */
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
  // The hook is a child of the control, so Qt deletes it with the control and it needs no owner
  // elsewhere.
  EventHook(QObject* control, std::function<bool(QEvent&)> filter)
      : QObject(control), filter_(std::move(filter)) {
    control->installEventFilter(this);
  }

  // Returning true stops the event from reaching the control.
  bool eventFilter(QObject*, QEvent* event) override { return filter_(*event); }

 private:
  std::function<bool(QEvent&)> filter_;
};

template <typename Control>
Control& Require(MainWindow& window, std::string_view name) {
  // Looks the control up by object name and type; a debug build stops at the assert when nothing
  // matches.
  auto* control = window.Find<Control>(name);
  Q_ASSERT_X(control != nullptr, "BindEvents", "no control of this name and kind");
  return *control;
}

}  // namespace

void BindClick(MainWindow& window, std::string_view control, Handler handler) {
  // The handler is a function pointer captured by value. Using the window as context drops the
  // connection when the window is destroyed.
  QObject::connect(&Require<QAbstractButton>(window, control), &QAbstractButton::clicked, &window,
                   [&window, handler] { handler(window); });
}

void BindComboItemClicked(MainWindow& window, std::string_view control, Handler handler) {
  // activated fires only on a user's choice, and also when the chosen item was already current; a
  // change of index made in code does not fire it.
  QObject::connect(&Require<QComboBox>(window, control), &QComboBox::activated, &window,
                   [&window, handler] { handler(window); });
}

void BindComboHotItem(MainWindow& window, std::string_view control, ItemHandler handler) {
  QObject::connect(&Require<QComboBox>(window, control), &QComboBox::highlighted, &window,
                   [&window, handler](int index) { handler(window, index + 1); });
}

void BindLeftButtonUp(MainWindow& window, std::string_view control, Handler handler) {
  // The hook is created with new and owned by the control, so the binding lasts as long as the
  // control does.
  new EventHook(&Require<QWidget>(window, control), [&window, handler](QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent&>(event).button() == Qt::LeftButton) {
      handler(window);
    }
    // Always false, so the control still gets the release and a combo box still opens or closes as
    // usual.
    return false;
  });
}

void BindFrameMessage(MainWindow& window, std::string_view control, Handler handler) {
  QObject::connect(&Require<FrameControl>(window, control), &FrameControl::frameMessage, &window,
                   [&window, handler] { handler(window); });
}

void BindFrameButton(MainWindow& window, std::string_view control, ItemHandler handler) {
  // The button number is passed on as FrameControl emits it.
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
  // The form creates its timers stopped with an interval of 0, so ticks arrive only after a
  // handler starts one.
  QObject::connect(&Require<QTimer>(window, control), &QTimer::timeout, &window,
                   [&window, handler] { handler(window); });
}

void BindEvents(MainWindow& window) {
  // The window's created event is its constructor's last step (OnMainWindowCreated).
  BindFrameMessage(window, kTitleFrame, OnFrameReadyMessage);
  // Each line binds one event of one control. Qt calls the slots of a signal in the order they
  // were connected, so the order here decides which handler runs first for a shared event.
  BindClick(window, kRefreshProcessesButton, OnRefreshProcessesClick);
  // The process combo has three bindings: mouse release, hover over a list item, and choice of an
  // item.
  BindLeftButtonUp(window, kProcessCombo, OnProcessComboMouseUp);
  BindComboHotItem(window, kProcessCombo, OnProcessComboHotItemChanged);
  BindComboItemClicked(window, kProcessCombo, OnProcessComboSelecting);
  BindLeftButtonUp(window, kLevel1Combo, OnLevel1ComboMouseUp);
  BindLeftButtonUp(window, kLevel2Combo, OnLevel2ComboMouseUp);
  BindCharTyped(window, kBaseBox, OnBaseAddressCharInput);
  BindClick(window, kStartTraversalButton, OnStartTraversalClick);
  BindClick(window, kStopTraversalButton, OnStopTraversalClick);
  BindClick(window, kStartSearchButton, OnStartSearchClick);
  BindClick(window, kStopSearchButton, OnStopSearchClick);
  // Each radio sits in a group that keeps exactly one checked, so a click reaches its handler with
  // the new mode already checked.
  BindClick(window, kModeRadios[0], OnEqualModeClick);
  BindClick(window, kModeRadios[1], OnExcludeModeClick);
  BindClick(window, kModeRadios[2], OnFuzzyModeClick);
  BindClick(window, kModeRadios[3], OnBetweenModeClick);
  // The search worker reads the search boxes as they stand at every row.
  PublishSearchBoxTexts(window);

  // The result lists' mouse events and the watch panel.
  BindCellDoubleClick(window, kTraversalList, OnTraversalListDoubleClick);
  BindCellRightDoubleClick(window, kTraversalList, OnTraversalListRightDoubleClick);
  BindMouseEnter(window, kTraversalList, OnTraversalListMouseEnter);
  BindCellDoubleClick(window, kSearchList, OnSearchListDoubleClick);
  BindCellRightClick(window, kSearchList, OnSearchListRightClick);
  BindMouseEnter(window, kSearchList, OnSearchListMouseEnter);
  // A check box is a QAbstractButton, so BindClick serves it; its state has already flipped when
  // the handler runs.
  BindClick(window, kShowWatchPanelCheck, OnShowWatchPanelToggled);
  BindFrameButton(window, kWatchPanel, OnWatchPanelButtonDown);
  BindClick(window, kWatchCheck, OnWatchToggled);
  BindClick(window, kLocateWatchedRowButton, OnLocateWatchedRowClick);
  BindTimerTick(window, kWatchTimer, OnWatchTimer);
}

}  // namespace velmora::window
