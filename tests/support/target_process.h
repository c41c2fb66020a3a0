#pragma once

// A helper target program, started for a test and owned by it: the destructor ends it and reaps
// it. Every wait is bounded.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/process_port.h"

namespace velmora::test {

class TargetProcess {
 public:
  // Starts the program at `path` (UTF-8) and waits until it prints "ready"; nullptr when it cannot
  // be started or does not become ready within `timeout`.
  static std::unique_ptr<TargetProcess> Start(
      const std::string& path, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  ~TargetProcess();
  TargetProcess(const TargetProcess&) = delete;
  TargetProcess& operator=(const TargetProcess&) = delete;

  platform::ProcessId pid() const;

  // Has the target write `bytes` into its own memory at `address`; true on its "ok".
  bool Write(std::uint64_t address, std::span<const std::byte> bytes);

  // Ends the target (closes its input) and waits for it to exit; true when it did in time.
  bool Stop(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  struct Impl;

 private:
  explicit TargetProcess(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::test
