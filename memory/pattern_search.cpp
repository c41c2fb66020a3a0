// The search of a target's readable memory for a byte pattern, region by region from address 0.

#include "memory/pattern_search.h"

#include <limits>
#include <new>

#include "memory/compact_hit_list.h"
#include "memory/pending_messages.h"
#include "memory/process_memory.h"
#include "memory/target_access.h"

namespace velmora::memory {
namespace {

// Regions with exactly one of these protections are never read. A protection with a modifier
// (a guard page, say) is none of them, so such a region is read, and skipped if that fails.
bool IsPassedOver(std::uint32_t protect) {
  return protect == platform::page::kExecute || protect == platform::page::kNoAccess ||
         protect == platform::page::kNoCache;
}

}  // namespace

namespace detail {

std::int32_t SearchPattern(platform::ProcessPort& port, platform::ProcessId pid,
                           std::span<const std::uint8_t> pattern, HitAddressList& hits,
                           const SearchSplit& split) {
  hits.clear();
  const OpenedTarget target(port, pid);
  const platform::ProcessHandle* handle = target.handle();
  if (handle == nullptr) return 0;
  try {
    CompactHitList found;
    SplitSearch search(pattern, split);
    // One look at the regions for the whole walk: a look costs as much as the target has
    // mappings, so one per region would make the walk quadratic.
    for (const platform::RegionInfo& region : port.QueryRegions(*handle)) {
      if (!pattern.empty() && !IsPassedOver(region.protect)) {
        // A range ends one past its last byte; only a region at the very top of a 64-bit space
        // (where no user memory lies) would lose its last byte to that.
        const platform::Address last = region.base + (region.size - 1);
        const platform::Address end = last == ~platform::Address{0} ? last : last + 1;
        // A region that cannot be read is passed over, unless the target is ending: then
        // what is left of the walk would find nothing either.
        if (!search.SearchRange(port, *handle, region.base, end, found) && port.IsEnding(*handle)) {
          return ProcessMemory::kSearchFailed;
        }
      }
      ProcessPendingMessages();
    }
    // A target that ended during the walk may have left regions out of it, read or not; and a
    // count the result cannot tell is a failure too.
    if (port.IsEnding(*handle) ||
        found.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return ProcessMemory::kSearchFailed;
    }
    hits = found.Expand();
  } catch (const std::bad_alloc&) {
    hits.clear();  // more hits than memory can hold: a failure, not "nothing found"
    return ProcessMemory::kSearchFailed;
  }
  return static_cast<std::int32_t>(hits.size());
}

}  // namespace detail

std::int32_t ProcessMemory::SearchPattern(platform::ProcessId pid,
                                          std::span<const std::uint8_t> pattern,
                                          HitAddressList& hits) const {
  return detail::SearchPattern(*port_, pid, pattern, hits, {});
}

}  // namespace velmora::memory
