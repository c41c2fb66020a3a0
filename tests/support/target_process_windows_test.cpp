// The Windows helper target's owner: a target never outlives it, and there is no 64-bit one.

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/target_process.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;

bool ProcessRuns(platform::ProcessId pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (process == nullptr) return false;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

TEST(WindowsTargetProcess, KillLeavesNoProcessBehind) {
  TargetProcess target(PointerWidth::Bits32);
  ASSERT_TRUE(target.Ready()) << target.Error();
  ASSERT_TRUE(ProcessRuns(target.Pid()));

  target.Kill();
  EXPECT_FALSE(ProcessRuns(target.Pid()));
  EXPECT_TRUE(target.ExitStatus().has_value());
  EXPECT_FALSE(target.Command("read 600000 4").has_value());
}

TEST(WindowsTargetProcess, DestructorKills) {
  platform::ProcessId pid = 0;
  {
    TargetProcess target(PointerWidth::Bits32);
    ASSERT_TRUE(target.Ready()) << target.Error();
    pid = target.Pid();
  }
  EXPECT_FALSE(ProcessRuns(pid));
}

TEST(WindowsTargetProcess, NoSixtyFourBitTargetIsBuilt) {
  TargetProcess target(PointerWidth::Bits64);
  EXPECT_FALSE(target.Ready());
}

}  // namespace
}  // namespace velmora::test
