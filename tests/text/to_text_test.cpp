/*
 * Checks ToText for integers of each width, floats, doubles and byte runs. Floats get six
 * significant digits and doubles thirteen. Trailing zeros are dropped, and exponent form is used
 * when the exponent is below -4 or reaches the digit count. The result must not take its decimal
 * point from the process locale.
 */
#include "text/to_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace velmora::text {
namespace {

TEST(ToText, WritesIntegersInDecimal) {
  EXPECT_EQ(ToText(0), "0");
  EXPECT_EQ(ToText(4812), "4812");
  EXPECT_EQ(ToText(-1), "-1");
  EXPECT_EQ(ToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(ToText(std::numeric_limits<std::uint32_t>::max()), "4294967295");
  EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(ToText(std::int64_t{4612811918334230528}), "4612811918334230528");
}

// Each width and signedness keeps its own value, so int8 -128 is neither printed as a character
// nor read as unsigned.
TEST(ToText, IntegersOfEveryWidthKeepTheirOwnValue) {
  EXPECT_EQ(ToText(-7LL), "-7");
  EXPECT_EQ(ToText(4294967295UL), "4294967295");
  EXPECT_EQ(ToText(std::int8_t{-128}), "-128");
  EXPECT_EQ(ToText(std::uint8_t{255}), "255");
  EXPECT_EQ(ToText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(ToText(std::uint16_t{65535}), "65535");
}

// 1234567 needs seven digits, so it switches to exponent form rounded to six. 0.00001 has exponent
// -5 and switches, while 0.0001 does not. Negative zero keeps its sign.
TEST(ToText, WritesAFloatWithSixSignificantDigits) {
  struct {
    float value;
    const char* text;
  } const cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {-2.0f, "-2"},
      {123456.0f, "123456"},
      {1234567.0f, "1.23457e+06"},
      {1e20f, "1e+20"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
  // A float made from its bit pattern must print the same as the literal 1.0f.
  EXPECT_EQ(ToText(std::bit_cast<float>(0x3F800000u)), "1");
}

// 1/3 shows thirteen threes, and 28.999999999999996 rounds to 29 at thirteen digits. The smallest
// subnormal, from bit pattern 1, prints in exponent form.
TEST(ToText, WritesADoubleWithThirteenSignificantDigits) {
  struct {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0"},
      {2.5, "2.5"},
      {-2.0, "-2"},
      {1.0 / 3.0, "0.3333333333333"},
      {42.0, "42"},
      {100.0, "100"},
      {28.999999999999996, "29"},
      {1234567890123.0, "1234567890123"},
      {12345678901234.0, "1.234567890123e+13"},
      {1e100, "1e+100"},
      {1e-300, "1e-300"},
      {std::bit_cast<double>(0x1ull), "4.940656458412e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
}

// Tries a few common locales that use a decimal comma and skips the test if none is installed.
// LC_NUMERIC is set back to "C" afterwards so later tests see the usual point.
TEST(ToText, IgnoresTheProcessLocale) {
  // A window toolkit sets the locale from the environment; a decimal comma must not leak in.
  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(ToText(2.5), "2.5");
  EXPECT_EQ(ToText(2.5f), "2.5");
  std::setlocale(LC_NUMERIC, "C");
}

// Takes bytes up to the first zero byte, or all of them when there is none. High bytes pass
// through unchanged.
TEST(ToText, BytesUpToTheFirstNul) {
  const auto bytes = [](std::initializer_list<unsigned char> values) {
    std::vector<std::byte> out;
    for (unsigned char v : values) out.push_back(std::byte{v});
    return out;
  };
  EXPECT_EQ(ToText(bytes({0x41, 0x42, 0x00, 0x43})), "AB");
  EXPECT_EQ(ToText(bytes({0x41, 0x42, 0x43})), "ABC");
  EXPECT_EQ(ToText(bytes({0x00, 0x41})), "");
  EXPECT_EQ(ToText(bytes({})), "");
  EXPECT_EQ(ToText(bytes({0xB0, 0xA1, 0xFF})), "\xB0\xA1\xFF");
}

}  // namespace
}  // namespace velmora::text
