// The Linux helper targets' owner: a target never outlives it.

#include "tests/support/target_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "tests/support/platform_printers.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;

bool ProcessExists(platform::ProcessId pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

class TargetProcessKillTest : public ::testing::TestWithParam<PointerWidth> {};

TEST_P(TargetProcessKillTest, KillLeavesNoProcessBehind) {
  TargetProcess target(GetParam());
  ASSERT_TRUE(target.Ready()) << target.Error();
  ASSERT_TRUE(ProcessExists(target.Pid()));

  target.Kill();
  EXPECT_FALSE(ProcessExists(target.Pid()));
  EXPECT_EQ(target.ExitStatus(), 128 + SIGKILL);
  EXPECT_FALSE(target.Command("read 600000 4").has_value());
}

TEST(TargetProcessOwner, DestructorKillsAndReaps) {
  platform::ProcessId pid = 0;
  {
    TargetProcess target(PointerWidth::Bits64);
    ASSERT_TRUE(target.Ready()) << target.Error();
    pid = target.Pid();
  }
  EXPECT_FALSE(ProcessExists(pid));
}

INSTANTIATE_TEST_SUITE_P(Widths, TargetProcessKillTest,
                         ::testing::Values(PointerWidth::Bits32, PointerWidth::Bits64),
                         [](const auto& param) {
                           return param.param == PointerWidth::Bits32 ? "Target32" : "Target64";
                         });

}  // namespace
}  // namespace velmora::test
