/*
 * Switches the window between idle and a job's running state by flipping a fixed table of controls
 * for each job, and feeds the progress ring and label from workers. EnterRunning and LeaveRunning
 * check Jobs().run, so a toggle runs once into a run and once out of it. Both wrap the toggle in
 * the RunFocus calls that put the keyboard focus back. Workers count rows in the shared
 * ProgressDone and post a display update only when ProgressAfterRows returns one. A stop click
 * sets StopRequested and leaves the running state at once.
 */
#include "window/run_controls.h"

#include <QLabel>
#include <array>
#include <string_view>

#include "state/globals.h"
#include "window/logic/progress_rule.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/texts.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

enum class Flip { kVisible, kDisabled };

struct FlipStep {
  std::string_view control;
  Flip state;
};

constexpr std::array<FlipStep, 8> kTraversalToggle = {{
    {kProgressRing, Flip::kVisible},
    {kProgressBackRing, Flip::kVisible},
    {kProgressLabel, Flip::kVisible},
    {kTraversalList, Flip::kDisabled},
    {kStartTraversalButton, Flip::kDisabled},
    {kStartSearchButton, Flip::kDisabled},
    {kResultTabs, Flip::kDisabled},
    {kStopTraversalButton, Flip::kDisabled},
}};

constexpr std::array<FlipStep, 8> kSearchToggle = {{
    {kStartSearchButton, Flip::kDisabled},
    {kStopSearchButton, Flip::kDisabled},
    {kStartTraversalButton, Flip::kDisabled},
    {kProgressBackRing, Flip::kVisible},
    {kProgressRing, Flip::kVisible},
    {kProgressLabel, Flip::kVisible},
    {kSearchList, Flip::kDisabled},
    {kResultTabs, Flip::kDisabled},
}};

// Flips a control's own state: its own disabled flag, not the one it inherits from a disabled
// container, and its own visibility, whether or not its window is shown.
void Apply(MainWindow& window, const std::array<FlipStep, 8>& steps) {
  for (const FlipStep& step : steps) {
    QWidget& control = *window.Find<QWidget>(step.control);
    if (step.state == Flip::kVisible) {
      // This flips rather than sets: hidden becomes shown and shown becomes hidden, so applying
      // the same table twice restores the idle state. isHidden reads the control's own flag.
      control.setVisible(control.isHidden());
    } else {
      // WA_ForceDisabled is set only by the control's own setEnabled(false). So a control that is
      // explicitly disabled is enabled, and any other is disabled.
      control.setEnabled(control.testAttribute(Qt::WA_ForceDisabled));
    }
  }
  // Every toggle, into or out of a run, restarts the shared row count at 0.
  state::ProgressDone.store(0);
}

void Toggle(MainWindow& window, RunState job) {
  if (job == RunState::kTraversal) ToggleTraversalControls(window);
  if (job == RunState::kSearch) ToggleSearchControls(window);
}

void ShowProgress(MainWindow& window, const ProgressDisplay& display) {
  window.Find<RingProgress>(kProgressRing)->SetPosition(display.position);
  window.Find<QLabel>(kProgressLabel)->setText(ToDisplay(display.caption));
}

void Stop(MainWindow& window, RunState job, std::string_view list) {
  // A click whose job is not the one running, such as a stop after the job ended, does nothing.
  if (window.Jobs().run != job) return;
  state::StopRequested.store(true);
  // The repaint shows the rows already inserted before the window goes idle.
  window.Find<ResultListView>(list)->Redraw();
  LeaveRunning(window, job);
}

}  // namespace

void ToggleTraversalControls(MainWindow& window) {
  Apply(window, kTraversalToggle);
}

void ToggleSearchControls(MainWindow& window) {
  Apply(window, kSearchToggle);
}

bool EnterRunning(MainWindow& window, RunState job) {
  if (window.Jobs().run != RunState::kIdle) return false;
  // The state is set before the toggle, so a second start sees a non-idle window and is refused.
  window.Jobs().run = job;
  window.Jobs().focus.Enter(window, [&] { Toggle(window, job); });
  return true;
}

void LeaveRunning(MainWindow& window, RunState job) {
  if (window.Jobs().run != job) return;
  window.Jobs().run = RunState::kIdle;
  window.Jobs().focus.Leave(window, [&] { Toggle(window, job); });
}

void ResetProgressDisplay(MainWindow& window) {
  ShowProgress(window, {0, "0%"});
}

void AdvanceProgress(MainWindow& window) {
  AdvanceProgressBy(window, 1);
}

void AdvanceProgressBy(MainWindow& window, std::int32_t rows) {
  // fetch_add returns the count before this add. Widening to 64 bits keeps before plus rows from
  // overflowing before the result is narrowed back.
  const std::int32_t before = state::ProgressDone.fetch_add(rows);
  const auto after = static_cast<std::int32_t>(static_cast<std::int64_t>(before) + rows);
  if (auto display = ProgressAfterRows(before, after, state::ProgressTotal.load())) {
    // The display is moved into the posted call and shown on the window thread, so the worker
    // never touches the widgets.
    PostToWindow([&window, display = std::move(*display)] { ShowProgress(window, display); });
  }
}

void OnStopTraversalClick(MainWindow& window) {
  Stop(window, RunState::kTraversal, kTraversalList);
}

void OnStopSearchClick(MainWindow& window) {
  Stop(window, RunState::kSearch, kSearchList);
}

}  // namespace velmora::window
