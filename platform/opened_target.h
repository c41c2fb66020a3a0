#pragma once

// A target opened for the length of one operation and closed when it ends.

#include <optional>

#include "platform/process_port.h"

namespace velmora::platform {

class OpenedTarget {
 public:
  OpenedTarget(ProcessPort& port, ProcessId pid) : port_(port), handle_(port.Open(pid)) {}
  ~OpenedTarget() {
    if (handle_) port_.Close(*handle_);
  }
  OpenedTarget(const OpenedTarget&) = delete;
  OpenedTarget& operator=(const OpenedTarget&) = delete;

  // nullptr when the target could not be opened.
  const ProcessHandle* handle() const { return handle_ ? &*handle_ : nullptr; }

 private:
  ProcessPort& port_;
  std::optional<ProcessHandle> handle_;
};

}  // namespace velmora::platform
