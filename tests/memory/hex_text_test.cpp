/*
 * Checks how HexTextToBytes turns each pair of characters into one byte, keeping the low 8 bits
 * and letting an odd last character stand alone. Also checks that it calls the pending-messages
 * hook once for each byte it produces.
 */
#include "memory/hex_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "memory/pending_messages.h"

namespace velmora::memory {
namespace {

struct HexCase {
  const char* name;
  std::string text;
  ByteString expected;
};
void PrintTo(const HexCase& c, std::ostream* os) {
  *os << c.name;
}

class HexTextToBytesTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexTextToBytesTest, GivesTheWorkedBytes) {
  EXPECT_EQ(HexTextToBytes(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, HexTextToBytesTest,
    testing::Values(HexCase{"Empty", "", {}}, HexCase{"OneDigit", "A", {0x0A}},
                    HexCase{"OddLastDigitStandsAlone", "ABC", {0xAB, 0x0C}},
                    HexCase{"EitherCase", "0a1B", {0x0A, 0x1B}},
                    HexCase{"BlankIsADigitNotASeparator", "1 2", {0x00, 0x02}},
                    HexCase{"PairAbove255KeepsLow8Bits", "gg", {0x10}},
                    HexCase{"BraceCountsAsADigit", "{A", {0x4A}},        // 36 * 16 + 10 = 0x24A
                    HexCase{"NegativePairKeepsLow8Bits", "--", {0xCD}},  // -3 * 16 - 3 = -51
                    HexCase{"HighBytes", "\xB0\xA1", {0xDA}}),           // 89 * 16 + 74 = 0x5DA
    [](const testing::TestParamInfo<HexCase>& p) { return p.param.name; });

// Counts how many times the hook has run. It is a global because the hook is a plain function
// pointer.
int g_messageRounds = 0;
void CountRound() {
  ++g_messageRounds;
}

TEST(HexTextToBytes, LetsPendingMessagesRunAfterEveryByte) {
  g_messageRounds = 0;
  SetProcessPendingMessagesHook(&CountRound);
  // Seven characters make three pairs plus a lone last digit, so the result is 4 bytes and the
  // hook runs 4 times.
  EXPECT_EQ(HexTextToBytes("0102030").size(), 4u);
  // The hook is cleared before checking the count so that later tests never call CountRound.
  SetProcessPendingMessagesHook(nullptr);
  EXPECT_EQ(g_messageRounds, 4);
}

}  // namespace
}  // namespace velmora::memory
