#pragma once

// The search of one address range of a target for a byte pattern, read in bounded chunks, so no
// range needs a buffer of its own size and none can exhaust memory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "memory/region_types.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

// Large enough that a read's fixed cost vanishes, small enough to stay in the cache for the
// search that follows it.
inline constexpr std::size_t kSearchChunkSize = 1 << 20;

class ChunkedSearch {
 public:
  // The pattern is kept by reference and must outlive the search; it is not empty.
  ChunkedSearch(std::span<const std::uint8_t> pattern, std::size_t chunkSize = kSearchChunkSize);

  // Appends to `hits` the address of every occurrence of the pattern in [begin, end), the next
  // search going on after the last byte of each hit, exactly as a search of the range read
  // whole. Chunks overlap by the pattern's length less one, so an occurrence across two chunks
  // is found. All or nothing: when any chunk cannot be read, `hits` is left as it was and the
  // result is false. Throws std::bad_alloc when the hits or the buffer cannot be had. `Hits` is
  // HitAddressList or CompactHitList.
  template <typename Hits>
  bool SearchRange(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                   platform::Address begin, platform::Address end, Hits& hits);

 private:
  std::span<const std::uint8_t> pattern_;
  std::size_t chunkSize_;
  std::vector<std::uint8_t> buffer_;  // a chunk, behind the tail kept from the one before
};

}  // namespace velmora::memory::detail
