// The reads through hex text and the write at an expression against the real 32-bit and 64-bit
// helper targets.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "memory/process_memory.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::memory {
namespace {

namespace layout = target_layout;
using platform::PointerWidth;

// [[0x400000] + 0x10] + 0x800: the scratch bytes, reached through the chain.
constexpr const char* kScratchByChain = "400000+10+800";

std::vector<std::byte> Bytes(std::initializer_list<unsigned> values) {
  std::vector<std::byte> bytes;
  for (const unsigned v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

// Runs once for each pointer width, and SetUp starts a fresh helper target for every test.
class ExpressionText : public testing::TestWithParam<PointerWidth> {
 protected:
  void SetUp() override {
    target_ = std::make_unique<test::TargetProcess>(GetParam());
    VELMORA_ASSERT_TARGET_READY(*target_);
  }
  platform::ProcessId Pid() const { return target_->Pid(); }
  // Writes straight into the target at layout::kScratchAt, so the expression reads can reach those
  // bytes only through the chain.
  void PutScratch(const std::vector<std::byte>& bytes) {
    ASSERT_TRUE(target_->WriteMemory(layout::kScratchAt, bytes));
  }
  std::vector<std::byte> Scratch() {
    return target_->ReadMemory(layout::kScratchAt, 6).value_or(std::vector<std::byte>{});
  }

  ProcessMemory memory_;
  std::unique_ptr<test::TargetProcess> target_;
};

TEST_P(ExpressionText, ReadUInt16TakesTheLowByteFirst) {
  struct Case {
    std::vector<std::byte> bytes;
    std::int32_t expected;
  };
  // Low byte first: {0x05, 0x12} is 0x05 + 0x12 * 256 = 5 + 4608 = 4613, and {0xFF, 0xFF} is
  // 65535, so the value is never sign-extended.
  const Case cases[] = {{Bytes({0x05, 0x12}), 4613},
                        {Bytes({0x00, 0x12}), 4608},
                        {Bytes({0x34, 0x12}), 4660},
                        {Bytes({0xFF, 0xFF}), 65535},
                        {Bytes({0x0A, 0x00}), 10}};
  for (const Case& c : cases) {
    PutScratch(c.bytes);
    EXPECT_EQ(memory_.ReadUInt16AtExpression(Pid(), kScratchByChain), c.expected) << c.expected;
  }
  EXPECT_EQ(memory_.ReadUInt16AtExpression(Pid(), "701000"), 0);  // unreadable
  // The last byte of a readable page, then an unreadable one: the high byte counts 0.
  EXPECT_EQ(memory_.ReadUInt16AtExpression(Pid(), "700FFF"), layout::kEdgeFill);
}

TEST_P(ExpressionText, HexDumpGivesTwoDigitsAndABlankPerByte) {
  PutScratch(Bytes({0x0A, 0xFF, 0x00, 0x7C, 0x01}));
  struct Case {
    const char* expression;
    std::optional<std::int32_t> count;
    std::string expected;
  };
  // A count above ProcessMemory::kMaxBytesAtExpression gives an empty dump and is not cut down to
  // the limit, and every unreadable byte is dumped as 00.
  const Case cases[] = {
      {kScratchByChain, 2, "0A FF "},
      {kScratchByChain, std::nullopt, "0A FF 00 7C "},  // absent: 4 bytes
      {kScratchByChain, 0, ""},                         // a given 0 is no default
      {kScratchByChain, -1, ""},
      {"701000", 1, "00 "},        // unreadable
      {"700FFE", 3, "3C 3C 00 "},  // partly readable
      {kScratchByChain, ProcessMemory::kMaxBytesAtExpression + 1, ""},
  };
  for (const Case& c : cases) {
    // An absent count is printed as -999 so that a failure shows it apart from 0 or -1.
    EXPECT_EQ(memory_.ReadHexDumpAtExpression(Pid(), c.expression, c.count), c.expected)
        << c.expression << " " << c.count.value_or(-999);
  }
}

// One assignment text, whether WriteAtExpression reports success, and the scratch bytes it must
// leave.
struct WriteCase {
  const char* name;
  std::string assignment;
  bool written;
  std::vector<std::byte> scratchAfter;  // the first 6 scratch bytes, which start as 77s
};
// Lets gtest print a case by its name instead of its byte vectors.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

// The fill put into the scratch bytes before every write case, and also the expected result
// whenever nothing is written.
const std::vector<std::byte> kUntouched = Bytes({0x77, 0x77, 0x77, 0x77, 0x77, 0x77});

class WriteAtExpressionTest : public testing::TestWithParam<std::tuple<PointerWidth, WriteCase>> {};

TEST_P(WriteAtExpressionTest, WritesWhatTheAssignmentSays) {
  const auto& [width, c] = GetParam();
  test::TargetProcess target(width);
  VELMORA_ASSERT_TARGET_READY(target);
  // Refilling the scratch bytes in a fresh target keeps each case from seeing an earlier case's
  // write.
  ASSERT_TRUE(target.WriteMemory(layout::kScratchAt, kUntouched));
  ProcessMemory memory;
  EXPECT_EQ(memory.WriteAtExpression(target.Pid(), c.assignment), c.written);
  EXPECT_EQ(target.ReadMemory(layout::kScratchAt, 6), c.scratchAfter);
}

// The integer form writes four little-endian bytes, so 258 = 0x0102 gives 02 01 00 00, and it
// parses only a leading decimal number, so "0x10" writes 0 and "12abc" writes 12. The brace form
// writes only the bytes parsed before the closing brace, and writes nothing for "{}".
INSTANTIATE_TEST_SUITE_P(
    Forms, WriteAtExpressionTest,
    testing::Combine(
        testing::ValuesIn(test::TargetProcess::Widths()),
        testing::Values(
            WriteCase{"Integer", "600800=5", true, Bytes({5, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"MinusOne", "600800=-1", true, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x77, 0x77})},
            WriteCase{"IntegerThroughChain", "400000+10+800=258", true,
                      Bytes({2, 1, 0, 0, 0x77, 0x77})},
            WriteCase{"BytesThroughChain", "400000+10+800={0A1B2C}", true,
                      Bytes({0x0A, 0x1B, 0x2C, 0x77, 0x77, 0x77})},
            WriteCase{"BytesStopAtTheClosingBrace", "600800={0a1B}FF", true,
                      Bytes({0x0A, 0x1B, 0x77, 0x77, 0x77, 0x77})},
            WriteCase{"BytesOddLastDigit", "600800={ABC", true,
                      Bytes({0xAB, 0x0C, 0x77, 0x77, 0x77, 0x77})},
            WriteCase{"BytesNoneIsAnEmptyWrite", "600800={}", true, kUntouched},
            WriteCase{"HexPrefixWritesZero", "600800=0x10", true, Bytes({0, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"LeadingNumber", "600800=12abc", true, Bytes({12, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"EmptyValue", "600800==5", true, Bytes({0, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"ThirdPieceIgnored", "600800=5=7", true, Bytes({5, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"BlankBeforeBraceIsIntegerForm", "600800= {AB", true,
                      Bytes({0, 0, 0, 0, 0x77, 0x77})},
            WriteCase{"NoEquals", "600800", false, kUntouched},
            WriteCase{"OnlyATrailingEquals", "600800=", false, kUntouched},
            WriteCase{"Empty", "", false, kUntouched},
            WriteCase{"NoTermsIsAddressZero", "=5", false, kUntouched},
            WriteCase{"ReadOnlyPage", "710000=5", false, kUntouched},
            WriteCase{"ReadOnlyPageBytes", "710000={05}", false, kUntouched})),
    [](const testing::TestParamInfo<std::tuple<PointerWidth, WriteCase>>& p) {
      // The width prefix gives each case a distinct name under both targets.
      return std::string(std::get<0>(p.param) == PointerWidth::Bits32 ? "Target32_" : "Target64_") +
             std::get<1>(p.param).name;
    });

TEST_P(ExpressionText, AReadOnlyPageKeepsItsBytes) {
  // The failed write must leave the read-only page's first two bytes holding kReadOnlyFill.
  EXPECT_FALSE(memory_.WriteAtExpression(Pid(), "710000={0102}"));
  EXPECT_EQ(target_->ReadMemory(layout::kReadOnlyPage, 2),
            Bytes({layout::kReadOnlyFill, layout::kReadOnlyFill}));
}

// Runs the ExpressionText tests for each width that TargetProcess::Widths gives.
INSTANTIATE_TEST_SUITE_P(BothWidths, ExpressionText,
                         testing::ValuesIn(test::TargetProcess::Widths()),
                         [](const testing::TestParamInfo<PointerWidth>& p) {
                           return p.param == PointerWidth::Bits32 ? "Target32" : "Target64";
                         });

}  // namespace
}  // namespace velmora::memory
