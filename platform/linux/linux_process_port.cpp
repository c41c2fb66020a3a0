// The Linux backend: memory through process_vm_readv and process_vm_writev, regions from
// /proc/PID/maps, the process list from /proc. A handle holds a pidfd, so a handle whose process
// has ended fails every call even when its pid has been taken by a new process.

#include <dirent.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/address_space.h"
#include "platform/linux/elf_class.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/pid_fd.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_list.h"
#include "platform/linux/proc_maps.h"
#include "platform/linux/process_state.h"
#include "platform/linux/protection_change.h"
#include "platform/linux/scattered_read.h"
#include "platform/linux/width_cache.h"
#include "platform/process_port.h"

namespace velmora::platform {
namespace {

using namespace procfs;

constexpr std::size_t kElfIdentSize = 16;

int PidFdOf(const ProcessHandle& handle) {
  return static_cast<int>(handle.native);
}

// Whether we may read and write the process's memory: the same check as for ptrace attach.
bool MemoryIsAccessible(ProcessId pid) {
  const int fd = open(ProcPath(pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Moves `size` bytes between our buffer and the target in one call; a short count is a failure.
bool TransferAll(const ProcessHandle& handle, Address address, void* local, std::size_t size,
                 bool write) {
  iovec ours{local, size};
  iovec theirs{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size};
  const auto pid = static_cast<pid_t>(handle.pid);
  const ssize_t done = write ? process_vm_writev(pid, &ours, 1, &theirs, 1, 0)
                             : process_vm_readv(pid, &ours, 1, &theirs, 1, 0);
  return done >= 0 && static_cast<std::size_t>(done) == size;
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
    if (const auto known = widths_.Find(pid)) {
      return ProcessHandle{static_cast<std::uintptr_t>(known->pidFd), pid, known->width};
    }
    const int pidFd = OpenPidFd(pid);
    if (pidFd < 0) return std::nullopt;
    const auto width = LearnWidth(pid, pidFd);
    if (!width) {
      close(pidFd);
      return std::nullopt;
    }
    return ProcessHandle{static_cast<std::uintptr_t>(pidFd), pid, *width};
  }

  void Close(const ProcessHandle& handle) override { close(PidFdOf(handle)); }

  OpenFailure WhyCannotOpen(ProcessId pid) override { return procfs::WhyCannotOpen(pid); }

  bool IsEnding(const ProcessHandle& handle) override {
    // Asked last: had the process ended before the stat was read, its pid could name another.
    const bool exiting = IsExiting(handle.pid);
    return exiting || HasEnded(PidFdOf(handle));
  }

  bool Read(const ProcessHandle& handle, Address address, std::span<std::byte> out) override {
    // Checked after the read: had the process ended before it, its pid could name another one.
    const bool read =
        RangeFitsBelow(address, out.size(), UserSpaceEnd(handle.width)) &&
        (out.empty() || TransferAll(handle, address, out.data(), out.size(), false)) &&
        !HasEnded(PidFdOf(handle));
    if (!read) std::ranges::fill(out, std::byte{0});
    return read;
  }

  std::size_t ReadScattered(const ProcessHandle& handle, std::span<ScatterRead> reads) override {
    return ReadScatteredFromProcess(static_cast<pid_t>(handle.pid), reads,
                                    UserSpaceEnd(handle.width),
                                    [&handle] { return !HasEnded(PidFdOf(handle)); });
  }

  bool Write(const ProcessHandle& handle, Address address,
             std::span<const std::byte> data) override {
    if (!RangeFitsBelow(address, data.size(), UserSpaceEnd(handle.width))) return false;
    if (data.empty()) return !HasEnded(PidFdOf(handle));
    // The kernel writes page by page and stops at the first page it may not write, so a range
    // that is not wholly writable is refused before any byte of it changes.
    const auto mappings = MappingsOf(handle);
    if (!mappings || !RangeIsWritable(*mappings, address, data.size())) return false;
    // iovec has no const form; the kernel only reads our side of a write.
    return TransferAll(handle, address, const_cast<std::byte*>(data.data()), data.size(), true);
  }

  std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) override {
    const auto mappings = MappingsOf(handle);
    if (!mappings) return std::nullopt;
    return RegionAt(*mappings, address, UserSpaceEnd(handle.width));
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
  // The width from the executable's ELF header, once the memory is known to be ours to read.
  std::optional<PointerWidth> LearnWidth(ProcessId pid, int pidFd) {
    const auto ident = ReadFileStart(ProcPath(pid, "exe"), kElfIdentSize);
    const auto width = ident ? PointerWidthFromElfIdent(*ident) : std::nullopt;
    if (!width || !MemoryIsAccessible(pid) || HasEnded(pidFd)) return std::nullopt;
    widths_.Store(pid, pidFd, *width);
    return width;
  }

  procfs::WidthCache widths_;
};

}  // namespace

ProcessPort& NativeProcessPort() {
  static LinuxProcessPort port;
  return port;
}

}  // namespace velmora::platform
