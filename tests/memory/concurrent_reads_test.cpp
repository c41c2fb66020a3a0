// Several threads read at expressions through one object at once, as the traversal worker and the
// watch timer do; each call must give what it gives alone (and the run must stay free of data
// races under ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "memory/process_memory.h"
#include "tests/support/target_process.h"

namespace velmora::memory {
namespace {

TEST(ConcurrentReads, ThreadsShareOneObject) {
  // Any target this platform has: the expressions read the same pages at either width.
  test::TargetProcess target(test::TargetProcess::Widths().front());
  ASSERT_TRUE(target.Ready()) << target.Error();
  const ProcessMemory memory;
  const std::string expressions[] = {"400000+10+0", "700FFD", "701000+400000+10", ""};
  std::vector<ByteString> alone;
  for (const auto& expression : expressions) {
    alone.push_back(memory.ReadBytesAtExpression(target.Pid(), expression, 8));
  }

  constexpr int kThreads = 6;
  constexpr int kRounds = 200;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const std::size_t i = static_cast<std::size_t>(t + round) % std::size(expressions);
        if (memory.ReadBytesAtExpression(target.Pid(), expressions[i], 8) != alone[i]) {
          ++mismatches;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace velmora::memory
