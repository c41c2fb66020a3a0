#include "platform/linux/scattered_read.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "platform/address_space.h"

namespace velmora::platform::procfs {
namespace {

constexpr std::size_t kMaxRanges = IOV_MAX;

// Whether [address, address + size) touches the page that starts at `page`.
bool Touches(const ScatterRead& read, Address page) {
  return read.address < page + kPageSize && page < read.address + read.out.size();
}

// The page the kernel could not read in `read`, of which it copied `copied` bytes; nullopt when
// that cannot be told (a range over two pages of which nothing was copied).
std::optional<Address> FailedPage(const ScatterRead& read, std::size_t copied) {
  const Address at = read.address + copied;
  const Address page = at - at % kPageSize;
  const Address last = read.address + read.out.size() - 1;
  if (copied == 0 && last - last % kPageSize != page) return std::nullopt;
  return page;
}

class ScatteredReader {
 public:
  ScatteredReader(pid_t pid, std::span<ScatterRead> reads) : pid_(pid), reads_(reads) {}

  // Reads reads_[order[from...]] in calls of up to kMaxRanges ranges.
  void ReadAll(const std::vector<std::size_t>& order) {
    std::size_t next = 0;
    while (next < order.size()) {
      const std::size_t count = std::min(kMaxRanges, order.size() - next);
      const std::optional<std::size_t> failed = ReadOnce(order, next, count);
      if (!failed) {
        next += count;
        continue;
      }
      if (*failed == kGone) return;
      next = SkipFailedPage(order, *failed);
    }
  }

 private:
  static constexpr std::size_t kGone = ~std::size_t{0};

  // One call for order[first, first + count): nullopt when all were read, kGone when the process
  // cannot be read at all, else the position in `order` of the range the call stopped at, with
  // failedPage_ set when known.
  std::optional<std::size_t> ReadOnce(const std::vector<std::size_t>& order, std::size_t first,
                                      std::size_t count) {
    local_.resize(count);
    remote_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      ScatterRead& read = reads_[order[first + k]];
      local_[k] = {read.out.data(), read.out.size()};
      remote_[k] = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(read.address)),
                    read.out.size()};
    }
    const ssize_t done = process_vm_readv(pid_, local_.data(), count, remote_.data(), count, 0);
    if (done < 0 && errno != EFAULT) return kGone;
    auto left = static_cast<std::size_t>(std::max<ssize_t>(done, 0));
    for (std::size_t k = 0; k < count; ++k) {
      ScatterRead& read = reads_[order[first + k]];
      if (left < read.out.size()) {
        failedPage_ = FailedPage(read, left);
        return first + k;
      }
      read.ok = true;
      left -= read.out.size();
    }
    return std::nullopt;
  }

  // The position after the failed range and after the ranges that follow it on its failed page.
  std::size_t SkipFailedPage(const std::vector<std::size_t>& order, std::size_t failed) {
    std::size_t next = failed + 1;
    if (!failedPage_) return next;
    while (next < order.size() && Touches(reads_[order[next]], *failedPage_)) ++next;
    return next;
  }

  pid_t pid_;
  std::span<ScatterRead> reads_;
  std::vector<iovec> local_, remote_;
  std::optional<Address> failedPage_;
};

}  // namespace

std::size_t ReadScatteredFromProcess(pid_t pid, std::span<ScatterRead> reads, Address userSpaceEnd,
                                     const std::function<bool()>& stillOpened) {
  std::vector<std::size_t> order;
  order.reserve(reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    ScatterRead& read = reads[i];
    read.ok = read.out.empty();
    if (!read.out.empty() && RangeFitsBelow(read.address, read.out.size(), userSpaceEnd)) {
      order.push_back(i);
    }
  }
  if (!order.empty()) ScatteredReader(pid, reads).ReadAll(order);
  const bool ours = stillOpened();
  std::size_t succeeded = 0;
  for (ScatterRead& read : reads) {
    read.ok = read.ok && ours;
    if (!read.ok) std::ranges::fill(read.out, std::byte{0});
    succeeded += read.ok ? 1 : 0;
  }
  return succeeded;
}

}  // namespace velmora::platform::procfs
