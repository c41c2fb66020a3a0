#pragma once

// Numbers written as text in any radix from 2 to 93, with the digit symbols of one fixed table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::memory {

// The 93 digit symbols, one byte each, with CR LF between each two: a symbol's digit value is
// its position. Digits, then lower-case letters (so hexadecimal comes out in lower case), then
// upper-case letters, then punctuation.
inline constexpr std::string_view kRadixDigitText =
    "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"
    "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\nm\r\n"
    "n\r\no\r\np\r\nq\r\nr\r\ns\r\nt\r\nu\r\nv\r\nw\r\nx\r\ny\r\nz\r\n"
    "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ\r\nK\r\nL\r\nM\r\n"
    "N\r\nO\r\nP\r\nQ\r\nR\r\nS\r\nT\r\nU\r\nV\r\nW\r\nX\r\nY\r\nZ\r\n"
    "!\r\n@\r\n#\r\n$\r\n%\r\n^\r\n&\r\n(\r\n)\r\n+\r\n-\r\n*\r\n/\r\n=\r\n?\r\n"
    "[\r\n]\r\n{\r\n}\r\n\\\r\n|\r\n;\r\n:\r\n'\r\n\"\r\n,\r\n.\r\n<\r\n>\r\n`\r\n~";

inline constexpr int kRadixDigitCount = 93;

// The table split at CR LF into its symbols, done once at compile time.
using RadixDigitTable = std::array<char, kRadixDigitCount>;
consteval RadixDigitTable SplitRadixDigitText() {
  RadixDigitTable symbols{};
  std::size_t at = 0;
  for (int digit = 0; digit < kRadixDigitCount; ++digit) {
    symbols[static_cast<std::size_t>(digit)] = kRadixDigitText[at];
    at += 3;
  }
  return symbols;
}
inline constexpr RadixDigitTable RadixDigitAlphabet = SplitRadixDigitText();

// Reads the text byte by byte: a byte that is a symbol of the table adds its digit value (never
// compared with the radix, so in radix 16 "g" counts 16 and "F" counts 41), any other byte is
// skipped. Each step is v * radix + digit in double precision, truncated, low 32 bits kept.
std::int32_t ParseRadixText(std::string_view text, std::int32_t radix);

// The value's digits in the radix, most significant first, no sign and no leading zeros ("0" for
// zero). A negative value or a radix outside 2 to 93 has no digits here: the empty text.
std::string FormatRadixText(std::int32_t value, std::int32_t radix);

// Radix 10 on either side is the runtime's signed decimal text (ToInteger, ToText); any other
// radix goes through ParseRadixText or FormatRadixText.
std::string ConvertRadixText(std::string_view text, std::int32_t fromRadix, std::int32_t toRadix);

}  // namespace velmora::memory
