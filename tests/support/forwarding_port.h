/*
 * ForwardingPort implements every ProcessPort call by passing the same arguments to the port it
 * was built with and returning that port's result unchanged. A test port derives from it and
 * overrides only the calls it changes; the rest behave exactly as the wrapped port does.
 */
#pragma once

// A port that passes every call on to another one, for a test port that changes a few of them.

#include <optional>
#include <span>
#include <vector>

#include "platform/process_port.h"

namespace velmora::test {

class ForwardingPort : public platform::ProcessPort {
 public:
  // Only a reference is kept, so the wrapped port must outlive this one.
  explicit ForwardingPort(platform::ProcessPort& to) : to_(to) {}

  std::optional<platform::ProcessHandle> Open(platform::ProcessId pid) override {
    return to_.Open(pid);
  }
  void Close(const platform::ProcessHandle& handle) override { to_.Close(handle); }
  std::optional<platform::ProcessHandle> OpenForReading(platform::ProcessId pid) override {
    return to_.OpenForReading(pid);
  }
  bool Confirm(const platform::ProcessHandle& handle) override { return to_.Confirm(handle); }
  platform::OpenFailure WhyCannotOpen(platform::ProcessId pid) override {
    return to_.WhyCannotOpen(pid);
  }
  bool IsEnding(const platform::ProcessHandle& handle) override { return to_.IsEnding(handle); }
  bool Read(const platform::ProcessHandle& handle, platform::Address address,
            std::span<std::byte> out) override {
    return to_.Read(handle, address, out);
  }
  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> reads) override {
    // The caller's span is passed through, so the ok flags and out buffers that the wrapped port
    // fills are the caller's own.
    return to_.ReadScattered(handle, reads);
  }
  bool Write(const platform::ProcessHandle& handle, platform::Address address,
             std::span<const std::byte> data) override {
    return to_.Write(handle, address, data);
  }
  std::optional<platform::RegionInfo> QueryRegion(const platform::ProcessHandle& handle,
                                                  platform::Address address) override {
    return to_.QueryRegion(handle, address);
  }
  std::vector<platform::RegionInfo> QueryRegions(const platform::ProcessHandle& handle) override {
    return to_.QueryRegions(handle);
  }
  bool SetProtection(const platform::ProcessHandle& handle, platform::Address base,
                     std::uint64_t size, std::uint32_t protect) override {
    return to_.SetProtection(handle, base, size, protect);
  }
  std::optional<std::vector<platform::ProcessEntry>> ListProcesses() override {
    return to_.ListProcesses();
  }

 private:
  platform::ProcessPort& to_;
};

}  // namespace velmora::test
