/*
 * Finds the first occurrence of a byte pattern in a buffer. A one-byte pattern goes to memchr. A
 * longer one is screened sixteen start places at a time by comparing its first and last byte in
 * vector lanes, and candidates are checked whole in lane order, so the earliest match wins. A
 * scalar loop covers the fewer than sixteen places left at the end.
 */
#include "memory/byte_finder.h"

#include <cstring>

namespace velmora::memory {
namespace {

// Sixteen bytes in one vector register where the target has one; GCC and Clang lower it to plain
// code where it has none.
using Lanes = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes);

Lanes LoadLanes(const std::uint8_t* at) {
  Lanes lanes;
  std::memcpy(&lanes, at, sizeof lanes);
  return lanes;
}

// True when any of the sixteen bytes is nonzero, found by OR-ing the two 64-bit halves.
bool AnyLaneSet(Lanes lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::size_t FindBytes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern) {
  const std::size_t n = pattern.size();
  if (n == 0 || bytes.size() < n) return kNotFound;
  const std::uint8_t* data = bytes.data();
  if (n == 1) {
    const void* found = std::memchr(data, pattern[0], bytes.size());
    return found == nullptr
               ? kNotFound
               : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
  }
  // For 20 bytes and a 4-byte pattern, 17 places: offsets 0 to 16.
  const std::size_t places = bytes.size() - n + 1;  // where an occurrence can begin
  // Adding a byte to the zero vector broadcasts it to all sixteen lanes.
  const Lanes first = Lanes{} + pattern[0];
  const Lanes last = Lanes{} + pattern[n - 1];
  const auto matchesAt = [&](std::size_t at) {
    return data[at] == pattern[0] && data[at + n - 1] == pattern[n - 1] &&
           std::memcmp(data + at + 1, pattern.data() + 1, n - 2) == 0;
  };
  std::size_t at = 0;
  // at + 16 <= places keeps the second load, ending at at + n - 1 + 15, at or before the buffer's
  // last byte.
  for (; at + kLanes <= places; at += kLanes) {
    // Lane comparisons give all-ones where equal, so the AND marks places where both the first and
    // last byte match.
    const Lanes candidates =
        (LoadLanes(data + at) == first) & (LoadLanes(data + at + n - 1) == last);
    if (!AnyLaneSet(candidates)) continue;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      if (candidates[lane] != 0 && matchesAt(at + lane)) return at + lane;
    }
  }
  for (; at < places; ++at) {
    if (matchesAt(at)) return at;
  }
  return kNotFound;
}

}  // namespace velmora::memory
