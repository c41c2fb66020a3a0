/*
 * Tests the radix text helpers: the 93-symbol digit alphabet, parsing text into a wrapped 32-bit
 * value, formatting a value back into text, and converting text from one radix to another. Tables
 * of parameterized cases pair each input with a worked result. Loops check that formatting and
 * then parsing gives back the value in every radix from 2 to 93, and that every byte value goes
 * from decimal to hex and back unchanged.
 */
#include "memory/radix_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace velmora::memory {
namespace {

TEST(RadixDigitAlphabet, HoldsTheSymbolsInDigitOrder) {
  const std::string expected =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "!@#$%^&()+-*/=?[]{}\\|;:'\",.<>`~";
  // Ten digits, 26 lower-case letters, 26 upper-case letters and 31 punctuation symbols make 93,
  // the largest radix the other cases accept.
  ASSERT_EQ(expected.size(), 93u);
  EXPECT_EQ(std::string(RadixDigitAlphabet.begin(), RadixDigitAlphabet.end()), expected);
}

TEST(RadixDigitAlphabet, LeavesOutBlankUnderscoreAndEveryNonPrintableByte) {
  for (int c = 0; c < 256; ++c) {
    // Bytes 0x21 to 0x7E are 94 characters, and leaving out the underscore leaves exactly 93. So
    // every one of them must be in the table, and no other byte may be.
    const bool printable = c > 0x20 && c < 0x7F && c != '_';
    const bool inTable = std::string(RadixDigitAlphabet.begin(), RadixDigitAlphabet.end())
                             .find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(inTable, printable) << "byte " << c;
  }
}

struct ParseCase {
  const char* name;
  std::string text;
  std::int32_t radix;
  std::int32_t expected;
};
// GoogleTest prints a parameter through PrintTo, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseRadixTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRadixTextTest, GivesTheWorkedValue) {
  EXPECT_EQ(ParseRadixText(GetParam().text, GetParam().radix), GetParam().expected);
}

// In these cases "FF" reads F as the upper-case symbol 41, so 41*16+41 = 697. "1g" uses g = 16
// even in radix 16, giving 1*16+16 = 32. "1 2" skips the blank, giving 1*16+2 = 18. "100000000" is
// 2^32, whose low 32 bits are 0, and "ffffffff" wraps to -1.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ParseRadixTextTest,
    testing::Values(ParseCase{"LowerHex", "ff", 16, 255},
                    ParseCase{"UpperLettersAreOtherDigits", "FF", 16, 697},
                    ParseCase{"DigitAboveRadixIsUsed", "1g", 16, 32},
                    ParseCase{"BlankIsSkipped", "1 2", 16, 18}, ParseCase{"Empty", "", 16, 0},
                    ParseCase{"OnlyBlanks", "   ", 16, 0},
                    ParseCase{"EightFsWrapToMinusOne", "ffffffff", 16, -1},
                    ParseCase{"NinthDigitFallsOff", "100000000", 16, 0},
                    ParseCase{"HighBytesAreSkipped",
                              "\xB0\xA1"
                              "7",
                              10, 7},
                    ParseCase{"Decimal", "2147483647", 10, 2147483647},
                    ParseCase{"DecimalWraps", "2147483648", 10, -2147483647 - 1},
                    ParseCase{"Tilde", "~", 93, 92},
                    // 2^60 + 2^30 + 1 loses its last bit to the double-precision step.
                    ParseCase{"HugeRadixRoundsInDouble", "111", 1 << 30, 1 << 30},
                    ParseCase{"Binary", "101", 2, 5}),
    [](const testing::TestParamInfo<ParseCase>& p) { return p.param.name; });

struct FormatCase {
  const char* name;
  std::int32_t value;
  std::int32_t radix;
  std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class FormatRadixTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatRadixTextTest, GivesTheWorkedText) {
  EXPECT_EQ(FormatRadixText(GetParam().value, GetParam().radix), GetParam().expected);
}

