/*
 * Hit addresses are stored compactly. Every kBlockHits-th hit starts a block that holds it in
 * full, together with the offset of the bytes that follow it. Each other hit is stored as its
 * distance from the hit before, in 7-bit groups with the low group first and the high bit marking
 * that more groups follow. DecodeBlock walks one block; resize, ForEach and Expand all work
 * through it.
 */
#include "memory/compact_hit_list.h"

#include <algorithm>

namespace velmora::memory::detail {

void CompactHitList::push_back(platform::Address hit) {
  if (count_ % kBlockHits == 0) {
    blocks_.push_back({hit, distances_.size()});
  } else {
    // For a distance of 300 (0x12C), 0xAC is stored, then 300 >> 7 = 2 as 0x02.
    for (platform::Address distance = hit - last_;; distance >>= 7) {
      const auto low = static_cast<std::uint8_t>(distance & 0x7F);
      if (distance < 0x80) {
        distances_.push_back(low);
        break;
      }
      distances_.push_back(low | 0x80);
    }
  }
  // last_ is the base for the next hit's distance, and resize restores it when it cuts the list.
  last_ = hit;
  ++count_;
}

template <typename Visit>
void CompactHitList::DecodeBlock(std::size_t block, std::size_t end, Visit&& visit) const {
  platform::Address hit = blocks_[block].first;
  std::size_t offset = blocks_[block].offset;
  std::size_t index = block * kBlockHits;
  // `visit` gets each hit and the offset just past its encoded bytes; for the block's first hit
  // that is the block's own offset.
  visit(hit, offset);
  for (++index; index < end; ++index) {
    platform::Address distance = 0;
    for (unsigned shift = 0;; shift += 7) {
      const std::uint8_t byte = distances_[offset++];
      distance |= platform::Address{byte & 0x7Fu} << shift;
      if (byte < 0x80) break;
    }
    hit += distance;
    visit(hit, offset);
  }
}

void CompactHitList::resize(std::size_t count) {
  // A count at or above the current one leaves the list unchanged.
  if (count >= count_) return;
  if (count == 0) {
    blocks_.clear();
    distances_.clear();
    count_ = 0;
    return;
  }
  // This block holds hit count - 1, the last hit kept; every block after it is dropped.
  const std::size_t block = (count - 1) / kBlockHits;
  std::size_t kept = 0;
  // Decoding up to count leaves last_ at the last hit kept and `kept` just past its bytes, so the
  // distances are cut exactly there.
  DecodeBlock(block, count, [&](platform::Address hit, std::size_t offset) {
    last_ = hit;
    kept = offset;
  });
  distances_.resize(kept);
  blocks_.resize(block + 1);
  count_ = count;
}

void CompactHitList::ForEach(const std::function<void(platform::Address)>& visit) const {
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    // The last block may be partly filled, so decoding stops at count_.
    const std::size_t end = std::min(count_, (block + 1) * kBlockHits);
    DecodeBlock(block, end, [&](platform::Address hit, std::size_t) { visit(hit); });
  }
}

HitAddressList CompactHitList::Expand() const {
  HitAddressList hits;
  hits.reserve(count_);
  ForEach([&](platform::Address hit) { hits.push_back(hit); });
  return hits;
}

}  // namespace velmora::memory::detail
