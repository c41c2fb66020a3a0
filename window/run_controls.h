#pragma once

// The window's running states and the progress display, shared by the traversal and the search:
// the two toggles, entering and leaving a job's running state, the percentage ring and the stop
// buttons.
//
// A worker reuses them so:
//   StartWorker(state::SearchThread, [&window] { ... });       // from the start click
//   CallOnWindow([&] { ResetProgressDisplay(window); EnterRunning(window, RunState::kSearch); });
//   state::ProgressTotal = rows;
//   for each row { ...; AdvanceProgress(window); if (StopRequested) { clear it; return; } }
//   PostToWindow([&window] { LeaveRunning(window, RunState::kSearch); });  // the end step

#include <cstdint>

#include "window/job_state.h"

namespace velmora::window {

class MainWindow;

// Flip, in their fixed order, the states that tell a running job from the idle window, and set
// ProgressDone to 0. Applied to the idle state a toggle gives its job's running state; applied
// again, the idle state. Window thread.
void ToggleTraversalControls(MainWindow& window);
void ToggleSearchControls(MainWindow& window);

// The toggle of `job`, applied only from the idle state (EnterRunning, which returns whether it
// did) or only from `job`'s own running state (LeaveRunning), so each toggle runs an even number
// of times per run however a stop and a job's end meet. Window thread.
bool EnterRunning(MainWindow& window, RunState job);
void LeaveRunning(MainWindow& window, RunState job);

// The ring at 0 and the label at "0%", as every job sets them before it enters its running state.
// Window thread.
void ResetProgressDisplay(MainWindow& window);

// Counts one row; at a whole percentage the ring and the label show it (through the window
// thread). Worker.
void AdvanceProgress(MainWindow& window);
// Counts `rows` rows at once; the display shows the last whole percentage among them. Worker.
void AdvanceProgressBy(MainWindow& window, std::int32_t rows);

// While their job runs: ask its worker to stop at its next stop point, redraw its list and put
// the window back into the idle state at once. Otherwise nothing.
void OnStopTraversalClick(MainWindow& window);
void OnStopSearchClick(MainWindow& window);

}  // namespace velmora::window
