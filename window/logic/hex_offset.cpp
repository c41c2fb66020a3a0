/*
 * Reads typed offsets as hex, writes them canonically, and steps a swept offset through both.
 */
#include "window/logic/hex_offset.h"

#include "text/to_integer.h"
#include "window/logic/hex_digit.h"

namespace velmora::window {

std::int64_t ParseHexOffset(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.starts_with("0x")) text.remove_prefix(2);
  std::uint64_t value = 0;
  for (char c : text) {
    const auto digit = HexDigit(c);
    if (!digit) break;
    value = value * 16 + *digit;
  }
  // Unsigned negation wraps modulo 2^64, so "-4" gives 2^64 - 4, which the cast turns into -4.
  if (negative) value = 0 - value;
  return static_cast<std::int64_t>(value);
}

std::string FormatHexOffset(std::int64_t value) {
  // Only the low 32 bits are kept, so -4 is written as "FFFFFFFC".
  auto low = static_cast<std::uint32_t>(value);
  std::string reversed;
  // The do-while writes one digit even for zero, giving "0".
  do {
    reversed.push_back(kHexDigits[low & 0xF]);
    low >>= 4;
  } while (low != 0);
  return {reversed.rbegin(), reversed.rend()};
}

std::string AdvanceOffset(std::string_view text, std::int32_t add) {
  const double sum = static_cast<double>(ParseHexOffset(text)) + static_cast<double>(add);
  return FormatHexOffset(text::TruncateToInt64(sum));
}

}  // namespace velmora::window
