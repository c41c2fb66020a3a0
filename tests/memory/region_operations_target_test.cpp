// The region query, the protection change and the pattern search (whole, and split into parts on
// several threads) against the real 32-bit and 64-bit helper targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "memory/pattern_search.h"
#include "memory/process_memory.h"
#include "memory/split_search.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::memory {
namespace {

namespace layout = target_layout;
using platform::Address;
using platform::PointerWidth;

// Free in both targets: the pages the tests map for themselves.
constexpr Address kTestArea = 0x720000;
// Eight bytes the targets hold nowhere until a test writes them.
const ByteString kPattern = {0x5E, 0x1F, 0x77, 0xC3, 0x9A, 0x2B, 0x60, 0xD4};
const ByteString kFourA(4, 0x41);
// The part size of the split searches.
constexpr Address kPart = 0x1000;

std::string Hex(Address value) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string HexBytes(const ByteString& bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
  }
  return text;
}

class RegionOperations : public testing::TestWithParam<PointerWidth> {
 protected:
  void SetUp() override {
    target_ = std::make_unique<test::TargetProcess>(GetParam());
    VELMORA_ASSERT_TARGET_READY(*target_);
    handle_ = platform::NativeProcessPort().Open(target_->Pid());
    ASSERT_TRUE(handle_);
  }
  void TearDown() override {
    if (handle_) platform::NativeProcessPort().Close(*handle_);
  }

  // A command the target must carry out ("map ...", "write ...", "protect ...").
  void Do(const std::string& line) { ASSERT_EQ(target_->Command(line), "ok") << line; }

  void Write(Address at, const ByteString& bytes) {
    for (std::size_t done = 0; done < bytes.size(); done += 0x400) {
      const auto piece = bytes.size() - done < 0x400 ? bytes.size() - done : 0x400;
      const ByteString part(bytes.begin() + static_cast<long>(done),
                            bytes.begin() + static_cast<long>(done + piece));
      Do("write " + Hex(at + done) + " " + HexBytes(part));
    }
  }

  // Every hit of the whole target, the search split as given; the count must tell the hits.
  HitAddressList SearchInParts(const ByteString& pattern, const detail::SearchSplit& split) {
    HitAddressList hits;
    const std::int32_t count =
        detail::SearchPattern(platform::NativeProcessPort(), target_->Pid(), pattern, hits, split);
    EXPECT_EQ(count, static_cast<std::int32_t>(hits.size()));
    return hits;
  }

  // The hits inside [begin, end): a target's heap may hold stray copies of what it was told.
  HitAddressList SearchWithin(const ByteString& pattern, Address begin, Address end) {
    HitAddressList hits;
    const std::int32_t count = memory_.SearchPattern(target_->Pid(), pattern, hits);
    EXPECT_EQ(count, static_cast<std::int32_t>(hits.size()));
    EXPECT_TRUE(std::ranges::is_sorted(hits));
    std::erase_if(hits, [&](Address a) { return a < begin || a >= end; });
    return hits;
  }

  std::optional<MemoryRegionInfo> Query(Address address) {
    MemoryRegionInfo info;
    if (!memory_.QueryRegion(*handle_, address, info)) return std::nullopt;
    return info;
  }

  ProcessMemory memory_;
  std::unique_ptr<test::TargetProcess> target_;
  std::optional<platform::ProcessHandle> handle_;
};

TEST_P(RegionOperations, QueryRegionDescribesTheRegionThatHoldsTheAddress) {
  const auto readOnly = Query(layout::kReadOnlyPage + 5);
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(readOnly->BaseAddress, layout::kReadOnlyPage);
  EXPECT_EQ(readOnly->RegionSize, layout::kPageSize);
  EXPECT_EQ(readOnly->Protect, platform::page::kReadOnly);
  EXPECT_EQ(readOnly->State, platform::region_state::kCommit);
  const auto unreadable = Query(layout::kUnreadablePage);
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->Protect, platform::page::kNoAccess);
  // A 32-bit target's space runs to 2^32 (a larger address is cut to 32 bits); a 64-bit one's
  // ends far below 2^63.
  if (GetParam() == PointerWidth::Bits64) {
    EXPECT_FALSE(Query(~Address{0} >> 1));
  }
}

