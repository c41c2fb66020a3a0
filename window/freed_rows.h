#pragma once

// A list's former rows, freed on a worker so the window thread never waits for millions of rows
// to go, and the memory they held given back to the system: the C library keeps what is freed
// for later allocations, so a run of twenty million rows otherwise left the program hundreds of
// megabytes larger for good.

#include "window/result_list_model.h"

namespace velmora::window {

// Frees the rows; when there were any, gives the heap's free memory back. Worker.
void FreeRows(ResultRows rows);

// Gives the heap's free pages back to the system where the C library can be asked to (glibc);
// elsewhere nothing.
void GiveFreeHeapBack();

}  // namespace velmora::window
