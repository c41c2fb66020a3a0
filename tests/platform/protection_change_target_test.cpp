// Protection changes of the Linux backend on real targets: a target under seccomp is left alone
// (the call run inside it could raise SIGSYS or kill it), and changes to one target from several
// threads at once all succeed, one after the other.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process_port.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

// Running or sleeping, not ended: its state letter in /proc/PID/stat is none of Z, X.
bool IsAlive(ProcessId pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
         line[close + 2] != 'X';
}

TEST(ProtectionChangeOnTargets, ATargetUnderSeccompIsLeftAlone) {
  for (const char* mode : {"trap", "kill", "strict"}) {
    SCOPED_TRACE(mode);
    test::TargetProcess target(PointerWidth::Bits64);
    ASSERT_TRUE(target.Ready()) << target.Error();
    ASSERT_EQ(target.Command(std::string("seccomp ") + mode), "ok");
    ProcessPort& port = NativeProcessPort();
    const auto handle = port.Open(target.Pid());
    ASSERT_TRUE(handle.has_value());
    EXPECT_FALSE(
        port.SetProtection(*handle, layout::kEdgePage, layout::kPageSize, page::kReadOnly));
    port.Close(*handle);
    EXPECT_TRUE(IsAlive(target.Pid()));
    // Strict mode ends the target at its next command, the filters do not.
    if (std::string(mode) != "strict") {
      EXPECT_EQ(target.Command("write 700000 AA"), "ok");
    }
  }
}

TEST(ProtectionChangeOnTargets, ChangesFromSeveralThreadsAtOnceAllSucceed) {
  test::TargetProcess target(PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  ProcessPort& port = NativeProcessPort();
  const auto handle = port.Open(target.Pid());
  ASSERT_TRUE(handle.has_value());
  std::atomic<int> refused = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const std::uint32_t protect = (i + t) % 2 != 0 ? page::kReadOnly : page::kReadWrite;
        if (!port.SetProtection(*handle, layout::kEdgePage, layout::kPageSize, protect)) {
          ++refused;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  port.Close(*handle);
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(IsAlive(target.Pid()));
}

}  // namespace
}  // namespace velmora::platform
