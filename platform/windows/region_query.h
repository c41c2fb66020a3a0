#pragma once

// The region that holds an address, from its true beginning. VirtualQueryEx reports a region from
// the page of the queried address onwards; the port reports the whole run of pages with the same
// state and protection, as the other backends do.

#include <windows.h>

#include <cstdint>
#include <optional>

namespace velmora::platform::windows {

std::optional<MEMORY_BASIC_INFORMATION> QueryWholeRegion(HANDLE process, std::uintptr_t address);

}  // namespace velmora::platform::windows
