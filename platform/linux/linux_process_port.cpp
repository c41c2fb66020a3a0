// The Linux backend: reads and writes through process_vm_readv and process_vm_writev, regions
// asked of the kernel one mapping at a time where it can answer so (PROCMAP_QUERY) and read
// from /proc/PID/maps where it cannot, the process list from /proc. A handle holds a pidfd, so a
// handle whose process has ended fails every call even when its pid has been taken by a new
// process.
//
// Reads go by pid, as /proc/PID/mem reads pages that their protection makes unreadable, which a
// read must refuse; so a read is only trusted when the pidfd tells afterwards that the process
// still runs: after each read, or once after a run of reads whose caller confirms them.
//
// A write cannot be taken back once it has landed, and must still meet the page protection at
// the moment it is made: a page just made read-only, or executable code, must not change. Only
// process_vm_writev checks the protection as it writes (/proc/PID/mem forces its way past any
// protection), and it goes by pid. So a write asks the pidfd first and writes only to a process
// that still runs, whose pid therefore names it. What remains is the moment between that look
// and the kernel's lookup of the pid inside the call: were the process to end in it, be reaped
// by its parent, and a new process be given the same pid (after the kernel has handed out every
// other free pid, or by a privileged hand setting the next one), the write would reach the new
// one. Only the process's parent or tracer keeps its pid from being reused (a target that is
// our own child has no such moment: its pid stays ours until we reap it). Tracing the target at
// every write would show it a debugger, stop it at each signal it is sent meanwhile, and fail
// while a real debugger holds it: that moment is the narrower harm. The pidfd is asked
// once more after the write, so a write to a process that ended meanwhile reports false.

#include <dirent.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/address_space.h"
#include "platform/linux/auxv_width.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/open_targets.h"
#include "platform/linux/pid_fd.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_list.h"
#include "platform/linux/proc_maps.h"
#include "platform/linux/process_state.h"
#include "platform/linux/protection_change.h"
#include "platform/linux/queried_regions.h"
#include "platform/linux/scattered_read.h"
#include "platform/process_port.h"

namespace velmora::platform {
namespace {

using namespace procfs;

int PidFdOf(const ProcessHandle& handle) {
  return static_cast<int>(handle.native);
}

// Whether the process's memory is ours to read and write: opening /proc/PID/mem makes the same
// check as a ptrace attach, which process_vm_readv and process_vm_writev make too.
bool MemoryIsOurs(ProcessId pid) {
  const int fd = open(ProcPath(pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// The process's map, kept open for the kernel's queries about single mappings.
int OpenMaps(ProcessId pid) {
  return open(ProcPath(pid, "maps").c_str(), O_RDONLY | O_CLOEXEC);
}

// Reads `out.size()` bytes in one call; a short count is a failure.
bool ReadAll(const ProcessHandle& handle, Address address, std::span<std::byte> out) {
  iovec ours{out.data(), out.size()};
  iovec theirs{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), out.size()};
  const ssize_t done = process_vm_readv(static_cast<pid_t>(handle.pid), &ours, 1, &theirs, 1, 0);
  return done >= 0 && static_cast<std::size_t>(done) == out.size();
}

// Writes all the bytes in one call, which the kernel refuses page by page where the page is not
// writable as it writes; a short count is a failure.
bool WriteAll(const ProcessHandle& handle, Address address, std::span<const std::byte> data) {
  // The call takes a non-const base for the local side, which it only reads from.
  iovec ours{const_cast<std::byte*>(data.data()), data.size()};
  iovec theirs{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), data.size()};
  const ssize_t done = process_vm_writev(static_cast<pid_t>(handle.pid), &ours, 1, &theirs, 1, 0);
  return done >= 0 && static_cast<std::size_t>(done) == data.size();
}

// Whether the range lies in more than one page, whose protections may differ.
bool SpansPages(Address address, std::size_t size) {
  return address / kPageSize != (address + (size - 1)) / kPageSize;
}

std::optional<std::vector<MapsEntry>> MappingsOf(const ProcessHandle& handle) {
  const auto text = ReadWholeFile(ProcPath(handle.pid, "maps"));
  // Read first, then asked: the mappings are the handle's process's only if it still runs.
  if (!text || HasEnded(PidFdOf(handle))) return std::nullopt;
  return ParseMaps(*text);
}

class LinuxProcessPort final : public ProcessPort {
 public:
  std::optional<ProcessHandle> Open(ProcessId pid) override {
    if (const auto kept = targets_.Reopen(pid, OpenTargets::Check::kChecked)) return kept;
    return OpenAnew(pid);
  }

  // A kept process is given without asking its pidfd: Confirm asks it once the reads are made.
  std::optional<ProcessHandle> OpenForReading(ProcessId pid) override {
    auto handle = targets_.Reopen(pid, OpenTargets::Check::kUnchecked);
    if (!handle) handle = OpenAnew(pid);
    if (handle) handle->confirmLater = true;
    return handle;
  }

  bool Confirm(const ProcessHandle& handle) override {
    if (!HasEnded(PidFdOf(handle))) return true;
    targets_.Forget(handle);
    return false;
  }

  void Close(const ProcessHandle& handle) override { targets_.Release(handle); }

  OpenFailure WhyCannotOpen(ProcessId pid) override { return procfs::WhyCannotOpen(pid); }

  bool IsEnding(const ProcessHandle& handle) override {
    // Asked last: had the process ended before the stat was read, its pid could name another.
    const bool exiting = IsExiting(handle.pid);
    return exiting || HasEnded(PidFdOf(handle));
  }

  bool Read(const ProcessHandle& handle, Address address, std::span<std::byte> out) override {
    // Checked after the read: had the process ended before it, its pid could name another one.
    const bool read = RangeFitsBelow(address, out.size(), UserSpaceEnd(handle.width)) &&
                      (out.empty() || ReadAll(handle, address, out)) && StillOpened(handle);
    if (!read) std::ranges::fill(out, std::byte{0});
    return read;
  }

  std::size_t ReadScattered(const ProcessHandle& handle, std::span<ScatterRead> reads) override {
    return ReadScatteredFromProcess(static_cast<pid_t>(handle.pid), reads,
                                    UserSpaceEnd(handle.width),
                                    [&handle] { return StillOpened(handle); });
  }

  bool Write(const ProcessHandle& handle, Address address,
             std::span<const std::byte> data) override {
    if (!RangeFitsBelow(address, data.size(), UserSpaceEnd(handle.width))) return false;
    const int mapsFd = targets_.MapOf(handle).fd;
    // Asked first: only while the process runs does its pid name it (see the top of the file).
    if (mapsFd < 0 || HasEnded(PidFdOf(handle))) return false;
    if (data.empty()) return true;
    // The kernel writes page by page and stops at the first page it refuses, so a range across
    // pages is first checked to be writable throughout: one that is not is refused before any
    // of its bytes change, unless a protection changes between the check and the write.
    if (SpansPages(address, data.size()) && !RangeWritable(handle, mapsFd, address, data.size())) {
      return false;
    }
    return WriteAll(handle, address, data) && !HasEnded(PidFdOf(handle));
  }

  std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) override {
    const auto map = targets_.MapOf(handle);
    if (map.fd < 0) return std::nullopt;
    const Address spaceEnd = UserSpaceEnd(handle.width);
    // The kernel's answer needs no check of the pidfd: the descriptor answers for the handle's
    // process alone.
    if (const auto asked = QueryRegionAt(map.fd, handle.pid, *map.images, address, spaceEnd);
        asked.asked) {
      return asked.value;
    }
    const auto mappings = MappingsOf(handle);
    if (!mappings) return std::nullopt;
    return RegionAt(*mappings, address, spaceEnd);
  }

  std::vector<RegionInfo> QueryRegions(const ProcessHandle& handle) override {
    const auto mappings = MappingsOf(handle);
    if (!mappings) return {};
    return AllRegions(*mappings, UserSpaceEnd(handle.width));
  }

  bool SetProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                     std::uint32_t protect) override {
    return ChangeProtection(handle, base, size, protect);
  }

