#pragma once

// The records of the region operations of ProcessMemory.

#include <cstdint>
#include <vector>

#include "platform/process_port.h"

namespace velmora::memory {

// What a region query tells of the region that holds an address. Every field is 64 bits, so one
// record serves 32-bit and 64-bit targets; protections, states and types are in the Windows
// encoding of platform/process_port.h.
struct MemoryRegionInfo {
  std::uint64_t BaseAddress = 0;
  std::uint64_t AllocationBase = 0;
  std::uint64_t AllocationProtect = 0;
  std::uint64_t RegionSize = 0;
  std::uint64_t State = 0;
  std::uint64_t Protect = 0;
  std::uint64_t Type = 0;
};

// The addresses where a pattern search found its pattern, in ascending order.
using HitAddressList = std::vector<platform::Address>;

}  // namespace velmora::memory
