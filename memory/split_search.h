#pragma once

// The search of one address range for a byte pattern by a few threads at once: copying a large
// range out of the target costs several times what searching it does, and each thread copies and
// searches parts of its own. The hits are exactly those of the range searched by one thread,
// in the same order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "memory/chunked_search.h"
#include "memory/compact_hit_list.h"
#include "memory/search_team.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

// Parts of a few chunks each: enough of them that threads slowed by a busy machine leave little
// for the others to wait on at a range's end, few enough that handing them out costs nothing.
inline constexpr std::size_t kSearchPartSize = 4 * kSearchChunkSize;
// More threads than this add nothing: by then the copies take all the memory bandwidth.
inline constexpr unsigned kMaxSearchThreads = 4;

// The threads a search uses, the caller's included: as many as the CPUs this process may use, up
// to kMaxSearchThreads.
unsigned DefaultSearchThreads();

// How a search splits its ranges. Tests set small sizes, so that small targets show the splits.
struct SearchSplit {
  std::size_t chunkSize = kSearchChunkSize;  // the bytes one read copies
  std::size_t partSize = kSearchPartSize;    // a range larger than this is split into parts
  unsigned threads = DefaultSearchThreads();
};

class SplitSearch {
 public:
  // The pattern is kept by reference and must outlive the search; it is not empty.
  explicit SplitSearch(std::span<const std::uint8_t> pattern, const SearchSplit& split = {});

  // As ChunkedSearch::SearchRange: appends the hits in [begin, end), all or nothing. Returns when
  // every thread has finished with the range. Throws std::bad_alloc.
  bool SearchRange(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                   platform::Address begin, platform::Address end, CompactHitList& hits);

 private:
  std::size_t PartChunkSize() const;
  bool SearchParts(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                   platform::Address begin, platform::Address end, CompactHitList& hits);

  std::span<const std::uint8_t> pattern_;
  SearchSplit split_;
  SearchTeam team_;
  std::vector<ChunkedSearch> searches_;  // one for each member of the team, with its buffer
  std::vector<CompactHitList> partHits_;
};

}  // namespace velmora::memory::detail
