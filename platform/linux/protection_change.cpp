#include "platform/linux/protection_change.h"

#include <unistd.h>

#include <algorithm>

#include "platform/address_space.h"
#include "platform/linux/page_protection.h"
#include "platform/linux/pid_fd.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_maps.h"
#include "platform/linux/remote_mprotect.h"

namespace velmora::platform::procfs {
namespace {

// Write-copy is what a private mapping made writable does; a shared one would write through.
bool RangeIsPrivate(ProcessId pid, Address first, Address end) {
  const auto text = ReadWholeFile(ProcPath(pid, "maps"));
  const auto entries = text ? ParseMaps(*text) : std::nullopt;
  if (!entries) return false;
  return std::ranges::none_of(
      *entries, [&](const MapsEntry& e) { return e.shared && e.start < end && e.end > first; });
}

}  // namespace

bool ChangeProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                      std::uint32_t protect) {
  const auto flags = PageProtectionToProt(protect);
  if (!flags || !RangeFitsBelow(base, size, UserSpaceEnd(handle.width))) return false;
  const auto page = static_cast<Address>(sysconf(_SC_PAGESIZE));
  const Address first = base / page * page;
  const Address end = (base + size + page - 1) / page * page;
  if (flags->copyOnWrite && !RangeIsPrivate(handle.pid, first, end)) return false;
  const int pidFd = static_cast<int>(handle.native);
  if (HasEnded(pidFd)) return false;  // its pid may name another now
  return RemoteMprotect(static_cast<pid_t>(handle.pid), first, end - first, flags->prot, pidFd);
}

}  // namespace velmora::platform::procfs
