#include "window/traversal.h"

#include <QComboBox>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/globals.h"
#include "window/combo_items.h"
#include "window/logic/chain_expression.h"
#include "window/logic/offset_sweep.h"
#include "window/logic/value_views.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_list_view.h"
#include "window/row_batches.h"
#include "window/run_controls.h"
#include "window/tab_control.h"
#include "window/traversal_controls.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

constexpr std::chrono::milliseconds kPauseBeforeIdle{10};

ResultListView& TraversalList(MainWindow& window) {
  return *window.Find<ResultListView>("超级列表框EX1");
}

// On the window thread: when a process is chosen, empties the list, shows 0 %, brings the
// results page forward, drops the watched row, enters the running state and gives the chosen
// process; nothing at all when none is chosen.
std::optional<platform::ProcessId> BeginOnWindow(MainWindow& window) {
  const int item = ComboCurrentItem(*window.Find<QComboBox>("组合框EX进程"));
  if (item == 0) return std::nullopt;
  ResultListView& list = TraversalList(window);
  list.Model().Clear();
  list.HoldRedraw();
  ResetProgressDisplay(window);
  window.Find<TabControl>("选择夹EX1")->SetCurrentPage(1);
  app::WatchedRow.store(0);
  EnterRunning(window, RunState::kTraversal);
  const auto at = static_cast<std::size_t>(item - 1);
  const auto& ids = app::ProcessList.Ids;
  return at < ids.size() ? static_cast<platform::ProcessId>(ids[at]) : 0;
}

// The rows of one traversal, on its worker.
class TraversalRows {
 public:
  TraversalRows(MainWindow& window, platform::ProcessId process, TraversalControlReader& controls)
      : window_(window),
        process_(process),
        controls_(controls),
        base_(controls.Read().base),
        batches_(TraversalList(window)) {
    app::CurrentExpression.Set(base_);
  }

  // The base text the next row's chain starts from.
  const std::string& Base() const { return base_; }

  // Adds the row of one chain: the chain in bracket form, the eight bytes read at the chain
  // without its brackets; then the base is read again, the row counted and the stop point
  // passed. False when a stop was requested: the row is complete and the traversal ends.
  bool Add(std::string chain) {
    ResultRow row;
    row.chain = std::move(chain);
    const memory::ByteString bytes =
        window_.Memory().ReadBytesAtExpression(process_, StripChainBrackets(row.chain), 8);
    row.bytes = ToBytes8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    RereadBase();
    batches_.Add(std::move(row));
    AdvanceProgress(window_);
    if (app::StopRequested.load()) {
      app::StopRequested.store(false);
      return false;
    }
    return true;
  }

  void Flush() { batches_.Flush(); }

 private:
  // An edit of the base box during the traversal counts from the next row.
  void RereadBase() {
    const std::string& typed = controls_.Read().base;
    if (typed == base_) return;
    base_ = typed;
    app::CurrentExpression.Set(base_);
  }

  MainWindow& window_;
  const platform::ProcessId process_;
  TraversalControlReader& controls_;
  std::string base_;
  RowBatches batches_;
};

}  // namespace

int OnBaseAddressCharInput(MainWindow&, int code) {
  const bool digit = code >= '0' && code <= '9';
  const bool hexLetter = (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
  return code == 8 || digit || hexLetter ? 1 : 0;
}

void OnStartTraversalClick(MainWindow& window) {
  StartWorker(app::TraversalThread, [&window] { TraversalThreadMain(window); });
}

void TraversalThreadMain(MainWindow& window) {
  RunTraversalChecks(window);
}

void RunTraversalChecks(MainWindow& window) {
  TraversalControlReader controls(window.Jobs().traversalControls);
  const TraversalControlValues& values = controls.Read();
  const TraversalDecision decision = CheckTraversalInputs({.base = values.base,
                                                           .offsets = values.offsets,
                                                           .sweep1 = values.sweep1,
                                                           .level1 = values.level1,
                                                           .count1 = values.count1,
                                                           .sweep2 = values.sweep2,
                                                           .level2 = values.level2,
                                                           .count2 = values.count2});
  if (decision.warning != TraversalWarning::kNone) {
    ShowMessageBoxFromWorker(window, {.title = std::string(kWarningTitle),
                                      .message = decision.message,
                                      .buttons = {std::string(kConfirmCaption)}});
    return;
  }
  RunTraversal(window, decision.mode);
}

void RunTraversal(MainWindow& window, TraversalMode mode) {
  const std::optional<platform::ProcessId> process =
      CallOnWindow([&window] { return BeginOnWindow(window); });
  if (!process) return;
  app::WorkingOffsets = {};
  app::TargetProcessId.store(*process);

  TraversalControlReader controls(window.Jobs().traversalControls);
  TraversalRows rows(window, *process, controls);
  const TraversalControlValues& counts = controls.Read();
  app::ProgressTotal.store(TraversalProgressTotal(mode, counts.count1, counts.count2));

  bool stopped = false;
  SweepOffsets(mode, controls, [&](const OffsetTexts& offsets) {
    if (mode != TraversalMode::kNoSweep) app::WorkingOffsets = offsets;
    stopped = !rows.Add(BuildChainExpression(rows.Base(), offsets));
    return !stopped;
  });
  rows.Flush();
  // A stop has redrawn the list and put the window back into the idle state already.
  if (stopped) return;

  PostToWindow([&window] { TraversalList(window).Redraw(); });
  std::this_thread::sleep_for(kPauseBeforeIdle);
  PostToWindow([&window] { LeaveRunning(window, RunState::kTraversal); });
}

}  // namespace velmora::window
