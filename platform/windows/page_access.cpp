#include "platform/windows/page_access.h"

namespace velmora::platform::windows {
namespace {

// The base protection without the guard, no-cache and write-combine modifiers.
DWORD BaseProtection(DWORD protect) {
  return protect & 0xFFu;
}

bool HasNoModifierThatBlocks(DWORD protect) {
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

bool RangeHasAccess(HANDLE process, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect)) {
  MEMORY_BASIC_INFORMATION info{};
  if (size == 0) {
    return VirtualQueryEx(process, reinterpret_cast<LPCVOID>(address), &info, sizeof info) != 0;
  }
  const std::uintptr_t last = address + (size - 1);
  if (last < address) return false;  // a range that wraps is never accessible

  std::uintptr_t cursor = address;
  for (;;) {
    if (VirtualQueryEx(process, reinterpret_cast<LPCVOID>(cursor), &info, sizeof info) == 0) {
      return false;
    }
    if (info.RegionSize == 0 || info.State != MEM_COMMIT || !allowed(info.Protect)) return false;
    // Each answer must describe the page at the cursor and reach past it; a process that is
    // being torn down may answer otherwise, and the walk must not stall on that.
    const auto regionBase = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
    const std::uintptr_t regionLast = regionBase + (info.RegionSize - 1);
    if (regionBase > cursor || regionLast < cursor) return false;
    if (regionLast >= last) return true;
    cursor = regionLast + 1;
  }
}

}  // namespace velmora::platform::windows
