/*
 * Checks SplitText with a parameterised table and with a generated symbol table. A trailing
 * delimiter closes the last piece without opening a new one: "A+" gives one piece, while "+" alone
 * gives one empty piece. Scanning walks whole GBK characters, so a byte that follows a high lead
 * byte never starts a delimiter.
 */
#include "text/split_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::text {
namespace {

// A row holds a name, used as the test suffix, the two inputs and the expected pieces.
struct SplitCase {
  const char* name;
  std::string text;
  std::string delimiter;
  std::vector<std::string> pieces;
};

class SplitTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, GivesThePieces) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitText(c.text, c.delimiter), c.pieces);
}

// The lambda uses each row's name as the test suffix, so names must stay unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    testing::Values(
        SplitCase{"EmptyTextGivesNoPieces", "", "+", {}},
        SplitCase{"TwoTerms", "A+B", "+", {"A", "B"}},
        SplitCase{"NoDelimiter", "400000", "+", {"400000"}},
        SplitCase{"TrailingDelimiterAddsNoPiece", "A+", "+", {"A"}},
        SplitCase{"LeadingDelimiterEndsAnEmptyPiece", "+A", "+", {"", "A"}},
        SplitCase{"DoubledDelimiterEndsAnEmptyPiece", "A++B", "+", {"A", "", "B"}},
        SplitCase{"LoneDelimiterIsOneEmptyPiece", "+", "+", {""}},
        SplitCase{"TwoLoneDelimitersAreTwoEmptyPieces", "++", "+", {"", ""}},
        SplitCase{"OnlyTheLastTrailingDelimiterIsDropped", "A+B++", "+", {"A", "B", ""}},
        SplitCase{"AssignmentWithEmptyValue", "400000==5", "=", {"400000", "", "5"}},
        SplitCase{"HalvesOfAView", "-1|65535", "|", {"-1", "65535"}},
        // 0x81 0x7C is one character; its second byte is not the delimiter.
        SplitCase{
            "SecondByteOfADoubleByteCharacterIsNeverADelimiter", "\x81|a|b", "|", {"\x81|a", "b"}},
        SplitCase{"HighByteTakesAnyNextByte", "\x81+B", "+", {"\x81+B"}},
        SplitCase{"DelimiterRightAfterADoubleByteCharacter", "\xB0\xA1+x", "+", {"\xB0\xA1", "x"}},
        SplitCase{"LoneHighByteAtTheEnd", "A+\x81", "+", {"A", "\x81"}},
        SplitCase{"TwoByteDelimiter", "a\r\nb\r\nc", "\r\n", {"a", "b", "c"}},
        SplitCase{"TwoByteDelimiterTrailing", "a\r\nb\r\n", "\r\n", {"a", "b"}},
        SplitCase{"HalfOfATwoByteDelimiterIsNoDelimiter", "a\rb\nc", "\r\n", {"a\rb\nc"}},
        SplitCase{"EmptyDelimiterKeepsTheWholeText", "A+B", "", {"A+B"}}),
    [](const testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

// Joins 93 one-character symbols with CRLF, adding the delimiter only before the second and later
// symbols so there is no trailing one. One piece per symbol is expected, in order, including the
// backslash, quote and '|' symbols.
TEST(SplitText, DigitAlphabetTableSplitsIntoItsSymbols) {
  const std::string symbols =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&()+-*/"
      "=?[]{}\\|;:'\",.<>`~";
  std::string table;
  for (char symbol : symbols) {
    if (!table.empty()) table += "\r\n";
    table += symbol;
  }
  const std::vector<std::string> pieces = SplitText(table, "\r\n");
  ASSERT_EQ(pieces.size(), 93u);
  for (std::size_t i = 0; i < symbols.size(); ++i) EXPECT_EQ(pieces[i], std::string(1, symbols[i]));
}

}  // namespace
}  // namespace velmora::text
