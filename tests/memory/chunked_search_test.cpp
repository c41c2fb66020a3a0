// The chunked search of one range must find exactly what a search of the range read whole finds,
// wherever the chunk boundaries fall.

#include "memory/chunked_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "platform/in_memory/in_memory_process_port.h"

namespace velmora::memory::detail {
namespace {

using platform::Address;
using platform::InMemoryProcessPort;
using platform::ProcessId;

constexpr ProcessId kPid = 77;
constexpr Address kBase = 0x10000;
constexpr std::size_t kSize = 4 * InMemoryProcessPort::kPageSize;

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
// every chunk boundary for every chunk size tried.
TEST_F(ChunkedSearchTest, FindsWhatTheWholeRangeHoldsForEveryChunkSize) {
  std::mt19937 random(12345);
  std::vector<std::uint8_t> bytes(kSize);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(0xA0 + random() % 3);
  Map(bytes);
  const std::vector<std::vector<std::uint8_t>> patterns = {{0xA0},
                                                           {0xA0, 0xA0},
                                                           {0xA1, 0xA2},
                                                           {0xA0, 0xA0, 0xA0},
                                                           {0xA2, 0xA1, 0xA0, 0xA2},
                                                           {0xA0, 0xA1, 0xA2, 0xA0, 0xA1},
                                                           {0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1}};
  for (const auto& pattern : patterns) {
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
  ASSERT_TRUE(port.SetProtection(*handle, kBase + 3 * InMemoryProcessPort::kPageSize,
                                 InMemoryProcessPort::kPageSize, platform::page::kNoAccess));
  const std::vector<std::uint8_t> pattern = {0xAA, 0xAA};
  ChunkedSearch search(pattern, 0x1000);
  HitAddressList hits{7};
  EXPECT_FALSE(search.SearchRange(port, *handle, kBase, kBase + kSize, hits));
  EXPECT_EQ(hits, (HitAddressList{7}));
}

}  // namespace
}  // namespace velmora::memory::detail
