#pragma once

// The one door to the operating system's process and memory services. Each OS has a whole
// backend of its own behind this interface; the in-memory backend serves tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora::platform {

using ProcessId = std::uint32_t;
using Address = std::uint64_t;

// How wide a pointer of the target is: 4 bytes for a 32-bit process, 8 for a 64-bit one.
enum class PointerWidth : std::uint8_t { Bits32 = 4, Bits64 = 8 };

// An open target. `native` is the backend's own (a pid on Linux, a HANDLE on Windows); the
// pointer width is learnt once, when the process is opened.
struct ProcessHandle {
  std::uintptr_t native = 0;
  ProcessId pid = 0;
  PointerWidth width = PointerWidth::Bits32;
  // Set on a handle from OpenForReading: its reads leave to Confirm the question whether they
  // reached the handle's process.
  bool confirmLater = false;
};

// Page-protection values, region states and types in the Windows encoding, which every backend
// reports in.
namespace page {
inline constexpr std::uint32_t kNoAccess = 0x01;
inline constexpr std::uint32_t kReadOnly = 0x02;
inline constexpr std::uint32_t kReadWrite = 0x04;
inline constexpr std::uint32_t kWriteCopy = 0x08;
inline constexpr std::uint32_t kExecute = 0x10;
inline constexpr std::uint32_t kExecuteRead = 0x20;
inline constexpr std::uint32_t kExecuteReadWrite = 0x40;
inline constexpr std::uint32_t kExecuteWriteCopy = 0x80;
inline constexpr std::uint32_t kGuard = 0x100;
inline constexpr std::uint32_t kNoCache = 0x200;
}  // namespace page

namespace region_state {
inline constexpr std::uint32_t kCommit = 0x1000;
inline constexpr std::uint32_t kReserve = 0x2000;
inline constexpr std::uint32_t kFree = 0x10000;
}  // namespace region_state

namespace region_type {
inline constexpr std::uint32_t kPrivate = 0x20000;
inline constexpr std::uint32_t kMapped = 0x40000;
inline constexpr std::uint32_t kImage = 0x1000000;
}  // namespace region_type

// The region that holds a queried address: a run of pages with one state and protection.
// Free gaps between mappings are regions too (state kFree, protection kNoAccess).
struct RegionInfo {
  Address base = 0;
  Address allocationBase = 0;
  std::uint32_t allocationProtect = 0;
  std::uint64_t size = 0;
  std::uint32_t state = 0;
  std::uint32_t protect = 0;
  std::uint32_t type = 0;

  friend bool operator==(const RegionInfo&, const RegionInfo&) = default;
};

// One read of a scattered batch: out.size() bytes at `address`, all of them or nothing. The port
// sets `ok`; `out` is all zeros when it is false.
struct ScatterRead {
  Address address = 0;
  std::span<std::byte> out;
  bool ok = false;
};

struct ProcessEntry {
  std::string name;  // the executable's file name, as the OS gives it (bytes)
  ProcessId pid = 0;
};

// Why a process could not be opened.
enum class OpenFailure : std::uint8_t { kEnded, kNoPermission };

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;

  // Opens the target for reading, writing and querying; nullopt when it does not exist or
  // cannot be opened. Every handle from Open is given back to Close exactly once.
  virtual std::optional<ProcessHandle> Open(ProcessId pid) = 0;
  virtual void Close(const ProcessHandle& handle) = 0;
  // Opens the target for a run of reads whose bytes the caller uses only once Confirm has said
  // they came from the handle's process (ReadConfirmed does both), so a backend that reads by
  // process id checks once for the whole run instead of after every read. This form opens as
  // Open does.
  virtual std::optional<ProcessHandle> OpenForReading(ProcessId pid) { return Open(pid); }
  // Whether every read made so far on the handle reached its process, and not another one that
  // took over the pid after the handle's process ended. This form says true.
  virtual bool Confirm(const ProcessHandle& /*handle*/) { return true; }
  // Why Open(pid) failed, asked after it did. A backend that cannot tell says kEnded.
  virtual OpenFailure WhyCannotOpen(ProcessId /*pid*/) { return OpenFailure::kEnded; }
  // Whether the handle's process has ended or has begun to end, so a read that failed may have
  // failed for that alone. A backend that cannot tell says false; the ended process then fails
  // its next Open.
  virtual bool IsEnding(const ProcessHandle& /*handle*/) { return false; }

  // Reads out.size() bytes at `address`: all of them or nothing (false on a partial read, and
  // `out` is then all zeros).
  virtual bool Read(const ProcessHandle& handle, Address address, std::span<std::byte> out) = 0;
  // Many reads at once, each as Read would make it, in as few calls to the OS as it allows;
  // returns how many succeeded. This form serves the reads that share a page from one Read of
  // that page (page_grouped_reads.h); a backend that can ask the OS for many ranges in one call
  // overrides it.
  virtual std::size_t ReadScattered(const ProcessHandle& handle, std::span<ScatterRead> reads);
  // Writes all the bytes or reports false; memory that is not writable is refused.
  virtual bool Write(const ProcessHandle& handle, Address address,
                     std::span<const std::byte> data) = 0;

  // The region that holds `address`; nullopt past the top of the target's address space or when
  // the target cannot be queried.
  virtual std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) = 0;
  // Every region from address 0 up, in ascending order and each beginning where the one before
  // ends, as far as they can be queried (empty when the target cannot be queried at all). The
  // regions are as the target held them at one moment where the backend can tell them all at
  // once, and otherwise (as here: one query per region) as each region was when it was queried.
  virtual std::vector<RegionInfo> QueryRegions(const ProcessHandle& handle);

  // Sets the page protection (Windows encoding) of [base, base + size); false when the platform
  // refuses it.
  virtual bool SetProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                             std::uint32_t protect) = 0;

  // Every running process, in the OS's order; nullopt when the list cannot be had.
  virtual std::optional<std::vector<ProcessEntry>> ListProcesses() = 0;
};

// The backend of the platform this program was built for.
ProcessPort& NativeProcessPort();

}  // namespace velmora::platform
