#pragma once

// Changing the page protection of another process. Linux has no call for it from outside the
// process; it needs the target itself to run mprotect.

#include <cstdint>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// Sets the protection (Windows encoding) of every page that holds a byte of [base, base + size).
bool ChangeProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                      std::uint32_t protect);

}  // namespace velmora::platform::procfs
