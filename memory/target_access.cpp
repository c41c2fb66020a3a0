#include "memory/target_access.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/address_space.h"
#include "platform/page_reads.h"

namespace velmora::memory::detail {
namespace {

using platform::Address;
using platform::kPageSize;

// Reads up to this size are simply tried; larger ones are first checked against the regions, so
// a size that no mapping could satisfy never gets its buffer.
constexpr std::uint64_t kUncheckedReadSize = 0x100000;

bool IsAccessible(const platform::RegionInfo& region) {
  return region.state != platform::region_state::kFree &&
         (region.protect & platform::page::kNoAccess) == 0 &&
         (region.protect & platform::page::kGuard) == 0 && region.protect != 0;
}

// Whether mapped, accessible regions cover the whole range; the read itself still decides.
// The range is not empty and lies inside the address space, so its last byte has an address.
bool RangeIsMapped(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                   Address address, std::uint64_t size) {
  const Address last = address + (size - 1);
  Address at = address;
  for (;;) {
    const auto region = port.QueryRegion(handle, at);
    if (!region || !IsAccessible(*region) || region->size == 0) return false;
    const Address regionLast = region->base + (region->size - 1);
    if (regionLast < at) return false;
    if (regionLast >= last) return true;
    at = regionLast + 1;
  }
}

// One contiguous run that does not cross the top of the address space.
void ReadRun(platform::ProcessPort& port, const platform::ProcessHandle& handle, Address address,
             std::span<std::uint8_t> out) {
  if (port.Read(handle, address, std::as_writable_bytes(out))) return;  // else all zeros
  // Readability changes at page boundaries at the coarsest: a run inside one page that cannot be
  // read has no readable byte, and a longer one is read page by page.
  if (address / kPageSize == (address + (out.size() - 1)) / kPageSize) return;
  std::vector<platform::ScatterRead> parts;
  platform::AppendPageReads(address, std::as_writable_bytes(out), handle.width, parts);
  for (const platform::ScatterRead& part : parts) {
    port.Read(handle, part.address, part.out);  // a failed read leaves zeros
  }
}

}  // namespace

bool ReadExact(platform::ProcessPort& port, const platform::ProcessHandle& handle, Address address,
               std::span<std::byte> out) {
  address &= AddressMask(handle.width);
  if (!RangeFitsAddressSpace(handle.width, address, out.size())) return false;
  return port.Read(handle, address, out);
}

bool WriteExact(platform::ProcessPort& port, const platform::ProcessHandle& handle, Address address,
                std::span<const std::byte> data) {
  address &= AddressMask(handle.width);
  if (!RangeFitsAddressSpace(handle.width, address, data.size())) return false;
  return port.Write(handle, address, data);
}

std::optional<ByteString> ReadBuffer(platform::ProcessPort& port,
                                     const platform::ProcessHandle& handle, Address address,
                                     std::uint64_t size) {
  address &= AddressMask(handle.width);
  if (size > kMaxReadSize || !RangeFitsAddressSpace(handle.width, address, size))
    return std::nullopt;
  if (size > kUncheckedReadSize && !RangeIsMapped(port, handle, address, size)) {
    return std::nullopt;
  }
  ByteString buffer;
  try {
    buffer.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  if (!port.Read(handle, address, std::as_writable_bytes(std::span(buffer)))) return std::nullopt;
  return buffer;
}

void ReadEachByte(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                  Address address, std::span<std::uint8_t> out) {
  const Address mask = AddressMask(handle.width);
  address &= mask;
  // Past the top the bytes go on at address 0: at most two runs.
  const std::uint64_t toTop = mask - address + 1;  // 0 stands for 2^64 on a 64-bit target
  const std::size_t first =
      toTop != 0 && toTop < out.size() ? static_cast<std::size_t>(toTop) : out.size();
  if (first > 0) ReadRun(port, handle, address, out.first(first));
  if (first < out.size()) ReadRun(port, handle, 0, out.subspan(first));
}

std::int64_t ReadPointer(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                         Address address) {
  if (handle.width == platform::PointerWidth::Bits32) {
    return ReadValue<std::int32_t>(port, handle, address).value_or(0);
  }
  return ReadValue<std::int64_t>(port, handle, address).value_or(0);
}

}  // namespace velmora::memory::detail
