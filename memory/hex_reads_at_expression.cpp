// Reads at an address expression that go through hexadecimal text: a 16-bit value and a dump.

#include <array>

#include "memory/process_memory.h"
#include "memory/radix_text.h"
#include "memory/repeated_chain.h"
#include "memory/target_access.h"
#include "platform/confirmed_reads.h"
#include "text/letter_case.h"
#include "text/to_text.h"

namespace velmora::memory {
namespace {

// Two upper-case hex digits of a byte, "0" before a single one.
std::string ByteHexDigits(std::uint8_t byte) {
  const std::string digits =
      text::ToUpperCase(ConvertRadixText(text::ToText(std::int32_t{byte}), 10, 16));
  return byte < 16 ? "0" + digits : digits;
}

}  // namespace

std::int32_t ProcessMemory::ReadUInt16AtExpression(platform::ProcessId pid,
                                                   std::string_view expression) const {
  return platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
    // The byte after the highest address is the one at address 0; one that cannot be read is 0.
    std::array<std::uint8_t, 2> bytes{};
    if (handle != nullptr) detail::ReadBytesAtExpressionEnd(*port_, *handle, expression, bytes);
    return bytes[1] * 256 + bytes[0];
  });
}

std::string ProcessMemory::ReadHexDumpAtExpression(platform::ProcessId pid,
                                                   std::string_view expression,
                                                   OptionalInt count) const {
  // The chain's pointers are read whatever the count; a given 0 is a count of 0, not the default.
  const ByteString bytes =
      platform::ReadConfirmed(*port_, pid, [&](const platform::ProcessHandle* handle) {
        return ReadCountBytesAtExpression(handle, expression, count);
      });
  std::string dump;
  dump.reserve(bytes.size() * 3);
  for (const std::uint8_t byte : bytes) {
    dump += ByteHexDigits(byte);
    dump += ' ';
  }
  return dump;
}

}  // namespace velmora::memory
