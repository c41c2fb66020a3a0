#pragma once

// Joins the hits of a range searched in parts into the hits of the range searched whole. Each
// part was searched as if the search began at the part's start, but a hit that runs from one part
// into the next moves the start of the next part's search past it, and from there the part's
// own hits may be other ones (a run of A's searched for AAAA: hits every four bytes, counted
// from another place). So the part's hits are followed from where the search really stands,
// reading again only the few bytes its own hits passed over, until its hits and the search's
// coincide; from there on they are the same.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "memory/compact_hit_list.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

class PartMerge {
 public:
  // A merge of the parts of [begin, end), bytes read again `windowSize` at a time. The pattern is
  // kept by reference and must outlive the merge; it is not empty.
  PartMerge(platform::ProcessPort& port, const platform::ProcessHandle& handle,
            std::span<const std::uint8_t> pattern, platform::Address begin, platform::Address end,
            std::size_t windowSize);

  // Appends to `hits` the hits the whole search finds beginning in the next part, up to partEnd,
  // given the hits of that part searched from its own start alone. Parts come in order, the
  // first beginning at the range's start and each other where the one before ended. False when
  // bytes to be read again cannot be read. Throws std::bad_alloc.
  bool Add(platform::Address partEnd, const CompactHitList& partHits, CompactHitList& hits);

 private:
  // Appends the hits beginning in [next_, until), which the part's own search passed over, and
  // moves next_ to at least `until`. False when the bytes cannot be read.
  bool FollowThrough(platform::Address until, CompactHitList& hits);
  // The first occurrence beginning in [from, until); nullopt when there is none, and `read`
  // false when the bytes cannot be read.
  std::optional<platform::Address> FirstIn(platform::Address from, platform::Address until,
                                           bool& read);

  platform::ProcessPort& port_;
  const platform::ProcessHandle& handle_;
  std::span<const std::uint8_t> pattern_;
  platform::Address end_;
  std::size_t windowSize_;
  platform::Address next_;  // no hit may begin before it, and none begins in [next_, part end)
  std::vector<std::uint8_t> window_;  // bytes read again, from windowBegin_
  platform::Address windowBegin_ = 0;
};

}  // namespace velmora::memory::detail
