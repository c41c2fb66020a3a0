#include "memory/split_search.h"

#include <algorithm>
#include <atomic>

#include "memory/part_merge.h"
#include "platform/usable_cpus.h"

namespace velmora::memory::detail {
namespace {

// However large a range, it is not cut into more parts than this, so what the parts keep stays
// small.
constexpr std::uint64_t kMaxParts = 4096;

}  // namespace

unsigned DefaultSearchThreads() {
  // Asked once: the count comes from files under /proc and /sys, and every search would read them
  // again.
  static const unsigned threads = std::clamp(platform::UsableCpuCount(), 1u, kMaxSearchThreads);
  return threads;
}

SplitSearch::SplitSearch(std::span<const std::uint8_t> pattern, const SearchSplit& split)
    : pattern_(pattern),
      split_{std::max<std::size_t>(split.chunkSize, 1), std::max<std::size_t>(split.partSize, 1),
             std::max(split.threads, 1u)},
      team_(split_.threads) {
  searches_.emplace_back(pattern_, PartChunkSize());
}

// A part reads the pattern's length less one past its end; chunks longer by as much read a
// part of whole chunks in as many reads as its own bytes need, not one more for those few.
std::size_t SplitSearch::PartChunkSize() const {
  return split_.chunkSize + (pattern_.empty() ? 0 : pattern_.size() - 1);
}

bool SplitSearch::SearchRange(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                              platform::Address begin, platform::Address end,
                              CompactHitList& hits) {
  if (end <= begin || end - begin < pattern_.size()) return true;
  // A range of one part, or a machine of one core, is searched by the caller alone; the team's
  // threads start only for the first range that is worth splitting.
  if (split_.threads > 1 && end - begin > split_.partSize && team_.StartMembers() > 1) {
    return SearchParts(port, handle, begin, end, hits);
  }
  return searches_.front().SearchRange(port, handle, begin, end, hits);
}

bool SplitSearch::SearchParts(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                              platform::Address begin, platform::Address end,
                              CompactHitList& hits) {
  const std::size_t n = pattern_.size();
  const platform::Address length = end - begin;
  const platform::Address partSize =
      std::max<platform::Address>(split_.partSize, (length - 1) / kMaxParts + 1);
  const auto parts = static_cast<std::size_t>((length - 1) / partSize + 1);
  while (searches_.size() < team_.StartMembers()) searches_.emplace_back(pattern_, PartChunkSize());
  partHits_.clear();
  partHits_.resize(parts);

  const auto partBegin = [&](std::size_t part) { return begin + part * partSize; };
  const auto partEnd = [&](std::size_t part) {
    return part + 1 == parts ? end : partBegin(part + 1);
  };
  std::atomic<bool> failed{false};
  team_.Run(parts, [&](std::size_t part, unsigned member) {
    if (failed.load(std::memory_order_relaxed)) return;  // the range gives no hits anyway
    // A part holds the hits that begin in it, so it reads the pattern's length less one further.
    const platform::Address last = partEnd(part);
    const platform::Address readEnd = end - last > n - 1 ? last + (n - 1) : end;
    if (!searches_[member].SearchRange(port, handle, partBegin(part), readEnd, partHits_[part])) {
      failed.store(true, std::memory_order_relaxed);
    }
  });
  if (failed.load()) return false;

  const std::size_t hitsBefore = hits.size();
  PartMerge merge(port, handle, pattern_, begin, end, split_.chunkSize);
  for (std::size_t part = 0; part < parts; ++part) {
    if (!merge.Add(partEnd(part), partHits_[part], hits)) {
      hits.resize(hitsBefore);
      return false;
    }
    partHits_[part] = {};  // each part's hits are let go as soon as they are merged
  }
  return true;
}

}  // namespace velmora::memory::detail
