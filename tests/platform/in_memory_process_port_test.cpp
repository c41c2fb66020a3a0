// What only the in-memory backend can show: memory at the edges of the address space, a process
// that vanishes under open handles, odd protections, and its own bookkeeping of handles.

#include "platform/in_memory/in_memory_process_port.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/address_space.h"

namespace velmora::platform {
namespace {

// The in-memory port works in whole pages; every map, gap and protection below is measured in
// kPage.
constexpr std::uint64_t kPage = platform::kPageSize;
constexpr ProcessId kPid = 77;

// Region contents: size bytes, all equal to value.
std::vector<std::byte> Filled(std::size_t size, std::uint8_t value) {
  return std::vector<std::byte>(size, std::byte{value});
}

// Each test gets a fresh, empty port from gtest's new fixture object, so processes and handles
// never carry over between tests.
class InMemoryPortTest : public ::testing::Test {
 protected:
  // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function. When adding or
  // opening fails, it returns a default handle, and the test fails later on that handle.
  ProcessHandle OpenNew(PointerWidth width) {
    EXPECT_TRUE(port.AddProcess(kPid, width, "fake.exe"));
    auto handle = port.Open(kPid);
    EXPECT_TRUE(handle.has_value());
    return handle.value_or(ProcessHandle{});
  }
  // Maps into kPid, so AddProcess must come first; MapRegion for an unknown pid is refused. An
  // ASSERT in this helper ends only the helper, not the calling test.
  void Map(Address base, std::size_t size, std::uint32_t protect, std::uint8_t fill = 0xAB) {
    ASSERT_TRUE(port.MapRegion(kPid, {base, Filled(size, fill), protect}));
  }

  InMemoryProcessPort port;
};

TEST_F(InMemoryPortTest, TopPageOf32BitSpaceIsReadableButNoReadRunsPastIt) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0xFFFFF000, kPage, page::kReadWrite);

  std::array<std::byte, 4> out{};
  // 0xFFFFFFFC plus four bytes ends exactly at 2^32, which is allowed.
  EXPECT_TRUE(port.Read(handle, 0xFFFFFFFC, out));
  EXPECT_EQ(out[3], std::byte{0xAB});
  // 0xFFFFFFFE plus four bytes would run past 2^32, so the read fails. The buffer, which held 0xAB
  // bytes from the read above, comes back all zero.
  EXPECT_FALSE(port.Read(handle, 0xFFFFFFFE, out));
  EXPECT_EQ(out, (std::array<std::byte, 4>{}));
  EXPECT_FALSE(port.Write(handle, 0xFFFFFFFE, out));

  const auto top = port.QueryRegion(handle, 0xFFFFFFFF);
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(top->base, 0xFFFFF000u);
  EXPECT_EQ(top->size, kPage);
  EXPECT_EQ(top->state, region_state::kCommit);
  // 2^32 lies outside a 32-bit space, so there is no region there at all.
  EXPECT_FALSE(port.QueryRegion(handle, 0x100000000).has_value());
}

TEST_F(InMemoryPortTest, PageAtAddressZeroIsOrdinaryMemory) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0, kPage, page::kReadOnly, 0x42);

  std::array<std::byte, 1> out{};
  EXPECT_TRUE(port.Read(handle, 0, out));
  EXPECT_EQ(out[0], std::byte{0x42});
  const auto region = port.QueryRegion(handle, 0);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->base, 0u);
  EXPECT_EQ(region->protect, page::kReadOnly);
  // A mapped region has the kPrivate type, even at address 0.
  EXPECT_EQ(region->type, region_type::kPrivate);
}

TEST_F(InMemoryPortTest, GapsAreFreeRegionsUpToTheTopOfTheSpace) {
  for (const PointerWidth width : {PointerWidth::Bits32, PointerWidth::Bits64}) {
    SCOPED_TRACE(static_cast<int>(width));
    // A separate port for each width keeps the pid free for AddProcess on every pass.
    InMemoryProcessPort fresh;
    ASSERT_TRUE(fresh.AddProcess(kPid, width, "fake.exe"));
    ASSERT_TRUE(fresh.MapRegion(kPid, {0x10000, Filled(kPage, 0), page::kReadWrite}));
    const auto handle = fresh.Open(kPid);
    ASSERT_TRUE(handle.has_value());
    const Address end = UserSpaceEnd(width);

    // The gap below the only mapping is one free, no-access region from 0 up to 0x10000.
    const auto below = fresh.QueryRegion(*handle, 0x5000);
    ASSERT_TRUE(below.has_value());
    EXPECT_EQ(below->base, 0u);
    EXPECT_EQ(below->size, 0x10000u);
    EXPECT_EQ(below->state, region_state::kFree);
    EXPECT_EQ(below->protect, page::kNoAccess);

    // The gap above runs from the end of the mapped page, 0x11000, up to UserSpaceEnd, and nothing
    // exists at UserSpaceEnd itself.
    const auto above = fresh.QueryRegion(*handle, end - 1);
    ASSERT_TRUE(above.has_value());
    EXPECT_EQ(above->base, 0x11000u);
    EXPECT_EQ(above->base + above->size, end);
    EXPECT_EQ(above->state, region_state::kFree);
    EXPECT_FALSE(fresh.QueryRegion(*handle, end).has_value());
    fresh.Close(*handle);
  }
}

