/*
 * Simulates processes for the ProcessPort interface. Each fake process keeps its memory as a map
 * of non-overlapping regions keyed by base, and each open handle records the pid and serial of the
 * process it was opened on. Every public call takes the one mutex, so calls from several threads
 * run one at a time. Read, Write, QueryRegion and SetProtection first resolve the handle through
 * ProcessOf, which rejects closed handles and processes removed or replaced since opening. Reads
 * and writes then check the whole range against the user-space end and each region's protection
 * before CopyOut or CopyIn moves any byte, while Peek and Poke skip handles and only check that
 * every byte is mapped.
 */
#include "platform/in_memory/in_memory_process_port.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/address_space.h"

namespace velmora::platform {
namespace {

// The low byte holds the one base protection value; the bits above it are modifiers such as the
// guard and no-cache flags, which the switches below ignore.
constexpr std::uint32_t kBaseProtectionMask = 0xFF;

// A guard page faults on any access, so it counts as neither readable nor writable.
bool IsReadable(std::uint32_t protect) {
  if ((protect & page::kGuard) != 0) return false;
  switch (protect & kBaseProtectionMask) {
    case page::kReadOnly:
    case page::kReadWrite:
    case page::kWriteCopy:
    case page::kExecuteRead:
    case page::kExecuteReadWrite:
    case page::kExecuteWriteCopy:
      return true;
    default:
      return false;
  }
}

bool IsWritable(std::uint32_t protect) {
  if ((protect & page::kGuard) != 0) return false;
  switch (protect & kBaseProtectionMask) {
    case page::kReadWrite:
    case page::kWriteCopy:
    case page::kExecuteReadWrite:
    case page::kExecuteWriteCopy:
      return true;
    default:
      return false;
  }
}

// Any protection passes, so RangeIs with this test only checks that every byte lies in some
// region; Peek, Poke and SetProtection rely on that.
bool IsMapped(std::uint32_t) {
  return true;
}

// What a protection change accepts: exactly one base value, at most one of the two modifiers,
// and no modifier on a page without access.
bool IsSettableProtection(std::uint32_t protect) {
  const std::uint32_t base = protect & kBaseProtectionMask;
  const std::uint32_t modifiers = protect & ~kBaseProtectionMask;
  // Exactly one bit must be set in the base: a base of 0x06 gives 0x06 & 0x05 = 0x04, which is not
  // zero, so it is refused.
  if (base == 0 || (base & (base - 1)) != 0) return false;
  if ((modifiers & ~(page::kGuard | page::kNoCache)) != 0) return false;
  // Each of the two modifiers alone is accepted, but both together are refused.
  if (modifiers == (page::kGuard | page::kNoCache)) return false;
  // A guard or no-cache modifier is only accepted together with a base that gives some access.
  return modifiers == 0 || base != page::kNoAccess;
}

bool IsPageAligned(Address address) {
  return address % kPageSize == 0;
}

Address PageFloor(Address address) {
  return address - address % kPageSize;
}

Address PageCeil(Address address) {
  // Rounds up to a page boundary: 0x1001 gives 0x2000, and 0x2000 stays 0x2000.
  return PageFloor(address + kPageSize - 1);
}

// The region that holds the address, or end(); for a const or a mutable map of regions by base.
template <typename Regions>
auto RegionHolding(Regions& regions, Address address) -> decltype(regions.begin()) {
  // upper_bound gives the first region that starts after the address, so only the region before it
  // can hold the address. With a region at 0x1000 of 0x1000 bytes, 0x1800 is at offset 0x800 and
  // is found, while 0x2000 is at offset 0x1000, which is not below the size, so the result is
  // end().
  auto it = regions.upper_bound(address);
  if (it == regions.begin()) return regions.end();
  --it;
  return address - it->first < it->second.bytes.size() ? it : regions.end();
}

// Calls piece(region, offset in the region, offset in the range, count) for each run of the
// range [address, address + size) that one region holds; the range must be wholly mapped.
template <typename Regions, typename Piece>
void ForEachPiece(Regions& regions, Address address, std::size_t size, Piece piece) {
  // The iterator is dereferenced without a check, so callers must have confirmed with RangeIs that
  // the range is mapped. Each step runs to the end of the range or of the region: 0x200 bytes from
  // 0x1F00, over regions split at 0x2000, make two pieces of 0x100.
  for (std::size_t done = 0; done < size;) {
    const auto it = RegionHolding(regions, address + done);
    const auto offset = static_cast<std::size_t>(address + done - it->first);
    const std::size_t count = std::min(size - done, it->second.bytes.size() - offset);
    piece(it->second, offset, done, count);
    done += count;
  }
}

}  // namespace

bool InMemoryProcessPort::AddProcess(ProcessId pid, PointerWidth width, std::string name) {
  std::lock_guard lock(mutex_);
  Process process;
  // Serials only grow, so a process added again under a removed pid gets a new serial, and handles
  // opened on the old one no longer match it.
  process.serial = nextSerial_++;
  process.width = width;
  process.name = std::move(name);
  // try_emplace leaves an existing entry untouched and reports false when the pid is already
  // taken.
  return processes_.try_emplace(pid, std::move(process)).second;
}

bool InMemoryProcessPort::RemoveProcess(ProcessId pid) {
  std::lock_guard lock(mutex_);
  return processes_.erase(pid) == 1;
}

bool InMemoryProcessPort::MapRegion(ProcessId pid, FakeRegion region) {
  std::lock_guard lock(mutex_);
  Process* process = ProcessById(pid);
  if (process == nullptr) return false;
  const std::uint64_t size = region.bytes.size();
  if (size == 0 || !IsPageAligned(region.base) || !IsPageAligned(size)) return false;
  if (!RangeFitsBelow(region.base, size, UserSpaceEnd(process->width))) return false;

  Regions& regions = process->regions;
  // lower_bound of the new end gives the first region that starts at or after it; the region
  // before that is the last one starting below the new end, and the new region overlaps something
  // only if that region reaches past the new base.
  const auto after = regions.lower_bound(region.base + size);
  if (after != regions.begin()) {
    const auto before = std::prev(after);
    if (before->first + before->second.bytes.size() > region.base) return false;
  }
  // The allocation base and protection are set once, here; SplitAt copies them into every piece,
  // so QueryRegion keeps reporting the region as first mapped.
  regions.emplace(region.base, Region{std::move(region.bytes), region.protect, region.type,
                                      region.base, region.protect});
  return true;
}

std::optional<std::vector<std::byte>> InMemoryProcessPort::Peek(ProcessId pid, Address address,
                                                                std::size_t size) const {
  std::lock_guard lock(mutex_);
  const Process* process = ProcessById(pid);
  if (process == nullptr || !RangeFitsBelow(address, size, UserSpaceEnd(process->width)) ||
      !RangeIs(*process, address, size, IsMapped)) {
    return std::nullopt;
  }
  // After the checks above, every byte of the range is known to be mapped, which CopyOut requires.
  std::vector<std::byte> bytes(size);
  CopyOut(*process, address, bytes);
  return bytes;
}

bool InMemoryProcessPort::Poke(ProcessId pid, Address address, std::span<const std::byte> data) {
  std::lock_guard lock(mutex_);
  Process* process = ProcessById(pid);
  if (process == nullptr || !RangeFitsBelow(address, data.size(), UserSpaceEnd(process->width)) ||
      !RangeIs(*process, address, data.size(), IsMapped)) {
    return false;
  }
  CopyIn(*process, address, data);
  return true;
}

int InMemoryProcessPort::OpenCount() const {
  std::lock_guard lock(mutex_);
  return openCount_;
}

int InMemoryProcessPort::OpenHandleCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(handles_.size());
}

