/*
 * Turns parsed maps entries into the port's Windows-style regions: protection from the read, write
 * and execute flags, a type that depends on whether a private executable mapping also maps the
 * entry's file, and free regions for the gaps. RegionAt answers one address by a scan, AllRegions
 * lists the whole space in one ordered pass, and RangeIsWritable steps through a range mapping by
 * mapping. Anything at or above spaceEnd is skipped or cut off.
 */
#include "platform/linux/maps_regions.h"

#include <algorithm>
#include <tuple>

#include "platform/address_space.h"

namespace velmora::platform::procfs {
namespace {

const MapsEntry* EntryHolding(std::span<const MapsEntry> entries, Address address) {
  const auto it = std::ranges::find_if(
      entries, [address](const MapsEntry& e) { return e.start <= address && address < e.end; });
  return it == entries.end() ? nullptr : &*it;
}

bool SameFile(const MapsEntry& a, const MapsEntry& b) {
  // Device and inode together name the file; the path is not compared.
  return a.inode == b.inode && a.deviceMajor == b.deviceMajor && a.deviceMinor == b.deviceMinor;
}

}  // namespace

std::uint32_t TypeGiven(const MapsEntry& entry, bool fileMappedExecutable) {
  const bool fileBacked = entry.inode != 0;
  // For example, a library's read-only data mapping is an image when its code segment is mapped
  // executable and private, while a shared mapping of the same file stays mapped.
  if (fileBacked && !entry.shared && fileMappedExecutable) return region_type::kImage;
  return fileBacked || entry.shared ? region_type::kMapped : region_type::kPrivate;
}

bool IsExecutableImageOf(const MapsEntry& executable, const MapsEntry& entry) {
  return executable.executable && !executable.shared && SameFile(executable, entry);
}

RegionInfo MappingRegion(const MapsEntry& entry, Address spaceEnd, std::uint32_t type) {
  // RegionAt and AllRegions skip mappings that start at or above spaceEnd, so for them end stays
  // above entry.start.
  const Address end = std::min(entry.end, spaceEnd);
  const std::uint32_t protect = ProtectionOf(entry);
  return RegionInfo{entry.start,           entry.start, protect, end - entry.start,
                    region_state::kCommit, protect,     type};
}

std::uint32_t ProtectionOf(const MapsEntry& entry) {
  if (entry.executable) {
    if (entry.writable) return page::kExecuteReadWrite;
    return entry.readable ? page::kExecuteRead : page::kExecute;
  }
  if (entry.writable) return page::kReadWrite;
  return entry.readable ? page::kReadOnly : page::kNoAccess;
}

std::uint32_t TypeOf(const MapsEntry& entry, std::span<const MapsEntry> all) {
  return TypeGiven(entry, std::ranges::any_of(all, [&entry](const MapsEntry& other) {
                     return IsExecutableImageOf(other, entry);
                   }));
}

std::optional<RegionInfo> RegionAt(std::span<const MapsEntry> entries, Address address,
                                   Address spaceEnd) {
  if (address >= spaceEnd) return std::nullopt;
  // The gap closes in from both sides: gapBase rises to the highest end at or below the address,
  // and gapEnd falls to the lowest start above it. For example, mappings [0x1000,0x2000) and
  // [0x5000,0x6000) give 0x3000 the free region [0x2000,0x5000).
  Address gapBase = 0;
  Address gapEnd = spaceEnd;
  for (const MapsEntry& entry : entries) {
    if (entry.start >= spaceEnd) continue;
    const Address end = std::min(entry.end, spaceEnd);
    if (entry.start <= address && address < end) {
      return MappingRegion(entry, spaceEnd, TypeOf(entry, entries));
    }
    if (end <= address) gapBase = std::max(gapBase, end);
    if (entry.start > address) gapEnd = std::min(gapEnd, entry.start);
  }
  return FreeRegion(gapBase, gapEnd);
}

std::vector<RegionInfo> AllRegions(std::span<const MapsEntry> entries, Address spaceEnd) {
  // The files mapped executable, sorted once, so that typing every mapping stays O(n log n).
  using FileKey = std::tuple<std::uint64_t, std::uint32_t, std::uint32_t>;
  const auto keyOf = [](const MapsEntry& e) {
    return FileKey{e.inode, e.deviceMajor, e.deviceMinor};
  };
  std::vector<FileKey> executableFiles;
  for (const MapsEntry& entry : entries) {
    if (entry.executable && !entry.shared) executableFiles.push_back(keyOf(entry));
  }
  std::ranges::sort(executableFiles);

  std::vector<RegionInfo> regions;
  regions.reserve(2 * entries.size() + 1);
  Address at = 0;
  for (const MapsEntry& entry : entries) {
    if (entry.start >= spaceEnd) break;
    // An entry that starts below the end of the previous region would overlap it, so it is
    // skipped.
    if (entry.start < at) continue;  // the kernel lists mappings in order; this keeps it so
    if (entry.start > at) regions.push_back(FreeRegion(at, entry.start));
    const RegionInfo region =
        MappingRegion(entry, spaceEnd,
                      TypeGiven(entry, std::ranges::binary_search(executableFiles, keyOf(entry))));
    regions.push_back(region);
    // at becomes the mapping's end cut at spaceEnd, so a mapping that crosses spaceEnd leaves no
    // trailing gap.
    at = region.base + region.size;
  }
  if (at < spaceEnd) regions.push_back(FreeRegion(at, spaceEnd));
  return regions;
}

bool RangeIsWritable(std::span<const MapsEntry> entries, Address address, std::uint64_t size) {
  const Address end = address + size;
  // Each step jumps to the end of the mapping that holds `at`. A hole or a non-writable mapping
  // anywhere gives false, and size 0 gives true.
  for (Address at = address; at < end;) {
    const MapsEntry* entry = EntryHolding(entries, at);
    if (entry == nullptr || !entry->writable) return false;
    at = entry->end;
  }
  return true;
}

}  // namespace velmora::platform::procfs
