#pragma once

// Where a target's user address space ends: every backend reports regions below it and refuses
// reads and writes that reach past it.

#include <cstdint>

#include "platform/process_port.h"

namespace velmora::platform {

// The unit in which memory is readable or not as a whole. Every page size of the platforms built
// for is 4 KiB or a multiple of it, so a 4 KiB-aligned range never straddles a protection change.
inline constexpr Address kPageSize = 0x1000;

// One past the highest user address: 2^32 for a 32-bit process, the 47-bit user limit of a
// 64-bit process.
constexpr Address UserSpaceEnd(PointerWidth width) {
  return width == PointerWidth::Bits32 ? Address{1} << 32 : Address{1} << 47;
}

// All address bits of a target of this width: 2^32 - 1 or 2^64 - 1.
constexpr Address AddressMask(PointerWidth width) {
  return width == PointerWidth::Bits32 ? Address{0xFFFFFFFF} : ~Address{0};
}

// Whether [address, address + size) lies wholly below `end`, without overflow.
constexpr bool RangeFitsBelow(Address address, std::uint64_t size, Address end) {
  return address <= end && size <= end - address;
}

// The free gap [base, end) between mappings, as a region query reports it.
constexpr RegionInfo FreeRegion(Address base, Address end) {
  RegionInfo gap;
  gap.base = base;
  gap.size = end - base;
  gap.state = region_state::kFree;
  gap.protect = page::kNoAccess;
  return gap;
}

}  // namespace velmora::platform