TEST_P(RegionOperations, ProtectionChangesOverTheWholeRegionFromAnAddressInItsMiddle) {
  Do("map " + Hex(kTestArea) + " 4000 rw");
  ASSERT_TRUE(memory_.SetRegionProtection(*handle_, kTestArea + 0x1800, platform::page::kReadOnly));
  const auto region = Query(kTestArea + 0x3FFF);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->BaseAddress, kTestArea);
  EXPECT_EQ(region->RegionSize, 0x4000u);
  EXPECT_EQ(region->Protect, platform::page::kReadOnly);
  EXPECT_NE(target_->Command("write " + Hex(kTestArea) + " 01"), "ok");
  EXPECT_NE(target_->Command("write " + Hex(kTestArea + 0x3FFF) + " 01"), "ok");

  struct Change {
    std::int32_t protect;
    std::uint64_t readBack;  // as /proc shows it
  };
  const Change changes[] = {
      {0x04, 0x04}, {0x40, 0x40}, {0x20, 0x20},
      {0x01, 0x01}, {0x08, 0x04},  // write-copy on a private mapping is read-write
      {0x80, 0x40}};
  for (const Change& c : changes) {
    EXPECT_TRUE(memory_.SetRegionProtection(*handle_, kTestArea + 0x2000, c.protect)) << c.protect;
    const auto changed = Query(kTestArea);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Protect, c.readBack) << c.protect;
    EXPECT_EQ(changed->RegionSize, 0x4000u) << c.protect;
  }
  // The target ran on through every change: it still answers.
  EXPECT_EQ(target_->Command("read " + Hex(layout::kInt32At) + " 4"), "78563412");
  Do("write " + Hex(kTestArea) + " 01");
}

TEST_P(RegionOperations, ARefusedProtectionLeavesTheRegionAsItWas) {
  Do("map " + Hex(kTestArea) + " 2000 rw");
  for (const std::int32_t protect : {0x104, 0x200, 0x204, 0x404, 0x0, 0x06, -1}) {
    EXPECT_FALSE(memory_.SetRegionProtection(*handle_, kTestArea, protect)) << protect;
  }
  EXPECT_EQ(Query(kTestArea)->Protect, platform::page::kReadWrite);
  // A free gap is a region, but not one mprotect can change.
  EXPECT_FALSE(
      memory_.SetRegionProtection(*handle_, kTestArea + 0x8000, platform::page::kReadOnly));
  EXPECT_EQ(target_->Command("read " + Hex(layout::kInt32At) + " 4"), "78563412");
}

TEST_P(RegionOperations, SearchFindsHitsThatDoNotOverlap) {
  Do("map " + Hex(kTestArea) + " 1000 rw");
  Do("write " + Hex(kTestArea + 0x10) + " AAAAAAAA");
  EXPECT_EQ(SearchWithin({0xAA, 0xAA}, kTestArea, kTestArea + 0x1000),
            (HitAddressList{kTestArea + 0x10, kTestArea + 0x12}));
}

TEST_P(RegionOperations, SearchFindsAPatternAtARegionsEndButNotOneSplitOverTwo) {
  Do("map " + Hex(kTestArea) + " 2000 rw");
  const ByteString head(kPattern.begin(), kPattern.begin() + 4);
  const ByteString tail(kPattern.begin() + 4, kPattern.end());
  Do("write " + Hex(kTestArea + 0xFFC) + " " + HexBytes(head));
  Do("write " + Hex(kTestArea + 0x1000) + " " + HexBytes(tail));
  Do("write " + Hex(kTestArea + 0x2000 - kPattern.size()) + " " + HexBytes(kPattern));
  // Found across the page boundary while the two pages are one region...
  EXPECT_EQ(SearchWithin(kPattern, kTestArea, kTestArea + 0x2000),
            (HitAddressList{kTestArea + 0xFFC, kTestArea + 0x2000 - kPattern.size()}));
  // ...and not once they are two.
  Do("protect " + Hex(kTestArea + 0x1000) + " 1000 r");
  EXPECT_EQ(SearchWithin(kPattern, kTestArea, kTestArea + 0x2000),
            (HitAddressList{kTestArea + 0x2000 - kPattern.size()}));
}

