/*
 * Merges the hits of a range searched part by part into the hits of one search over the whole
 * range. Add walks a part's hits, and while they begin before next_ it asks FollowThrough to read
 * again the span that the part's overlapping hit hid. FollowThrough calls FirstIn until the span
 * is used up. Once a part hit starts at or after next_, Add takes it and every later hit as they
 * are. FirstIn searches a cached window and reads the target again only when the bytes it needs
 * lie outside that window.
 */
#include "memory/part_merge.h"

#include <algorithm>

#include "memory/byte_finder.h"

namespace velmora::memory::detail {

PartMerge::PartMerge(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                     std::span<const std::uint8_t> pattern, platform::Address begin,
                     platform::Address end, std::size_t windowSize)
    : port_(port),
      handle_(handle),
      pattern_(pattern),
      end_(end),
      windowSize_(std::max(windowSize, 2 * pattern.size())),
      next_(begin) {}

bool PartMerge::Add(platform::Address partEnd, const CompactHitList& partHits,
                    CompactHitList& hits) {
  const std::size_t n = pattern_.size();
  // Once a hit of the part is one the whole search makes too, every later one is.
  bool same = false;
  bool read = true;
  std::optional<platform::Address> before;  // the part's hit before the one looked at
  partHits.ForEach([&](platform::Address hit) {
    if (!read) return;
    // With n = 4, a hit taken at 10 leaves next_ at 14. Part hits at 12 and 16 then make 12 the
    // hit before, and bytes [14, 16) are searched again before 16 is taken.
    if (!same) {
      // The places inside the hit before were not searched by the part.
      if (before && *before + n > next_) read = FollowThrough(*before + n, hits);
      if (!read) return;
      // This part hit overlaps the last hit taken, so the whole search would not report it; it is
      // kept only as the span to read again.
      if (hit < next_) {
        before = hit;
        return;
      }
      same = true;
    }
    hits.push_back(hit);
    next_ = hit + n;
  });
  if (!read) return false;
  // The last part hit still overlaps next_, and its span is cut at partEnd because occurrences
  // that begin later belong to the next part.
  if (!same && before && *before + n > next_) {
    return FollowThrough(std::min(*before + n, partEnd), hits);
  }
  return true;
}

bool PartMerge::FollowThrough(platform::Address until, CompactHitList& hits) {
  while (next_ < until) {
    bool read = true;
    const auto found = FirstIn(next_, until, read);
    if (!read) return false;
    if (!found) {
      // No occurrence begins before until, so the search moves on to there and the part's own hits
      // go on from that point.
      next_ = until;
      break;
    }
    hits.push_back(*found);
    next_ = *found + pattern_.size();
  }
  return true;
}

std::optional<platform::Address> PartMerge::FirstIn(platform::Address from, platform::Address until,
                                                    bool& read) {
  const std::size_t n = pattern_.size();
  // Fewer than n bytes remain before the range's end, so no occurrence can begin at from.
  if (end_ - from < n) return std::nullopt;
  // The bytes of every occurrence beginning in [from, until) that fits in the range.
  const platform::Address needed = std::min<platform::Address>(end_, until + (n - 1));
  const platform::Address windowEnd = windowBegin_ + window_.size();
  // The window is reused only while it covers [from, needed). Otherwise it is refilled from `from`
  // with at least windowSize_ bytes, but never past end_.
  if (from < windowBegin_ || needed > windowEnd) {
    const auto size = static_cast<std::size_t>(std::min<platform::Address>(
        end_ - from, std::max<platform::Address>(windowSize_, needed - from)));
    window_.resize(size);
    windowBegin_ = from;
    if (!port_.Read(handle_, from, std::as_writable_bytes(std::span(window_)))) {
      // An empty window at windowBegin_ = from forces the next call to read again instead of
      // searching bytes that were never filled.
      window_.clear();
      read = false;
      return std::nullopt;
    }
  }
  const auto offset = static_cast<std::size_t>(from - windowBegin_);
  const std::size_t found = FindBytes(
      std::span(window_).subspan(offset, static_cast<std::size_t>(needed - from)), pattern_);
  if (found == kNotFound) return std::nullopt;
  return from + found;
}

}  // namespace velmora::memory::detail
