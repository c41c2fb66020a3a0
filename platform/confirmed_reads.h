#pragma once

// A run of reads in one target, checked once at its end rather than after every read.

#include <type_traits>

#include "platform/process_port.h"

namespace velmora::platform {

// Gives what `reads` makes of the target of `pid`: it is called with the handle of the target
// opened for reading, or with nullptr when the target cannot be opened (its result then stands
// for a target whose every read fails). When the reads cannot be confirmed, the process opened
// has ended: they are made once more on whatever process has the pid now, so a process that took
// over a kept one's pid is read as if it had been opened afresh.
template <typename Reads>
std::invoke_result_t<Reads&, const ProcessHandle*> ReadConfirmed(ProcessPort& port, ProcessId pid,
                                                                 Reads&& reads) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto handle = port.OpenForReading(pid);
    if (!handle) break;
    auto result = reads(&*handle);
    const bool confirmed = port.Confirm(*handle);
    port.Close(*handle);
    if (confirmed) return result;
  }
  return reads(nullptr);
}

}  // namespace velmora::platform
