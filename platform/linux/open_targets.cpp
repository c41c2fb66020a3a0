/*
 * Keeps one entry per opened process, with its pidfd, its maps descriptor, its ImageFiles cache
 * and its width, and counts the handles given out for it. An entry stops being current once its
 * process is seen to have ended or its pid is added anew. Trim then closes the entries that have
 * no handles and are not current or exceed the idle capacity.
 */
#include "platform/linux/open_targets.h"

#include <unistd.h>

#include <algorithm>

#include "platform/linux/pid_fd.h"

namespace velmora::platform::procfs {

OpenTargets::~OpenTargets() {
  for (const Entry& entry : entries_) {
    close(entry.pidFd);
    close(entry.mapsFd);
  }
}

std::optional<ProcessHandle> OpenTargets::Reopen(ProcessId pid, Check check) {
  const std::scoped_lock lock(mutex_);
  const auto entry =
      std::ranges::find_if(entries_, [&](const Entry& e) { return e.current && e.pid == pid; });
  if (entry == entries_.end()) return std::nullopt;
  if (check == Check::kChecked && HasEnded(entry->pidFd)) {
    entry->current = false;  // its pid may name a new process now, which is to be opened anew
    Trim();
    return std::nullopt;
  }
  // Reopening counts one more handle, which Release must later give back.
  ++entry->handles;
  return ProcessHandle{static_cast<std::uintptr_t>(entry->pidFd), pid, entry->width};
}

ProcessHandle OpenTargets::Add(ProcessId pid, int pidFd, int mapsFd, PointerWidth width) {
  const std::scoped_lock lock(mutex_);
  for (Entry& older : entries_) {
    // An older entry for the same pid keeps its descriptors while its handles remain, but Reopen
    // no longer finds it.
    if (older.pid == pid) older.current = false;
  }
  entries_.push_back({pid, pidFd, mapsFd, std::make_shared<ImageFiles>(), width, 1, true});
  Trim();
  return ProcessHandle{static_cast<std::uintptr_t>(pidFd), pid, width};
}

OpenTargets::KeptMap OpenTargets::MapOf(const ProcessHandle& handle) {
  const std::scoped_lock lock(mutex_);
  const auto entry = EntryOf(handle);
  if (entry == entries_.end()) return {};
  return {entry->mapsFd, entry->images};
}

void OpenTargets::Forget(const ProcessHandle& handle) {
  const std::scoped_lock lock(mutex_);
  const auto entry = EntryOf(handle);
  if (entry != entries_.end()) entry->current = false;
}

void OpenTargets::Release(const ProcessHandle& handle) {
  const std::scoped_lock lock(mutex_);
  const auto entry = EntryOf(handle);
  // EntryOf only finds entries with handles, so a release after the count has reached zero changes
  // nothing.
  if (entry == entries_.end() || entry->handles == 0) return;
  --entry->handles;
  Trim();
}

std::vector<OpenTargets::Entry>::iterator OpenTargets::EntryOf(const ProcessHandle& handle) {
  return std::ranges::find_if(entries_, [&](const Entry& e) {
    return e.handles > 0 && static_cast<std::uintptr_t>(e.pidFd) == handle.native &&
           e.pid == handle.pid;
  });
}

void OpenTargets::Drop(std::vector<Entry>::iterator entry) {
  close(entry->pidFd);
  close(entry->mapsFd);
  entries_.erase(entry);
}

void OpenTargets::Trim() {
  std::size_t idle = 0;
  // Newest first, so the idle entries beyond the capacity are the oldest.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const Entry& entry = entries_[i];
    if (entry.handles > 0) continue;
    // Erasing at i shifts only later entries, which the backward loop has already passed. Were
    // kIdleCapacity 2, then of three idle current entries the oldest would be dropped.
    if (!entry.current || ++idle > kIdleCapacity) {
      Drop(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace velmora::platform::procfs
