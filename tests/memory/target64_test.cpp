// The 64-bit rules against a live 64-bit helper target: pointers are 8 bytes and addresses keep
// all their bits, while typed reads keep their own sizes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "memory/process_memory.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::memory {
namespace {

namespace layout = target_layout;
using platform::PointerWidth;

// kHighValue as it stands in memory, lowest byte first.
const ByteString kHighBytes = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};

class Target64 : public ::testing::Test {
 protected:
  void SetUp() override { VELMORA_ASSERT_TARGET_READY(target); }
  platform::ProcessId pid() const { return target.Pid(); }

  test::TargetProcess target{PointerWidth::Bits64};
  ProcessMemory memory;
};

TEST_F(Target64, ChainsDereferenceEightBytes) {
  struct Case {
    std::string expression;
    ByteString bytes;
  };
  const Case cases[] = {
      // [0x100000000000] = 0x100000001000: a 4-byte pointer would give 0x1000.
      {"100000000000+0", kHighBytes},
      {"100000000000+0+", kHighBytes},
      {"100000000000+1", ByteString{0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00}},
      // The last term's high word counts: [0x1000] (unreadable, 0) + 0x100000000000 is the
      // base, which holds the pointer 0x100000001000.
      {"1000+100000000000", ByteString{0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00}},
      {"100000001000", kHighBytes},
      {"400000+10+0", ByteString{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x34, 0x12}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memory.ReadBytesAtExpression(pid(), c.expression, 8), c.bytes)
        << "\"" << c.expression << "\"";
  }
  EXPECT_EQ(memory.ReadInt64AtExpression(pid(), "100000000000+0"),
            static_cast<std::int64_t>(layout::kHighValue));
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), "100000000000+4", 8),
            (ByteString{0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0}));
}

TEST_F(Target64, PointerChainTakesAWideBase) {
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kHighBase, {0, 0}, 8), kHighBytes);
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kHighBase, {5, 4}, 4),
            (ByteString{0x04, 0x03, 0x02, 0x01}));
  // One element reads at [base] = kHighTarget.
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kHighBase, {0}, 8), kHighBytes);
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {0, 0x10, 4}, 4),
            (ByteString{0xFF, 0xFF, 0x34, 0x12}));
}

TEST_F(Target64, TypedReadsKeepTheirSizes) {
  EXPECT_EQ(memory.ReadFunctionPointer(pid(), layout::kHighBase), layout::kHighTarget);
  EXPECT_EQ(memory.ReadInt32(pid(), layout::kHighBase), 0x1000);
  EXPECT_EQ(memory.ReadInt32AtExpression(pid(), "100000000000"), 0x1000);
  EXPECT_EQ(memory.ReadInt64(pid(), layout::kHighTarget),
            static_cast<std::int64_t>(layout::kHighValue));
  EXPECT_EQ(memory.ReadInt16(pid(), layout::kInt16At), -1);
  EXPECT_EQ(memory.ReadText(pid(), layout::kText20At, 4), "ABCD");
  // Addresses above 2^32 are not cut.
  EXPECT_EQ(memory.ReadByte(pid(), layout::kHighTarget), 0x08);
  EXPECT_EQ(memory.ReadByte(pid(), layout::kHighTarget & 0xFFFFFFFF), 0);
}

}  // namespace
}  // namespace velmora::memory
