#pragma once

// The traversal: from the base and the offsets it builds one pointer chain per row (or one per
// combination of the sweeps' steps), reads eight bytes at each chain's end in the chosen process
// and writes the rows into the first result list. It runs on a worker of its own; everything but
// the key filter and the click handler runs there.

#include "window/logic/traversal_checks.h"

namespace velmora::window {

class MainWindow;

// The base box takes backspace and hexadecimal digits in either case, nothing else: 1 accepts
// the character, 0 drops it.
int OnBaseAddressCharInput(MainWindow& window, int code);

// Starts the traversal worker (TraversalThreadMain) unless a worker runs already.
void OnStartTraversalClick(MainWindow& window);

// The worker's routine: the checks, then the traversal they choose.
void TraversalThreadMain(MainWindow& window);
// Shows the first warning the inputs earn and ends there; otherwise runs the traversal in the
// mode they choose.
void RunTraversalChecks(MainWindow& window);
// Resets the window and the working state, adds the rows of the mode and puts the window back
// into the idle state; ends at once, changing nothing, when no process is chosen, and once the
// batch of rows under way when a stop was requested has been added.
void RunTraversal(MainWindow& window, TraversalMode mode);

}  // namespace velmora::window