TEST_P(RegionOperations, SearchPassesOverAnUnreadableRegion) {
  Do("map " + Hex(kTestArea) + " 1000 rw");
  Do("write " + Hex(kTestArea + 0x100) + " " + HexBytes(kPattern));
  Do("protect " + Hex(kTestArea) + " 1000 none");
  EXPECT_TRUE(SearchWithin(kPattern, kTestArea, kTestArea + 0x1000).empty());
  Do("protect " + Hex(kTestArea) + " 1000 r");
  EXPECT_EQ(SearchWithin(kPattern, kTestArea, kTestArea + 0x1000),
            (HitAddressList{kTestArea + 0x100}));
}

TEST_P(RegionOperations, SearchEmptiesTheListFirst) {
  const ByteString nowhere = {0xD1, 0x3A, 0x9F, 0x02, 0x77, 0xE4, 0x5B, 0xC8,
                              0x10, 0x6E, 0xF3, 0x29, 0x8D, 0x41, 0xB6, 0x0C};
  HitAddressList hits{1, 2, 3};
  EXPECT_EQ(memory_.SearchPattern(target_->Pid(), nowhere, hits), 0);
  EXPECT_TRUE(hits.empty());
  hits = {1, 2, 3};
  EXPECT_EQ(memory_.SearchPattern(target_->Pid(), {}, hits), 0);
  EXPECT_TRUE(hits.empty());
  const platform::ProcessId pid = target_->Pid();
  target_->Kill();
  hits = {1, 2, 3};
  EXPECT_EQ(memory_.SearchPattern(pid, kPattern, hits), 0);
  EXPECT_TRUE(hits.empty());
  MemoryRegionInfo info;
  EXPECT_FALSE(memory_.QueryRegion(*handle_, layout::kReadOnlyPage, info));
  EXPECT_FALSE(memory_.SetRegionProtection(*handle_, layout::kReadOnlyPage, 0x04));
}

// The native port, killing the target at a chosen step of a search: after its look at the
// regions (0), or just before its nth read.
class KillingPort final : public test::ForwardingPort {
 public:
  KillingPort(test::TargetProcess& target, int killAt)
      : ForwardingPort(platform::NativeProcessPort()), target_(target), killAt_(killAt) {}

  bool Read(const platform::ProcessHandle& handle, Address address,
            std::span<std::byte> out) override {
    if (++reads_ == killAt_) target_.Kill();
    return ForwardingPort::Read(handle, address, out);
  }
  std::vector<platform::RegionInfo> QueryRegions(const platform::ProcessHandle& handle) override {
    auto regions = ForwardingPort::QueryRegions(handle);
    if (killAt_ == 0) target_.Kill();
    return regions;
  }

 private:
  test::TargetProcess& target_;
  const int killAt_;
  std::atomic<int> reads_{0};
};

// The target is killed during a search, between its look at the regions and its first read, or
// while its threads read a large region: the search fails, as one whose hits cannot be held
// does, and never says "not found".
TEST_P(RegionOperations, ATargetThatEndsDuringASearchFailsTheSearch) {
  for (const int killAt : {0, 1, 40}) {
    SCOPED_TRACE(killAt);
    auto target = std::make_unique<test::TargetProcess>(GetParam());
    VELMORA_ASSERT_TARGET_READY(*target);
    ASSERT_EQ(target->Command("map 10000000 10000000 rw"), "ok");
    KillingPort port(*target, killAt);
    HitAddressList hits{1, 2, 3};
    EXPECT_EQ(ProcessMemory(port).SearchPattern(target->Pid(), kPattern, hits),
              ProcessMemory::kSearchFailed);
    EXPECT_TRUE(hits.empty());
  }
}

// The search cut into small parts on several threads gives the hits of one thread searching
// alone, wherever the part boundaries fall.
HitAddressList Within(HitAddressList hits, Address begin, Address end) {
  std::erase_if(hits, [&](Address a) { return a < begin || a >= end; });
  return hits;
}

