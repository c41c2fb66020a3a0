// The ports' scattered reads against their single reads: the Linux backend's process_vm_readv
// form on a real helper target (calls that stop at a range they cannot read, ranges on a page that
// just failed, ranges past the user space) and the one-read-per-element form of the in-memory
// backend give each element exactly what Read gives it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"
#include "tests/support/in_memory_layout.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

// Ranges of every kind, many more than one call takes.
std::vector<std::pair<Address, std::size_t>> Ranges() {
  std::vector<std::pair<Address, std::size_t>> ranges;
  for (int k = 0; k < 1500; ++k) {
    const auto step = static_cast<Address>(k);
    ranges.emplace_back(layout::kChainThird + step % 0x800, 8);          // readable
    ranges.emplace_back(layout::kUnreadablePage + step % 0x800, 8);      // no access
    if (k % 3 == 0) ranges.emplace_back(layout::kEdgePage + 0xFFC, 8);   // straddles into it
    if (k % 5 == 0) ranges.emplace_back(0x10000000 + step * 0x1000, 4);  // nothing mapped
  }
  ranges.emplace_back(layout::kEdgePage + 0xFF8, 8);  // the last readable bytes
  ranges.emplace_back(UserSpaceEnd(PointerWidth::Bits64) - 4, 8);
  ranges.emplace_back(layout::kReadOnlyPage, 0);
  return ranges;
}

void ExpectSameAsSingleReads(ProcessPort& port, ProcessId pid) {
  const auto handle = port.Open(pid);
  ASSERT_TRUE(handle);
  const auto ranges = Ranges();
  std::vector<std::byte> buffer(ranges.size() * 8, std::byte{0x55});
  std::vector<ScatterRead> reads;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    reads.push_back({ranges[i].first, std::span(buffer).subspan(i * 8, ranges[i].second), false});
  }
  std::size_t expectedDone = 0;
  const std::size_t done = port.ReadScattered(*handle, reads);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    std::vector<std::byte> single(ranges[i].second);
    const bool ok = port.Read(*handle, ranges[i].first, single);
    expectedDone += ok ? 1 : 0;
    ASSERT_EQ(reads[i].ok, ok) << std::hex << ranges[i].first;
    ASSERT_TRUE(std::ranges::equal(reads[i].out, single)) << std::hex << ranges[i].first;
  }
  EXPECT_EQ(done, expectedDone);
  port.Close(*handle);
}

TEST(ScatteredReads, LinuxBackendGivesWhatSingleReadsGive) {
  test::TargetProcess target(PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  ExpectSameAsSingleReads(NativeProcessPort(), target.Pid());
}

TEST(ScatteredReads, InMemoryBackendGivesWhatSingleReadsGive) {
  InMemoryProcessPort port;
  ASSERT_TRUE(test::AddLayoutProcess(port, 50, PointerWidth::Bits64, "layout"));
  ExpectSameAsSingleReads(port, 50);
}

// A handle whose process has ended reads nothing, even when its pid names a process again.
TEST(ScatteredReads, NothingOfAnEndedTarget) {
  ProcessPort& port = NativeProcessPort();
  test::TargetProcess target(PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  const auto handle = port.Open(target.Pid());
  ASSERT_TRUE(handle);
  std::vector<std::byte> bytes(8, std::byte{0x55});
  std::vector<ScatterRead> reads = {{layout::kChainThird, bytes, false}};
  EXPECT_EQ(port.ReadScattered(*handle, reads), 1u);
  target.Kill();
  EXPECT_EQ(port.ReadScattered(*handle, reads), 0u);
  EXPECT_FALSE(reads[0].ok);
  EXPECT_EQ(bytes, std::vector<std::byte>(8));
  port.Close(*handle);
}

}  // namespace
}  // namespace velmora::platform
