#pragma once

// Which page protections let a range be read or written. Windows itself refuses a read of a
// no-access or guard page, but Wine copies through such pages (and onto read-only ones), so the
// backend checks the regions of a range itself and both behave alike.

#include <windows.h>

#include <cstdint>

namespace velmora::platform::windows {

bool IsReadableProtection(DWORD protect);
bool IsWritableProtection(DWORD protect);

// True when every byte of [address, address + size) lies in committed pages whose protection
// passes `allowed`. A query that fails (or a range past the address space) gives false; an empty
// range needs only a process that can still be queried at `address`.
bool RangeHasAccess(HANDLE process, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect));

}  // namespace velmora::platform::windows
