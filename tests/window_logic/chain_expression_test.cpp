/*
 * Checks that BuildChainExpression turns a base and its typed offsets into the nested bracket
 * form, and that StripChainBrackets turns that form back into the plain sum, through a table of
 * named cases run as one parameterised suite. A separate test checks that ChainText rows made from
 * one SharedChainShape keep their own texts through copies, assignment and the end of the shape
 * they came from.
 */
#include "window/logic/chain_expression.h"

#include <gtest/gtest.h>

#include <vector>

#include "window/logic/chain_text.h"

namespace velmora::window {
namespace {

// Fills the offset slots from the front in typed order; the slots after them keep what a default
// OffsetTexts holds, which the NoOffset case shows ends the chain at the base.
OffsetTexts Offsets(std::initializer_list<const char*> typed) {
  OffsetTexts offsets;
  std::size_t i = 0;
  for (const char* text : typed) offsets[i++] = text;
  return offsets;
}

// One table row: the typed base and offsets, the bracket form expected, and the sum expected once
// the brackets are stripped; name becomes the test's suffix.
struct ChainCase {
  const char* name;
  const char* base;
  OffsetTexts offsets;
  const char* chain;
  const char* expression;
};
// Lets gtest print a failing case by its name.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

// StopsAtFirstEmptyLevel drops the "4" typed after the empty third slot; EmptyBase still brackets
// nothing, and stripping leaves a leading "+".
const ChainCase kChainCases[] = {
    {"TwoOffsets", "400000", Offsets({"10", "4"}), "[[400000]+10]+4", "400000+10+4"},
    {"NoOffset", "400000", Offsets({}), "400000", "400000"},
    {"StopsAtFirstEmptyLevel", "400000", Offsets({"10", "8", "", "4"}), "[[400000]+10]+8",
     "400000+10+8"},
    {"KeepsTypedTexts", "400000", Offsets({"10", "0x1c"}), "[[400000]+10]+0x1c", "400000+10+0x1c"},
    {"AllTenLevels", "B", Offsets({"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"}),
     "[[[[[[[[[[B]+1]+2]+3]+4]+5]+6]+7]+8]+9]+A", "B+1+2+3+4+5+6+7+8+9+A"},
    {"EmptyBase", "", Offsets({"10"}), "[]+10", "+10"},
    {"BracketsTypedIntoAnOffset", "1", Offsets({"[2]"}), "[1]+[2]", "1+2"},
    // 0xDB 0x5B is one GBK character whose second byte is "[": it is no bracket.
    {"SecondByteOfADoubleByteCharacter", "1",
     Offsets({"\xDB["
              "5"}),
     "[1]+\xDB[5", "1+\xDB[5"},
};

class ChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTest, BuildsTheBracketFormAndStripsIt) {
  const ChainCase& c = GetParam();
  const std::string chain = BuildChainExpression(c.base, c.offsets);
  EXPECT_EQ(chain, c.chain);
  EXPECT_EQ(StripChainBrackets(chain), c.expression);
}

// The lambda names each instance after its case, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(Chains, ChainTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StripChainBrackets, LeavesATextWithoutBracketsAndTheEmptyText) {
  EXPECT_EQ(StripChainBrackets("A+B+C"), "A+B+C");
  EXPECT_EQ(StripChainBrackets(""), "");
}

// The rows of a run share its shape: each keeps its own text while copies of the shape come and
// go, after the one it was made from is gone, and through assignment, to itself included.
TEST(ChainText, RowsKeepTheirTextsWhileCopiesOfTheirShapeComeAndGo) {
  std::vector<ChainText> rows;
  {
    // The empty second offset takes each row's first value as uppercase hex, so 0x1C gives
    // "[[[400000]+10]+1C]+4".
    const SharedChainShape shape(ChainShape{"400000", Offsets({"10", "", "4"}), {2, 0}});
    for (const std::uint32_t value : {0u, 0x1Cu, 0xFFu}) {
      rows.emplace_back(shape, std::array<std::uint32_t, 2>{value, 0});
    }
  }
  // The copies outlive both the rows and the shape, which went out of scope above.
  std::vector<ChainText> copies = rows;
  rows.clear();
  ChainText assigned = "other";
  assigned = copies[1];
  // Assigns through a reference to itself, so self-assignment must leave the text whole; the moved
  // object becomes the fourth expected row.
  const ChainText& same = assigned;
  assigned = same;
  copies.push_back(std::move(assigned));
  const std::vector<std::string> texts = {"[[[400000]+10]+0]+4", "[[[400000]+10]+1C]+4",
                                          "[[[400000]+10]+FF]+4", "[[[400000]+10]+1C]+4"};
  ASSERT_EQ(copies.size(), texts.size());
  for (std::size_t r = 0; r < texts.size(); ++r) EXPECT_EQ(copies[r].Text(), texts[r]);
  EXPECT_EQ(ChainText().Text(), "");
}

}  // namespace
}  // namespace velmora::window
