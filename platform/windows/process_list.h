#pragma once

// The running processes, from a Toolhelp snapshot.

#include <optional>
#include <vector>

#include "platform/process_port.h"

namespace velmora::platform::windows {

// Every process of the snapshot, in its order, names in GBK; nullopt when no snapshot can be
// taken or its first entry cannot be read.
std::optional<std::vector<ProcessEntry>> ListRunningProcesses();

}  // namespace velmora::platform::windows
