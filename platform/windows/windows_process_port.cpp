// The port over the Win32 process and memory calls, for a 32-bit (or 64-bit) Windows build.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/page_grouped_reads.h"
#include "platform/process_port.h"
#include "platform/windows/open_failure.h"
#include "platform/windows/page_access.h"
#include "platform/windows/process_list.h"
#include "platform/windows/region_query.h"

namespace velmora::platform {
namespace {

static_assert(sizeof(void*) != 4 || sizeof(MEMORY_BASIC_INFORMATION) == 28,
              "a 32-bit build queries regions in the 28-byte record");

// The least the port's operations need: read, write, protection change (VM_OPERATION) and region
// query (QUERY_INFORMATION). Never the all-access mask (0x1F0FFF): it asks for rights no
// operation uses, and on newer systems it is refused where these are granted.
constexpr DWORD kTargetAccess =
    PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION;

constexpr bool kBuildIs64Bit = sizeof(void*) == 8;

HANDLE AsHandle(const ProcessHandle& handle) {
  return reinterpret_cast<HANDLE>(handle.native);
}

// The address as a pointer of this build, when this build can name it.
std::optional<std::uintptr_t> ToPointer(Address address) {
  if (address > std::numeric_limits<std::uintptr_t>::max()) return std::nullopt;
  return static_cast<std::uintptr_t>(address);
}

// The target's pointer width; nullopt for a 64-bit target of a 32-bit build, whose memory lies
// beyond what this build can address.
std::optional<PointerWidth> WidthOf(HANDLE process) {
  BOOL selfUnderWow64 = FALSE;
  BOOL targetUnderWow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &selfUnderWow64) ||
      !IsWow64Process(process, &targetUnderWow64)) {
    return std::nullopt;
  }
  const bool systemIs64Bit = kBuildIs64Bit || selfUnderWow64;
  const bool targetIs64Bit = systemIs64Bit && !targetUnderWow64;
  if (targetIs64Bit && !kBuildIs64Bit) return std::nullopt;
  return targetIs64Bit ? PointerWidth::Bits64 : PointerWidth::Bits32;
}

// An exited process lives on as an object while anyone holds a handle to it, and opening it by
// id still succeeds then; it is no target any more.
bool HasExited(HANDLE process) {
  DWORD code = 0;
  return !GetExitCodeProcess(process, &code) || code != STILL_ACTIVE;
}

class WindowsProcessPort final : public ProcessPort {
 public:
  std::optional<ProcessHandle> Open(ProcessId pid) override {
    HANDLE process = OpenProcess(kTargetAccess, FALSE, pid);
    if (process == nullptr) return std::nullopt;
    const std::optional<PointerWidth> width = WidthOf(process);
    if (!width || HasExited(process)) {
      CloseHandle(process);
      return std::nullopt;
    }
    return ProcessHandle{reinterpret_cast<std::uintptr_t>(process), pid, *width};
  }

  void Close(const ProcessHandle& handle) override {
    if (handle.native != 0) CloseHandle(AsHandle(handle));
  }

  OpenFailure WhyCannotOpen(ProcessId pid) override {
    HANDLE process = OpenProcess(kTargetAccess, FALSE, pid);
    if (process == nullptr) return windows::OpenFailureOf(GetLastError());
    // Open refused what the system lets us open: a process that has exited.
    CloseHandle(process);
    return OpenFailure::kEnded;
  }

  bool IsEnding(const ProcessHandle& handle) override {
    return handle.native != 0 && HasExited(AsHandle(handle));
  }

  bool Read(const ProcessHandle& handle, Address address, std::span<std::byte> out) override {
    windows::RegionAnswers regions(AsHandle(handle));
    if (ReadWhole(handle, address, out, regions)) return true;
    std::ranges::fill(out, std::byte{0});  // nothing of a failed read is left behind
    return false;
  }

  // Each read is a trip to the system, and under Wine so is each region query: the reads that
  // share a page come from one read of it, and each region is queried once for the batch.
  std::size_t ReadScattered(const ProcessHandle& handle, std::span<ScatterRead> reads) override {
    windows::RegionAnswers regions(AsHandle(handle));
    return ReadPageGrouped(reads, [&](Address address, std::span<std::byte> out) {
      return ReadWhole(handle, address, out, regions);
    });
  }

  bool Write(const ProcessHandle& handle, Address address,
             std::span<const std::byte> data) override {
    const std::optional<std::uintptr_t> start = ToPointer(address);
    if (handle.native == 0 || !start) return false;
    HANDLE process = AsHandle(handle);
    if (!windows::RangeHasAccess(process, *start, data.size(), windows::IsWritableProtection)) {
      return false;
    }
    if (data.empty()) return true;  // nothing to copy; the process answered the query
    SIZE_T copied = 0;
    return WriteProcessMemory(process, reinterpret_cast<LPVOID>(*start), data.data(), data.size(),
                              &copied) != 0 &&
           copied == data.size();
  }

  std::optional<RegionInfo> QueryRegion(const ProcessHandle& handle, Address address) override {
    const std::optional<std::uintptr_t> at = ToPointer(address);
    if (handle.native == 0 || !at) return std::nullopt;
    const std::optional<MEMORY_BASIC_INFORMATION> found =
        windows::QueryWholeRegion(AsHandle(handle), *at);
    if (!found) return std::nullopt;
    const MEMORY_BASIC_INFORMATION& info = *found;
    return RegionInfo{
        .base = reinterpret_cast<std::uintptr_t>(info.BaseAddress),
        .allocationBase = reinterpret_cast<std::uintptr_t>(info.AllocationBase),
        .allocationProtect = info.AllocationProtect,
        .size = info.RegionSize,
        .state = info.State,
        .protect = info.Protect,
        .type = info.Type,
    };
  }

  bool SetProtection(const ProcessHandle& handle, Address base, std::uint64_t size,
                     std::uint32_t protect) override {
    const std::optional<std::uintptr_t> start = ToPointer(base);
    if (handle.native == 0 || !start || size > std::numeric_limits<SIZE_T>::max()) return false;
    DWORD previous = 0;
    return VirtualProtectEx(AsHandle(handle), reinterpret_cast<LPVOID>(*start),
                            static_cast<SIZE_T>(size), protect, &previous) != 0;
  }

  std::optional<std::vector<ProcessEntry>> ListProcesses() override {
    return windows::ListRunningProcesses();
  }

 private:
  static bool ReadWhole(const ProcessHandle& handle, Address address, std::span<std::byte> out,
                        windows::RegionAnswers& regions) {
    const std::optional<std::uintptr_t> start = ToPointer(address);
    if (handle.native == 0 || !start) return false;
    HANDLE process = AsHandle(handle);
    if (!windows::RangeHasAccess(regions, *start, out.size(), windows::IsReadableProtection)) {
      return false;
    }
    if (out.empty()) return true;  // nothing to copy; the process answered the query
    SIZE_T copied = 0;
    return ReadProcessMemory(process, reinterpret_cast<LPCVOID>(*start), out.data(), out.size(),
                             &copied) != 0 &&
           copied == out.size();
  }
};

}  // namespace

ProcessPort& NativeProcessPort() {
  static WindowsProcessPort port;
  return port;
}

}  // namespace velmora::platform
