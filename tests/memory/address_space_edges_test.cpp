// What no real process can show: memory at address 0 and at the very top of the 32-bit space,
// and how often a call opens and closes its target.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "memory/process_memory.h"
#include "memory/target_access.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"
#include "tests/support/forwarding_port.h"

namespace velmora::memory {
namespace {

using platform::Address;
using platform::FakeRegion;
using platform::InMemoryProcessPort;
using platform::PointerWidth;
using platform::ProcessId;

constexpr ProcessId kPid = 4242;
constexpr Address kTopPage = 0xFFFFF000;

class AddressSpaceEdges : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "edge.exe")); }

  // A page whose first bytes are `head` and last bytes `tail`, the rest 0.
  void MapPage(Address base, const ByteString& head, const ByteString& tail = {},
               std::uint32_t protect = platform::page::kReadWrite) {
    std::vector<std::byte> bytes(platform::kPageSize);
    for (std::size_t i = 0; i < head.size(); ++i) bytes[i] = std::byte{head[i]};
    for (std::size_t i = 0; i < tail.size(); ++i) {
      bytes[bytes.size() - tail.size() + i] = std::byte{tail[i]};
    }
    ASSERT_TRUE(port.MapRegion(kPid, FakeRegion{base, std::move(bytes), protect}));
  }

  InMemoryProcessPort port;
  ProcessMemory memory{port};
};

TEST_F(AddressSpaceEdges, BytesAtExpressionWrapPastTheTop) {
  MapPage(kTopPage, {}, {0xF1, 0xF2, 0xF3, 0xF4});
  MapPage(0, {0x01, 0x02, 0x03, 0x04});
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "FFFFFFFC", 8),
            (ByteString{0xF1, 0xF2, 0xF3, 0xF4, 0x01, 0x02, 0x03, 0x04}));
  // The sum wraps too: FFFFFFFE + 6 is 4.
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "FFFFFFFE", 4),
            (ByteString{0xF3, 0xF4, 0x01, 0x02}));
  const auto toTop = static_cast<std::int32_t>(0xFFFFFFFCu - 0x04030201u);
  EXPECT_EQ(memory.ReadBytesAtPointerChain(kPid, 0, {0, toTop}, 8),
            (ByteString{0xF1, 0xF2, 0xF3, 0xF4, 0x01, 0x02, 0x03, 0x04}));
}

TEST_F(AddressSpaceEdges, WrappedRangeKeepsTheReadableSide) {
  MapPage(kTopPage, {}, {0xF1, 0xF2, 0xF3, 0xF4});
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "FFFFFFFE", 4), (ByteString{0xF3, 0xF4, 0, 0}));
  port.RemoveProcess(kPid);
  ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "edge.exe"));
  MapPage(0, {0x01, 0x02, 0x03, 0x04});
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "FFFFFFFE", 4), (ByteString{0, 0, 0x01, 0x02}));
}

TEST_F(AddressSpaceEdges, OneReadNeverWrapsPastTheTop) {
  MapPage(kTopPage, {}, {0xF1, 0xF2, 0xF3, 0xF4});
  MapPage(0, {0x01, 0x02, 0x03, 0x04});
  EXPECT_EQ(memory.ReadInt32(kPid, 0xFFFFFFFC), static_cast<std::int32_t>(0xF4F3F2F1));
  EXPECT_EQ(memory.ReadInt32(kPid, 0xFFFFFFFE), 0);
  EXPECT_EQ(memory.ReadText(kPid, 0xFFFFFFFC, 8), "");
  EXPECT_FALSE(memory.WriteInt32(kPid, 0xFFFFFFFE, 1));
  // Without a size it reads to the end of the top page, and no further.
  ByteString rest(12, 0);
  rest.insert(rest.end(), {0xF1, 0xF2, 0xF3, 0xF4});
  EXPECT_EQ(memory.ReadBytes(kPid, 0xFFFFFFF0), rest);
}

