#pragma once

// What the window keeps about its two jobs, the traversal and the search: which one runs, where
// the focus goes back to when it ends, which list the search copied from, and the control values
// their workers read while they run.

#include <cstdint>

#include "window/published_texts.h"
#include "window/run_focus.h"
#include "window/traversal_controls.h"

namespace velmora::window {

// The window's states: idle, or one job running (its toggle applied once).
enum class RunState { kIdle, kTraversal, kSearch };

struct JobState {
  RunState run = RunState::kIdle;  // window thread only
  RunFocus focus;                  // window thread only
  // The Generation() of the first list that the second list's rows were copied from: a search
  // copies from one list, and stops when that list is emptied. Window thread only.
  std::uint64_t searchSource = 0;
  PublishedTraversalControls traversalControls;
  // The texts of 编辑框EX搜索1 (0) and 编辑框EX搜索2 (1).
  PublishedTexts searchBoxes{2};
};

}  // namespace velmora::window
