#pragma once

// A port whose process list a test sets; every memory operation fails.

#include <optional>
#include <vector>

#include "platform/process_port.h"

namespace velmora::window::testing {

class FakeProcessPort final : public platform::ProcessPort {
 public:
  std::optional<std::vector<platform::ProcessEntry>> processes;

  std::optional<platform::ProcessHandle> Open(platform::ProcessId) override { return std::nullopt; }
  void Close(const platform::ProcessHandle&) override {}
  bool Read(const platform::ProcessHandle&, platform::Address, std::span<std::byte>) override {
    return false;
  }
  bool Write(const platform::ProcessHandle&, platform::Address,
             std::span<const std::byte>) override {
    return false;
  }
  std::optional<platform::RegionInfo> QueryRegion(const platform::ProcessHandle&,
                                                  platform::Address) override {
    return std::nullopt;
  }
  bool SetProtection(const platform::ProcessHandle&, platform::Address, std::uint64_t,
                     std::uint32_t) override {
    return false;
  }
  std::optional<std::vector<platform::ProcessEntry>> ListProcesses() override { return processes; }
};

}  // namespace velmora::window::testing
