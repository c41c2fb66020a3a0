#pragma once

// The flip command of the helper target on Linux: a page that turns read-only and writable again,
// round after round, while a writer in another process writes its word, and a count of the
// read-only phases in which the word changed.
//
// A round waits for a write to land while the page is writable, then, at a moment that varies
// from round to round, turns the page read-only. Through the read-only phase it looks at the
// word once the turn is made and again after the writer has finished two more writes (it counts
// them in the page beside), each begun after the turn. A writer that honours the protection at
// the moment it writes leaves the word alone.
//
// The page is turned read-only by putting a read-only copy in its place (mremap), not by mprotect
// of the page itself: a write the kernel let through just before the turn may still be copying
// into the page it took hold of, and that page is then no longer the one at the address, so only
// a write that passed the protection after the turn can change the word seen.

#include <sys/mman.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "tests/targets/flip_words.h"

namespace velmora::target_flips {

inline std::uint64_t Load(std::uintptr_t address) {
  return __atomic_load_n(reinterpret_cast<const std::uint64_t*>(address), __ATOMIC_SEQ_CST);
}

// Waits until the word at `address` is no longer `value`, or at least `atLeast`.
inline void AwaitChange(std::uintptr_t address, std::uint64_t value) {
  while (Load(address) == value) {
  }
}
inline void AwaitAtLeast(std::uintptr_t address, std::uint64_t atLeast) {
  while (Load(address) < atLeast) {
  }
}

// Waits 0 to 255 microseconds, a different time each round.
inline void WaitAWhile(std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(seed >> 24);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Maps the two pages at `base` and flips the first `rounds` times; the read-only phases in
// which the word changed, or nullopt when the pages could not be had.
inline std::optional<std::uint64_t> FlipProtection(std::uintptr_t base, std::uint64_t rounds) {
  constexpr std::size_t kPage = 0x1000;
  void* const wanted = reinterpret_cast<void*>(base);
  if (mmap(wanted, 2 * kPage, PROT_READ | PROT_WRITE,
           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0) != wanted) {
    return std::nullopt;
  }
  const std::uintptr_t word = base + flip_words::kWord;
  const std::uintptr_t attempts = base + flip_words::kAttempts;
  auto* const roundsDone = reinterpret_cast<std::uint64_t*>(base + flip_words::kRounds);
  std::uint64_t changed = 0;
  std::uint32_t seed = 1;
  for (std::uint64_t round = 0; round < rounds; ++round) {
    AwaitChange(word, Load(word));          // a write has landed while the page was writable
    AwaitChange(attempts, Load(attempts));  // and the writer has gone on to its next write
    WaitAWhile(seed);

    void* copy = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) return std::nullopt;
    std::memcpy(copy, wanted, kPage);
    if (mprotect(copy, kPage, PROT_READ) != 0 ||
        mremap(copy, kPage, kPage, MREMAP_MAYMOVE | MREMAP_FIXED, wanted) != wanted) {
      return std::nullopt;
    }
    const std::uint64_t seen = Load(word);
    AwaitAtLeast(attempts, Load(attempts) + 3);  // two whole writes after the one under way
    if (Load(word) != seen) ++changed;
    __atomic_store_n(roundsDone, round + 1, __ATOMIC_SEQ_CST);
    if (mprotect(wanted, kPage, PROT_READ | PROT_WRITE) != 0) return std::nullopt;
  }
  munmap(wanted, 2 * kPage);
  return changed;
}

}  // namespace velmora::target_flips