int InMemoryProcessPort::HandleMisuseCount() const {
  std::lock_guard lock(mutex_);
  return misuseCount_;
}

std::optional<ProcessHandle> InMemoryProcessPort::Open(ProcessId pid) {
  std::lock_guard lock(mutex_);
  const Process* process = ProcessById(pid);
  if (process == nullptr) return std::nullopt;
  // Handle numbers only grow, so a closed handle's number never comes back for a later Open.
  const std::uintptr_t native = nextHandle_++;
  handles_.emplace(native, OpenHandle{pid, process->serial});
  ++openCount_;
  return ProcessHandle{native, pid, process->width};
}

void InMemoryProcessPort::Close(const ProcessHandle& handle) {
  std::lock_guard lock(mutex_);
  // Closing a handle that is unknown or already closed counts as misuse instead of failing.
  if (handles_.erase(handle.native) == 0) ++misuseCount_;
}

bool InMemoryProcessPort::Read(const ProcessHandle& handle, Address address,
                               std::span<std::byte> out) {
  std::lock_guard lock(mutex_);
  const Process* process = ProcessOf(handle);
  if (process == nullptr || !RangeFitsBelow(address, out.size(), UserSpaceEnd(process->width)) ||
      !RangeIs(*process, address, out.size(), IsReadable)) {
    // On failure the whole buffer is zeroed and nothing is copied, even when part of the range is
    // readable.
    std::ranges::fill(out, std::byte{0});
    return false;
  }
  CopyOut(*process, address, out);
  return true;
}

