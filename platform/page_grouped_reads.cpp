#include "platform/page_grouped_reads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/address_space.h"

namespace velmora::platform {
namespace {

// Sixteen pages, 64 KiB, the most one read of neighbouring pages takes.
constexpr std::size_t kMostPagesInOneRead = 16;

Address PageOf(Address address) {
  return address & ~(kPageSize - 1);
}

// A read that whole pages can serve: on one page or two, and not running past 2^64.
bool ServedByPages(const ScatterRead& read) {
  return !read.out.empty() && read.out.size() <= kPageSize &&
         read.address <= ~Address{0} - (read.out.size() - 1);
}

Address LastPageOf(const ScatterRead& read) {
  return PageOf(read.address + (read.out.size() - 1));
}

// The pages read whole for a batch, ascending, each with its bytes and whether it was read.
class WholePages {
 public:
  // Reads whole every page that two or more entries of `touches` (page, read) name; `touches`
  // is sorted by page.
  void ReadShared(const std::vector<std::pair<Address, std::size_t>>& touches,
                  const RangeRead& readRange) {
    for (std::size_t at = 0; at < touches.size();) {
      std::size_t next = at + 1;
      while (next < touches.size() && touches[next].first == touches[at].first) ++next;
      if (next - at >= 2) bases_.push_back(touches[at].first);
      at = next;
    }
    bytes_.resize(bases_.size() * kPageSize);
    readable_.resize(bases_.size());
    // Neighbouring pages go in one read; when it fails, each of them is read on its own.
    for (std::size_t first = 0; first < bases_.size();) {
      std::size_t end = first + 1;
      while (end < bases_.size() && end - first < kMostPagesInOneRead &&
             bases_[end] == bases_[end - 1] + kPageSize) {
        ++end;
      }
      const bool all = readRange(
          bases_[first], std::span(bytes_).subspan(first * kPageSize, (end - first) * kPageSize));
      for (std::size_t p = first; p < end; ++p) {
        readable_[p] = all || (end - first > 1 && readRange(bases_[p], Bytes(p)));
      }
      first = end;
    }
  }

  // The position of the page at `base` among those read whole; npos when it is not one of them.
  std::size_t Find(Address base) const {
    const auto it = std::ranges::lower_bound(bases_, base);
    return it != bases_.end() && *it == base ? static_cast<std::size_t>(it - bases_.begin())
                                             : kNone;
  }
  bool Readable(std::size_t page) const { return readable_[page]; }
  std::span<std::byte> Bytes(std::size_t page) {
    return std::span(bytes_).subspan(page * kPageSize, kPageSize);
  }

  static constexpr std::size_t kNone = ~std::size_t{0};

 private:
  std::vector<Address> bases_;
  std::vector<std::byte> bytes_;
  std::vector<char> readable_;
};

// Serves `read` from the pages read whole when they hold it; nullopt when one of its pages was
// not read whole, so the read must be made on its own.
std::optional<bool> ServeFromPages(ScatterRead& read, WholePages& pages) {
  const Address first = PageOf(read.address);
  const Address last = LastPageOf(read);
  const std::size_t head = pages.Find(first);
  const std::size_t tail = last == first ? head : pages.Find(last);
  // A page known to be unreadable fails the read whatever its other page holds.
  if ((head != WholePages::kNone && !pages.Readable(head)) ||
      (tail != WholePages::kNone && !pages.Readable(tail))) {
    return false;
  }
  if (head == WholePages::kNone || tail == WholePages::kNone) return std::nullopt;
  const auto offset = static_cast<std::size_t>(read.address - first);
  const std::size_t onHead = std::min(read.out.size(), kPageSize - offset);
  std::memcpy(read.out.data(), pages.Bytes(head).data() + offset, onHead);
  std::memcpy(read.out.data() + onHead, pages.Bytes(tail).data(), read.out.size() - onHead);
  return true;
}

}  // namespace

std::size_t ReadPageGrouped(std::span<ScatterRead> reads, const RangeRead& readRange) {
  std::vector<std::pair<Address, std::size_t>> touches;
  touches.reserve(reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    const ScatterRead& read = reads[i];
    if (!ServedByPages(read)) continue;
    touches.emplace_back(PageOf(read.address), i);
    if (LastPageOf(read) != PageOf(read.address)) touches.emplace_back(LastPageOf(read), i);
  }
  std::ranges::sort(touches);
  WholePages pages;
  pages.ReadShared(touches, readRange);

  std::size_t succeeded = 0;
  for (ScatterRead& read : reads) {
    std::optional<bool> served;
    if (ServedByPages(read)) served = ServeFromPages(read, pages);
    read.ok = served ? *served : readRange(read.address, read.out);
    if (!read.ok) std::ranges::fill(read.out, std::byte{0});
    succeeded += read.ok ? 1 : 0;
  }
  return succeeded;
}

}  // namespace velmora::platform
