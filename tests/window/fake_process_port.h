#pragma once

// A port whose process list a test sets. Memory goes to the native port, so a window over it
// still reads a real helper target by its id.

#include <optional>
#include <vector>

#include "tests/support/forwarding_port.h"

namespace velmora::window::testing {

class FakeProcessPort final : public test::ForwardingPort {
 public:
  FakeProcessPort() : ForwardingPort(platform::NativeProcessPort()) {}

  std::optional<std::vector<platform::ProcessEntry>> processes;
  // When set, every Open is refused for want of permission.
  bool refuseOpen = false;

  std::optional<platform::ProcessHandle> Open(platform::ProcessId pid) override {
    if (refuseOpen) return std::nullopt;
    return ForwardingPort::Open(pid);
  }
  std::optional<platform::ProcessHandle> OpenForReading(platform::ProcessId pid) override {
    if (refuseOpen) return std::nullopt;
    return ForwardingPort::OpenForReading(pid);
  }
  platform::OpenFailure WhyCannotOpen(platform::ProcessId pid) override {
    return refuseOpen ? platform::OpenFailure::kNoPermission : ForwardingPort::WhyCannotOpen(pid);
  }
  std::optional<std::vector<platform::ProcessEntry>> ListProcesses() override { return processes; }
};

}  // namespace velmora::window::testing
