#pragma once

// A port whose process list a test sets. Memory goes to the native port, so a window over it
// still reads a real helper target by its id.

#include <optional>
#include <vector>

#include "platform/process_port.h"

namespace velmora::window::testing {

class FakeProcessPort final : public platform::ProcessPort {
 public:
  std::optional<std::vector<platform::ProcessEntry>> processes;
  // When set, every Open is refused for want of permission.
  bool refuseOpen = false;

  std::optional<platform::ProcessHandle> Open(platform::ProcessId pid) override {
    if (refuseOpen) return std::nullopt;
    return memory_.Open(pid);
  }
  platform::OpenFailure WhyCannotOpen(platform::ProcessId pid) override {
    return refuseOpen ? platform::OpenFailure::kNoPermission : memory_.WhyCannotOpen(pid);
  }
  void Close(const platform::ProcessHandle& handle) override { memory_.Close(handle); }
  bool Read(const platform::ProcessHandle& handle, platform::Address address,
            std::span<std::byte> out) override {
    return memory_.Read(handle, address, out);
  }
  bool Write(const platform::ProcessHandle& handle, platform::Address address,
             std::span<const std::byte> data) override {
    return memory_.Write(handle, address, data);
  }
  std::optional<platform::RegionInfo> QueryRegion(const platform::ProcessHandle& handle,
                                                  platform::Address address) override {
    return memory_.QueryRegion(handle, address);
  }
  bool SetProtection(const platform::ProcessHandle& handle, platform::Address base,
                     std::uint64_t size, std::uint32_t protect) override {
    return memory_.SetProtection(handle, base, size, protect);
  }
  std::optional<std::vector<platform::ProcessEntry>> ListProcesses() override { return processes; }

 private:
  platform::ProcessPort& memory_ = platform::NativeProcessPort();
};

}  // namespace velmora::window::testing