  std::optional<std::vector<ProcessEntry>> ListProcesses() override {
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    if (!proc) return std::nullopt;
    std::vector<ProcessId> pids;
    while (const dirent* entry = readdir(proc.get())) {
      if (const auto pid = PidFromProcEntry(entry->d_name)) pids.push_back(*pid);
    }
    std::ranges::sort(pids);

    std::vector<ProcessEntry> processes;
    processes.reserve(pids.size());
    for (const ProcessId pid : pids) {
      // The executable's full file name where we may see it; the kernel's short name otherwise
      // (kernel threads, other users' processes). A process gone meanwhile has neither.
      if (const auto exe = ReadLinkTarget(ProcPath(pid, "exe"))) {
        processes.push_back({ProcessNameFromExeLink(*exe), pid});
      } else if (const auto comm = ReadWholeFile(ProcPath(pid, "comm"))) {
        processes.push_back({ProcessNameFromComm(*comm), pid});
      }
    }
    return processes;
  }

 private:
  std::optional<ProcessHandle> OpenAnew(ProcessId pid) {
    const int pidFd = OpenPidFd(pid);
    if (pidFd < 0) return std::nullopt;
    const int mapsFd = MemoryIsOurs(pid) ? OpenMaps(pid) : -1;
    const auto width = mapsFd >= 0 ? LearnWidth(pid) : std::nullopt;
    // Asked last: the map and the width are the pidfd's process's only if it still runs.
    if (!width || HasEnded(pidFd)) {
      if (mapsFd >= 0) close(mapsFd);
      close(pidFd);
      return std::nullopt;
    }
    return targets_.Add(pid, pidFd, mapsFd, *width);
  }

  // Whether the range lies wholly in writable mappings: asked of the kernel, or of the map's text.
  bool RangeWritable(const ProcessHandle& handle, int mapsFd, Address address, std::uint64_t size) {
    if (const auto asked = QueryRangeIsWritable(mapsFd, address, size); asked.asked) {
      return asked.value;
    }
    const auto mappings = MappingsOf(handle);
    return mappings && RangeIsWritable(*mappings, address, size);
  }

  // Whether a read just made reached the handle's process; one whose caller confirms the reads
  // afterwards is not asked now.
  static bool StillOpened(const ProcessHandle& handle) {
    return handle.confirmLater || !HasEnded(PidFdOf(handle));
  }

  // The width from the process's auxiliary vector: never from its executable, whose file
  // system (a FUSE mount that stopped answering) could keep the open waiting without end.
  static std::optional<PointerWidth> LearnWidth(ProcessId pid) {
    const auto auxv = ReadWholeFile(ProcPath(pid, "auxv"));
    return auxv ? PointerWidthFromAuxv(*auxv) : std::nullopt;
  }

  procfs::OpenTargets targets_;
};

}  // namespace

ProcessPort& NativeProcessPort() {
  static LinuxProcessPort port;
  return port;
}

}  // namespace velmora::platform
