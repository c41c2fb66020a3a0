// The search of a target's readable memory for a byte pattern, region by region from address 0.

#include <new>

#include "memory/chunked_search.h"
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

std::int32_t ProcessMemory::SearchPattern(platform::ProcessId pid,
                                          std::span<const std::uint8_t> pattern,
                                          HitAddressList& hits) const {
  hits.clear();
  const detail::OpenedTarget target(*port_, pid);
  const platform::ProcessHandle* handle = target.handle();
  if (handle == nullptr) return 0;
  // The highest address: the walk ends with the region that holds it rather than wrap to
  // address 0 and walk the same regions again.
  const platform::Address top = detail::AddressMask(handle->width);
  try {
    detail::ChunkedSearch search(pattern);
    platform::Address address = 0;
    for (;;) {
      const auto region = port_->QueryRegion(*handle, address);
      if (!region || region->size == 0 || region->size - 1 > ~platform::Address{0} - region->base) {
        break;
      }
      const platform::Address last = region->base + region->size - 1;
      if (last < address) break;  // a region that does not hold the address: no way on
      if (!pattern.empty() && !IsPassedOver(region->protect)) {
        // A range ends one past its last byte; only a region at the very top of a 64-bit space
        // (where no user memory lies) would lose its last byte to that.
        const platform::Address end = last == ~platform::Address{0} ? last : last + 1;
        search.SearchRange(*port_, *handle, address, end, hits);
      }
      ProcessPendingMessages();
      if (last >= top) break;
      address = last + 1;
    }
  } catch (const std::bad_alloc&) {
    hits.clear();  // more hits than memory can hold: no result rather than a part
  }
  return static_cast<std::int32_t>(hits.size());
}

}  // namespace velmora::memory
