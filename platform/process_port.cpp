#include "platform/process_port.h"

namespace velmora::platform {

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
