// ProcessMemory against a live 32-bit helper target holding the memory of target_layout.h: the
// typed values, the texts, the optional arguments, the address expressions, partly readable
// ranges and the failure results.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "memory/process_memory.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::memory {
namespace {

namespace layout = target_layout;
using platform::Address;
using platform::PointerWidth;

// A pid above the kernel's largest (pid_max is at most 2^22): it never names a process.
constexpr platform::ProcessId kNoSuchProcess = 0x7FFFFFF0;

// gtest builds a new fixture object for each test, so each test gets its own TargetProcess and
// ProcessMemory, and one test's writes or kill belong to its own objects.
class Target32 : public ::testing::Test {
 protected:
  // Runs before each test body, so no test reads from the target before the macro has checked it.
  void SetUp() override { VELMORA_ASSERT_TARGET_READY(target); }

  platform::ProcessId pid() const { return target.Pid(); }

  // The target's own bytes at an address, as it sees them; 0 where it cannot read one.
  ByteString Inside(Address address, std::size_t size) {
    ByteString out;
    // One read per byte, so a byte the target cannot read becomes 0 on its own while its readable
    // neighbours keep their values. The result is always size bytes long. Expected values built
    // from it come from the target's own reads, not from ProcessMemory.
    for (std::size_t i = 0; i < size; ++i) {
      const auto byte = target.ReadMemory(address + i, 1);
      out.push_back(byte ? static_cast<std::uint8_t>(byte->front()) : 0);
    }
    return out;
  }

