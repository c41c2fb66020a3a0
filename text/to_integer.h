#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::text {

// The leading decimal integer of a text. Full-width digits, signs and blanks count as their
// ASCII forms. Leading white space (blank, tab, CR, LF, VT, FF) is skipped; then one optional
// "+" or "-"; then decimal digits up to the first byte that is not one, accumulated modulo 2^32
// and negated after a "-". A text with no digit there gives 0. Neither a 0x prefix nor
// hexadecimal digits are understood: "12abc" gives 12, "0x10" 0, "- 4" and "--4" 0,
// "4294967295" -1.
std::int32_t ToInteger(std::string_view text);

// A floating-point value truncated toward zero to 32 bits. A NaN or a value outside the int32
// range gives INT32_MIN, the "integer indefinite" of an x86 conversion.
std::int32_t ToInteger(double value);

// A floating-point value truncated toward zero to 64 bits. A NaN or a value of 2^63 or more in
// magnitude gives INT64_MIN.
std::int64_t TruncateToInt64(double value);

}  // namespace velmora::text
