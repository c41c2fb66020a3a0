#pragma once

// What maps_regions says from the whole map, said from the kernel's answers about single
// mappings (maps_query.h): a query costs a few lookups in the process's own tree of mappings
// instead of a reading of a map whose size grows with every mapping.

#include <cstdint>
#include <optional>

#include "platform/linux/image_files.h"
#include "platform/process_port.h"

namespace velmora::platform::procfs {

// An answer, or `asked` false when the kernel could not be asked and the map's text must answer.
template <typename T>
struct KernelAnswer {
  bool asked = false;
  T value{};
};

// As RegionAt: the mapping that holds `address` or the free gap around it; nullopt at or above
// spaceEnd. `images` is kept for the process of the descriptor, whose pid is given.
KernelAnswer<std::optional<RegionInfo>> QueryRegionAt(int mapsFd, ProcessId pid, ImageFiles& images,
                                                      Address address, Address spaceEnd);

// As RangeIsWritable: whether every byte of [address, address + size) lies in writable mappings.
KernelAnswer<bool> QueryRangeIsWritable(int mapsFd, Address address, std::uint64_t size);

}  // namespace velmora::platform::procfs
