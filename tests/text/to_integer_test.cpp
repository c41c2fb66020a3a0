/*
 * Checks ToInteger on text and on doubles, and checks TruncateToInt64. Text is read as blanks,
 * then one optional sign, then decimal digits up to the first other byte. Full-width digits, signs
 * and the ideographic space count as their ASCII forms. Text results wrap modulo 2^32. Doubles are
 * truncated toward zero, and out-of-range values and NaN give the type's minimum.
 */
#include "text/to_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velmora::text {
namespace {

// kInt32Min is both the wrapped value of 2^31 and the result for doubles out of range.
constexpr auto kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();

// Full-width forms in GBK.
const std::string kWideOne = "\xA3\xB1";
const std::string kWideTwo = "\xA3\xB2";
const std::string kWideThree = "\xA3\xB3";
const std::string kWideMinus = "\xA3\xAD";
const std::string kWidePlus = "\xA3\xAB";
const std::string kIdeographicSpace = "\xA1\xA1";
const std::string kHanziA = "\xB0\xA1";  // 啊

struct TextCase {
  std::string text;
  std::int32_t value;
};

// Only one sign is accepted and it must touch the digits. "0x10" stops at the 'x' after the 0. A
// GBK character before the digits gives 0.
TEST(ToInteger, ReadsTheLeadingDecimalInteger) {
  const TextCase cases[] = {
      {"", 0},
      {"0", 0},
      {"123", 123},
      {"-123", -123},
      {"+5", 5},
      {"  42", 42},
      {"\t\r\n\v\f7", 7},
      {"12abc", 12},
      {"12 34", 12},
      {"1.9", 1},
      {"1e3", 1},
      {"0x10", 0},
      {"abc", 0},
      {"-", 0},
      {"--4", 0},
      {"+-4", 0},
      {"- 4", 0},
      {" +7x", 7},
      {"007", 7},
      {kHanziA + "5", 0},
      {"5" + kHanziA, 5},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ToInteger(c.text), c.value) << '"' << c.text << '"';
}

// The integer is taken from the low 32 bits. 4294967301 is 2^32 + 5 and gives 5. "-4294967297"
// wraps to 1, which is then negated to -1.
TEST(ToInteger, AccumulatesModulo2To32) {
  const TextCase cases[] = {
      {"2147483647", 2147483647}, {"2147483648", kInt32Min},   {"-2147483648", kInt32Min},
      {"4294967295", -1},         {"4294967296", 0},           {"4294967301", 5},
      {"-4294967297", -1},        {"99999999999", 1215752191},  // 99999999999 mod 2^32
  };
  for (const TextCase& c : cases) EXPECT_EQ(ToInteger(c.text), c.value) << c.text;
}

// Wide and ASCII forms mix freely in one number. A full-width minus followed by an ASCII minus
// counts as two signs and gives 0.
TEST(ToInteger, ReadsFullWidthDigitsSignsAndBlanksAsAscii) {
  const TextCase cases[] = {
      {kWideOne + kWideTwo + kWideThree, 123},
      {kWideMinus + kWideTwo, -2},
      {kWidePlus + kWideTwo, 2},
      {kIdeographicSpace + kWideThree, 3},
      {"1" + kWideTwo, 12},
      {kWideOne + "2", 12},
      {"-" + kWideOne, -1},
      {kWideMinus + "-1", 0},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ToInteger(c.text), c.value) << c.value;
}

// -2147483648.9 truncates to the minimum itself. 2147483648.0 is one past the maximum and also
// gives the minimum.
TEST(ToInteger, TruncatesADoubleTowardZero) {
  struct {
    double value;
    std::int32_t expected;
  } const cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {250.9, 250},
      {99.99999999, 99},
      {2147483647.9, 2147483647},
      {-2147483648.9, kInt32Min},
      {2147483648.0, kInt32Min},
      {-2147483649.0, kInt32Min},
      {1e300, kInt32Min},
      {std::numeric_limits<double>::infinity(), kInt32Min},
      {std::nan(""), kInt32Min},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInteger(c.value), c.expected) << c.value;
}

// 2^63 is out of range and gives the minimum, and -2^63 is the minimum itself, so both give the
// same value.
TEST(TruncateToInt64, TruncatesTowardZeroAndGivesTheMinimumOutOfRange) {
  struct {
    double value;
    std::int64_t expected;
  } const cases[] = {
      {250.9, 250},
      {-250.9, -250},
      {1e10, 10000000000},
      {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
      {9223372036854775808.0, kInt64Min},
      {-9223372036854775808.0, kInt64Min},
      {-1e19, kInt64Min},
      {std::nan(""), kInt64Min},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt64(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace velmora::text
