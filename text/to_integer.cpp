/*
 * Converts a text or a floating-point value to a 32- or 64-bit integer. Text is read one folded
 * character at a time, and every double passes through one range-checked truncation that all three
 * double forms share.
 */
#include "text/to_integer.h"

#include <cmath>
#include <limits>

#include "text/full_width.h"

namespace velmora::text {
namespace {

bool IsWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// Truncates toward zero; a NaN or a value whose truncation does not fit gives the type's
// minimum, as an x86 conversion does.
template <class Integer>
Integer TruncateInRange(double value) {
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<Integer>::min());
  // For int32, kLimit is 2^31, so only values above -2^31-1 and below 2^31 truncate. The test is a
  // negated conjunction so that a NaN, which fails every comparison, falls to the minimum.
  if (!(value > -kLimit - 1.0 && value < kLimit)) return std::numeric_limits<Integer>::min();
  return static_cast<Integer>(value);
}

}  // namespace

std::int32_t ToInteger(std::string_view text) {
  std::size_t pos = 0;
  std::size_t width = 0;
  // peek gives -1 at the end of the text, which stops every loop; pos += width steps over as many
  // bytes as the last peeked character took.
  auto peek = [&]() { return pos < text.size() ? FoldedAsciiAt(text, pos, width) : -1; };

  while (IsWhiteSpace(peek())) pos += width;
  bool negative = false;
  if (const int sign = peek(); sign == '+' || sign == '-') {
    negative = sign == '-';
    pos += width;
  }
  std::uint32_t value = 0;
  for (int c = peek(); IsDigit(c); c = peek()) {
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour, and 0u - value then gives
    // the two's-complement negative.
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
    pos += width;
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::int32_t ToInteger(double value) {
  return TruncateInRange<std::int32_t>(value);
}

std::int64_t TruncateToInt64(double value) {
  return TruncateInRange<std::int64_t>(value);
}

std::int32_t FloorToInteger(double value) {
  return TruncateInRange<std::int32_t>(std::floor(value));
}

}  // namespace velmora::text
