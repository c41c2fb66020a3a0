#pragma once

// A process port over fake processes held in memory, for tests that need what no real process
// can show: memory at address 0 or at the very top of the 32-bit space, odd protections, a
// process that vanishes while handles to it are open. It is never more forgiving than the real
// backends: reads and writes are all or nothing and honour the protection of every byte.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/process_port.h"

namespace velmora::platform {

// A region to map into a fake process. Its base and size are whole pages.
struct FakeRegion {
  Address base = 0;
  std::vector<std::byte> bytes;
  std::uint32_t protect = page::kReadWrite;  // kept as given, modifiers included
  std::uint32_t type = region_type::kPrivate;
};

class InMemoryProcessPort final : public ProcessPort {
 public:
  // False when the pid is taken.
  bool AddProcess(ProcessId pid, PointerWidth width, std::string name);
  // The process vanishes: handles to it stay open but every call on them fails, even when a new
  // process later takes the same pid.
  bool RemoveProcess(ProcessId pid);
  // False when the region is empty, not page-aligned, reaches past the top of the process's
  // address space or overlaps a region already mapped.
  bool MapRegion(ProcessId pid, FakeRegion region);

  // The stored bytes, whatever their protection (what the process itself would see); nullopt
  // when any of them is not mapped.
  std::optional<std::vector<std::byte>> Peek(ProcessId pid, Address address,
                                             std::size_t size) const;
  // Stores bytes whatever their protection, as the process itself might; false when any of
  // them is not mapped.
  bool Poke(ProcessId pid, Address address, std::span<const std::byte> data);

  // Successful Open calls so far, and handles opened but not yet closed.
  int OpenCount() const;
  int OpenHandleCount() const;
  // Calls made with a handle that was never opened or is already closed (Close included).
  int HandleMisuseCount() const;

  std::optional<ProcessHandle> Open(ProcessId pid) override;
  void Close(const ProcessHandle& handle) override;
  bool Read(const ProcessHandle& handle, Address address, std::span<std::byte> out) override;
  bool Write(const ProcessHandle& handle, Address address,
             std::span<const std::byte> data) override;
  std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) override;
  bool SetProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                     std::uint32_t protect) override;
  std::optional<std::vector<ProcessEntry>> ListProcesses() override;

 private:
  struct Region {
    std::vector<std::byte> bytes;
    std::uint32_t protect = 0;
    std::uint32_t type = 0;
    Address allocationBase = 0;
    std::uint32_t allocationProtect = 0;
  };
  struct Process {
    std::uint64_t serial = 0;  // tells a process from a later one with the same pid
    PointerWidth width = PointerWidth::Bits32;
    std::string name;
    std::map<Address, Region> regions;  // by base; never overlapping
  };
  struct OpenHandle {
    ProcessId pid = 0;
    std::uint64_t serial = 0;
  };
  using Regions = std::map<Address, Region>;

  Process* ProcessOf(const ProcessHandle& handle);
  Process* ProcessById(ProcessId pid);
  const Process* ProcessById(ProcessId pid) const;
  // Whether every byte of the range is mapped and passes `allowed` (a test of a protection).
  static bool RangeIs(const Process& process, Address address, std::uint64_t size,
                      bool (*allowed)(std::uint32_t));
  static void CopyOut(const Process& process, Address address, std::span<std::byte> out);
  static void CopyIn(Process& process, Address address, std::span<const std::byte> data);
  // Makes a region boundary at `address` when it lies inside a region.
  static void SplitAt(Regions& regions, Address address);

  mutable std::mutex mutex_;
  std::map<ProcessId, Process> processes_;
  std::map<std::uintptr_t, OpenHandle> handles_;
  std::uint64_t nextSerial_ = 1;
  std::uintptr_t nextHandle_ = 1;
  int openCount_ = 0;
  int misuseCount_ = 0;
};

}  // namespace velmora::platform
