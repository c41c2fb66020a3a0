#pragma once

#include <string_view>

namespace velmora::text {

// The leading decimal number of a text as a double. Full-width digits, signs, points, letters
// and blanks count as their ASCII forms. Leading white space (as for ToInteger) is skipped;
// then an optional "+" or "-", decimal digits with at most one "." among them (at least one
// digit in all), and an exponent ("e" or "E", an optional sign, at least one digit) when one
// follows. The rest of the text is ignored, so "250.9ms" gives 250.9, "1e" 1 and "0x10" 0
// (its leading "0"). A text that does not begin so gives 0: "abc", ".", "inf". The value is the
// nearest double; one too large for a double is an infinity with its sign, one too small a zero
// with its sign.
double ToNumber(std::string_view text);

}  // namespace velmora::text
