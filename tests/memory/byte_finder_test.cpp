/*
 * Checks FindBytes against std::search as a reference: random two-value data over many sizes and
 * pattern lengths, a long pattern that can match only at the very end, and empty or oversized
 * patterns, for which FindBytes gives kNotFound.
 */
#include "memory/byte_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace velmora::memory {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reference answer: the index of the first match std::search finds, or kNotFound when it reaches
// the end.
std::size_t FirstOccurrence(const Bytes& bytes, const Bytes& pattern) {
  const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  return found == bytes.end() ? kNotFound : static_cast<std::size_t>(found - bytes.begin());
}

TEST(FindBytes, FindsTheFirstOccurrenceWhereverItLies) {
  // A fixed seed makes every failing size and pattern length come back on the next run.
  std::mt19937 random(2024);
  // Two-letter data: every pattern length meets first/last-byte candidates that fail in the
  // middle, and occurrences in the vector part as well as in the tail.
  for (std::size_t size = 0; size <= 70; ++size) {
    // Lengths start at 1 because std::search would report an empty pattern at index 0, while
    // FindBytes gives kNotFound for it.
    for (std::size_t n = 1; n <= 20; ++n) {
      for (int round = 0; round < 8; ++round) {
        Bytes bytes(size);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % 2);
        Bytes pattern(n);
        for (auto& b : pattern) b = static_cast<std::uint8_t>(random() % 2);
        ASSERT_EQ(FindBytes(bytes, pattern), FirstOccurrence(bytes, pattern))
            << "size " << size << ", pattern length " << n;
      }
    }
  }
}

TEST(FindBytes, FindsALongPatternAtTheVeryEnd) {
  Bytes bytes(1000, 0x41);
  Bytes pattern(40, 0x41);
  pattern.back() = 0x42;
  EXPECT_EQ(FindBytes(bytes, pattern), kNotFound);
  bytes.back() = 0x42;
  // 1000 - 40 = 960 is the only start where the pattern's final 0x42 meets the data's final 0x42.
  EXPECT_EQ(FindBytes(bytes, pattern), 960u);
}

TEST(FindBytes, FindsNothingForAnEmptyPatternOrOneLongerThanTheBytes) {
  EXPECT_EQ(FindBytes(Bytes{1, 2, 3}, Bytes{}), kNotFound);
  EXPECT_EQ(FindBytes(Bytes{1, 2, 3}, Bytes{1, 2, 3, 4}), kNotFound);
  EXPECT_EQ(FindBytes(Bytes{}, Bytes{1}), kNotFound);
}

}  // namespace
}  // namespace velmora::memory
