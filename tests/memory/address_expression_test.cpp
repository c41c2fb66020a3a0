// The reading of hex terms and the evaluation of expressions, with a pointer table standing in
// for the target so every rounding and splitting rule can be shown exactly.

#include "memory/address_expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora::memory {
namespace {

using platform::Address;
using platform::PointerWidth;

struct TermCase {
  std::string term;
  std::uint64_t value;
};

TEST(ParseHexTerm, WorkedValues) {
  const TermCase cases[] = {
      {"", 0},
      {"10", 0x10},
      {"ff", 0xFF},
      {"FF", 0xFF},
      {"400000", 0x400000},
      {"0x10", 0x2110},     // the x counts 33 at the place of 0x100
      {"-10", 0xFFFFFD10},  // the minus counts -3; the low word wraps alone
      {" ", 0xFFFFFFF0},    // a blank counts -16
      {"[400000]", 0x44000026},
      {"{A", 0x24A},
      {"gggggggg", 0x11111110},  // the low sum loses its ninth digit, nothing carries
      {"100000000", 0x100000000},
      {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
      {"123456789ABCDEF01", 0x23456789ABCDEF01},  // only the last sixteen bytes count
      {"-0000000000000000", 0},                   // the minus is the seventeenth byte
      {"-000000000000000", 0xD000000000000000},   // a negative high word borrows nothing
      {"gggggggg00000000", 0x1111111000000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHexTerm(c.term), c.value) << "term \"" << c.term << "\"";
  }
}

// Every byte's digit value, read through a one-byte term at the lowest place. The ranges and
// their first values are those of the digit table; the value rises by one across each range.
TEST(ParseHexTerm, DigitValueOfEveryByte) {
  struct Range {
    int first;
    int last;
    int firstValue;
  };
  const Range ranges[] = {
      {0x01, 0x1F, -47}, {0x20, 0x20, -16}, {0x21, 0x2F, -15}, {0x30, 0x39, 0},
      {0x3A, 0x40, 10},  {0x41, 0x46, 10},  {0x47, 0x5A, 16},  {0x5B, 0x60, 36},
      {0x61, 0x66, 10},  {0x67, 0x7A, 16},  {0x7B, 0x7F, 36},  {0x80, 0xFF, 41},
  };
  int checked = 0;
  for (const auto& range : ranges) {
    for (int c = range.first; c <= range.last; ++c, ++checked) {
      const std::int64_t digit = range.firstValue + (c - range.first);
      const std::uint64_t expected = static_cast<std::uint32_t>(digit);  // low word only
      EXPECT_EQ(ParseHexTerm(std::string(1, static_cast<char>(c))), expected)
          << "byte 0x" << std::hex << c;
    }
  }
  EXPECT_EQ(checked, 255);
  // A digit at the place of 16^7 of each word: each word drops the excess on its own.
  EXPECT_EQ(ParseHexTerm("z0000000z0000000"), 0x3000000030000000u);
  EXPECT_EQ(ParseHexTerm("\x09"), 0xFFFFFFD9u);  // tab: -39
}

struct SplitCase {
  std::string expression;
  std::vector<std::string> terms;
};

TEST(SplitAddressExpression, TermsBetweenSeparators) {
  const SplitCase cases[] = {
      {"", {}},
      {"A+B", {"A", "B"}},
      {"A+", {"A"}},
      {"+A", {"", "A"}},
      {"A++B", {"A", "", "B"}},
      {"+", {""}},
      {"++", {"", ""}},
      {"400000+10+", {"400000", "10"}},
      {" + ", {" ", " "}},
      // The second byte of a double-byte character is never a separator.
      {"\xB0+1+2", {"\xB0+1", "2"}},
      {"1+\xB0", {"1", "\xB0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitAddressExpression(c.expression), c.terms) << "\"" << c.expression << "\"";
  }
}

// Pointers of a made-up target; every address not in the table reads as 0.
class PointerTable {
 public:
  explicit PointerTable(std::map<Address, std::int64_t> pointers)
      : pointers_(std::move(pointers)) {}
  std::int64_t operator()(Address address) {
    reads.push_back(address);
    const auto it = pointers_.find(address);
    return it == pointers_.end() ? 0 : it->second;
  }
  std::vector<Address> reads;

 private:
  std::map<Address, std::int64_t> pointers_;
};

struct EvalCase {
  std::string expression;
  Address address;
  std::vector<Address> reads;
};

TEST(EvaluateAddressExpression, Thirty2BitChain) {
  const EvalCase cases[] = {
      {"400000", 0x400000, {}},
      {"400000+10", 0x500010, {0x400000}},
      {"400000+10+4", 0x600004, {0x400000, 0x500010}},
      {"400000+10+", 0x500010, {0x400000}},
      {"400000+", 0x400000, {}},
      {"+10", 0x10, {0}},
      {"A++B", 0xB, {0xA, 0}},
      {"", 0, {}},
      {"[400000]+10", 0x10, {0x44000026}},
      {"400000+ ", 0x4FFFF0, {0x400000}},  // a blank subtracts 16
      {"400000+FFFFFFFF", 0x4FFFFF, {0x400000}},
      {"400000+FFFFFFFFFFFFFFFF", 0x4FFFFF, {0x400000}},
      {"400000+100000000", 0x500000, {0x400000}},  // the high word adds nothing here
      {"400000+1FFFFFFFF", 0x4FFFFF, {0x400000}},
      {"-1", 0xFFFFFFD1, {}},
      {"20000000000001", 0, {}},             // 2^53 + 1 rounds to 2^53
      {"23456789ABCDEF01", 0xABCDF000, {}},  // low bits lost to the rounding
      {"123456789ABCDEF01", 0xABCDF000, {}},
      {"7FFFFFFFFFFFFFFF", 0, {}},  // becomes 2^63
      {"8000000000000000", 0, {}},  // -2^63
      {"FFFFFFFF+10", 0x10, {0xFFFFFFFF}},
      {"700000+1", 0x80000001, {0x700000}},  // a negative pointer plus one
  };
  for (const auto& c : cases) {
    PointerTable table({{0x400000, 0x500000}, {0x500010, 0x600000}, {0x700000, -0x80000000LL}});
    EXPECT_EQ(EvaluateAddressExpression(c.expression, PointerWidth::Bits32, table), c.address)
        << "\"" << c.expression << "\"";
    EXPECT_EQ(table.reads, c.reads) << "\"" << c.expression << "\"";
  }
}

TEST(EvaluateAddressExpression, Sixty4BitChainKeepsEveryAddressBit) {
  const EvalCase cases[] = {
      {"100000000000", 0x100000000000, {}},
      {"100000000000+0", 0x100000001000, {0x100000000000}},
      {"100000000000+0+8", 0x7FFF00000008, {0x100000000000, 0x100000001000}},
      {"FFFFFFFF+1", 1, {0xFFFFFFFF}},
      {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF, {}},
      {"7FFFFFFFFFFFFFFF", 0, {}},
      {"10+100000000", 0x100000000, {0x10}},
  };
  for (const auto& c : cases) {
    PointerTable table({{0x100000000000, 0x100000001000}, {0x100000001000, 0x7FFF00000000}});
    EXPECT_EQ(EvaluateAddressExpression(c.expression, PointerWidth::Bits64, table), c.address)
        << "\"" << c.expression << "\"";
    EXPECT_EQ(table.reads, c.reads) << "\"" << c.expression << "\"";
  }
}

TEST(EvaluateAddressExpression, HostileTextsStayBounded) {
  // Long texts and many terms are evaluated term by term without trouble.
  const std::string manyTerms(100000, '+');
  PointerTable table({});
  EXPECT_EQ(EvaluateAddressExpression(manyTerms, PointerWidth::Bits32, table), 0u);
  EXPECT_EQ(table.reads.size(), 99999u);
  const std::string longTerm(1 << 20, 'F');
  EXPECT_EQ(EvaluateAddressExpression(longTerm, PointerWidth::Bits32, table), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace velmora::memory
