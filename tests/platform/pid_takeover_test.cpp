// A handle outlives its process, and the pid may pass to a new process: nothing done through the
// old handle may reach the new one. The new process is made to take the pid through the
// kernel's last-pid setting, which needs privileges the test may not have.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/confirmed_reads.h"
#include "platform/process_port.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

constexpr const char* kLastPid = "/proc/sys/kernel/ns_last_pid";

// A 64-bit helper target under this very pid, or nullptr when none could be had.
std::unique_ptr<test::TargetProcess> StartUnderPid(ProcessId pid) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    {
      std::ofstream lastPid(kLastPid);
      if (!(lastPid << pid - 1 << std::flush)) return nullptr;
    }
    auto target = std::make_unique<test::TargetProcess>(PointerWidth::Bits64);
    if (target->Ready() && target->Pid() == pid) return target;
  }
  return nullptr;
}

TEST(PidTakeover, AHandleNeverReachesTheProcessThatTookItsPid) {
  if (!std::ofstream(kLastPid)) GTEST_SKIP() << "cannot set " << kLastPid << " (needs root)";
  ProcessPort& port = NativeProcessPort();
  auto first = std::make_unique<test::TargetProcess>(PointerWidth::Bits64);
  ASSERT_TRUE(first->Ready()) << first->Error();
  const ProcessId pid = first->Pid();
  const auto handle = port.Open(pid);
  ASSERT_TRUE(handle.has_value());
  first->Kill();

  const auto second = StartUnderPid(pid);
  if (!second) {
    port.Close(*handle);
    GTEST_SKIP() << "no new process could be started under pid " << pid;
  }
  const std::vector<std::byte> data{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}};
  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port.Read(*handle, layout::kInt32At, out));
  EXPECT_FALSE(port.Write(*handle, layout::kScratchAt, data));
  EXPECT_FALSE(port.SetProtection(*handle, layout::kEdgePage, layout::kPageSize, page::kReadOnly));
  EXPECT_FALSE(port.QueryRegion(*handle, layout::kInt32At).has_value());
  port.Close(*handle);

  // The new process is as it was: its scratch bytes zero, its edge page still writable.
  EXPECT_EQ(second->ReadMemory(layout::kScratchAt, 4), std::vector<std::byte>(4));
  EXPECT_EQ(second->Command("write 700000 AA"), "ok");

  // Opened anew, the pid names the new process.
  const auto fresh = port.Open(pid);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_TRUE(port.Write(*fresh, layout::kScratchAt, data));
  port.Close(*fresh);
  EXPECT_EQ(second->ReadMemory(layout::kScratchAt, 4), data);
}

// Reads made without a check after each one are confirmed at the end of their run: a run on a kept
// handle whose process ended is not confirmed even when its reads reached the process that took
// the pid, and made once more it opens that process anew.
TEST(PidTakeover, ReadsConfirmedAtTheEndNeverPassOffTheNewProcessAsTheOld) {
  if (!std::ofstream(kLastPid)) GTEST_SKIP() << "cannot set " << kLastPid << " (needs root)";
  ProcessPort& port = NativeProcessPort();
  auto first = std::make_unique<test::TargetProcess>(PointerWidth::Bits64);
  ASSERT_TRUE(first->Ready()) << first->Error();
  const ProcessId pid = first->Pid();
  const auto kept = port.OpenForReading(pid);  // kept open after Close, so reopened unchecked
  ASSERT_TRUE(kept.has_value());
  port.Close(*kept);
  first->Kill();

  const auto second = StartUnderPid(pid);
  if (!second) GTEST_SKIP() << "no new process could be started under pid " << pid;
  ASSERT_EQ(second->Command("write 700000 AA"), "ok");

  int runs = 0;
  const auto byte = ReadConfirmed(port, pid, [&](const ProcessHandle* handle) {
    ++runs;
    std::array<std::byte, 1> bytes{};
    if (handle != nullptr) port.Read(*handle, layout::kEdgePage, bytes);
    return bytes[0];
  });
  EXPECT_EQ(byte, std::byte{0xAA});
  // The first run went to the kept handle of the ended process and was not confirmed.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace velmora::platform
