// The Windows helper target's owner: a target never outlives it, and there is a target of the
// build's own width only.

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/target_process.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;

// Derived from the pointer size, as Widths() is, so it is the only width with a target.
constexpr PointerWidth kOwnWidth = sizeof(void*) == 8 ? PointerWidth::Bits64 : PointerWidth::Bits32;
constexpr PointerWidth kOtherWidth =
    kOwnWidth == PointerWidth::Bits64 ? PointerWidth::Bits32 : PointerWidth::Bits64;

bool ProcessRuns(platform::ProcessId pid) {
  // OpenProcess fails once the process object is gone, and an exited process that is still open
  // reports a code other than STILL_ACTIVE; both count as not running.
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (process == nullptr) return false;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

TEST(WindowsTargetProcess, KillLeavesNoProcessBehind) {
  TargetProcess target(kOwnWidth);
  ASSERT_TRUE(target.Ready()) << target.Error();
  ASSERT_TRUE(ProcessRuns(target.Pid()));

  target.Kill();
  EXPECT_FALSE(ProcessRuns(target.Pid()));
  // Only the presence of a status is checked here.
  EXPECT_TRUE(target.ExitStatus().has_value());
  EXPECT_FALSE(target.Command("read 600000 4").has_value());
}

TEST(WindowsTargetProcess, DestructorKills) {
  platform::ProcessId pid = 0;
  {
    TargetProcess target(kOwnWidth);
    ASSERT_TRUE(target.Ready()) << target.Error();
    pid = target.Pid();
  }
  // Leaving the scope runs the destructor, which must end the target before the pid is probed.
  EXPECT_FALSE(ProcessRuns(pid));
}

TEST(WindowsTargetProcess, NoTargetOfTheOtherWidthIsBuilt) {
  // Widths() offers only the own width, and a target of the other width never becomes ready.
  EXPECT_EQ(TargetProcess::Widths(), std::vector<PointerWidth>{kOwnWidth});
  TargetProcess target(kOtherWidth);
  EXPECT_FALSE(target.Ready());
}

}  // namespace
}  // namespace velmora::test
