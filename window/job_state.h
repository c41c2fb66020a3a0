#pragma once

// What the window keeps about its two jobs, the traversal and the search: which one runs, and the
// control values their workers read while they run.

#include "window/published_texts.h"
#include "window/traversal_controls.h"

namespace velmora::window {

// The window's states: idle, or one job running (its toggle applied once).
enum class RunState { kIdle, kTraversal, kSearch };

struct JobState {
  RunState run = RunState::kIdle;  // window thread only
  PublishedTraversalControls traversalControls;
  // The texts of 编辑框EX搜索1 (0) and 编辑框EX搜索2 (1).
  PublishedTexts searchBoxes{2};
};

}  // namespace velmora::window
