// Typed reads and writes by process id or by handle: one read or write each.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "memory/process_memory.h"
#include "memory/target_access.h"

namespace velmora::memory {
namespace {

using detail::OpenedTarget;
using detail::ReadValue;
using platform::Address;
using platform::ProcessHandle;
using platform::ProcessId;

// The byte count ReadTextByHandle uses when no length, or a length of 0, is given.
constexpr std::int32_t kDefaultTextLength = 20;
constexpr double kEarliestDate = -657434.0;  // the year 100, January 1
constexpr double kLatestDate = 2958465.0;    // the year 9999, December 31

// Opens the target, runs `op` on its handle and closes it; `failure` when it cannot be opened.
template <typename Result, typename Op>
Result WithTarget(platform::ProcessPort& port, ProcessId pid, Result failure, Op op) {
  // When the pid cannot be opened the handle is null, `op` never runs and the caller's own failure
  // value is returned.
  const OpenedTarget target(port, pid);
  if (target.handle() == nullptr) return failure;
  return op(*target.handle());
}

template <typename T>
bool WriteValue(platform::ProcessPort& port, ProcessId pid, Address address, const T& value) {
  return WithTarget(port, pid, false, [&](const ProcessHandle& handle) {
    // Writes sizeof(T) bytes, the in-memory form of `value` in this process, and gives
    // WriteExact's result.
    return detail::WriteExact(port, handle, address, std::as_bytes(std::span(&value, 1)));
  });
}

// The bytes up to the first NUL, or all of them.
std::string TextUpToNul(const ByteString& bytes) {
  // When no zero byte is found, std::find gives end() and the whole buffer becomes text; bytes
  // 'h', 'i', 0, 'x' give "hi".
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::string(bytes.begin(), end);
}

double ClampDate(double days) {
  // NaN and values above kLatestDate both give kLatestDate, and values below kEarliestDate give
  // kEarliestDate: 3000000.0 gives 2958465.0, -700000.0 gives -657434.0, and 45000.5 passes
  // unchanged.
  if (std::isnan(days) || days > kLatestDate) return kLatestDate;
  return days < kEarliestDate ? kEarliestDate : days;
}

}  // namespace

std::int32_t ProcessMemory::ReadInt32(ProcessId pid, Address address) const {
  // A pid that cannot be opened and a failed read both give 0, so a stored 0 looks the same as a
  // failure.
  return WithTarget(*port_, pid, std::int32_t{0},
                    [&](const ProcessHandle& h) { return ReadInt32ByHandle(h, address); });
}

std::int32_t ProcessMemory::ReadInt32ByHandle(const ProcessHandle& handle, Address address) const {
  return ReadValue<std::int32_t>(*port_, handle, address).value_or(0);
}

std::int32_t ProcessMemory::ReadInt16(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, std::int32_t{0}, [&](const ProcessHandle& h) {
    // The two bytes are read as signed and then widened, so a stored 0xFFFF gives -1.
    return std::int32_t{ReadValue<std::int16_t>(*port_, h, address).value_or(0)};
  });
}

std::int32_t ProcessMemory::ReadInt16ByHandle(const ProcessHandle& handle, Address address) const {
  return std::int32_t{ReadValue<std::uint16_t>(*port_, handle, address).value_or(0)};
}

std::int64_t ProcessMemory::ReadInt64(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, std::int64_t{0},
                    [&](const ProcessHandle& h) { return ReadInt64ByHandle(h, address); });
}

std::int64_t ProcessMemory::ReadInt64ByHandle(const ProcessHandle& handle, Address address) const {
  return ReadValue<std::int64_t>(*port_, handle, address).value_or(0);
}

std::uint8_t ProcessMemory::ReadByte(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, std::uint8_t{0}, [&](const ProcessHandle& h) {
    return ReadValue<std::uint8_t>(*port_, h, address).value_or(0);
  });
}

float ProcessMemory::ReadFloat(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, 0.0f, [&](const ProcessHandle& h) {
    return ReadValue<float>(*port_, h, address).value_or(0.0f);
  });
}

double ProcessMemory::ReadDouble(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, 0.0, [&](const ProcessHandle& h) {
    return ReadValue<double>(*port_, h, address).value_or(0.0);
  });
}

double ProcessMemory::ReadDateTime(ProcessId pid, Address address) const {
  // A target that cannot be opened and a failed read both give kEarliestDate rather than 0.
  return WithTarget(*port_, pid, kEarliestDate, [&](const ProcessHandle& h) {
    const auto days = ReadValue<double>(*port_, h, address);
    return days ? ClampDate(*days) : kEarliestDate;
  });
}

