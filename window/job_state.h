#pragma once

// What the window keeps about its two jobs, the traversal and the search: which one runs, and the
// control values the traversal's worker reads while it runs.

#include "window/traversal_controls.h"

namespace velmora::window {

// The window's states: idle, or one job running (its toggle applied once).
enum class RunState { kIdle, kTraversal, kSearch };

struct JobState {
  RunState run = RunState::kIdle;  // window thread only
  PublishedTraversalControls traversalControls;
};

}  // namespace velmora::window
