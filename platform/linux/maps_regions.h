#pragma once

// What the mappings of /proc/PID/maps say in the port's Windows terms: the region that holds an
// address (the gaps between mappings are free regions), and whether a range may be written.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/linux/proc_maps.h"
#include "platform/process_port.h"

namespace velmora::platform::procfs {

// The Windows protection nearest to a mapping's: a write-only mapping counts as read-write (the
// write works; a read of it is refused and fails like any unreadable memory).
std::uint32_t ProtectionOf(const MapsEntry& entry);

// Image for a private mapping of a file that is mapped executable somewhere in the process (the
// executable and its shared libraries), mapped for any other file or shared memory, private for
// anonymous memory.
std::uint32_t TypeOf(const MapsEntry& entry, std::span<const MapsEntry> all);
// The same, told whether the mapping's file is mapped executable somewhere in the process.
std::uint32_t TypeGiven(const MapsEntry& entry, bool fileMappedExecutable);
// Whether `executable` is the private executable mapping that makes `entry`'s file an image.
bool IsExecutableImageOf(const MapsEntry& executable, const MapsEntry& entry);

// The region of a mapping, cut at spaceEnd.
RegionInfo MappingRegion(const MapsEntry& entry, Address spaceEnd, std::uint32_t type);

// The region that holds `address`, a mapping or the free gap around it; nullopt at or above
// spaceEnd. Mappings at or above spaceEnd (the 64-bit [vsyscall] page) are not part of the
// space.
std::optional<RegionInfo> RegionAt(std::span<const MapsEntry> entries, Address address,
                                   Address spaceEnd);

// Every region from address 0 up to spaceEnd, the mappings and the gaps between them.
std::vector<RegionInfo> AllRegions(std::span<const MapsEntry> entries, Address spaceEnd);

// Whether every byte of [address, address + size) lies in writable mappings.
bool RangeIsWritable(std::span<const MapsEntry> entries, Address address, std::uint64_t size);

}  // namespace velmora::platform::procfs
