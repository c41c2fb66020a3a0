// The Linux backend: reads through process_vm_readv, writes through the target's /proc/PID/mem,
// regions from /proc/PID/maps, the process list from /proc. A handle holds a pidfd, so a handle
// whose process has ended fails every call even when its pid has been taken by a new process.
//
// Reads go by pid, as /proc/PID/mem reads pages that their protection makes unreadable, which a
// read must refuse; so a read is only trusted when the pidfd tells afterwards that the process
// still runs: after each read, or once after a run of reads whose caller confirms them. A write
// cannot be taken back once it has landed: it goes through the memory descriptor kept with the
// handle, which reaches only the very process that was opened.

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
#include "platform/linux/scattered_read.h"
#include "platform/process_port.h"

namespace velmora::platform {
namespace {

using namespace procfs;

int PidFdOf(const ProcessHandle& handle) {
  return static_cast<int>(handle.native);
}

// The process's memory, for reading and writing where we may write it. Opening it makes the
// same check as a ptrace attach, so it also tells whether the memory is ours to read.
int OpenMemory(ProcessId pid) {
  const std::string path = ProcPath(pid, "mem");
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  return fd >= 0 ? fd : open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Reads `out.size()` bytes in one call; a short count is a failure.
bool ReadAll(const ProcessHandle& handle, Address address, std::span<std::byte> out) {
  iovec ours{out.data(), out.size()};
  iovec theirs{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), out.size()};
  const ssize_t done = process_vm_readv(static_cast<pid_t>(handle.pid), &ours, 1, &theirs, 1, 0);
  return done >= 0 && static_cast<std::size_t>(done) == out.size();
}

// Writes all the bytes in one call; a short count (the process has ended: 0) is a failure.
bool WriteAll(int memFd, Address address, std::span<const std::byte> data) {
  const ssize_t done = pwrite(memFd, data.data(), data.size(), static_cast<off_t>(address));
  return done >= 0 && static_cast<std::size_t>(done) == data.size();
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
    const int memFd = targets_.MemFdOf(handle);
    if (memFd < 0) return false;
    if (data.empty()) return !HasEnded(PidFdOf(handle));
    // A write through /proc/PID/mem goes through any protection, and the kernel writes page by
    // page, so a range that is not wholly writable is refused before any byte of it changes.
    const auto mappings = MappingsOf(handle);
    if (!mappings || !RangeIsWritable(*mappings, address, data.size())) return false;
    return WriteAll(memFd, address, data);
  }

  std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) override {
    const auto mappings = MappingsOf(handle);
    if (!mappings) return std::nullopt;
    return RegionAt(*mappings, address, UserSpaceEnd(handle.width));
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
    const int memFd = OpenMemory(pid);
    const auto width = memFd >= 0 ? LearnWidth(pid) : std::nullopt;
    // Asked last: the memory and the width are the pidfd's process's only if it still runs.
    if (!width || HasEnded(pidFd)) {
      if (memFd >= 0) close(memFd);
      close(pidFd);
      return std::nullopt;
    }
    return targets_.Add(pid, pidFd, memFd, *width);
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