  // A 32-bit target: the tests rely on its 4-byte pointers and on addresses wrapping at 2^32.
  test::TargetProcess target{PointerWidth::Bits32};
  ProcessMemory memory;
};

TEST_F(Target32, TypedValuesOfTheLayout) {
  EXPECT_EQ(memory.ReadInt32(pid(), layout::kInt32At), 0x12345678);
  // ReadInt16 sign-extends, so the two 0xFF bytes at kInt16At give -1; the handle read of the same
  // bytes below gives 65535.
  EXPECT_EQ(memory.ReadInt16(pid(), layout::kInt16At), -1);
  EXPECT_EQ(memory.ReadInt16(pid(), layout::kInt16BAt), 0x1234);
  EXPECT_EQ(memory.ReadFloat(pid(), layout::kFloatAt), 1.5f);
  EXPECT_EQ(memory.ReadByte(pid(), layout::kByteFFAt), 255);
  EXPECT_EQ(memory.ReadDouble(pid(), layout::kDoubleAt), 2.25);
  EXPECT_EQ(memory.ReadInt64(pid(), layout::kInt64At), 0x1122334455667788);
  // A 32-bit target's code address is 4 bytes.
  EXPECT_EQ(memory.ReadFunctionPointer(pid(), layout::kChainBase), layout::kChainSecond);
  // Addresses run modulo 2^32: the bits above are cut off.
  EXPECT_EQ(memory.ReadInt32(pid(), 0x100000000 + layout::kInt32At), 0x12345678);
}

TEST_F(Target32, HandleReadsWorkOnTheCallersHandle) {
  auto& port = platform::NativeProcessPort();
  const auto handle = port.Open(pid());
  ASSERT_TRUE(handle.has_value());
  EXPECT_EQ(memory.ReadInt32ByHandle(*handle, layout::kInt32At), 0x12345678);
  // Unsigned, unlike ReadInt16.
  EXPECT_EQ(memory.ReadInt16ByHandle(*handle, layout::kInt16At), 65535);
  EXPECT_EQ(memory.ReadInt64ByHandle(*handle, layout::kInt64At), 0x1122334455667788);
  EXPECT_EQ(memory.ReadTextByHandle(*handle, layout::kTextShortAt), "AB");
  // A length of -1 gives empty text through a handle too, as it does for ReadText in TextLengths.
  EXPECT_EQ(memory.ReadTextByHandle(*handle, layout::kText20At, -1), "");
  // The handle is still open: nothing above closed it.
  EXPECT_EQ(memory.ReadInt32ByHandle(*handle, layout::kInt32At), 0x12345678);
  // The test opened this handle itself, so it closes it; ProcessMemory is never asked to.
  port.Close(*handle);
}

TEST_F(Target32, DateTimesAreClamped) {
  struct Case {
    Address at;
    double days;
  };
  // Huge and NaN values clamp to 2958465.0 days and tiny ones to -657434.0. An address that cannot
  // be read also gives -657434.0, the same value a missing or killed process gives below.
  const Case cases[] = {
      {layout::kDateTimeAt, 45000.5},       {layout::kDateHugeAt, 2958465.0},
      {layout::kDateTinyAt, -657434.0},     {layout::kDateNanAt, 2958465.0},
      {layout::kUnreadablePage, -657434.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memory.ReadDateTime(pid(), c.at), c.days) << std::hex << c.at;
  }
}

TEST_F(Target32, TextLengths) {
  struct Case {
    Address at;
    OptionalInt length;
    std::string text;
  };
  // No length and a length of 0 behave alike, and a negative length gives empty text. A positive
  // length reads exactly that many bytes, even past the 20 letters, where the next four read as
  // '~'.
  const Case cases[] = {
      {layout::kTextShortAt, std::nullopt, "AB"},
      {layout::kTextShortAt, 0, "AB"},
      {layout::kTextShortAt, -1, ""},
      {layout::kText20At, std::nullopt, "ABCDEFGHIJKLMNOPQRST"},  // 20 bytes, no NUL among them
      {layout::kText20At, 24, "ABCDEFGHIJKLMNOPQRST~~~~"},
      {layout::kText20At, 3, "ABC"},
      // The last 4 of 20 bytes on the unreadable page: nothing, not the first 16.
      {layout::kUnreadablePage - 16, std::nullopt, ""},
      {layout::kEdgePage, 0x7FFFFFFF, ""},  // no buffer of that size is made
  };
  for (const auto& c : cases) {
    // value_or(-999) only marks a missing length in the failure message.
    EXPECT_EQ(memory.ReadText(pid(), c.at, c.length), c.text)
        << std::hex << c.at << " length " << c.length.value_or(-999);
  }
}

TEST_F(Target32, ReadBytesSizes) {
  // The last 0x100 bytes of the edge page all hold kEdgeFill.
  const ByteString edgeFill(0x100, layout::kEdgeFill);
  // Without a size (or with 0) up to the end of the region: the edge page ends at the
  // unreadable one.
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kUnreadablePage - 0x100), edgeFill);
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kUnreadablePage - 0x100, 0), edgeFill);
  // Eight bytes ending exactly at the unreadable page are still read in full.
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kUnreadablePage - 8, 8), ByteString(8, 0x3C));
  // Four of these eight bytes fall on the unreadable page, so ReadBytes returns nothing rather
  // than the readable four. ReadBytesAtExpression in PartlyReadableRanges keeps them instead.
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kUnreadablePage - 4, 8), ByteString());
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kEdgePage, -1), ByteString());
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kUnreadablePage), ByteString());
  // A size this large gives an empty result instead of a read that runs far past the region.
  EXPECT_EQ(memory.ReadBytes(pid(), layout::kEdgePage, 0x7FFFFFFF), ByteString());
}

