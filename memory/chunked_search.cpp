#include "memory/chunked_search.h"

#include <algorithm>
#include <cstring>

#include "memory/byte_finder.h"
#include "memory/compact_hit_list.h"

namespace velmora::memory::detail {

ChunkedSearch::ChunkedSearch(std::span<const std::uint8_t> pattern, std::size_t chunkSize)
    : pattern_(pattern), chunkSize_(std::max<std::size_t>(chunkSize, 1)) {}

template <typename Hits>
bool ChunkedSearch::SearchRange(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                                platform::Address begin, platform::Address end, Hits& hits) {
  const std::size_t n = pattern_.size();
  if (end <= begin || end - begin < n) return true;  // no room for a hit; nothing to read
  if (buffer_.size() < chunkSize_ + n - 1) buffer_.resize(chunkSize_ + n - 1);

  const std::size_t hitsBefore = hits.size();
  platform::Address next = begin;        // the first address not yet read
  platform::Address searchFrom = begin;  // no hit may begin before it: hits do not overlap
  std::size_t kept = 0;                  // bytes before `next` still at the buffer's front
  while (next < end) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<platform::Address>(chunkSize_, end - next));
    const auto chunk = std::as_writable_bytes(std::span(buffer_).subspan(kept, length));
    if (!port.Read(handle, next, chunk)) {
      hits.resize(hitsBefore);
      return false;
    }
    const platform::Address bufferStart = next - kept;
    const std::size_t filled = kept + length;
    std::size_t at = static_cast<std::size_t>(std::max(searchFrom, bufferStart) - bufferStart);
    while (filled - at >= n) {
      const std::size_t found = FindBytes(std::span(buffer_).subspan(at, filled - at), pattern_);
      if (found == kNotFound) break;
      const std::size_t offset = at + found;
      hits.push_back(bufferStart + offset);
      at = offset + n;
    }
    searchFrom = std::max(searchFrom, bufferStart + at);
    next += length;
    // Keep the bytes an occurrence running into the next chunk could begin with: at most n - 1,
    // and none before searchFrom.
    const std::size_t keepFrom = std::max(
        filled - std::min(filled, n - 1),
        static_cast<std::size_t>(std::min<platform::Address>(searchFrom - bufferStart, filled)));
    kept = filled - keepFrom;
    std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
  }
  return true;
}

template bool ChunkedSearch::SearchRange(platform::ProcessPort&, const platform::ProcessHandle&,
                                         platform::Address, platform::Address, HitAddressList&);
template bool ChunkedSearch::SearchRange(platform::ProcessPort&, const platform::ProcessHandle&,
                                         platform::Address, platform::Address, CompactHitList&);

}  // namespace velmora::memory::detail
