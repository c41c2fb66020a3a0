#include "memory/chunked_search.h"

#include <algorithm>
#include <cstring>

namespace velmora::memory::detail {
namespace {

// The first occurrence of `pattern` in [data, data + size), or nullptr. Portable, unlike memmem.
const std::uint8_t* FindPattern(const std::uint8_t* data, std::size_t size,
                                std::span<const std::uint8_t> pattern) {
  const std::uint8_t* end = data + size;
  const std::uint8_t* found = std::search(data, end, pattern.begin(), pattern.end());
  return found == end ? nullptr : found;
}

}  // namespace

ChunkedSearch::ChunkedSearch(std::span<const std::uint8_t> pattern, std::size_t chunkSize)
    : pattern_(pattern), chunkSize_(std::max<std::size_t>(chunkSize, 1)) {}

bool ChunkedSearch::SearchRange(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                                platform::Address begin, platform::Address end,
                                HitAddressList& hits) {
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
      const std::uint8_t* found = FindPattern(buffer_.data() + at, filled - at, pattern_);
      if (found == nullptr) break;
      const auto offset = static_cast<std::size_t>(found - buffer_.data());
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

}  // namespace velmora::memory::detail
