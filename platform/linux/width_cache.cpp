/*
 * Keeps each pid's pointer width with a duplicate pidfd of the process it was learnt from, and
 * hands the width out only while that process has not ended; a mutex guards the list, and the
 * destructor closes every kept pidfd.
 */
#include "platform/linux/width_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/linux/pid_fd.h"

namespace velmora::platform::procfs {

WidthCache::~WidthCache() {
  for (const Entry& entry : entries_) close(entry.pidFd);
}

std::optional<WidthCache::Known> WidthCache::Find(ProcessId pid) {
  const std::scoped_lock lock(mutex_);
  const auto entry = std::ranges::find(entries_, pid, &Entry::pid);
  if (entry == entries_.end()) return std::nullopt;
  // The entry of an ended process is dropped, so a newer process under the same pid never gets its
  // width.
  if (HasEnded(entry->pidFd)) {
    close(entry->pidFd);
    entries_.erase(entry);
    return std::nullopt;
  }
  // A duplicate costs far less than a new pidfd and pins the same process.
  const int pidFd = fcntl(entry->pidFd, F_DUPFD_CLOEXEC, 0);
  if (pidFd < 0) return std::nullopt;
  return Known{pidFd, entry->width};
}

void WidthCache::Store(ProcessId pid, int pidFd, PointerWidth width) {
  // Duplicated before the lock is taken; the caller's own pidfd stays the caller's to close.
  const int kept = fcntl(pidFd, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return;
  const std::scoped_lock lock(mutex_);
  const auto stale = std::ranges::find(entries_, pid, &Entry::pid);
  if (stale != entries_.end()) {
    close(stale->pidFd);
    entries_.erase(stale);
  }
  if (entries_.size() == kCapacity) {
    close(entries_.front().pidFd);
    entries_.erase(entries_.begin());
  }
  entries_.push_back({pid, kept, width});
}

}  // namespace velmora::platform::procfs