TEST_F(AddressSpaceEdges, EmptyExpressionAndLeadingPlusReadAtAddressZero) {
  MapPage(0, {0x00, 0x10, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD});
  MapPage(0x1000, {}, {});
  ASSERT_TRUE(port.Poke(kPid, 0x1010, std::as_bytes(std::span("\x11\x22\x33\x44", 4))));
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "", 8),
            (ByteString{0x00, 0x10, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD}));
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "+10"), (ByteString{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(memory.ReadInt32AtExpression(kPid, "+10"), 0x44332211);
  // An empty list reads at 0, whatever the base.
  EXPECT_EQ(memory.ReadBytesAtPointerChain(kPid, 0x1010, {}, 4),
            (ByteString{0x00, 0x10, 0x00, 0x00}));
}

TEST_F(AddressSpaceEdges, ReadBytesWithoutSizeAllocatesNoFreeGap) {
  MapPage(0x1000, {0x01});
  // From 0x2000 the free gap runs to the top: as a signed 32-bit size it is negative.
  EXPECT_EQ(memory.ReadBytes(kPid, 0x2000), ByteString());
  // From 0x80002000 it is a positive size of almost 2 GiB that no mapping could satisfy.
  EXPECT_EQ(memory.ReadBytes(kPid, 0x80002000), ByteString());
  EXPECT_EQ(memory.ReadBytes(kPid, 0x1000, 0x7FFFFFFF), ByteString());
  EXPECT_EQ(memory.ReadBytes(kPid, 0x1FFF), ByteString{0});
}

// Every operation by id opens its target exactly once and closes it again, whatever happens.
TEST_F(AddressSpaceEdges, EveryCallOpensOnceAndCloses) {
  MapPage(0, {0x00, 0x10});
  MapPage(0x1000, {});
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"ReadInt32", [&] { memory.ReadInt32(kPid, 0); }},
      {"ReadText", [&] { memory.ReadText(kPid, 0x1000); }},
      {"ReadBytes", [&] { memory.ReadBytes(kPid, 0x1000); }},
      {"ReadDateTime", [&] { memory.ReadDateTime(kPid, 0x5000); }},
      {"WriteSizedInteger", [&] { memory.WriteSizedInteger(kPid, 0x1000, 1, 2); }},
      {"WriteBytes", [&] { memory.WriteBytes(kPid, 0x1000, ByteString{}); }},
      {"ReadBytesAtExpression", [&] { memory.ReadBytesAtExpression(kPid, "0+0+10+4", 8); }},
      {"ReadBytesAtExpression unreadable", [&] { memory.ReadBytesAtExpression(kPid, "9000", 8); }},
      {"ReadTextAtExpression", [&] { memory.ReadTextAtExpression(kPid, "0+0", 0); }},
      {"ReadBytesAtPointerChain",
       [&] {
         memory.ReadBytesAtPointerChain(kPid, 0, {1, 2, 3});
       }},
  };
  for (const auto& [name, call] : calls) {
    const int opened = port.OpenCount();
    call();
    EXPECT_EQ(port.OpenCount() - opened, 1) << name;
    EXPECT_EQ(port.OpenHandleCount(), 0) << name;
  }
  EXPECT_EQ(port.HandleMisuseCount(), 0);
}

TEST_F(AddressSpaceEdges, VanishedProcessGivesFailureResults) {
  MapPage(0, {0x01, 0x02, 0x03, 0x04});
  port.RemoveProcess(kPid);
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "0", 8), ByteString(8, 0));
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "0"), ByteString(4, 0));
  EXPECT_EQ(memory.ReadBytesAtExpression(kPid, "0", 0), ByteString());
  EXPECT_EQ(memory.ReadBytesAtPointerChain(kPid, 0, {0, 0}), ByteString(4, 0));
  EXPECT_EQ(memory.ReadInt32(kPid, 0), 0);
  EXPECT_EQ(port.OpenHandleCount(), 0);
}

// The in-memory backend with its reads counted.
class CountingPort final : public test::ForwardingPort {
 public:
  using ForwardingPort::ForwardingPort;
  int reads = 0;
  int scatteredReads = 0;

  bool Read(const platform::ProcessHandle& handle, Address address,
            std::span<std::byte> out) override {
    ++reads;
    return ForwardingPort::Read(handle, address, out);
  }
  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> scattered) override {
    ++scatteredReads;
    return ForwardingPort::ReadScattered(handle, scattered);
  }
};