bool InMemoryProcessPort::Write(const ProcessHandle& handle, Address address,
                                std::span<const std::byte> data) {
  std::lock_guard lock(mutex_);
  Process* process = ProcessOf(handle);
  if (process == nullptr || !RangeFitsBelow(address, data.size(), UserSpaceEnd(process->width)) ||
      !RangeIs(*process, address, data.size(), IsWritable)) {
    return false;
  }
  CopyIn(*process, address, data);
  return true;
}

std::optional<RegionInfo> InMemoryProcessPort::QueryRegion(const ProcessHandle& handle,
                                                           Address address) {
  std::lock_guard lock(mutex_);
  Process* process = ProcessOf(handle);
  if (process == nullptr) return std::nullopt;
  const Address spaceEnd = UserSpaceEnd(process->width);
  // Addresses at or past the end of user space have no region at all, not even a free one.
  if (address >= spaceEnd) return std::nullopt;

  Regions& regions = process->regions;
  // A mapped address gets the piece it lies in, with its own base and size, which after
  // SetProtection may be only part of what was mapped.
  if (const auto it = RegionHolding(regions, address); it != regions.end()) {
    const Region& region = it->second;
    return RegionInfo{it->first,           region.allocationBase, region.allocationProtect,
                      region.bytes.size(), region_state::kCommit, region.protect,
                      region.type};
  }
  // Outside any region, the gap runs from the end of the region before (or 0) to the start of the
  // next region (or the end of user space). With regions ending at 0x2000 and starting at 0x5000,
  // address 0x3000 gives a free gap from 0x2000 to 0x5000.
  const auto next = regions.upper_bound(address);
  const Address gapEnd = next == regions.end() ? spaceEnd : next->first;
  Address gapBase = 0;
  if (next != regions.begin()) {
    const auto before = std::prev(next);
    gapBase = before->first + before->second.bytes.size();
  }
  return FreeRegion(gapBase, gapEnd);
}

