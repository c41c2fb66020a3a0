// The write at an address expression: EXPR=VALUE.

#include <cstring>

#include "memory/hex_text.h"
#include "memory/process_memory.h"
#include "memory/target_access.h"
#include "text/split_text.h"
#include "text/to_integer.h"

namespace velmora::memory {
namespace {

// The hex digit pairs of a bytes-form VALUE: what follows the "{", up to a "}" if there is one.
std::string_view HexDigitsOf(std::string_view value) {
  const std::string_view digits = value.substr(1);
  return digits.substr(0, digits.find('}'));
}

}  // namespace

bool ProcessMemory::WriteAtExpression(platform::ProcessId pid, std::string_view assignment) const {
  const std::vector<std::string> pieces = text::SplitText(assignment, "=");
  if (pieces.size() < 2) return false;  // no VALUE: nothing to write
  const std::string& value = pieces[1];

  const detail::OpenedTarget target(*port_, pid);
  // Every pointer of the chain is read before VALUE is looked at.
  const platform::Address address = EvaluateAt(target.handle(), pieces[0]);
  if (value.starts_with('{')) {
    const ByteString bytes = HexTextToBytes(HexDigitsOf(value));
    return target.handle() != nullptr &&
           detail::WriteExact(*port_, *target.handle(), address, std::as_bytes(std::span(bytes)));
  }
  const std::int32_t integer = text::ToInteger(value);
  std::byte bytes[sizeof integer];
  std::memcpy(bytes, &integer, sizeof integer);  // little-endian, as the target stores it
  return target.handle() != nullptr && detail::WriteExact(*port_, *target.handle(), address, bytes);
}

}  // namespace velmora::memory