TEST_F(InMemoryPortTest, VanishedProcessFailsEveryCallOnItsOpenHandle) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0x400000, kPage, page::kReadWrite);
  ASSERT_TRUE(port.RemoveProcess(kPid));

  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port.Read(handle, 0x400000, out));
  EXPECT_FALSE(port.Write(handle, 0x400000, out));
  EXPECT_FALSE(port.QueryRegion(handle, 0x400000).has_value());
  EXPECT_FALSE(port.SetProtection(handle, 0x400000, kPage, page::kReadOnly));
  EXPECT_FALSE(port.Open(kPid).has_value());

  // A new process with the same pid is not the one the old handle was opened on.
  ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "other.exe"));
  ASSERT_TRUE(port.MapRegion(kPid, {0x400000, Filled(kPage, 1), page::kReadWrite}));
  // The old handle still fails after the pid is reused; only a handle opened again reaches the new
  // process.
  EXPECT_FALSE(port.Read(handle, 0x400000, out));
  const auto fresh = port.Open(kPid);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_TRUE(port.Read(*fresh, 0x400000, out));
  port.Close(*fresh);
  port.Close(handle);
  // Using and closing a handle whose process vanished is not counted as misuse, unlike use after
  // Close in CountsOpeningsAndCatchesHandleMisuse.
  EXPECT_EQ(port.HandleMisuseCount(), 0);
}

TEST_F(InMemoryPortTest, ProtectionChangeCoversWholePagesAndSplitsTheRegion) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0x400000, 3 * kPage, page::kReadWrite);

  // A range inside the middle page changes that whole page only.
  ASSERT_TRUE(port.SetProtection(handle, 0x401010, 0x10, page::kNoAccess));
  const auto first = port.QueryRegion(handle, 0x400000);
  const auto middle = port.QueryRegion(handle, 0x401FFF);
  const auto last = port.QueryRegion(handle, 0x402000);
  ASSERT_TRUE(first && middle && last);
  EXPECT_EQ(first->size, kPage);
  EXPECT_EQ(first->protect, page::kReadWrite);
  EXPECT_EQ(middle->base, 0x401000u);
  EXPECT_EQ(middle->size, kPage);
  EXPECT_EQ(middle->protect, page::kNoAccess);
  // The split middle page keeps the allocation base and allocation protection of the original
  // three-page mapping.
  EXPECT_EQ(middle->allocationBase, 0x400000u);
  EXPECT_EQ(middle->allocationProtect, page::kReadWrite);
  EXPECT_EQ(last->protect, page::kReadWrite);

  std::array<std::byte, 8> out{};
  // Eight bytes from 0x400FFC cross into the no-access page and fail; eight from 0x400FF8 end
  // exactly at 0x401000 and succeed.
  EXPECT_FALSE(port.Read(handle, 0x400FFC, out));
  EXPECT_TRUE(port.Read(handle, 0x400FF8, out));
}

TEST_F(InMemoryPortTest, ProtectionChangeRefusesUnmappedPagesAndUnknownValues) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0x400000, kPage, page::kReadWrite);

  // The range's second page is not mapped, so the whole change is refused; a zero size is refused
  // as well.
  EXPECT_FALSE(port.SetProtection(handle, 0x400000, 2 * kPage, page::kReadOnly));
  EXPECT_FALSE(port.SetProtection(handle, 0x400000, 0, page::kReadOnly));
  // Values outside the known set are refused, as are guard combined with no-access and guard
  // combined with both read-write and no-cache. Read-write plus guard alone is accepted.
  for (const std::uint32_t bad : {0u, 0x03u, 0x400u, page::kNoAccess | page::kGuard,
                                  page::kReadWrite | page::kGuard | page::kNoCache}) {
    EXPECT_FALSE(port.SetProtection(handle, 0x400000, kPage, bad)) << bad;
  }
  EXPECT_TRUE(port.SetProtection(handle, 0x400000, kPage, page::kReadWrite | page::kGuard));
}