// Readability changes only at page boundaries, so a page that has failed is not tried byte by
// byte: a read running off a readable page costs the whole read and one read per page.
TEST_F(AddressSpaceEdges, AFailedPageIsNotReadAgainByteByByte) {
  MapPage(0x1000, {}, {0x11, 0x22, 0x33, 0x44});
  CountingPort counting(port);
  const ProcessMemory countingMemory(counting);
  struct Case {
    const char* expression;
    ByteString bytes;
    int reads;
  };
  const Case cases[] = {
      {"1FFC", {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0}, 3},
      {"3000", ByteString(8, 0), 1},
      {"0FFC", {0, 0, 0, 0, 0, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    counting.reads = 0;
    EXPECT_EQ(countingMemory.ReadBytesAtExpression(kPid, c.expression, 8), c.bytes) << c.expression;
    EXPECT_EQ(counting.reads, c.reads) << c.expression;
  }
}

// A watch reads one chain over and over: once its pointers are known, a reading asks for all
// its reads in one call, and goes back to one read per pointer only when a pointer has changed.
TEST_F(AddressSpaceEdges, AChainReadAgainGoesOutInOneCall) {
  MapPage(0x1000, {0x00, 0x20, 0x00, 0x00});
  MapPage(0x2000, {0x00, 0x30, 0x00, 0x00});
  MapPage(0x3000, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
  CountingPort counting(port);
  const ProcessMemory countingMemory(counting);
  const auto readChain = [&](const ByteString& bytes, int reads, int scatteredReads) {
    counting.reads = counting.scatteredReads = 0;
    EXPECT_EQ(countingMemory.ReadBytesAtExpression(kPid, "1000+0+0", 8), bytes);
    EXPECT_EQ(counting.reads, reads);
    EXPECT_EQ(counting.scatteredReads, scatteredReads);
  };
  const ByteString ends = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  readChain(ends, 3, 0);
  readChain(ends, 0, 1);
  // The second pointer now leads to the page's fifth byte: the batch is dropped.
  const std::byte moved[] = {std::byte{0x04}};
  ASSERT_TRUE(port.Poke(kPid, 0x2000, moved));
  readChain({0x55, 0x66, 0x77, 0x88, 0, 0, 0, 0}, 3, 1);
  readChain({0x55, 0x66, 0x77, 0x88, 0, 0, 0, 0}, 0, 1);
}

// Every typed operation at address 0 of a 64-bit target, where the space's size, 2^64, has no
// 64-bit value of its own.
TEST_F(AddressSpaceEdges, TypedAccessAtAddressZeroOfA64BitTarget) {
  constexpr ProcessId kPid64 = 4343;
  ASSERT_TRUE(port.AddProcess(kPid64, PointerWidth::Bits64, "edge64"));
  std::vector<std::byte> page(platform::kPageSize);
  page[0] = std::byte{0x41};
  page[1] = std::byte{0x42};
  ASSERT_TRUE(port.MapRegion(kPid64, FakeRegion{0, std::move(page), platform::page::kReadWrite}));
  EXPECT_EQ(memory.ReadInt32(kPid64, 0), 0x4241);
  EXPECT_EQ(memory.ReadInt64(kPid64, 0), 0x4241);
  EXPECT_EQ(memory.ReadText(kPid64, 0, 4), "AB");
  EXPECT_EQ(memory.ReadBytes(kPid64, 0, 2), (ByteString{0x41, 0x42}));
  EXPECT_EQ(memory.ReadInt32AtExpression(kPid64, "0"), 0x4241);
  EXPECT_TRUE(memory.WriteInt32(kPid64, 0, 0x01020304));
  EXPECT_EQ(memory.ReadInt32(kPid64, 0), 0x01020304);
}

// The bounds at the bottom and the top of both widths.
TEST(RangeFitsAddressSpace, BoundsAtTheBottomAndTheTopOfBothWidths) {
  constexpr Address kTop64 = ~Address{0};
  struct Case {
    PointerWidth width;
    Address address;
    std::uint64_t size;
    bool fits;
  };
  const Case cases[] = {
      {PointerWidth::Bits32, 0, 0, true},
      {PointerWidth::Bits32, 0, 4, true},
      {PointerWidth::Bits32, 0, Address{1} << 32, true},
      {PointerWidth::Bits32, 0, (Address{1} << 32) + 1, false},
      {PointerWidth::Bits32, 0xFFFFFFFC, 4, true},
      {PointerWidth::Bits32, 0xFFFFFFFD, 4, false},
      {PointerWidth::Bits32, 0xFFFFFFFF, 0, true},
      {PointerWidth::Bits32, Address{1} << 32, 0, false},
      {PointerWidth::Bits64, 0, 0, true},
      {PointerWidth::Bits64, 0, 8, true},
      {PointerWidth::Bits64, 0, kTop64, true},
      {PointerWidth::Bits64, 1, kTop64, true},
      {PointerWidth::Bits64, 2, kTop64, false},
      {PointerWidth::Bits64, kTop64 - 7, 8, true},
      {PointerWidth::Bits64, kTop64 - 6, 8, false},
      {PointerWidth::Bits64, kTop64, 1, true},
      {PointerWidth::Bits64, kTop64, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail::RangeFitsAddressSpace(c.width, c.address, c.size), c.fits)
        << "width " << static_cast<int>(c.width) << " address " << std::hex << c.address << " size "
        << c.size;
  }
}

}  // namespace
}  // namespace velmora::memory
