#pragma once

// Which page protections let a range be read or written. Windows itself refuses a read of a
// no-access or guard page, but Wine copies through such pages (and onto read-only ones), so the
// backend checks the regions of a range itself and both behave alike.

#include <windows.h>

#include <cstdint>
#include <map>

namespace velmora::platform::windows {

bool IsReadableProtection(DWORD protect);
bool IsWritableProtection(DWORD protect);

// The regions of one process as VirtualQueryEx reports them, each asked of the system once: a
// batch of reads that share their regions asks once per region, not once per read. The answers
// are kept as they were when asked, so one set serves one batch and no longer.
class RegionAnswers {
 public:
  explicit RegionAnswers(HANDLE process) : process_(process) {}

  // The run of pages with one state and protection from the page of `address` on; nullptr when
  // the query fails or its answer does not hold the address (as from a process being torn down).
  const MEMORY_BASIC_INFORMATION* At(std::uintptr_t address);

 private:
  HANDLE process_;
  std::map<std::uintptr_t, MEMORY_BASIC_INFORMATION> byLastByte_;
};

// True when every byte of [address, address + size) lies in committed pages whose protection
// passes `allowed`. A query that fails (or a range past the address space) gives false; an empty
// range needs only a process that can still be queried at `address`.
bool RangeHasAccess(RegionAnswers& regions, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect));
// The same with answers asked for this range alone.
bool RangeHasAccess(HANDLE process, std::uintptr_t address, std::size_t size,
                    bool (*allowed)(DWORD protect));

}  // namespace velmora::platform::windows