bool InMemoryProcessPort::SetProtection(const ProcessHandle& handle, Address base,
                                        std::uint64_t size, std::uint32_t protect) {
  std::lock_guard lock(mutex_);
  Process* process = ProcessOf(handle);
  if (process == nullptr || size == 0 || !IsSettableProtection(protect) ||
      !RangeFitsBelow(base, size, UserSpaceEnd(process->width))) {
    return false;
  }
  // Every page that holds a byte of the range changes, and all of them must be mapped.
  const Address first = PageFloor(base);
  // Rounding out to pages: base 0x1800 with size 0x10 changes the whole page from 0x1000 to
  // 0x2000.
  const Address stop = PageCeil(base + size);
  if (!RangeIs(*process, first, stop - first, IsMapped)) return false;

  Regions& regions = process->regions;
  // Splitting at both ends makes regions begin exactly at first and at stop, so find(first)
  // succeeds and the loop changes only whole pieces inside the range.
  SplitAt(regions, first);
  SplitAt(regions, stop);
  for (auto it = regions.find(first); it != regions.end() && it->first < stop; ++it) {
    it->second.protect = protect;
  }
  return true;
}

std::optional<std::vector<ProcessEntry>> InMemoryProcessPort::ListProcesses() {
  std::lock_guard lock(mutex_);
  std::vector<ProcessEntry> entries;
  entries.reserve(processes_.size());
  // Entries come out ordered by pid, since processes_ is a map.
  for (const auto& [pid, process] : processes_) entries.push_back({process.name, pid});
  return entries;
}

InMemoryProcessPort::Process* InMemoryProcessPort::ProcessOf(const ProcessHandle& handle) {
  // Only a handle that is not open counts as misuse; a handle whose process was removed or
  // replaced under the same pid gives nullptr without being counted.
  const auto open = handles_.find(handle.native);
  if (open == handles_.end()) {
    ++misuseCount_;
    return nullptr;
  }
  Process* process = ProcessById(open->second.pid);
  return process != nullptr && process->serial == open->second.serial ? process : nullptr;
}

InMemoryProcessPort::Process* InMemoryProcessPort::ProcessById(ProcessId pid) {
  const auto it = processes_.find(pid);
  return it == processes_.end() ? nullptr : &it->second;
}

const InMemoryProcessPort::Process* InMemoryProcessPort::ProcessById(ProcessId pid) const {
  const auto it = processes_.find(pid);
  return it == processes_.end() ? nullptr : &it->second;
}

bool InMemoryProcessPort::RangeIs(const Process& process, Address address, std::uint64_t size,
                                  bool (*allowed)(std::uint32_t)) {
  // The scan jumps from region to region rather than byte by byte; a size of 0 gives true without
  // looking at any region. Every caller checks RangeFitsBelow first, so address + size does not
  // wrap.
  const Address end = address + size;
  for (Address at = address; at < end;) {
    const auto it = RegionHolding(process.regions, at);
    if (it == process.regions.end() || !allowed(it->second.protect)) return false;
    at = it->first + it->second.bytes.size();
  }
  return true;
}

void InMemoryProcessPort::CopyOut(const Process& process, Address address,
                                  std::span<std::byte> out) {
  ForEachPiece(process.regions, address, out.size(),
               [&](const Region& region, std::size_t offset, std::size_t done, std::size_t count) {
                 std::memcpy(out.data() + done, region.bytes.data() + offset, count);
               });
}

void InMemoryProcessPort::CopyIn(Process& process, Address address,
                                 std::span<const std::byte> data) {
  ForEachPiece(process.regions, address, data.size(),
               [&](Region& region, std::size_t offset, std::size_t done, std::size_t count) {
                 std::memcpy(region.bytes.data() + offset, data.data() + done, count);
               });
}

void InMemoryProcessPort::SplitAt(Regions& regions, Address address) {
  const auto it = RegionHolding(regions, address);
  if (it == regions.end() || it->first == address) return;
  Region& head = it->second;
  // The head keeps the bytes before the cut; the tail takes a copy of the rest and inherits the
  // protection, type and allocation fields.
  const auto cut = static_cast<std::ptrdiff_t>(address - it->first);
  Region tail{std::vector<std::byte>(head.bytes.begin() + cut, head.bytes.end()), head.protect,
              head.type, head.allocationBase, head.allocationProtect};
  head.bytes.resize(static_cast<std::size_t>(cut));
  regions.emplace(address, std::move(tail));
}

}  // namespace velmora::platform
