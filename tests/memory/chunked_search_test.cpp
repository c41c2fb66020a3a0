// The chunked search of one range, and the same search split into parts on several threads, must
// find exactly what a search of the range read whole finds, wherever the chunk and part
// boundaries fall.

#include "memory/chunked_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "memory/split_search.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"

namespace velmora::memory::detail {
namespace {

using platform::Address;
using platform::InMemoryProcessPort;
using platform::ProcessId;

constexpr ProcessId kPid = 77;
constexpr Address kBase = 0x10000;
constexpr std::size_t kSize = 4 * platform::kPageSize;

// The hits of a search over the bytes held whole: non-overlapping, left to right.
HitAddressList WholeRangeHits(const std::vector<std::uint8_t>& bytes,
                              const std::vector<std::uint8_t>& pattern) {
  HitAddressList hits;
  for (std::size_t at = 0; at + pattern.size() <= bytes.size();) {
    if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<long>(at))) {
      hits.push_back(kBase + at);
      at += pattern.size();
    } else {
      ++at;
    }
  }
  return hits;
}

class ChunkedSearchTest : public testing::Test {
 protected:
  void Map(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(port.AddProcess(kPid, platform::PointerWidth::Bits32, "t"));
    std::vector<std::byte> image(bytes.size());
    std::memcpy(image.data(), bytes.data(), bytes.size());
    ASSERT_TRUE(port.MapRegion(kPid, platform::FakeRegion{kBase, image}));
    handle = port.Open(kPid);
    ASSERT_TRUE(handle);
  }

  InMemoryProcessPort port;
  std::optional<platform::ProcessHandle> handle;
};

// Dense data over a three-letter alphabet: occurrences, overlapping runs and near misses fall on
// every chunk and part boundary for every size tried.
std::vector<std::uint8_t> DenseBytes() {
  std::mt19937 random(12345);
  std::vector<std::uint8_t> bytes(kSize);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(0xA0 + random() % 3);
  return bytes;
}

const std::vector<std::vector<std::uint8_t>> kDensePatterns = {
    {0xA0},
    {0xA0, 0xA0},
    {0xA1, 0xA2},
    {0xA0, 0xA0, 0xA0},
    {0xA2, 0xA1, 0xA0, 0xA2},
    {0xA0, 0xA1, 0xA2, 0xA0, 0xA1},
    {0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1}};

TEST_F(ChunkedSearchTest, FindsWhatTheWholeRangeHoldsForEveryChunkSize) {
  const std::vector<std::uint8_t> bytes = DenseBytes();
  Map(bytes);
  for (const auto& pattern : kDensePatterns) {
    const HitAddressList expected = WholeRangeHits(bytes, pattern);
    ASSERT_FALSE(expected.empty());
    for (const std::size_t chunk : {1u, 2u, 3u, 5u, 7u, 16u, 31u, 4096u, 5000u, 1u << 20}) {
      ChunkedSearch search(pattern, chunk);
      HitAddressList hits;
      ASSERT_TRUE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
      EXPECT_EQ(hits, expected) << "pattern length " << pattern.size() << ", chunk " << chunk;
    }
  }
}

TEST_F(ChunkedSearchTest, HitsDoNotOverlapAcrossChunks) {
  Map(std::vector<std::uint8_t>(kSize, 0xAA));
  const std::vector<std::uint8_t> pattern = {0xAA, 0xAA, 0xAA};
  ChunkedSearch search(pattern, 4);
  HitAddressList hits;
  ASSERT_TRUE(search.SearchRange(port, *handle, kBase, kBase + 10, hits));
  EXPECT_EQ(hits, (HitAddressList{kBase, kBase + 3, kBase + 6}));
}

