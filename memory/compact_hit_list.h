#pragma once

// The hits of a pattern search as they are found: a search of memory that repeats its pattern
// finds a hit every few bytes, and eight bytes a hit would take as much memory again as the
// memory searched. Hits come in ascending order, so each is kept as its distance from the one
// before, in as few bytes as the distance needs (one for a distance below 128).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "memory/region_types.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

class CompactHitList {
 public:
  std::size_t size() const { return count_; }
  // Appends a hit above every hit kept. Throws std::bad_alloc.
  void push_back(platform::Address hit);
  // Keeps the first `count` hits; a count above size() changes nothing.
  void resize(std::size_t count);
  // Calls visit(hit) for each hit, in ascending order.
  void ForEach(const std::function<void(platform::Address)>& visit) const;
  // The hits in a list of their own. Throws std::bad_alloc.
  HitAddressList Expand() const;

 private:
  // Every block of hits starts with a hit kept whole, so cutting the list back decodes at most
  // one block.
  static constexpr std::size_t kBlockHits = 4096;
  struct Block {
    platform::Address first;
    std::size_t offset;  // where the distances of the block's other hits begin
  };
  // Calls visit(hit, offset after it) for each hit of the block before hit number `end`.
  template <typename Visit>
  void DecodeBlock(std::size_t block, std::size_t end, Visit&& visit) const;

  std::vector<Block> blocks_;
  std::vector<std::uint8_t> distances_;
  std::size_t count_ = 0;
  platform::Address last_ = 0;
};

}  // namespace velmora::memory::detail