TEST_P(RegionOperations, PartsGiveTheHitsOfOneThread) {
  Do("map " + Hex(kTestArea) + " 8000 rw");
  // The pattern across the first part boundary; a run of A's from inside the fourth part across
  // three more boundaries, whose hits no part on its own counts from the run's start.
  const Address across = kTestArea + kPart - 3;
  Write(across, kPattern);
  const Address runBegin = kTestArea + 4 * kPart - 13;
  const Address runEnd = kTestArea + 6 * kPart + 1;
  Write(runBegin, ByteString(runEnd - runBegin, 0x41));
  HitAddressList run;
  for (Address at = runBegin; at + kFourA.size() <= runEnd; at += kFourA.size()) run.push_back(at);

  const Address areaEnd = kTestArea + 0x8000;
  const auto searchArea = [&](const ByteString& pattern, const detail::SearchSplit& split) {
    auto& port = platform::NativeProcessPort();
    const auto handle = port.Open(target_->Pid());
    detail::CompactHitList hits;
    if (!handle) {
      ADD_FAILURE() << "the target cannot be opened";
      return HitAddressList{};
    }
    detail::SplitSearch search(pattern, split);
    EXPECT_TRUE(search.SearchRange(port, *handle, kTestArea, areaEnd, hits));
    port.Close(*handle);
    return hits.Expand();
  };

  // Parts on the pages, off them, smaller than either pattern, and larger than the area.
  const detail::SearchSplit splits[] = {
      {.chunkSize = 0x300, .partSize = kPart, .threads = 3},
      {.chunkSize = 0x1000, .partSize = kPart - 1, .threads = 2},
      {.chunkSize = 0x40, .partSize = 3, .threads = 4},
      {.chunkSize = 0x1000, .partSize = 0x100000, .threads = 3},
      {.threads = 1},
  };
  for (const detail::SearchSplit& split : splits) {
    EXPECT_EQ(searchArea(kPattern, split), HitAddressList{across}) << "part " << split.partSize;
    EXPECT_EQ(searchArea(kFourA, split), run) << "part " << split.partSize;
  }
  // The same through the search of the whole target. Only the area is compared: elsewhere a
  // process's own threads may write between two searches (a Windows process has system threads).
  EXPECT_EQ(Within(SearchInParts(kPattern, splits[0]), kTestArea, areaEnd), HitAddressList{across});
  EXPECT_EQ(Within(SearchInParts(kFourA, splits[0]), kTestArea, areaEnd), run);
}

// A part that cannot be read takes every hit of its range with it; the search of the target
// passes over the unreadable page, a region of its own there, and finds the rest.
TEST_P(RegionOperations, AnUnreadablePartTakesTheHitsOfItsRangeWithIt) {
  Do("map " + Hex(kTestArea) + " 3000 rw");
  Do("protect " + Hex(kTestArea + kPart) + " 1000 none");
  Write(kTestArea + 0x100, kPattern);
  Write(kTestArea + 2 * kPart + 0x100, kPattern);

  const detail::SearchSplit split{.chunkSize = 0x300, .partSize = 0x800, .threads = 3};
  auto& port = platform::NativeProcessPort();
  const auto handle = port.Open(target_->Pid());
  ASSERT_TRUE(handle);
  detail::SplitSearch search(kPattern, split);
  detail::CompactHitList hits;
  hits.push_back(7);
  EXPECT_FALSE(search.SearchRange(port, *handle, kTestArea, kTestArea + 3 * kPart, hits));
  port.Close(*handle);
  EXPECT_EQ(hits.Expand(), HitAddressList{7});

  EXPECT_EQ(Within(SearchInParts(kPattern, split), kTestArea, kTestArea + 3 * kPart),
            (HitAddressList{kTestArea + 0x100, kTestArea + 2 * kPart + 0x100}));
}

INSTANTIATE_TEST_SUITE_P(BothWidths, RegionOperations,
                         testing::ValuesIn(test::TargetProcess::Widths()),
                         [](const testing::TestParamInfo<PointerWidth>& p) {
                           return p.param == PointerWidth::Bits32 ? "Target32" : "Target64";
                         });

}  // namespace
}  // namespace velmora::memory
