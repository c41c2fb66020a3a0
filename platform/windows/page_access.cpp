/*
 * Decides whether a range of another process's memory may be read or written, from the state and
 * protection that VirtualQueryEx reports for each run of pages the range touches. RangeHasAccess
 * walks the range run by run through a RegionAnswers. RegionAnswers keeps each answer keyed by its
 * run's last byte, so a later address inside a known run is answered from the map without asking
 * the system.
 */
#include "platform/windows/page_access.h"

namespace velmora::platform::windows {
namespace {

// The base protection without the guard, no-cache and write-combine modifiers.
DWORD BaseProtection(DWORD protect) {
  return protect & 0xFFu;
}

bool HasNoModifierThatBlocks(DWORD protect) {
  // Only the guard bit blocks access here; no-cache and write-combine pages still count as
  // accessible.
  return (protect & PAGE_GUARD) == 0;
}

}  // namespace

bool IsReadableProtection(DWORD protect) {
  switch (BaseProtection(protect)) {
    case PAGE_READONLY:
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
    case PAGE_EXECUTE_READ:
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
      return HasNoModifierThatBlocks(protect);
    default:
      return false;
  }
}

// Read-only and execute-read pages pass the read check but not this one.
bool IsWritableProtection(DWORD protect) {
  switch (BaseProtection(protect)) {
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
      return HasNoModifierThatBlocks(protect);
    default:
      return false;
  }
}

const MEMORY_BASIC_INFORMATION* RegionAnswers::At(std::uintptr_t address) {
  // The first kept run whose last byte is at or above the address holds it only if its base is at
  // or below it: with 0x1000..0x2FFF kept, 0x2000 is answered from the map, but 0x0800 finds the
  // same run, fails the base test and goes to the system.
  if (const auto known = byLastByte_.lower_bound(address);
      known != byLastByte_.end() &&
      reinterpret_cast<std::uintptr_t>(known->second.BaseAddress) <= address) {
    return &known->second;
  }
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQueryEx(process_, reinterpret_cast<LPCVOID>(address), &info, sizeof info) == 0) {
    return nullptr;
  }
  const auto base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
  // An answer that does not hold the address is neither kept nor returned, so it is never served
  // later.
  if (info.RegionSize == 0 || base > address || address - base >= info.RegionSize) return nullptr;
  // The answer replaces one of the same run asked at a higher page: it covers more of the run.
  const std::uintptr_t last = base + (info.RegionSize - 1);
  return &(byLastByte_[last] = info);
}

bool RangeHasAccess(RegionAnswers& regions, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect)) {
  // An empty range has no bytes to check, so only the query at its start must succeed.
  if (size == 0) return regions.At(address) != nullptr;
  const std::uintptr_t last = address + (size - 1);
  if (last < address) return false;  // a range that wraps is never accessible

  // With runs 0x1000..0x1FFF and 0x2000..0x2FFF, the range 0x1FF0 of 0x20 bytes (last 0x200F)
  // passes the first run, moves on to 0x2000, and ends true there.
  for (std::uintptr_t cursor = address;;) {
    const MEMORY_BASIC_INFORMATION* info = regions.At(cursor);
    if (info == nullptr || info->State != MEM_COMMIT || !allowed(info->Protect)) return false;
    const std::uintptr_t regionLast =
        reinterpret_cast<std::uintptr_t>(info->BaseAddress) + (info->RegionSize - 1);
    if (regionLast >= last) return true;
    cursor = regionLast + 1;
  }
}

bool RangeHasAccess(HANDLE process, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect)) {
  // These answers last only for this call.
  RegionAnswers regions(process);
  return RangeHasAccess(regions, address, size, allowed);
}

}  // namespace velmora::platform::windows
