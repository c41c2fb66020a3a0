#include "platform/process_port.h"

#include "platform/page_grouped_reads.h"

namespace velmora::platform {

std::size_t ProcessPort::ReadScattered(const ProcessHandle& handle, std::span<ScatterRead> reads) {
  return ReadPageGrouped(reads, [this, &handle](Address address, std::span<std::byte> out) {
    return Read(handle, address, out);
  });
}

std::vector<RegionInfo> ProcessPort::QueryRegions(const ProcessHandle& handle) {
  std::vector<RegionInfo> regions;
  Address address = 0;
  for (;;) {
    const auto region = QueryRegion(handle, address);
    // A region must hold the address and end at or below the top of a 64-bit space.
    if (!region || region->size == 0 || region->base > address ||
        region->size - 1 > ~Address{0} - region->base) {
      break;
    }
    const Address last = region->base + (region->size - 1);
    if (last < address) break;
    regions.push_back(*region);
    if (last == ~Address{0}) break;
    address = last + 1;
  }
  return regions;
}

}  // namespace velmora::platform
