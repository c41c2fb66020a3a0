#pragma once

// A value the window thread publishes and workers copy, each copy taken only when the value has
// changed since the reader last took one.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace velmora::window {

template <typename Value>
class PublishedValue {
 public:
  PublishedValue() = default;
  explicit PublishedValue(Value value) : value_(std::move(value)) {}

  // Changes the value through `change(Value&)` and counts a new version.
  template <typename Change>
  void Update(Change&& change) {
    std::lock_guard lock(mutex_);
    change(value_);
    version_.fetch_add(1, std::memory_order_release);
  }
  // Copies the value into `into` when it is newer than `seen`, and moves `seen` on: one atomic
  // load when nothing changed. A reader starts with `seen` at 0, older than every version.
  void CopyIfNewer(std::uint64_t& seen, Value& into) const {
    if (version_.load(std::memory_order_acquire) == seen) return;
    std::lock_guard lock(mutex_);
    into = value_;
    seen = version_.load(std::memory_order_relaxed);
  }

 private:
  mutable std::mutex mutex_;
  Value value_{};
  std::atomic<std::uint64_t> version_{1};
};

}  // namespace velmora::window
