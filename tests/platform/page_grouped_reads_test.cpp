// The rule by which a batch of small reads is served a page at a time, against the in-memory
// backend with every read it is asked for counted: each read of a batch gets exactly what it
// gets on its own, and a page is read whole only when two or more reads share it.

#include "platform/page_grouped_reads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/in_memory/in_memory_process_port.h"

namespace velmora::platform {
namespace {

constexpr ProcessId kPid = 31;
constexpr Address kPage = 0x1000;
constexpr Address kFirst = 0x10000;       // readable
constexpr Address kSecond = 0x11000;      // readable, right after the first
constexpr Address kNoAccess = 0x12000;    // mapped, not readable
constexpr Address kNothing = 0x13000;     // not mapped
constexpr Address kTopPage = 0xFFFFF000;  // the last page of the 32-bit space

using Range = std::pair<Address, std::size_t>;  // address, size

struct Case {
  const char* what;
  std::vector<Range> reads;
  std::vector<Range> asked;  // what the port is asked for, in order: shared pages, then the rest
};

// Bytes that differ from page to page and within one, so a byte from the wrong place shows.
std::vector<std::byte> Pattern(Address base, std::size_t size) {
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::byte>((base >> 12) * 31 + i * 7);
  }
  return bytes;
}

class PageGroupedReadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port_.AddProcess(kPid, PointerWidth::Bits32, "pages.exe"));
    ASSERT_TRUE(port_.MapRegion(kPid, {kFirst, Pattern(kFirst, 2 * kPage), page::kReadWrite}));
    ASSERT_TRUE(port_.MapRegion(kPid, {kNoAccess, Pattern(kNoAccess, kPage), page::kNoAccess}));
    ASSERT_TRUE(port_.MapRegion(kPid, {kTopPage, Pattern(kTopPage, kPage), page::kReadOnly}));
    const auto handle = port_.Open(kPid);
    ASSERT_TRUE(handle.has_value());
    handle_ = *handle;
  }

  // Runs the batch with the port's reads counted; each element must be what a read of its own
  // gives, a failed one all zeros.
  void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<std::byte>> buffers;
    for (const auto& [address, size] : c.reads) buffers.emplace_back(size, std::byte{0x55});
    std::vector<ScatterRead> reads;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      reads.push_back({c.reads[i].first, buffers[i], false});
    }
    std::vector<Range> asked;
    const std::size_t done = ReadPageGrouped(reads, [&](Address address, std::span<std::byte> out) {
      asked.emplace_back(address, out.size());
      return port_.Read(handle_, address, out);
    });

    std::size_t expectedDone = 0;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      std::vector<std::byte> alone(c.reads[i].second, std::byte{0x55});
      const bool ok = port_.Read(handle_, c.reads[i].first, alone);
      expectedDone += ok ? 1 : 0;
      EXPECT_EQ(reads[i].ok, ok) << "read " << i;
      EXPECT_EQ(buffers[i], alone) << "read " << i;
    }
    EXPECT_EQ(done, expectedDone);
    EXPECT_EQ(asked, c.asked);
  }

  InMemoryProcessPort port_;
  ProcessHandle handle_;
};

TEST_F(PageGroupedReadsTest, EachReadGetsWhatItGetsAloneFromAsFewReadsAsItsPagesAllow) {
  const Address wraps = ~Address{0} - 3;
  const Case cases[] = {
      {"reads in one page share one read of it",
       {{kFirst + 0x10, 4}, {kFirst + 0x20, 8}, {kFirst + 0xFF8, 8}, {kFirst + 0x10, 4}},
       {{kFirst, kPage}}},
      {"a read alone on its page is made as it is", {{kSecond + 0x10, 4}}, {{kSecond + 0x10, 4}}},
      {"a read over two shared pages takes its bytes from both, read together",
       {{kFirst, 4}, {kSecond + 8, 4}, {kFirst + 0xFFE, 4}},
       {{kFirst, 2 * kPage}}},
      {"shared pages that are not neighbours are read apart",
       {{kFirst, 4}, {kFirst + 8, 4}, {kNothing, 4}, {kNothing + 8, 4}},
       {{kFirst, kPage}, {kNothing, kPage}}},
      {"a read over a page that cannot be read fails without a read of its own",
       {{kNoAccess - 2, 4}, {kNoAccess + 0x10, 4}, {kNoAccess + 0x20, 4}},
       {{kNoAccess, kPage}}},
      {"every read of a page nothing maps fails",
       {{kNothing, 4}, {kNothing + 0x800, 8}},
       {{kNothing, kPage}}},
      {"a read over a shared page and one of its own is made as it is",
       {{kSecond + 0x10, 4}, {kSecond + 0xFFE, 4}},
       {{kSecond, kPage}, {kSecond + 0xFFE, 4}}},
      {"the top page of the space, and a read past it",
       {{kTopPage + 0xFF8, 8}, {kTopPage + 0xFFC, 8}},
       {{kTopPage, kPage}, {kTopPage + 0xFFC, 8}}},
      {"an empty read, one longer than a page and one past 2^64 are made as they are",
       {{kFirst + 0x10, 0}, {kFirst, 2 * kPage}, {wraps, 8}, {kFirst + 0x18, 8}},
       {{kFirst + 0x10, 0}, {kFirst, 2 * kPage}, {wraps, 8}, {kFirst + 0x18, 8}}},
  };
  for (const Case& c : cases) Check(c);
}

// A sweep's batch: thousands of reads over neighbouring pages, in no order. Its pages are read
// together; when one of them cannot be read, each page is read on its own.
TEST_F(PageGroupedReadsTest, ASweepReadsItsPagesTogetherAndEachAloneWhenOneFails) {
  Case readable{"readable pages", {}, {{kFirst, 2 * kPage}}};
  Case withHoles{"with pages that cannot be read",
                 {},
                 {{kFirst, 4 * kPage},
                  {kFirst, kPage},
                  {kSecond, kPage},
                  {kNoAccess, kPage},
                  {kNothing, kPage}}};
  for (Address k = 0; k < 1000; ++k) {
    readable.reads.emplace_back(kFirst + (k * 4099) % (2 * kPage - 8), 8);
    withHoles.reads.emplace_back(kNothing + (k * 8) % kPage, 8);
    withHoles.reads.emplace_back(kFirst + (k * 4099) % (4 * kPage - 8), 8);
  }
  Check(readable);
  Check(withHoles);
}

}  // namespace
}  // namespace velmora::platform
