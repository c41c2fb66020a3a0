/*
 * Checks the hex offset helpers on shared worked cases. ParseHexOffset reads typed text into a
 * 64-bit value, and FormatHexOffset writes the low 32 bits in upper case without leading zeros.
 * AdvanceOffset with a step of 0 turns a typed offset into its canonical text. Sweep feeds each
 * AdvanceOffset result back in with a step, which shows that steps wrap modulo 2^32.
 */
#include "window/logic/hex_offset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmora::window {
namespace {

struct OffsetCase {
  const char* text;
  std::int64_t parsed;
  const char* canonical;  // AdvanceOffset(text, 0)
};

// Parsing takes one sign and a lower-case 0x, stops at the first non-hex character, and reads 0
// after a leading space or "0X". In the 17-digit row the top digit drops out of 64 bits. The last
// canonical texts match a value rounded to a double first: 2^53 + 1 becomes 2^53, whose low 32
// bits are 0.
const OffsetCase kOffsetCases[] = {
    {"", 0, "0"},
    {"1c", 0x1C, "1C"},
    {"0x1c", 0x1C, "1C"},
    {"0X1C", 0, "0"},
    {"+10", 0x10, "10"},
    {"0010", 0x10, "10"},
    {"-4", -4, "FFFFFFFC"},
    {"-0x10", -16, "FFFFFFF0"},
    {"-", 0, "0"},
    {"--4", 0, "0"},
    {"-0", 0, "0"},
    {"+-4", 0, "0"},
    {"zz", 0, "0"},
    {"12G4", 0x12, "12"},
    {" 1C", 0, "0"},
    {"1C ", 0x1C, "1C"},
    {"\xB0\xA1", 0, "0"},
    {"FFFFFFFF", 0xFFFFFFFF, "FFFFFFFF"},
    {"123456789", 0x123456789, "23456789"},
    {"FFFFFFFFFFFFFFFF", -1, "FFFFFFFF"},
    {"123456789ABCDEF01", 0x23456789ABCDEF01, "ABCDF000"},
    {"20000000000001", (std::int64_t{1} << 53) + 1, "0"},
};

TEST(ParseHexOffset, ReadsTheWorkedValues) {
  for (const OffsetCase& c : kOffsetCases) {
    EXPECT_EQ(ParseHexOffset(c.text), c.parsed) << '"' << c.text << '"';
  }
}

TEST(AdvanceOffset, FirstPassWritesTheCanonicalText) {
  for (const OffsetCase& c : kOffsetCases) {
    EXPECT_EQ(AdvanceOffset(c.text, 0), c.canonical) << '"' << c.text << '"';
  }
}

TEST(FormatHexOffset, WritesTheLow32BitsWithoutLeadingZeros) {
  EXPECT_EQ(FormatHexOffset(0), "0");
  EXPECT_EQ(FormatHexOffset(0xABC), "ABC");
  EXPECT_EQ(FormatHexOffset(-1), "FFFFFFFF");
  EXPECT_EQ(FormatHexOffset(0x100000010), "10");
  EXPECT_EQ(FormatHexOffset(INT64_MIN), "0");
}

// Repeated steps from a typed offset, as a sweep makes them.
std::vector<std::string> Sweep(const std::string& typed, std::int32_t step, int count) {
  std::vector<std::string> offsets;
  std::string offset = typed;
  for (int i = 0; i < count; ++i) {
    // The first call steps by 0, so it only makes the typed text canonical; each later call adds
    // step to the previous output.
    offset = AdvanceOffset(offset, i == 0 ? 0 : step);
    offsets.push_back(offset);
  }
  return offsets;
}

TEST(AdvanceOffset, StepsRunModulo2To32) {
  EXPECT_EQ(Sweep("-4", 4, 3), (std::vector<std::string>{"FFFFFFFC", "0", "4"}));
  EXPECT_EQ(Sweep("10", -8, 4), (std::vector<std::string>{"10", "8", "0", "FFFFFFF8"}));
  EXPECT_EQ(Sweep("10", 16, 3), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(Sweep("0x1c", 4, 3), (std::vector<std::string>{"1C", "20", "24"}));
  EXPECT_EQ(Sweep("5", 0, 3), (std::vector<std::string>{"5", "5", "5"}));
  EXPECT_EQ(AdvanceOffset("FFFFFFFC", 4), "0");
  EXPECT_EQ(AdvanceOffset("0", -4), "FFFFFFFC");
  // 0x7FFFFFFF + 0x7FFFFFFF = 0xFFFFFFFE, just under 2^32, so this sum does not wrap.
  EXPECT_EQ(AdvanceOffset("7FFFFFFF", INT32_MAX), "FFFFFFFE");
}

}  // namespace
}  // namespace velmora::window
