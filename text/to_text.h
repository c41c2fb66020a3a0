#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velmora::text {

// Decimal text of an integer: digits without leading zeros, a leading "-" for a negative value,
// no "+", blanks or grouping. Smaller integer types (a byte, 16-bit values) promote to the
// int32 overload and so come out as their own value.
std::string ToText(std::int32_t value);
std::string ToText(std::uint32_t value);
std::string ToText(std::int64_t value);
std::string ToText(std::uint64_t value);

// A float with six significant digits and a double with thirteen, by the rules of the C
// formats "%.6g" and "%.13g" in the "C" locale (always "." as the decimal point, whatever the
// process locale): 2.5 gives "2.5", 1 gives "1", 1e20 gives "1e+20". Infinities give "inf" and
// "-inf", a NaN "nan" or "-nan".
std::string ToText(float value);
std::string ToText(double value);

// The bytes up to the first NUL byte as a text; all of them when none is NUL.
std::string ToText(std::span<const std::byte> bytes);

}  // namespace velmora::text