TEST_F(Target32, WriteSizedIntegerWidths) {
  struct Case {
    std::int32_t value;
    OptionalInt type;
    ByteString stored;  // the eight bytes after the write, over a fill of EE
  };
  // The type picks the width. None or 1 writes 4 bytes, 0 writes 2, and 2 writes 8 bytes
  // sign-extended, so -2 fills the rest with FF. Types 3 and -1 write nothing, yet the call still
  // returns true. 258 is 0x0102, stored low byte first as 02 01.
  const Case cases[] = {
      {258, std::nullopt, {0x02, 0x01, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE}},
      {258, 1, {0x02, 0x01, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE}},
      {258, 0, {0x02, 0x01, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {258, 2, {0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-2, 2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {258, 3, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {258, -1, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
  };
  for (const auto& c : cases) {
    // The scratch bytes are refilled before each case, so bytes left by one case never meet the
    // next.
    ASSERT_TRUE(memory.WriteBytes(pid(), layout::kScratchAt, ByteString(8, 0xEE)));
    EXPECT_TRUE(memory.WriteSizedInteger(pid(), layout::kScratchAt, c.value, c.type));
    EXPECT_EQ(Inside(layout::kScratchAt, 8), c.stored)
        << c.value << " type " << c.type.value_or(-999);
  }
}

TEST_F(Target32, WritesChangeExactlyTheirBytes) {
  ASSERT_TRUE(memory.WriteBytes(pid(), layout::kScratchAt, ByteString(8, 0xEE)));
  // WriteText writes no terminating NUL: the fourth byte keeps its EE.
  EXPECT_TRUE(memory.WriteText(pid(), layout::kScratchAt, "xyz"));
  EXPECT_EQ(Inside(layout::kScratchAt, 4), (ByteString{'x', 'y', 'z', 0xEE}));
  EXPECT_TRUE(memory.WriteInt32(pid(), layout::kScratchAt + 4, -2));
  // A one-byte write into the gap left after "xyz" changes only that byte, not the int32 written
  // next to it.
  EXPECT_TRUE(memory.WriteByte(pid(), layout::kScratchAt + 3, 0x7F));
  EXPECT_EQ(Inside(layout::kScratchAt, 8),
            (ByteString{'x', 'y', 'z', 0x7F, 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(memory.ReadInt32(pid(), layout::kScratchAt + 4), -2);

  // The read-only page refuses the write.
  EXPECT_FALSE(memory.WriteInt32(pid(), layout::kReadOnlyPage, 1));
  // The write's last two bytes fall on the unreadable page, so the whole write fails. The next
  // line checks that its first two bytes were not written either.
  EXPECT_FALSE(memory.WriteBytes(pid(), layout::kUnreadablePage - 2, ByteString(4, 1)));
  EXPECT_EQ(Inside(layout::kUnreadablePage - 2, 2), ByteString(2, layout::kEdgeFill));
  EXPECT_EQ(memory.ReadByte(pid(), layout::kReadOnlyPage), layout::kReadOnlyFill);
}

// The expression examples: [0x400000] = 0x500000, [0x500010] = 0x600000.
TEST_F(Target32, ExpressionAddresses) {
  struct Case {
    std::string expression;
    Address address;
  };
  // The first term is the start address. Each later term reads a pointer at the running address
  // and adds itself: 400000+10 is [0x400000]+0x10 = 0x500010, and 400000+10+4 is [0x500010]+4 =
  // 0x600004. An empty last term adds nothing and reads nothing. With FFFFFFFF the sum 0x600000 +
  // 0xFFFFFFFF wraps to 0x5FFFFF. With {A the value is 36*16+10 = 0x24A.
  const Case cases[] = {
      {"400000", 0x400000},
      {"400000+10", 0x500010},
      {"400000+10+4", 0x600004},
      {"400000+10+", 0x500010},
      {"400000+", 0x400000},
      {"400000+10+0", 0x600000},
      {"400000+10+FFFFFFFF", 0x5FFFFF},  // one byte before the page, then seven on it
      {"400000+10+FFFFFFFFFFFFFFFF", 0x5FFFFF},
      {"400000+10+100000005", 0x600005},  // digits before the last eight add nothing
      {"400000+10+{A", 0x60024A},         // "{" is a digit worth 36
      {"[400000]+10", 0x10},              // [0x44000026] is unreadable, so 0 + 0x10
      // An unreadable pointer counts as 0 and the chain goes on.
      {"701000+400000+10", 0x500010},
  };
  // The expected bytes come from Inside at the traced address, so every case checks both the
  // address arithmetic and the read.
  for (const auto& c : cases) {
    EXPECT_EQ(memory.ReadBytesAtExpression(pid(), c.expression, 8), Inside(c.address, 8))
        << "\"" << c.expression << "\"";
  }
  // Pins real bytes at 0x600000: 0x12345678, then FF FF, then 34 12.
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), "400000+10+0", 8),
            (ByteString{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x34, 0x12}));
  // The byte at 0x5FFFFF reads as 0 and the next seven are the first seven at 0x600000, so the
  // range is not dropped because of its first byte.
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), "400000+10+FFFFFFFF", 8),
            (ByteString{0x00, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x34}));
}

TEST_F(Target32, TypedReadsAtAnExpression) {
  // [0x500010] holds 0x600000, read here as the int32 value.
  EXPECT_EQ(memory.ReadInt32AtExpression(pid(), "400000+10"), 0x600000);
  EXPECT_EQ(memory.ReadByteAtExpression(pid(), "400000+10+C"), 255);
  EXPECT_EQ(memory.ReadInt64AtExpression(pid(), "400000+10+68"), 0x1122334455667788);
  EXPECT_EQ(memory.ReadFloatAtExpression(pid(), "400000+10+8"), 1.5f);
  EXPECT_EQ(memory.ReadDoubleAtExpression(pid(), "400000+10+10"), 2.25);
  // Final reads that fail give their failure results.
  EXPECT_EQ(memory.ReadInt32AtExpression(pid(), "701000"), 0);
  EXPECT_EQ(memory.ReadDoubleAtExpression(pid(), "400000+10+1000"), 0.0);
  EXPECT_EQ(memory.ReadByteAtExpression(pid(), "701000+10"), 0);
}

TEST_F(Target32, OptionalArgumentsAtAnExpression) {
  const std::string text20 = "400000+10+50";
  // Unlike ReadText, where no length and 0 agree, the expression form reads four bytes when no
  // length is given, and only 0 reads up to the end of the text.
  EXPECT_EQ(memory.ReadTextAtExpression(pid(), text20), "ABCD");
  EXPECT_EQ(memory.ReadTextAtExpression(pid(), text20, 0), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(memory.ReadTextAtExpression(pid(), text20, -1), "");

  const std::string int32 = "400000+10+0";
  // With no count four bytes are read. A count of 0, a negative count or one above
  // kMaxBytesAtExpression gives nothing, whereas ReadBytes treats 0 as "to the end of the region".
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), int32), (ByteString{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), int32, 0), ByteString());
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), int32, -1), ByteString());
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), int32, ProcessMemory::kMaxBytesAtExpression + 1),
            ByteString());
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), int32, 1), ByteString{0x78});

  // The first element takes no part; one element reads at [base]; none at 0.
  const ByteString at600000 = Inside(0x600000, 4);
  // Whatever the first element holds, 999 or -1, both chains end at the four bytes Inside reads at
  // 0x600000.
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {999, 0x10, 0}), at600000);
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {-1, 0x10, 0}), at600000);
  // A one-element chain reads at [kChainBase], the same kChainSecond that ReadFunctionPointer
  // gives in TypedValuesOfTheLayout.
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {7}, 8),
            Inside(layout::kChainSecond, 8));
  // An empty chain reads at address 0, which gives eight zero bytes.
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {}, 8), ByteString(8, 0));
  EXPECT_EQ(memory.ReadBytesAtPointerChain(pid(), layout::kChainBase, {0, 0x10, 0}, 0),
            ByteString());
}