// A guard page faults on access, and a bare no-cache value grants nothing.
TEST_F(InMemoryPortTest, ModifiedProtectionsAreNotReadable) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  Map(0x400000, kPage, page::kReadWrite | page::kGuard);
  Map(0x500000, kPage, page::kNoCache);

  std::array<std::byte, 1> out{};
  EXPECT_FALSE(port.Read(handle, 0x400000, out));
  EXPECT_FALSE(port.Write(handle, 0x400000, out));
  EXPECT_FALSE(port.Read(handle, 0x500000, out));
  const auto region = port.QueryRegion(handle, 0x400000);
  ASSERT_TRUE(region.has_value());
  // The query reports the guard bit as it was mapped, even though reads through the page fail.
  EXPECT_EQ(region->protect, page::kReadWrite | page::kGuard);
}

TEST_F(InMemoryPortTest, MapRegionRefusesWhatNoProcessCouldHold) {
  ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "fake.exe"));
  ASSERT_TRUE(port.MapRegion(kPid, {0x400000, Filled(2 * kPage, 0), page::kReadWrite}));

  const std::vector<FakeRegion> refused = {
      {0x401000, Filled(kPage, 0), page::kReadWrite},        // overlaps the end
      {0x3FF000, Filled(2 * kPage, 0), page::kReadWrite},    // overlaps the start
      {0x500010, Filled(kPage, 0), page::kReadWrite},        // base not on a page
      {0x500000, Filled(0x10, 0), page::kReadWrite},         // size not whole pages
      {0x500000, {}, page::kReadWrite},                      // empty
      {0xFFFFF000, Filled(2 * kPage, 0), page::kReadWrite},  // past 2^32
  };
  for (const FakeRegion& region : refused) {
    EXPECT_FALSE(port.MapRegion(kPid, region)) << std::hex << region.base;
  }
  // The pid was never added, so there is no process to hold the region.
  EXPECT_FALSE(port.MapRegion(kPid + 1, {0x500000, Filled(kPage, 0), page::kReadWrite}));
}

TEST_F(InMemoryPortTest, PeekAndPokeIgnoreProtectionButNotGaps) {
  ASSERT_TRUE(port.AddProcess(kPid, PointerWidth::Bits32, "fake.exe"));
  Map(0x400000, kPage, page::kNoAccess, 0x11);

  const std::array<std::byte, 2> data{std::byte{1}, std::byte{2}};
  // Poke writes into a no-access page, and Peek reads it back, ignoring the protection.
  EXPECT_TRUE(port.Poke(kPid, 0x400010, data));
  // Three bytes from 0x40000F: the fill byte just before the poke, then the two poked bytes.
  EXPECT_EQ(port.Peek(kPid, 0x40000F, 3),
            (std::vector<std::byte>{std::byte{0x11}, std::byte{1}, std::byte{2}}));
  // Two bytes from 0x400FFF reach the unmapped page at 0x401000, so both Peek and Poke fail.
  EXPECT_FALSE(port.Peek(kPid, 0x400FFF, 2).has_value());
  EXPECT_FALSE(port.Poke(kPid, 0x400FFF, data));
}

TEST_F(InMemoryPortTest, CountsOpeningsAndCatchesHandleMisuse) {
  const ProcessHandle handle = OpenNew(PointerWidth::Bits32);
  const auto second = port.Open(kPid);
  ASSERT_TRUE(second.has_value());
  // OpenCount counts openings, and OpenHandleCount counts the ones not yet closed.
  EXPECT_EQ(port.OpenCount(), 2);
  EXPECT_EQ(port.OpenHandleCount(), 2);

  port.Close(handle);
  port.Close(*second);
  EXPECT_EQ(port.OpenHandleCount(), 0);
  EXPECT_EQ(port.HandleMisuseCount(), 0);

  std::array<std::byte, 1> out{};
  EXPECT_FALSE(port.Read(handle, 0, out));
  port.Close(handle);
  // Both the read on the closed handle and the second Close count as misuse.
  EXPECT_EQ(port.HandleMisuseCount(), 2);
}

TEST_F(InMemoryPortTest, ListsProcessesByPidWithTheirNameBytes) {
  ASSERT_TRUE(port.AddProcess(300, PointerWidth::Bits64, "b"));
  // The name is stored byte for byte, including bytes that are not valid text.
  ASSERT_TRUE(port.AddProcess(20, PointerWidth::Bits32, "\xC4\xE3\xFF.exe"));
  // A pid already present is refused.
  EXPECT_FALSE(port.AddProcess(20, PointerWidth::Bits32, "again"));

  const auto list = port.ListProcesses();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 2u);
  // The list is ordered by pid, though 300 was added before 20.
  EXPECT_EQ((*list)[0].pid, 20u);
  EXPECT_EQ((*list)[0].name, "\xC4\xE3\xFF.exe");
  EXPECT_EQ((*list)[1].pid, 300u);
}

}  // namespace
}  // namespace velmora::platform
