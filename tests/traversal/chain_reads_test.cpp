// The batched reads against the one-row-at-a-time evaluation (ProcessMemory's
// ReadBytesAtExpression): over generated layouts of partly readable pages, pointers that leave
// the mapped memory or straddle an unreadable page, both widths and the wrap at the top, every
// chain must get the very bytes its own evaluation gives.

#include "window/engine/chain_reads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"
#include "tests/support/hex_address.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"
#include "window/engine/chain_terms.h"
#include "window/logic/hex_offset.h"

namespace velmora::window {
namespace {

using platform::Address;
using platform::PointerWidth;

constexpr Address kPage = platform::kPageSize;

using test::HexAddress;

// A chain: a base and up to four offsets, as the traversal builds it.
struct Chain {
  std::string base;
  OffsetTexts offsets;
  std::string Text() const { return BuildChainExpression(base, offsets); }
};

// Generated chains over a pool of interesting addresses: mapped, unmapped, just before a page
// that cannot be read, near the top, and texts that are not plain hex.
class ChainGenerator {
 public:
  ChainGenerator(std::vector<Address> pool, std::uint32_t seed)
      : pool_(std::move(pool)), random_(seed) {}

  Chain Next() {
    Chain chain;
    chain.base = HexAddress(Pick());
    const int levels = static_cast<int>(random_() % 5);
    for (int k = 0; k < levels; ++k) chain.offsets[static_cast<std::size_t>(k)] = Offset();
    if (random_() % 50 == 0) chain.base = OddText();
    return chain;
  }

  Address Pick() { return pool_[random_() % pool_.size()]; }

 private:
  std::string Offset() {
    switch (random_() % 8) {
      case 0:
        return OddText();
      case 1:
        return "FFFFFFF" + HexAddress(random_() % 16);  // a small step back (32 bits)
      case 2:
        return HexAddress(Pick());
      default:
        return HexAddress(random_() % 0x40);
    }
  }
  std::string OddText() {
    static const std::vector<std::string> kTexts = {
        "1+4", "[8]", " ", "+", "0x10", "-8", "\xB0]", "10+", "FFFFFFFFFFFFFFF8"};
    return kTexts[random_() % kTexts.size()];
  }

  std::vector<Address> pool_;
  std::mt19937 random_;
};

// Reads the chains in batches and compares each with its own evaluation.
void ExpectSameAsOneAtATime(platform::ProcessPort& port, platform::ProcessId pid,
                            ChainGenerator& chains, int count, std::size_t batch) {
  const memory::ProcessMemory memory(port);
  ChainReader reader;
  ChainTermParser parser;
  std::vector<ChainEnd> ends;
  for (int done = 0; done < count;) {
    ChainTerms terms;
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < batch; ++r, ++done) {
      const Chain chain = chains.Next();
      texts.push_back(chain.Text());
      parser.Add(chain.base, chain.offsets, terms);
    }
    const auto handle = port.Open(pid);
    ASSERT_TRUE(handle);
    reader.Read(port, &*handle, terms, ends);
    port.Close(*handle);
    ASSERT_EQ(ends.size(), texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r) {
      const memory::ByteString expected =
          memory.ReadBytesAtExpression(pid, StripChainBrackets(texts[r]), 8);
      ASSERT_EQ(std::vector<std::uint8_t>(ends[r].bytes.begin(), ends[r].bytes.end()), expected)
          << texts[r];
    }
  }
}

// A fake process of each width: readable pages full of pointers into the pool, a page that
// cannot be read right after them, page 0 and the top page (for reads that wrap), which no real
// process maps.
class GeneratedLayout : public ::testing::TestWithParam<PointerWidth> {
 protected:
  static constexpr platform::ProcessId kPid = 77;

  void SetUp() override {
    const PointerWidth width = GetParam();
    ASSERT_TRUE(port_.AddProcess(kPid, width, "generated"));
    const Address top = platform::UserSpaceEnd(width) - kPage;
    const std::vector<Address> readable = {0, 0x10000, 0x11000, 0x12000, 0x30000, top};
    for (const Address page : readable) pool_.push_back(page), pool_.push_back(page + kPage - 4);
    // Unmapped, just past the readable run, the no-access page, near 2^32 and 2^64.
    for (const Address extra : {Address{0x13FFC}, Address{0x14000}, Address{0x20000},
                                Address{0x20FFE}, Address{0xFFFFFFF8}, ~Address{0} - 3}) {
      pool_.push_back(extra);
    }
    std::mt19937 random(7);
    for (const Address page : readable) {
      platform::FakeRegion region{page, std::vector<std::byte>(kPage), platform::page::kReadWrite};
      const auto size = static_cast<std::size_t>(width);
      for (std::size_t at = 0; at + size <= kPage; at += size) {
        Address value = pool_[random() % pool_.size()] + random() % 0x20;
        std::memcpy(region.bytes.data() + at, &value, size);
      }
      ASSERT_TRUE(port_.MapRegion(kPid, std::move(region)));
    }
    ASSERT_TRUE(port_.MapRegion(kPid, {0x20000, std::vector<std::byte>(kPage, std::byte{0x41}),
                                       platform::page::kNoAccess}));
  }

  platform::InMemoryProcessPort port_;
  std::vector<Address> pool_;
};

TEST_P(GeneratedLayout, EveryChainGetsTheBytesOfItsOwnEvaluation) {
  ChainGenerator chains(pool_, 1234);
  for (const std::size_t batch : {std::size_t{1}, std::size_t{7}, std::size_t{1024}}) {
    ExpectSameAsOneAtATime(port_, kPid, chains, 3000, batch);
  }
}

TEST_P(GeneratedLayout, ATargetThatCannotBeOpenedGivesZerosThatCannotBeRead) {
  ChainTerms terms;
  ChainTermParser parser;
  parser.Add("10000", {"8"}, terms);
  std::vector<ChainEnd> ends;
  ChainReader().Read(port_, nullptr, terms, ends);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].bytes, Bytes8{});
  EXPECT_FALSE(ends[0].readable);
}

INSTANTIATE_TEST_SUITE_P(BothWidths, GeneratedLayout,
                         ::testing::Values(PointerWidth::Bits32, PointerWidth::Bits64),
                         [](const auto& test) {
                           return test.param == PointerWidth::Bits32 ? "Bits32" : "Bits64";
                         });

// The real 64-bit helper target, read through the Linux backend's scattered reads: its pointer
// chain, the page that cannot be read after a readable one, and addresses nothing maps.
TEST(RealTarget, EveryChainGetsTheBytesOfItsOwnEvaluation) {
  test::TargetProcess target(PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  namespace layout = target_layout;
  std::vector<Address> pool = {layout::kChainBase,
                               layout::kChainSecond,
                               layout::kChainThird,
                               layout::kEdgePage,
                               layout::kEdgePage + 0xFFC,
                               layout::kUnreadablePage,
                               layout::kReadOnlyPage,
                               layout::kHighBase,
                               layout::kHighTarget,
                               0x10,
                               0x7FFFFFFFFFF8};
  // Pointers into the pool on the scratch page, so chains go on through them.
  for (std::size_t k = 0; k < pool.size(); ++k) {
    const Address value = pool[k] + 4 * (k % 3);
    ASSERT_TRUE(
        target.WriteMemory(layout::kScratchAt + 8 * k, std::as_bytes(std::span(&value, 1))));
  }
  pool.push_back(layout::kScratchAt);
  ChainGenerator chains(pool, 99);
  ExpectSameAsOneAtATime(platform::NativeProcessPort(), target.Pid(), chains, 4000, 512);
}

}  // namespace
}  // namespace velmora::window