TEST_F(ChunkedSearchTest, APatternLongerThanTheRangeReadsNothingAndFindsNothing) {
  Map(std::vector<std::uint8_t>(kSize, 0xAA));
  const std::vector<std::uint8_t> pattern(kSize + 1, 0xAA);
  ChunkedSearch search(pattern, 64);
  HitAddressList hits{1, 2};
  EXPECT_TRUE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
  EXPECT_EQ(hits, (HitAddressList{1, 2}));
}

// A range whose later chunk cannot be read gives none of the hits its earlier chunks held.
TEST_F(ChunkedSearchTest, ARangeWithAnUnreadableChunkGivesNoHits) {
  Map(std::vector<std::uint8_t>(kSize, 0xAA));
  ASSERT_TRUE(port.SetProtection(*handle, kBase + 3 * platform::kPageSize, platform::kPageSize,
                                 platform::page::kNoAccess));
  const std::vector<std::uint8_t> pattern = {0xAA, 0xAA};
  ChunkedSearch search(pattern, 0x1000);
  HitAddressList hits{7};
  EXPECT_FALSE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
  EXPECT_EQ(hits, (HitAddressList{7}));
}

// The parts' hits joined in order give the hits of the range searched whole: a hit running from
// one part into the next, a run of the pattern's own bytes whose hits in the next part fall
// elsewhere than that part alone would put them, parts smaller than the pattern, and ranges
// smaller than a part (searched by the caller alone).
TEST_F(ChunkedSearchTest, SplitSearchFindsWhatTheWholeRangeHoldsForEveryPartSize) {
  const std::vector<std::uint8_t> bytes = DenseBytes();
  Map(bytes);
  for (const auto& pattern : kDensePatterns) {
    const HitAddressList expected = WholeRangeHits(bytes, pattern);
    for (const std::size_t part : {1u, 2u, 3u, 5u, 7u, 16u, 4095u, 5000u, 1u << 20}) {
      for (const unsigned threads : {2u, 3u}) {
        SplitSearch search(pattern, {.chunkSize = 1000, .partSize = part, .threads = threads});
        CompactHitList hits;
        ASSERT_TRUE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
        EXPECT_EQ(hits.Expand(), expected)
            << "pattern length " << pattern.size() << ", part " << part << ", threads " << threads;
      }
    }
  }
}

// A run of A's searched for AAAA, cut into parts whose boundaries fall inside hits: each part on
// its own would count its hits from its start.
TEST_F(ChunkedSearchTest, SplitSearchCountsARunAcrossPartsFromTheRunsStart) {
  std::vector<std::uint8_t> bytes(kSize, 0x00);
  std::fill(bytes.begin() + 0x0FF3, bytes.begin() + 0x2FFF, 0x41);  // crosses three boundaries
  Map(bytes);
  const std::vector<std::uint8_t> pattern(4, 0x41);
  const HitAddressList expected = WholeRangeHits(bytes, pattern);
  ASSERT_EQ(expected.front(), kBase + 0x0FF3);
  SplitSearch search(pattern, {.chunkSize = 0x100, .partSize = 0x1000, .threads = 3});
  CompactHitList hits;
  ASSERT_TRUE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
  EXPECT_EQ(hits.Expand(), expected);
}

// A part that cannot be read takes the hits of every other part with it.
TEST_F(ChunkedSearchTest, SplitSearchOfARangeWithAnUnreadablePartGivesNoHits) {
  Map(std::vector<std::uint8_t>(kSize, 0xAA));
  ASSERT_TRUE(port.SetProtection(*handle, kBase + 2 * platform::kPageSize, platform::kPageSize,
                                 platform::page::kNoAccess));
  const std::vector<std::uint8_t> pattern = {0xAA, 0xAA};
  SplitSearch search(pattern, {.chunkSize = 0x300, .partSize = 0x800, .threads = 3});
  CompactHitList hits;
  hits.push_back(7);
  EXPECT_FALSE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
  EXPECT_EQ(hits.Expand(), (HitAddressList{7}));
}

}  // namespace
}  // namespace velmora::memory::detail
