#pragma once

// The reads and writes that every operation of ProcessMemory is built on, over one open target.
// They apply the target's address width and never allocate without bound.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/opened_target.h"
#include "platform/process_port.h"

namespace velmora::memory::detail {

// The largest buffer one all-or-nothing read allocates.
inline constexpr std::uint64_t kMaxReadSize = 0x10000000;

using platform::AddressMask;
using platform::OpenedTarget;

// Whether [address, address + size) lies inside a target's address space of this width. Counted
// from the last address, never from one past it: that would be 2^64 on a 64-bit target.
constexpr bool RangeFitsAddressSpace(platform::PointerWidth width, platform::Address address,
                                     std::uint64_t size) {
  const platform::Address last = AddressMask(width);
  return address <= last && (size == 0 || size - 1 <= last - address);
}

// Reads out.size() bytes at the address, all or nothing. A range that runs past the top of the
// target's address space cannot be read (it does not wrap).
bool ReadExact(platform::ProcessPort& port, const platform::ProcessHandle& handle,
               platform::Address address, std::span<std::byte> out);

// Writes all the bytes or reports false; a range past the top of the address space is refused.
bool WriteExact(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                platform::Address address, std::span<const std::byte> data);

// `size` bytes read all or nothing; nullopt when they cannot be read, or when a buffer of that
// size cannot be had: above kMaxReadSize, or larger than the mapped memory from the address on.
std::optional<ByteString> ReadBuffer(platform::ProcessPort& port,
                                     const platform::ProcessHandle& handle,
                                     platform::Address address, std::uint64_t size);

// Fills `out` with the bytes at address, address + 1, ... modulo the address width; a byte that
// cannot be read is 0. Reads the whole range at once and, where that fails, each page's part of
// it: readability changes at page boundaries, so the result is the same as reading each byte on
// its own.
void ReadEachByte(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                  platform::Address address, std::span<std::uint8_t> out);

// The pointer-sized value at the address, sign-extended: 4 bytes from a 32-bit target, 8 from a
// 64-bit one; 0 when it cannot be read.
std::int64_t ReadPointer(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                         platform::Address address);

// A value of T read as its bytes stand in the target (little-endian); nullopt when unreadable.
template <typename T>
std::optional<T> ReadValue(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                           platform::Address address) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::byte bytes[sizeof(T)] = {};
  if (!ReadExact(port, handle, address, bytes)) return std::nullopt;
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace velmora::memory::detail
