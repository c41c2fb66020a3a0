#include "platform/linux/queried_regions.h"

#include <algorithm>

#include "platform/address_space.h"
#include "platform/linux/maps_query.h"
#include "platform/linux/maps_regions.h"

namespace velmora::platform::procfs {
namespace {

using Status = QueriedMapping::Status;

// The end of the highest mapping that ends at or below `address`, 0 when none does. The kernel
// only looks upwards, so the answer is closed in on by halves: at most one query for each bit
// of the address.
std::optional<Address> GapBase(int mapsFd, Address address) {
  Address base = 0;        // the highest mapping end at or below the address found so far
  Address high = address;  // no mapping ends in (high, address]
  while (base < high) {
    const Address probe = base + (high - base) / 2;
    const QueriedMapping next = QueryMapping(mapsFd, probe);
    if (next.status == Status::kCannotAsk) return std::nullopt;
    if (next.status == Status::kFound && next.mapping.end <= address) {
      base = next.mapping.end;
    } else {
      high = probe;
    }
  }
  return base;
}

}  // namespace

KernelAnswer<std::optional<RegionInfo>> QueryRegionAt(int mapsFd, ProcessId pid, ImageFiles& images,
                                                      Address address, Address spaceEnd) {
  if (address >= spaceEnd) return {true, std::nullopt};
  const QueriedMapping next = QueryMapping(mapsFd, address);
  if (next.status == Status::kCannotAsk) return {};
  const MapsEntry& mapping = next.mapping;
  if (next.status == Status::kFound && mapping.start <= address) {
    const auto image = images.MappedExecutable(mapsFd, pid, mapping);
    if (!image) return {};
    return {true, MappingRegion(mapping, spaceEnd, TypeGiven(mapping, *image))};
  }
  const auto base = GapBase(mapsFd, address);
  if (!base) return {};
  const Address end = next.status == Status::kFound ? std::min(mapping.start, spaceEnd) : spaceEnd;
  return {true, FreeRegion(*base, end)};
}

KernelAnswer<bool> QueryRangeIsWritable(int mapsFd, Address address, std::uint64_t size) {
  const Address end = address + size;
  for (Address at = address; at < end;) {
    const QueriedMapping next = QueryMapping(mapsFd, at);
    if (next.status == Status::kCannotAsk) return {};
    if (next.status == Status::kNone || next.mapping.start > at || !next.mapping.writable) {
      return {true, false};
    }
    at = next.mapping.end;
  }
  return {true, true};
}

}  // namespace velmora::platform::procfs
