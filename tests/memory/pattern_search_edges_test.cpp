// The pattern search and the hex reads where no real process can go: protections Linux does not
// have, memory at the very top of the 32-bit space, and the walk's end there.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "memory/pending_messages.h"
#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"

namespace velmora::memory {
namespace {

using platform::Address;
using platform::FakeRegion;
using platform::InMemoryProcessPort;
using platform::PointerWidth;
using platform::ProcessId;

constexpr ProcessId kPid = 5150;
constexpr Address kPage = platform::kPageSize;
const ByteString kPattern = {0x3C, 0x9E, 0x51, 0x07};

int g_regionsWalked = 0;
void CountRegion() {
  ++g_regionsWalked;
}

class PatternSearchEdges : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "edges.exe"));
    g_regionsWalked = 0;
    SetProcessPendingMessagesHook(&CountRegion);
  }
  void TearDown() override { SetProcessPendingMessagesHook(nullptr); }

  // One page with `bytes` at `offset`, the rest 0.
  void MapPage(Address base, std::uint32_t protect, std::size_t offset, const ByteString& bytes) {
    std::vector<std::byte> image(kPage);
    for (std::size_t i = 0; i < bytes.size(); ++i) image[offset + i] = std::byte{bytes[i]};
    ASSERT_TRUE(port.MapRegion(kPid, FakeRegion{base, std::move(image), protect}));
  }

  InMemoryProcessPort port;
  ProcessMemory memory{port};
};

TEST_F(PatternSearchEdges, ReadsEveryRegionButTheThreeExactProtectionsItPassesOver) {
  struct Case {
    std::uint32_t protect;
    bool found;
  };
  const Case cases[] = {
      {0x01, false},   // no access: passed over
      {0x10, false},   // execute only: passed over
      {0x200, false},  // no-cache alone: passed over
      {0x02, true},   {0x04, true},
      {0x20, true},   {0x204, true},  // read-write with no-cache is read
      {0x104, false},                 // read-write guard page: read, and the read fails
  };
  Address base = 0x100000;
  HitAddressList expected;
  for (const Case& c : cases) {
    MapPage(base, c.protect, 0x10, kPattern);
    if (c.found) expected.push_back(base + 0x10);
    base += 2 * kPage;
  }
  HitAddressList hits;
  EXPECT_EQ(memory.SearchPattern(kPid, kPattern, hits), static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(hits, expected);
}

TEST_F(PatternSearchEdges, FindsThePatternAtTheTopAndEndsTheWalkThere) {
  MapPage(0, platform::page::kReadWrite, 0, kPattern);
  MapPage(0xFFFFF000, platform::page::kReadWrite, kPage - kPattern.size(), kPattern);
  HitAddressList hits;
  EXPECT_EQ(memory.SearchPattern(kPid, kPattern, hits), 2);
  EXPECT_EQ(hits, (HitAddressList{0, 0xFFFFFFFC}));
  EXPECT_EQ(g_regionsWalked, 3);  // [0], the gap, [0xFFFFF000]: no second round from 0
}

TEST_F(PatternSearchEdges, AnOccurrenceAcrossTwoRegionsIsNotFound) {
  MapPage(0x200000, platform::page::kReadWrite, kPage - 2, {0x3C, 0x9E});
  MapPage(0x201000, platform::page::kReadOnly, 0, {0x51, 0x07});
  HitAddressList hits;
  EXPECT_EQ(memory.SearchPattern(kPid, kPattern, hits), 0);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PatternSearchEdges, LetsPendingMessagesRunAfterEveryRegionReadOrNot) {
  MapPage(0x10000, platform::page::kReadWrite, 0, {});
  MapPage(0x12000, platform::page::kNoAccess, 0, {});
  HitAddressList hits;
  memory.SearchPattern(kPid, kPattern, hits);
  EXPECT_EQ(g_regionsWalked, 5);  // gap, page, gap, page, gap to the top
  g_regionsWalked = 0;
  EXPECT_EQ(memory.SearchPattern(kPid, {}, hits), 0);  // an empty pattern still walks
  EXPECT_EQ(g_regionsWalked, 5);
}

TEST_F(PatternSearchEdges, FailuresGiveNoHitsAndAnEmptiedList) {
  MapPage(0x10000, platform::page::kReadWrite, 0, kPattern);
  HitAddressList hits{0x1234, 0x5678};
  EXPECT_EQ(memory.SearchPattern(kPid + 1, kPattern, hits), 0);  // no such process
  EXPECT_TRUE(hits.empty());
  hits = {0x1234};
  EXPECT_EQ(memory.SearchPattern(kPid, {}, hits), 0);
  EXPECT_TRUE(hits.empty());
  hits = {0x1234};
  EXPECT_EQ(memory.SearchPattern(kPid, ByteString(kPage + 1, 0), hits), 0);  // longer than any
  EXPECT_TRUE(hits.empty());
}

TEST_F(PatternSearchEdges, HexReadsGoOnFromAddressZeroPastTheTop) {
  MapPage(0xFFFFF000, platform::page::kReadWrite, kPage - 2, {0xF3, 0xF4});
  MapPage(0, platform::page::kReadWrite, 0, {0x01, 0x02});
  EXPECT_EQ(memory.ReadUInt16AtExpression(kPid, "FFFFFFFF"), 0x01F4);
  EXPECT_EQ(memory.ReadHexDumpAtExpression(kPid, "FFFFFFFE"), "F3 F4 01 02 ");
}

}  // namespace
}  // namespace velmora::memory