// Formatting draws its digits from the same alphabet with no leading zeros and gives "0" for zero.
// A negative value, or a radix outside 2 to 93, gives empty text, as the cases for -1, radix 1 and
// radix 94 show.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FormatRadixTextTest,
    testing::Values(FormatCase{"ZeroHex", 0, 16, "0"}, FormatCase{"ZeroBinary", 0, 2, "0"},
                    FormatCase{"ZeroRadix93", 0, 93, "0"}, FormatCase{"ByteMax", 255, 16, "ff"},
                    FormatCase{"Sixteen", 16, 16, "10"}, FormatCase{"Five", 5, 2, "101"},
                    FormatCase{"LastSymbol", 92, 93, "~"}, FormatCase{"Radix93Ten", 93, 93, "10"},
                    FormatCase{"Int32Max", 2147483647, 16, "7fffffff"},
                    FormatCase{"NegativeHasNoDigits", -1, 16, ""},
                    FormatCase{"RadixOneHasNoDigits", 5, 1, ""},
                    FormatCase{"Radix94HasNoDigits", 5, 94, ""}),
    [](const testing::TestParamInfo<FormatCase>& p) { return p.param.name; });

// 92 and 93 sit on either side of the last single symbol in radix 93, and 2147483647 is the
// largest int32, so each round trip stays in range without wrapping.
TEST(FormatRadixText, ReadsBackThroughParseInEveryRadix) {
  for (std::int32_t radix = 2; radix <= 93; ++radix) {
    for (const std::int32_t value : {0, 1, 92, 93, 255, 65535, 123456789, 2147483647}) {
      EXPECT_EQ(ParseRadixText(FormatRadixText(value, radix), radix), value)
          << "value " << value << " radix " << radix;
    }
  }
}

struct ConvertCase {
  const char* name;
  std::string text;
  std::int32_t from;
  std::int32_t to;
  std::string expected;
};
void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << c.name;
}

class ConvertRadixTextTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertRadixTextTest, GivesTheWorkedText) {
  const ConvertCase& c = GetParam();
  EXPECT_EQ(ConvertRadixText(c.text, c.from, c.to), c.expected);
}

// "ffffffff" wraps to -1 and comes out as "-1" in decimal, yet "-5" going to hex gives no digits,
// the same empty text that formatting a negative value gives.
INSTANTIATE_TEST_SUITE_P(WorkedValues, ConvertRadixTextTest,
                         testing::Values(ConvertCase{"DecimalToHex", "255", 10, 16, "ff"},
                                         ConvertCase{"ZeroToHex", "0", 10, 16, "0"},
                                         ConvertCase{"HexToDecimal", "ff", 16, 10, "255"},
                                         ConvertCase{"UpperHexToDecimal", "FF", 16, 10, "697"},
                                         ConvertCase{"EightFsToDecimal", "ffffffff", 16, 10, "-1"},
                                         ConvertCase{"DecimalToDecimal", " +0042x", 10, 10, "42"},
                                         ConvertCase{"FullWidthDecimal", "\xA3\xB1\xA3\xB2", 10, 16,
                                                     "c"},
                                         ConvertCase{"NegativeToHexHasNoDigits", "-5", 10, 16, ""}),
                         [](const testing::TestParamInfo<ConvertCase>& p) { return p.param.name; });

TEST(ConvertRadixText, EveryByteValueGoesToHexAndBack) {
  for (int b = 0; b < 256; ++b) {
    // Three chars hold the two hex digits of 255 ("ff") plus the terminating NUL.
    char expected[3];
    std::snprintf(expected, sizeof expected, "%x", b);
    const std::string hex = ConvertRadixText(std::to_string(b), 10, 16);
    EXPECT_EQ(hex, expected);
    EXPECT_EQ(ConvertRadixText(hex, 16, 10), std::to_string(b));
  }
}

}  // namespace
}  // namespace velmora::memory
