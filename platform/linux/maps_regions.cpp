#include "platform/linux/maps_regions.h"

#include <algorithm>

#include "platform/address_space.h"

namespace velmora::platform::procfs {
namespace {

const MapsEntry* EntryHolding(std::span<const MapsEntry> entries, Address address) {
  const auto it = std::ranges::find_if(
      entries, [address](const MapsEntry& e) { return e.start <= address && address < e.end; });
  return it == entries.end() ? nullptr : &*it;
}

bool SameFile(const MapsEntry& a, const MapsEntry& b) {
  return a.inode == b.inode && a.deviceMajor == b.deviceMajor && a.deviceMinor == b.deviceMinor;
}

}  // namespace

std::uint32_t ProtectionOf(const MapsEntry& entry) {
  if (entry.executable) {
    if (entry.writable) return page::kExecuteReadWrite;
    return entry.readable ? page::kExecuteRead : page::kExecute;
  }
  if (entry.writable) return page::kReadWrite;
  return entry.readable ? page::kReadOnly : page::kNoAccess;
}

std::uint32_t TypeOf(const MapsEntry& entry, std::span<const MapsEntry> all) {
  const bool fileBacked = entry.inode != 0;
  if (fileBacked && !entry.shared) {
    const bool executableFile = std::ranges::any_of(all, [&entry](const MapsEntry& other) {
      return other.executable && !other.shared && SameFile(other, entry);
    });
    if (executableFile) return region_type::kImage;
  }
  return fileBacked || entry.shared ? region_type::kMapped : region_type::kPrivate;
}

std::optional<RegionInfo> RegionAt(std::span<const MapsEntry> entries, Address address,
                                   Address spaceEnd) {
  if (address >= spaceEnd) return std::nullopt;
  Address gapBase = 0;
  Address gapEnd = spaceEnd;
  for (const MapsEntry& entry : entries) {
    if (entry.start >= spaceEnd) continue;
    const Address end = std::min(entry.end, spaceEnd);
    if (entry.start <= address && address < end) {
      const std::uint32_t protect = ProtectionOf(entry);
      return RegionInfo{entry.start,           entry.start,           protect,
                        end - entry.start,     region_state::kCommit, protect,
                        TypeOf(entry, entries)};
    }
    if (end <= address) gapBase = std::max(gapBase, end);
    if (entry.start > address) gapEnd = std::min(gapEnd, entry.start);
  }
  return FreeRegion(gapBase, gapEnd);
}

bool RangeIsWritable(std::span<const MapsEntry> entries, Address address, std::uint64_t size) {
  const Address end = address + size;
  for (Address at = address; at < end;) {
    const MapsEntry* entry = EntryHolding(entries, at);
    if (entry == nullptr || !entry->writable) return false;
    at = entry->end;
  }
  return true;
}

}  // namespace velmora::platform::procfs
