// The compact hit list gives back exactly the hits it was given, also after being cut back, for
// distances of every encoded length and across the blocks it keeps.

#include "memory/compact_hit_list.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::memory::detail {
namespace {

HitAddressList AscendingHits(std::size_t count, std::uint32_t seed) {
  std::mt19937_64 random(seed);
  HitAddressList hits;
  platform::Address at = random() >> 20;
  for (std::size_t i = 0; i < count; ++i) {
    // Mostly short distances, now and then one of up to 40 bits.
    at += i % 97 == 0 ? random() >> 24 : 1 + random() % 300;
    hits.push_back(at);
  }
  return hits;
}

TEST(CompactHitList, GivesBackWhatItWasGiven) {
  const HitAddressList hits = AscendingHits(10000, 1);
  CompactHitList list;
  for (const platform::Address hit : hits) list.push_back(hit);
  EXPECT_EQ(list.size(), hits.size());
  EXPECT_EQ(list.Expand(), hits);
}

TEST(CompactHitList, CutBackAndGoneOn) {
  const HitAddressList hits = AscendingHits(9000, 2);
  for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{4095},
                                 std::size_t{4096}, std::size_t{4097}, std::size_t{8999}}) {
    CompactHitList list;
    for (const platform::Address hit : hits) list.push_back(hit);
    list.resize(keep);
    ASSERT_EQ(list.size(), keep);
    // Going on after the cut must encode from the last hit kept.
    for (std::size_t i = keep; i < hits.size(); ++i) list.push_back(hits[i]);
    EXPECT_EQ(list.Expand(), hits) << keep;
  }
}

TEST(CompactHitList, ExtremeAddresses) {
  const HitAddressList hits = {0, 1, 0x80, 0xFFFFFFFF, 0x100000000, ~platform::Address{0}};
  CompactHitList list;
  for (const platform::Address hit : hits) list.push_back(hit);
  EXPECT_EQ(list.Expand(), hits);
}

}  // namespace
}  // namespace velmora::memory::detail
