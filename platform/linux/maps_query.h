#pragma once

// One mapping of a process asked of the kernel, without listing the others: the PROCMAP_QUERY
// ioctl on an open /proc/PID/maps (Linux 6.11 and later). The descriptor reaches the memory of
// the process it was opened on and no other, even once its pid names a new process.

#include <cstdint>

#include "platform/linux/proc_maps.h"
#include "platform/process_port.h"

namespace velmora::platform::procfs {

// Which mappings a query is after: any, or only those with all of these, in the kernel's bits.
namespace mapping_filter {
inline constexpr std::uint64_t kAny = 0;
inline constexpr std::uint64_t kReadable = 0x01;
inline constexpr std::uint64_t kWritable = 0x02;
inline constexpr std::uint64_t kExecutable = 0x04;
inline constexpr std::uint64_t kShared = 0x08;
inline constexpr std::uint64_t kFileBacked = 0x20;
}  // namespace mapping_filter

struct QueriedMapping {
  enum class Status : std::uint8_t {
    kFound,     // `mapping` is the answer (without its path)
    kNone,      // no mapping that the filter lets through ends above the address
    kCannotAsk  // this kernel has no such query, or the process's memory is gone
  };
  Status status = Status::kCannotAsk;
  MapsEntry mapping;
};

// The first mapping, in address order, that ends above `address` and has every flag of
// `filter`: the one that holds the address, or else the next one.
QueriedMapping QueryMapping(int mapsFd, Address address,
                            std::uint64_t filter = mapping_filter::kAny);

}  // namespace velmora::platform::procfs
