#pragma once

// What /proc tells of a process that cannot be used: whether it is on its way out, and why it
// could not be opened.

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// Whether the process has begun to end: the kernel flags it exiting (in /proc/PID/stat) as it
// starts, before it gives up its memory and long before its pidfd reports it ended, so reads that
// fail meanwhile are told from memory that is not mapped. A stat that cannot be read counts as
// exiting.
bool IsExiting(ProcessId pid);

// Why the process cannot be opened: no permission when it runs but its memory is refused to us,
// ended otherwise.
OpenFailure WhyCannotOpen(ProcessId pid);

}  // namespace velmora::platform::procfs