Address ProcessMemory::ReadFunctionPointer(ProcessId pid, Address address) const {
  return WithTarget(*port_, pid, Address{0}, [&](const ProcessHandle& h) -> Address {
    // A 32-bit target stores 4-byte pointers; the value is zero-extended into Address, so
    // 0x80000000 stays 0x80000000. Any other width reads 8 bytes.
    if (h.width == platform::PointerWidth::Bits32) {
      return ReadValue<std::uint32_t>(*port_, h, address).value_or(0);
    }
    return ReadValue<std::uint64_t>(*port_, h, address).value_or(0);
  });
}

std::string ProcessMemory::ReadText(ProcessId pid, Address address, OptionalInt length) const {
  return WithTarget(*port_, pid, std::string(),
                    [&](const ProcessHandle& h) { return ReadTextByHandle(h, address, length); });
}

std::string ProcessMemory::ReadTextByHandle(const ProcessHandle& handle, Address address,
                                            OptionalInt length) const {
  // A missing length and a length of 0 both mean kDefaultTextLength; a negative length gives an
  // empty string without reading, and so does a failed read.
  const std::int32_t n = length.value_or(0) == 0 ? kDefaultTextLength : *length;
  if (n < 0) return {};
  const auto bytes = detail::ReadBuffer(*port_, handle, address, static_cast<std::uint64_t>(n));
  return bytes ? TextUpToNul(*bytes) : std::string();
}

ByteString ProcessMemory::ReadBytes(ProcessId pid, Address address, OptionalInt size) const {
  return WithTarget(*port_, pid, ByteString(), [&](const ProcessHandle& h) -> ByteString {
    std::int64_t n = size.value_or(0);
    if (n == 0) {
      // Everything from the address to the end of its region, taken as a signed number of the
      // target's width (so a region end below the address gives nothing).
      const Address mask = detail::AddressMask(h.width);
      const Address at = address & mask;
      const auto region = port_->QueryRegion(h, at);
      if (!region) return {};
      // A region at 0x1000 of 0x2000 bytes with an address of 0x1800 leaves a rest of 0x1800
      // bytes.
      const Address rest = (region->base + region->size - at) & mask;
      // In a 32-bit target a rest of 2^31 or more turns negative here, so the check below returns
      // an empty result for it.
      n = h.width == platform::PointerWidth::Bits32
              ? std::int64_t{static_cast<std::int32_t>(static_cast<std::uint32_t>(rest))}
              : static_cast<std::int64_t>(rest);
    }
    // A negative explicit size also gives an empty result, as does a failed read.
    if (n < 0) return {};
    return detail::ReadBuffer(*port_, h, address, static_cast<std::uint64_t>(n))
        .value_or(ByteString());
  });
}

bool ProcessMemory::WriteInt32(ProcessId pid, Address address, std::int32_t value) const {
  return WriteValue(*port_, pid, address, value);
}

bool ProcessMemory::WriteByte(ProcessId pid, Address address, std::uint8_t value) const {
  return WriteValue(*port_, pid, address, value);
}

bool ProcessMemory::WriteText(ProcessId pid, Address address, std::string_view text) const {
  // The characters of `text` are written as they are, with no NUL after them.
  return WriteRaw(pid, address, std::as_bytes(std::span(text.data(), text.size())));
}

bool ProcessMemory::WriteBytes(ProcessId pid, Address address,
                               std::span<const std::uint8_t> bytes) const {
  return WriteRaw(pid, address, std::as_bytes(bytes));
}

bool ProcessMemory::WriteRaw(ProcessId pid, Address address,
                             std::span<const std::byte> bytes) const {
  return WithTarget(*port_, pid, false, [&](const ProcessHandle& h) {
    return detail::WriteExact(*port_, h, address, bytes);
  });
}

bool ProcessMemory::WriteSizedInteger(ProcessId pid, Address address, std::int32_t value,
                                      OptionalInt sizeType) const {
  // With no sizeType the write is 4 bytes; sizeType 0, 1 and 2 pick 2, 4 and 8 bytes, and any
  // other value picks 0, so WriteRaw gets an empty span.
  std::size_t size = 4;
  if (sizeType) {
    switch (*sizeType) {
      case 0:
        size = 2;
        break;
      case 1:
        size = 4;
        break;
      case 2:
        size = 8;
        break;
      default:
        size = 0;
        break;
    }
  }
  // Eight bytes are the value sign-extended, so they read back as the same number.
  const std::int64_t wide = value;
  std::byte bytes[8];
  std::memcpy(bytes, &wide, sizeof(bytes));
  // Only the first `size` bytes of the eight-byte copy are passed on; with sizeType 2 and value
  // -1, all eight bytes are 0xFF and the target reads back -1 as a 64-bit number.
  return WriteRaw(pid, address, std::span<const std::byte>(bytes, size));
}

}  // namespace velmora::memory
