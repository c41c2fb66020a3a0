#include "platform/linux/maps_query.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

namespace velmora::platform::procfs {
namespace {

using namespace mapping_filter;

// The request as linux/fs.h of 6.11 has it, for the headers that are older.
struct ProcmapQuery {
  std::uint64_t size;
  std::uint64_t queryFlags;
  std::uint64_t queryAddress;
  std::uint64_t start;
  std::uint64_t end;
  std::uint64_t flags;
  std::uint64_t pageSize;
  std::uint64_t offset;
  std::uint64_t inode;
  std::uint32_t deviceMajor;
  std::uint32_t deviceMinor;
  std::uint32_t nameSize;
  std::uint32_t buildIdSize;
  std::uint64_t nameAddress;
  std::uint64_t buildIdAddress;
};
static_assert(sizeof(ProcmapQuery) == 104);

constexpr unsigned long kProcmapQuery = _IOWR('f', 17, ProcmapQuery);
// The query's own flag: the mapping that holds the address, or else the next one.
constexpr std::uint64_t kCoveringOrNext = 0x10;

}  // namespace

QueriedMapping QueryMapping(int mapsFd, Address address, std::uint64_t filter) {
  ProcmapQuery query;
  std::memset(&query, 0, sizeof query);
  query.size = sizeof query;
  query.queryFlags = filter | kCoveringOrNext;
  query.queryAddress = address;
  QueriedMapping answer;
  if (ioctl(mapsFd, kProcmapQuery, &query) != 0) {
    // ENOENT answers; anything else (ENOTTY on an older kernel, ESRCH once the memory is gone)
    // leaves the question to the map's text.
    if (errno == ENOENT) answer.status = QueriedMapping::Status::kNone;
    return answer;
  }
  answer.status = QueriedMapping::Status::kFound;
  MapsEntry& mapping = answer.mapping;
  mapping.start = query.start;
  mapping.end = query.end;
  mapping.readable = (query.flags & kReadable) != 0;
  mapping.writable = (query.flags & kWritable) != 0;
  mapping.executable = (query.flags & kExecutable) != 0;
  mapping.shared = (query.flags & kShared) != 0;
  mapping.offset = query.offset;
  mapping.deviceMajor = query.deviceMajor;
  mapping.deviceMinor = query.deviceMinor;
  mapping.inode = query.inode;
  return answer;
}

}  // namespace velmora::platform::procfs
