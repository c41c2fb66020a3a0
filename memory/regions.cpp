// The region query and the protection change, on a handle the caller has opened.

#include "memory/process_memory.h"
#include "memory/target_access.h"

namespace velmora::memory {

bool ProcessMemory::QueryRegion(const platform::ProcessHandle& handle, platform::Address address,
                                MemoryRegionInfo& info) const {
  // The address is cut to the target's width before the query; false when the port finds no
  // region, and info is then left untouched.
  const auto region = port_->QueryRegion(handle, address & detail::AddressMask(handle.width));
  if (!region) return false;
  info = MemoryRegionInfo{.BaseAddress = region->base,
                          .AllocationBase = region->allocationBase,
                          .AllocationProtect = region->allocationProtect,
                          .RegionSize = region->size,
                          .State = region->state,
                          .Protect = region->protect,
                          .Type = region->type};
  return true;
}

bool ProcessMemory::SetRegionProtection(const platform::ProcessHandle& handle,
                                        platform::Address address, std::int32_t protect) const {
  MemoryRegionInfo region;
  // The protection changes over the whole region that holds the address, from its base for its
  // full size, not only the page of the address.
  if (!QueryRegion(handle, address, region)) return false;
  // The int32 protect is passed on as its unsigned bit pattern.
  return port_->SetProtection(handle, region.BaseAddress, region.RegionSize,
                              static_cast<std::uint32_t>(protect));
}

}  // namespace velmora::memory