TEST_F(Target32, PartlyReadableRangesKeepTheirReadableBytes) {
  const auto fill = layout::kEdgeFill;
  struct Case {
    std::string expression;
    std::int32_t count;
    ByteString bytes;
  };
  // 700FFD: the three bytes up to 0x701000 hold the fill, and the five on the page at 0x701000
  // read as 0. 6FFFFE: the two bytes below 0x700000 read as 0, then the fill follows.
  const Case cases[] = {
      {"700FFD", 8, {fill, fill, fill, 0, 0, 0, 0, 0}},
      {"700FF8", 8, ByteString(8, fill)},
      {"701000", 4, ByteString(4, 0)},
      {"6FFFFE", 4, {0, 0, fill, fill}},
      {"", 8, ByteString(8, 0)},  // address 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memory.ReadBytesAtExpression(pid(), c.expression, c.count), c.bytes)
        << "\"" << c.expression << "\"";
  }
  // A range over a whole unreadable page and past it still has every byte in place.
  ByteString longRange = memory.ReadBytesAtExpression(pid(), "700FFF", 0x1002);
  ASSERT_EQ(longRange.size(), 0x1002u);
  EXPECT_EQ(longRange.front(), fill);
  // Only the first byte, at 0x700FFF, holds the fill. The 0x1000 bytes of the page at 0x701000 and
  // the byte at 0x702000 all count as 0.
  EXPECT_EQ(std::count(longRange.begin(), longRange.end(), 0), 0x1000 + 1);
}

