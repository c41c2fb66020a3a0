#include "window/traversal.h"

#include <QComboBox>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/opened_target.h"
#include "state/globals.h"
#include "state/stop_request.h"
#include "window/combo_items.h"
#include "window/engine/traversal_engine.h"
#include "window/freed_rows.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_lists.h"
#include "window/row_batches.h"
#include "window/run_controls.h"
#include "window/tab_control.h"
#include "window/traversal_controls.h"
#include "window/worker_failure.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

constexpr std::chrono::milliseconds kPauseBeforeIdle{10};

// On the window thread: the process chosen in the list, nullopt when none is.
std::optional<platform::ProcessId> ChosenProcess(MainWindow& window) {
  const int item = ComboCurrentItem(*window.Find<QComboBox>(kProcessCombo));
  if (item == 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(item - 1);
  const auto& ids = state::ProcessList.Ids;
  if (at >= ids.size()) return std::nullopt;
  return static_cast<platform::ProcessId>(ids[at]);
}

// The warning for a target that cannot be opened at all, naming why; nullopt when it opens.
std::optional<std::string_view> CannotOpenText(platform::ProcessPort& port,
                                               platform::ProcessId process) {
  {
    const platform::OpenedTarget target(port, process);
    if (target.handle() != nullptr) return std::nullopt;
  }
  return port.WhyCannotOpen(process) == platform::OpenFailure::kNoPermission
             ? kCannotOpenNoPermissionText
             : kCannotOpenEndedText;
}

// What the worker takes from the window thread as the run begins.
struct Begun {
  // The former run's rows, which the worker frees so the window thread never waits for millions
  // of rows to go.
  ResultRows formerRows;
  std::uint64_t listGeneration = 0;  // the emptied list's
};

// On the window thread, once a process is chosen: empties the list, shows 0 %, brings the
// results page forward, drops the watched row and enters the running state.
Begun BeginOnWindow(MainWindow& window) {
  ResultListModel& list = TraversalList(window).Model();
  Begun begun{.formerRows = list.TakeRows(), .listGeneration = list.Generation()};
  ResetProgressDisplay(window);
  window.Find<TabControl>(kResultTabs)->SetCurrentPage(1);
  state::WatchedRow.store(0);
  EnterRunning(window, RunState::kTraversal);
  return begun;
}

// The controls as the traversal reads them while it runs; the base it is given also becomes the
// working expression.
class WindowTraversalSource final : public TraversalSource {
 public:
  explicit WindowTraversalSource(TraversalControlReader& controls) : controls_(controls) {}

  std::string Base() override {
    const std::string& typed = controls_.Read().base;
    if (!published_ || typed != *published_) {
      published_ = typed;
      state::CurrentExpression.Set(typed);
    }
    return typed;
  }
  std::string OffsetBoxText(int level) override { return controls_.OffsetBoxText(level); }
  int Level1() override { return controls_.Level1(); }
  int Level2() override { return controls_.Level2(); }
  std::string Count1Text() override { return controls_.Count1Text(); }
  std::string Count2Text() override { return controls_.Count2Text(); }
  std::string Step1Text() override { return controls_.Step1Text(); }
  std::string Step2Text() override { return controls_.Step2Text(); }

 private:
  TraversalControlReader& controls_;
  std::optional<std::string> published_;
};

// The rows go to the first list in batches, each batch counted on the progress display; the stop
// point clears a stop request and ends the run.
class WindowTraversalSink final : public TraversalSink {
 public:
  WindowTraversalSink(MainWindow& window, TraversalMode mode, std::uint64_t listGeneration)
      : window_(window), mode_(mode), batches_(TraversalList(window), listGeneration) {}

  void TakeBatch(std::vector<TraversedRow>& rows, const OffsetTexts& lastOffsets) override {
    if (mode_ != TraversalMode::kNoSweep) state::WorkingOffsets = lastOffsets;
    for (TraversedRow& traversed : rows) {
      ResultRow row;
      row.chain = std::move(traversed.chain);
      row.bytes = traversed.bytes;
      row.readable = traversed.readable;
      batches_.Add(std::move(row));
    }
    AdvanceProgressBy(window_, static_cast<std::int32_t>(rows.size()));
  }
  bool GoOn() override { return !state::TakeStopRequest(); }
  void TargetEnded() override { targetEnded_ = true; }
  // The rows kept reach the list, which is drawn again, then `endStep` runs; window thread.
  void Finish(std::function<void()> endStep) { batches_.Finish(std::move(endStep)); }
  bool HasTargetEnded() const { return targetEnded_; }

 private:
  MainWindow& window_;
  const TraversalMode mode_;
  RowBatches batches_;
  bool targetEnded_ = false;
};

// A warning box with the one button 确认, from the worker; it waits for the answer.
void ShowWarningFromWorker(MainWindow& window, std::string_view message) {
  ShowMessageBoxFromWorker(window, WarningBox(message));
}

}  // namespace

int OnBaseAddressCharInput(MainWindow&, int code) {
  const bool digit = code >= '0' && code <= '9';
  const bool hexLetter = (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
  return code == 8 || digit || hexLetter ? 1 : 0;
}

void OnStartTraversalClick(MainWindow& window) {
  StartWorker(
      state::TraversalThread, [&window] { TraversalThreadMain(window); },
      [&window](const std::exception_ptr& failure) { EndFailedRun(window, failure); });
}

void TraversalThreadMain(MainWindow& window) {
  RunTraversalChecks(window);
}

void RunTraversalChecks(MainWindow& window) {
  TraversalControlReader controls(window.Jobs().traversalControls);
  const TraversalDecision decision = CheckTraversalInputs(controls.Read());
  if (decision.warning != TraversalWarning::kNone) {
    ShowWarningFromWorker(window, decision.message);
    return;
  }
  RunTraversal(window, decision.mode);
}

void RunTraversal(MainWindow& window, TraversalMode mode) {
  // A target that cannot be read at all is said so before the list is cleared, so its rows stay.
  const auto chosen = CallOnWindow([&window] { return ChosenProcess(window); });
  if (!chosen) return;
  if (const auto cannotOpen = CannotOpenText(window.Port(), *chosen)) {
    ShowWarningFromWorker(window, *cannotOpen);
    return;
  }
  Begun begun = CallOnWindow([&window] { return BeginOnWindow(window); });
  const std::uint64_t listGeneration = begun.listGeneration;  // rows go here
  FreeRows(std::move(begun.formerRows));
  const platform::ProcessId process = *chosen;
  state::WorkingOffsets = {};
  state::TargetProcessId.store(process);

  TraversalControlReader controls(window.Jobs().traversalControls);
  WindowTraversalSource source(controls);
  const TraversalInputs& counts = controls.Read();
  state::ProgressTotal.store(TraversalProgressTotal(mode, counts.count1, counts.count2));

  WindowTraversalSink sink(window, mode, listGeneration);
  const bool finished =
      RunTraversalEngine({.mode = mode, .pid = process}, source, window.Port(), sink);
  if (sink.HasTargetEnded()) {
    // Ends as a stop does: the rows read so far stay, and the window is idle again before the
    // warning says why.
    sink.Finish([&window] { LeaveRunning(window, RunState::kTraversal); });
    ShowWarningFromWorker(window, kTargetEndedText);
    return;
  }
  sink.Finish({});
  // A stop has put the window back into the idle state already.
  if (!finished) return;

  std::this_thread::sleep_for(kPauseBeforeIdle);
  PostToWindow([&window] { LeaveRunning(window, RunState::kTraversal); });
}

}  // namespace velmora::window
