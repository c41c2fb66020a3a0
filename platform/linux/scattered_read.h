#pragma once

// Many reads of another process's memory in few system calls: process_vm_readv with up to
// IOV_MAX ranges a call.

#include <sys/types.h>

#include <functional>
#include <span>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// Reads every element as one all-or-nothing range of `pid`'s memory below `userSpaceEnd` and
// returns how many succeeded. The kernel stops a call at the first range it cannot read; the
// rest are asked again in a further call, past that range and past any that lie on the page that
// just failed. `stillOpened` is asked once, after the last call: when it says the process is no
// longer the one that was opened (its pid may name a newer one), every element fails, so a
// batch never reports bytes of another process.
std::size_t ReadScatteredFromProcess(pid_t pid, std::span<ScatterRead> reads, Address userSpaceEnd,
                                     const std::function<bool()>& stillOpened);

}  // namespace velmora::platform::procfs
