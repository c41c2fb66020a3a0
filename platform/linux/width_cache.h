#pragma once

// Learning a target's pointer width costs a read of its executable's header, and the memory
// layer opens the target for every operation. So the width is kept per pid for as long as the
// very process it was learnt from still runs, which the pidfd kept with it tells.

#include <mutex>
#include <optional>
#include <vector>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

class WidthCache {
 public:
  WidthCache() = default;
  WidthCache(const WidthCache&) = delete;
  WidthCache& operator=(const WidthCache&) = delete;
  ~WidthCache();

  struct Known {
    int pidFd;  // a new duplicate of the kept pidfd, for the caller to close
    PointerWidth width;
  };
  // The width learnt for this pid, while the process it was learnt from has not ended.
  std::optional<Known> Find(ProcessId pid);
  // Keeps the width with a duplicate of `pidFd`; the oldest entry gives way when full.
  void Store(ProcessId pid, int pidFd, PointerWidth width);

 private:
  struct Entry {
    ProcessId pid;
    int pidFd;
    PointerWidth width;
  };
  static constexpr std::size_t kCapacity = 32;

  std::mutex mutex_;
  std::vector<Entry> entries_;  // oldest first
};

}  // namespace velmora::platform::procfs