TEST_F(Target32, ProcessThatDoesNotExist) {
  const auto id = kNoSuchProcess;
  EXPECT_EQ(memory.ReadInt32(id, layout::kInt32At), 0);
  EXPECT_EQ(memory.ReadFloat(id, layout::kFloatAt), 0.0f);
  EXPECT_EQ(memory.ReadText(id, layout::kText20At), "");
  EXPECT_EQ(memory.ReadBytes(id, layout::kEdgePage), ByteString());
  // Dates fail to the same low bound as an unreadable address.
  EXPECT_EQ(memory.ReadDateTime(id, layout::kDateTimeAt), -657434.0);
  EXPECT_EQ(memory.ReadFunctionPointer(id, layout::kChainBase), 0u);
  EXPECT_FALSE(memory.WriteInt32(id, layout::kScratchAt, 1));
  EXPECT_FALSE(memory.WriteText(id, layout::kScratchAt, ""));
  EXPECT_FALSE(memory.WriteSizedInteger(id, layout::kScratchAt, 1, 7));
  // Expression and chain reads on a missing process give zero-filled buffers of the requested
  // size, not empty ones; the chain's default size is 4.
  EXPECT_EQ(memory.ReadBytesAtExpression(id, "400000+10+0", 8), ByteString(8, 0));
  EXPECT_EQ(memory.ReadTextAtExpression(id, "400000+10+50"), "");
  EXPECT_EQ(memory.ReadBytesAtPointerChain(id, layout::kChainBase, {0, 0x10, 0}), ByteString(4, 0));
}

TEST_F(Target32, KilledTargetGivesFailureResults) {
  auto& port = platform::NativeProcessPort();
  const auto handle = port.Open(pid());
  ASSERT_TRUE(handle.has_value());
  // These reads must succeed first, so the failure results after the kill are known to come from
  // the kill.
  ASSERT_EQ(memory.ReadInt32(pid(), layout::kInt32At), 0x12345678);
  ASSERT_EQ(memory.ReadBytesAtExpression(pid(), "400000+10+0", 4),
            (ByteString{0x78, 0x56, 0x34, 0x12}));
  target.Kill();
  EXPECT_EQ(memory.ReadInt32(pid(), layout::kInt32At), 0);
  EXPECT_EQ(memory.ReadBytesAtExpression(pid(), "400000+10+0", 4), ByteString(4, 0));
  EXPECT_EQ(memory.ReadDateTime(pid(), layout::kDateTimeAt), -657434.0);
  EXPECT_FALSE(memory.WriteInt32(pid(), layout::kScratchAt, 1));
  // A handle opened before the kill fails too.
  EXPECT_EQ(memory.ReadInt32ByHandle(*handle, layout::kInt32At), 0);
  EXPECT_EQ(memory.ReadTextByHandle(*handle, layout::kText20At), "");
  // The handle is closed even though its process is gone, since the test opened it.
  port.Close(*handle);
}

TEST_F(Target32, ObjectsAreInterchangeable) {
  const ProcessMemory copy = memory.Clone();
  // After Destroy the original still reads, and it gives the same value as its clone.
  memory.Destroy();
  EXPECT_EQ(copy.ReadInt32(pid(), layout::kInt32At), memory.ReadInt32(pid(), layout::kInt32At));
}

}  // namespace
}  // namespace velmora::memory
