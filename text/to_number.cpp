#include "text/to_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "text/full_width.h"

namespace velmora::text {
namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The power of ten of the first nonzero digit of a number whose value from_chars found out of
// range: at 0 or above it overflowed, below 0 it underflowed.
long long LeadingPower(std::string_view mantissa, std::string_view exponentDigits,
                       bool negativeExponent) {
  long long power = 0;
  bool seenNonzero = false;
  bool afterPoint = false;
  for (char c : mantissa) {
    if (c == '.') {
      afterPoint = true;
    } else if (!seenNonzero && c != '0') {
      seenNonzero = true;
      if (afterPoint) --power;
    } else if (seenNonzero != afterPoint) {
      // an integer digit after the first nonzero one, or a zero after the point before it
      power += afterPoint ? -1 : 1;
    }
  }
  long long exponent = 0;
  for (char c : exponentDigits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
  return power + (negativeExponent ? -exponent : exponent);
}

}  // namespace

double ToNumber(std::string_view text) {
  const std::string folded = FoldFullWidth(text);
  const std::size_t n = folded.size();
  std::size_t i = 0;
  while (i < n && IsWhiteSpace(folded[i])) ++i;
  bool negative = false;
  if (i < n && (folded[i] == '+' || folded[i] == '-')) negative = folded[i++] == '-';

  const std::size_t mantissaStart = i;
  bool anyDigit = false;
  bool point = false;
  for (; i < n; ++i) {
    if (IsDigit(folded[i])) {
      anyDigit = true;
    } else if (folded[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  const std::size_t mantissaEnd = i;

  // An exponent counts only when at least one digit follows the "e" and its sign.
  std::size_t end = mantissaEnd;
  std::size_t exponentDigits = mantissaEnd;
  bool negativeExponent = false;
  if (i < n && (folded[i] == 'e' || folded[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (folded[j] == '+' || folded[j] == '-')) negativeExponent = folded[j++] == '-';
    if (j < n && IsDigit(folded[j])) {
      exponentDigits = j;
      while (j < n && IsDigit(folded[j])) ++j;
      end = j;
    }
  }

  double value = 0.0;
  const auto result = std::from_chars(folded.data() + mantissaStart, folded.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    const std::string_view all(folded);
    const long long power =
        LeadingPower(all.substr(mantissaStart, mantissaEnd - mantissaStart),
                     all.substr(exponentDigits, end - exponentDigits), negativeExponent);
    value = power >= 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace velmora::text
