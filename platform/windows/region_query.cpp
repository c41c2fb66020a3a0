#include "platform/windows/region_query.h"

#include "platform/address_space.h"

namespace velmora::platform::windows {
namespace {

constexpr auto kPage = static_cast<std::uintptr_t>(kPageSize);  // in this build's width

std::optional<MEMORY_BASIC_INFORMATION> Query(HANDLE process, std::uintptr_t address) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQueryEx(process, reinterpret_cast<LPCVOID>(address), &info, sizeof info) == 0) {
    return std::nullopt;
  }
  // An answer must describe the page of the address; a process that is being torn down may
  // answer otherwise, and a walk over its regions must not stall on that.
  const auto base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
  if (info.RegionSize == 0 || base > address || address - base >= info.RegionSize) {
    return std::nullopt;
  }
  return info;
}

std::uintptr_t EndOf(const MEMORY_BASIC_INFORMATION& info) {
  return reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
}

}  // namespace

std::optional<MEMORY_BASIC_INFORMATION> QueryWholeRegion(HANDLE process, std::uintptr_t address) {
  std::optional<MEMORY_BASIC_INFORMATION> info = Query(process, address);
  if (!info) return std::nullopt;

  // A query at any page of the same run reports the same end; one at a page of an earlier run
  // ends at or before this run begins. So the run's first page is the lowest page whose query
  // ends where this one does: a binary search from the allocation's base (or, for free memory,
  // from address zero).
  const std::uintptr_t end = EndOf(*info);
  std::uintptr_t low =
      info->State == MEM_FREE ? 0 : reinterpret_cast<std::uintptr_t>(info->AllocationBase);
  std::uintptr_t high = reinterpret_cast<std::uintptr_t>(info->BaseAddress);
  while (low < high) {
    const std::uintptr_t middle = low + ((high - low) / 2 & ~(kPage - 1));
    const std::optional<MEMORY_BASIC_INFORMATION> probe = Query(process, middle);
    if (probe && EndOf(*probe) == end) {
      high = middle;
    } else {
      low = middle + kPage;
    }
  }
  info->BaseAddress = reinterpret_cast<PVOID>(high);
  info->RegionSize = end - high;
  return info;
}

}  // namespace velmora::platform::windows
