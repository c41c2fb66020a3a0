#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>

namespace velmora::text {

// An integer type that ToText writes in decimal: any but bool and char, which are no numbers.
template <class T>
concept DecimalInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// Decimal text of an integer of any width and signedness (a byte, a 16-bit value, DWORD,
// long long...): digits without leading zeros, a leading "-" for a negative value, no "+",
// blanks or grouping.
template <DecimalInteger Integer>
std::string ToText(Integer value) {
  char buffer[24];  // 20 digits and a sign at most
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

// A float with six significant digits and a double with thirteen, by the rules of the C
// formats "%.6g" and "%.13g" in the "C" locale (always "." as the decimal point, whatever the
// process locale): 2.5 gives "2.5", 1 gives "1", 1e20 gives "1e+20". Infinities give "inf" and
// "-inf", a NaN "nan" or "-nan".
std::string ToText(float value);
std::string ToText(double value);

// The bytes up to the first NUL byte as a text; all of them when none is NUL.
std::string ToText(std::span<const std::byte> bytes);

}  // namespace velmora::text
