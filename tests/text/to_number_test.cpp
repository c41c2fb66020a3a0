/*
 * Checks ToNumber. It reads an optional sign, digits with at most one point, and an optional
 * exponent from the start of the text. It stops at the first byte that does not fit and gives 0
 * when no digit comes first. Full-width forms count as ASCII. Overflow gives a signed infinity and
 * underflow gives a zero that keeps its sign.
 */
#include "text/to_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velmora::text {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NumberCase {
  std::string text;
  double value;
};

// "1.2.3" stops at the second point and "1,5" stops at the comma, so a decimal comma is never
// read.
TEST(ToNumber, ReadsTheLeadingDecimalNumber) {
  const NumberCase cases[] = {
      {"1", 1.0},
      {"500", 500.0},
      {"  -2.5", -2.5},
      {"+2.5", 2.5},
      {"250.9", 250.9},
      {"250.9ms", 250.9},
      {"2.00000005", 2.00000005},
      {"0.99999989", 0.99999989},
      {".5", 0.5},
      {"5.", 5.0},
      {"1.2.3", 1.2},
      {"1,5", 1.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"-1.5e+2x", -150.0},
      {"4294967295", 4294967295.0},
      {"-9223372036854775808", -9223372036854775808.0},
      {"12abc", 12.0},
      {"0x10", 0.0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << c.text;
}

// An exponent mark with no digits after it, even after its sign, is left unread, and the mantissa
// stands alone.
TEST(ToNumber, AnExponentCountsOnlyWithItsDigits) {
  const NumberCase cases[] = {{"1e", 1.0}, {"1e+", 1.0}, {"2e-x", 2.0}, {"3E", 3.0}};
  for (const NumberCase& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << c.text;
}

// A lone point or sign, "inf", "nan" and a GBK character before the digit all give 0.
TEST(ToNumber, TextWithoutALeadingNumberGivesZero) {
  for (const char* text : {"", " ", "abc", ".", "-", "+.", "-.e5", "e5", "inf", "nan", "- 1",
                           "\xB0\xA1"
                           "1"}) {
    EXPECT_EQ(ToNumber(text), 0.0) << text;
  }
}

TEST(ToNumber, ReadsFullWidthFormsAsAscii) {
  const NumberCase cases[] = {
      {"\xA3\xB1\xA3\xAE\xA3\xB5", 1.5},    // １．５
      {"\xA3\xAD\xA3\xB2", -2.0},           // －２
      {"\xA3\xB2\xA3\xE5\xA3\xB2", 200.0},  // ２ｅ２
      {"\xA1\xA1\xA3\xAB\xA3\xB7", 7.0},    // ideographic space, ＋７
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << c.value;
}

// "123456789e308" overflows even though the exponent alone is in range, because the nine digits
// raise the magnitude.
TEST(ToNumber, OutOfRangeGivesInfinityOrZeroWithTheSign) {
  EXPECT_EQ(ToNumber("1e400"), kInfinity);
  EXPECT_EQ(ToNumber("-1e400"), -kInfinity);
  EXPECT_EQ(ToNumber("123456789e308"), kInfinity);
  EXPECT_EQ(ToNumber("0.000001e-330"), 0.0);
  EXPECT_TRUE(std::signbit(ToNumber("-1e-400")));
  EXPECT_EQ(ToNumber("0.1e-323"), 0.0);
}

}  // namespace
}  // namespace velmora::text
