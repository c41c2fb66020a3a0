#pragma once

// A pidfd pins the very process a handle was opened on: once it has ended, its pid may name a
// new process, and the pidfd tells the two apart.

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// A new pidfd for the process, or -1.
int OpenPidFd(ProcessId pid);

// Whether the process of the pidfd has ended (a zombie counts as ended).
bool HasEnded(int pidFd);

}  // namespace velmora::platform::procfs
