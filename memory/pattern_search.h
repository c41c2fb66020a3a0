#pragma once

// ProcessMemory::SearchPattern with its ranges split as the caller says, for tests that show the
// splits on small targets.

#include <cstdint>
#include <span>

#include "memory/region_types.h"
#include "memory/split_search.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

std::int32_t SearchPattern(platform::ProcessPort& port, platform::ProcessId pid,
                           std::span<const std::uint8_t> pattern, HitAddressList& hits,
                           const SearchSplit& split);

}  // namespace velmora::memory::detail
