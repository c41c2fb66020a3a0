// The Linux helper targets' owner: a target never outlives it.

#include "tests/support/target_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/platform_printers.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;

// Signal 0 only probes for the pid. Errors other than ESRCH, such as EPERM, still mean a process
// holds the pid. An unreaped zombie also passes this probe, so a false result shows the child was
// both killed and reaped.
bool ProcessExists(platform::ProcessId pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

class TargetProcessKillTest : public ::testing::TestWithParam<PointerWidth> {};

TEST_P(TargetProcessKillTest, KillLeavesNoProcessBehind) {
  TargetProcess target(GetParam());
  VELMORA_ASSERT_TARGET_READY(target);
  ASSERT_TRUE(ProcessExists(target.Pid()));

  target.Kill();
  EXPECT_FALSE(ProcessExists(target.Pid()));
  // Kill reports a killed target as 128 plus the signal number, so with SIGKILL this is 137.
  EXPECT_EQ(target.ExitStatus(), 128 + SIGKILL);
  // After Kill the target's stdin is closed, so commands fail at once instead of waiting out the
  // timeout.
  EXPECT_FALSE(target.Command("read 600000 4").has_value());
}

TEST(TargetProcessOwner, DestructorKillsAndReaps) {
  platform::ProcessId pid = 0;
  {
    TargetProcess target(PointerWidth::Bits64);
    VELMORA_ASSERT_TARGET_READY(target);
    pid = target.Pid();
  }
  EXPECT_FALSE(ProcessExists(pid));
}

// A copy of the 64-bit helper marked as built for another processor: the kernel refuses to load
// it, as a kernel without 32-bit support refuses the 32-bit helper.
std::filesystem::path ExecutableOfAnotherMachine() {
  // The copy sits in the directory of the 64-bit helper and overwrites any copy left by an earlier
  // run.
  const std::filesystem::path copy =
      std::filesystem::path(TargetProcess::ExecutablePath(PointerWidth::Bits64)).parent_path() /
      "velmora_target_for_another_machine";
  std::filesystem::copy_file(TargetProcess::ExecutablePath(PointerWidth::Bits64), copy,
                             std::filesystem::copy_options::overwrite_existing);
  std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
  // Overwrites the two-byte machine field of the ELF header in place, so execve fails with ENOEXEC
  // while the rest of the file stays valid.
  file.seekp(18);  // e_machine
  const char arm[2] = {0x28, 0x00};
  file.write(arm, 2);
  return copy;
}

TEST(TargetProcessOwner, AnExecutableThisMachineCannotLoadIsAReasonToSkip) {
  const std::filesystem::path foreign = ExecutableOfAnotherMachine();
  // The constructor has either started the target or failed by the time it returns, so the copy
  // can be removed straight away.
  TargetProcess target(foreign.string());
  std::filesystem::remove(foreign);
  EXPECT_FALSE(target.Ready());
  ASSERT_TRUE(target.CannotRunHere().has_value());
  // The skip reason carries the strerror text of ENOEXEC.
  EXPECT_NE(target.CannotRunHere()->find("Exec format error"), std::string::npos);
}

TEST(TargetProcessOwner, AHelperThatFailsAfterStartingIsAFailureNotASkip) {
  // The helper starts but refuses its argument, so it is a failure to report, not a reason to
  // skip.
  TargetProcess refusing(PointerWidth::Bits64, {"--no-such-mode"});
  EXPECT_FALSE(refusing.Ready());
  EXPECT_FALSE(refusing.CannotRunHere().has_value());

  // A missing file also fails without a skip reason; only an executable the kernel cannot load
  // yields one.
  TargetProcess missing("/nonexistent/velmora_target64");
  EXPECT_FALSE(missing.Ready());
  EXPECT_FALSE(missing.CannotRunHere().has_value());
}

// Both widths are listed explicitly, since both have a target on Linux.
INSTANTIATE_TEST_SUITE_P(Widths, TargetProcessKillTest,
                         ::testing::Values(PointerWidth::Bits32, PointerWidth::Bits64),
                         [](const auto& param) {
                           return param.param == PointerWidth::Bits32 ? "Target32" : "Target64";
                         });

}  // namespace
}  // namespace velmora::test
