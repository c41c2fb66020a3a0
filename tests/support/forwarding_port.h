#pragma once

// A port that passes every call on to another one, for tests and benchmarks that count, delay
// or interfere with a few of the calls and override only those.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/process_port.h"

namespace velmora::test {

class ForwardingPort : public platform::ProcessPort {
 public:
  explicit ForwardingPort(platform::ProcessPort& inner) : inner_(inner) {}

  std::optional<platform::ProcessHandle> Open(platform::ProcessId pid) override {
    return inner_.Open(pid);
  }
  void Close(const platform::ProcessHandle& handle) override { inner_.Close(handle); }
  std::optional<platform::ProcessHandle> OpenForReading(platform::ProcessId pid) override {
    return inner_.OpenForReading(pid);
  }
  bool Confirm(const platform::ProcessHandle& handle) override { return inner_.Confirm(handle); }
  platform::OpenFailure WhyCannotOpen(platform::ProcessId pid) override {
    return inner_.WhyCannotOpen(pid);
  }
  bool IsEnding(const platform::ProcessHandle& handle) override { return inner_.IsEnding(handle); }
  bool Read(const platform::ProcessHandle& handle, platform::Address address,
            std::span<std::byte> out) override {
    return inner_.Read(handle, address, out);
  }
  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> reads) override {
    return inner_.ReadScattered(handle, reads);
  }
  bool Write(const platform::ProcessHandle& handle, platform::Address address,
             std::span<const std::byte> data) override {
    return inner_.Write(handle, address, data);
  }
  std::optional<platform::RegionInfo> QueryRegion(const platform::ProcessHandle& handle,
                                                  platform::Address address) override {
    return inner_.QueryRegion(handle, address);
  }
  std::vector<platform::RegionInfo> QueryRegions(const platform::ProcessHandle& handle) override {
    return inner_.QueryRegions(handle);
  }
  bool SetProtection(const platform::ProcessHandle& handle, platform::Address base,
                     std::uint64_t size, std::uint32_t protect) override {
    return inner_.SetProtection(handle, base, size, protect);
  }
  std::optional<std::vector<platform::ProcessEntry>> ListProcesses() override {
    return inner_.ListProcesses();
  }

 protected:
  platform::ProcessPort& inner_;
};

}  // namespace velmora::test
