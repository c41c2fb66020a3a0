// Reads at the end of an address expression or a pointer chain. Each call opens the target once,
// makes every dereference and read on that one handle, and confirms them once at the end.

#include <new>

#include "memory/address_expression.h"
#include "memory/process_memory.h"
#include "memory/repeated_chain.h"
#include "memory/target_access.h"
#include "platform/confirmed_reads.h"

namespace velmora::memory {
namespace {

using platform::Address;
using platform::ProcessId;

// The byte count used when the caller gives none: an absent count reads four bytes.
constexpr std::int32_t kDefaultCount = 4;
// The length handed to ReadTextByHandle when the caller gives none.
constexpr std::int32_t kDefaultTextLength = 4;

// With no handle the width falls back to 32 bits, so an expression is still evaluated at a
// definite width, and every pointer read in it gives 0.
platform::PointerWidth WidthOf(const platform::ProcessHandle* handle) {
  return handle != nullptr ? handle->width : platform::PointerWidth::Bits32;
}

// The pointer at an address, cut to the target's width; 0 when it cannot be read.
Address PointerAt(platform::ProcessPort& port, const platform::ProcessHandle* handle,
                  Address address) {
  if (handle == nullptr) return 0;
  // ReadPointer sign-extends, so the mask is needed: on a 32-bit target the pointer 0x80000000
  // comes back as 0xFFFFFFFF80000000 and is cut back to 0x80000000.
  return static_cast<Address>(detail::ReadPointer(port, *handle, address)) &
         detail::AddressMask(handle->width);
}

}  // namespace

Address ProcessMemory::EvaluateAt(const platform::ProcessHandle* handle,
                                  std::string_view expression) const {
  // Every dereference the expression asks for reads through this one handle; without a handle each
  // gives 0, so an address is still computed.
  return EvaluateAddressExpression(expression, WidthOf(handle), [&](Address address) {
    return handle != nullptr ? detail::ReadPointer(*port_, *handle, address) : 0;
  });
}

ByteString ProcessMemory::BufferForCount(OptionalInt count) {
  const std::int32_t n = count.value_or(kDefaultCount);
  // A zero, negative or oversized count, or an allocation that fails, gives an empty buffer, and
  // the callers then read no bytes.
  if (n <= 0 || n > kMaxBytesAtExpression) return {};
  ByteString bytes;
  try {
    // resize fills with zeros, so bytes left unread stay 0.
    bytes.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return {};
  }
  return bytes;
}

ByteString ProcessMemory::ReadCountBytesAt(const platform::ProcessHandle* handle, Address address,
                                           OptionalInt count) const {
  ByteString bytes = BufferForCount(count);
  // Without a handle the buffer comes back as the asked count of zeros.
  if (handle != nullptr) detail::ReadEachByte(*port_, *handle, address, bytes);
  return bytes;
}

ByteString ProcessMemory::ReadCountBytesAtExpression(const platform::ProcessHandle* handle,
                                                     std::string_view expression,
                                                     OptionalInt count) const {
  // The chain's pointers are read whatever the count.
  ByteString bytes = BufferForCount(count);
  // Reuses this thread's last reading of the same expression when every pointer still holds what
  // it held then; otherwise evaluates pointer by pointer.
  if (handle != nullptr) detail::ReadBytesAtExpressionEnd(*port_, *handle, expression, bytes);
  return bytes;
}

template <typename T>
T ProcessMemory::ReadValueAtExpression(ProcessId pid, std::string_view expression) const {
  // The expression is evaluated before the null check. A value unreadable in any of its bytes, or
  // running past the top of the address space, gives T{}, since ReadValue reads all or nothing.
  return platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
    const Address address = EvaluateAt(handle, expression);
    if (handle == nullptr) return T{};
    return detail::ReadValue<T>(*port_, *handle, address).value_or(T{});
  });
}

std::uint8_t ProcessMemory::ReadByteAtExpression(ProcessId pid, std::string_view expression) const {
  return ReadValueAtExpression<std::uint8_t>(pid, expression);
}

std::int32_t ProcessMemory::ReadInt32AtExpression(ProcessId pid,
                                                  std::string_view expression) const {
  return ReadValueAtExpression<std::int32_t>(pid, expression);
}

std::int64_t ProcessMemory::ReadInt64AtExpression(ProcessId pid,
                                                  std::string_view expression) const {
  return ReadValueAtExpression<std::int64_t>(pid, expression);
}

float ProcessMemory::ReadFloatAtExpression(ProcessId pid, std::string_view expression) const {
  return ReadValueAtExpression<float>(pid, expression);
}

double ProcessMemory::ReadDoubleAtExpression(ProcessId pid, std::string_view expression) const {
  return ReadValueAtExpression<double>(pid, expression);
}

std::string ProcessMemory::ReadTextAtExpression(ProcessId pid, std::string_view expression,
                                                OptionalInt length) const {
  return platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
    const Address address = EvaluateAt(handle, expression);
    if (handle == nullptr) return std::string();
    // A given length goes on unchanged, so a given 0 means ReadText's own default.
    return ReadTextByHandle(*handle, address, length.value_or(kDefaultTextLength));
  });
}

ByteString ProcessMemory::ReadBytesAtExpression(ProcessId pid, std::string_view expression,
                                                OptionalInt count) const {
  return platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
    return ReadCountBytesAtExpression(handle, expression, count);
  });
}

ByteString ProcessMemory::ReadBytesAtPointerChain(ProcessId pid, Address base,
                                                  const PointerOffsetList& offsets,
                                                  OptionalInt count) const {
  return platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
    const Address mask = detail::AddressMask(WidthOf(handle));
    const auto plus = [&](Address value, std::int32_t offset) {
      // The offset is widened through int64, so a negative one subtracts modulo 2^64 and the mask
      // wraps it: on a 32-bit target 0x10 plus -0x20 gives 0xFFFFFFF0.
      return (value + static_cast<Address>(std::int64_t{offset})) & mask;
    };
    // The base is read as the first pointer; the first offset takes no part, the last is added
    // without a read.
    Address running = 0;
    // Trace: base 0x1000 with offsets {9, 0x10, 0x20} reads the pointer at 0x1000 (9 is ignored),
    // then the pointer at that value + 0x10, then adds 0x20 without a read. No offsets leave
    // running at 0, so the bytes come from address 0; one offset reads only the base pointer.
    for (std::size_t c = 0; c < offsets.size(); ++c) {
      if (c == 0) {
        running = PointerAt(*port_, handle, base & mask);
      } else if (c + 1 == offsets.size()) {
        running = plus(running, offsets[c]);
      } else {
        running = PointerAt(*port_, handle, plus(running, offsets[c]));
      }
    }
    // Without a handle every pointer is 0 and the result is the asked count of zero bytes.
    return ReadCountBytesAt(handle, running, count);
  });
}

}  // namespace velmora::memory
