// The Windows helper target and its owner: the pages hold what the layout says, commands answer,
// and a target never outlives its owner.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "tests/support/target_process.h"
#include "tests/targets/target_pages.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;
namespace layout = target_layout;

bool ProcessRuns(platform::ProcessId pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (process == nullptr) return false;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

TEST(WindowsTargetProcess, PagesHoldTheLayout) {
  TargetProcess target(PointerWidth::Bits32);
  ASSERT_TRUE(target.Ready()) << target.Error();

  for (const layout::PageImage& page : layout::TargetPages(false)) {
    SCOPED_TRACE(page.base);
    const auto bytes = target.ReadMemory(page.base, page.bytes.size());
    if (page.access == layout::PageAccess::kNone) {
      EXPECT_FALSE(bytes.has_value());
      continue;
    }
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::memcmp(bytes->data(), page.bytes.data(), page.bytes.size()), 0);
  }
}

TEST(WindowsTargetProcess, WritesLandAndProtectionIsHonoured) {
  TargetProcess target(PointerWidth::Bits32);
  ASSERT_TRUE(target.Ready()) << target.Error();

  EXPECT_EQ(target.Command("write 600800 A1B2C3"), "ok");
  EXPECT_EQ(target.Command("read 6007FF 5"), "00A1B2C300");
  EXPECT_EQ(target.Command("write 710000 00"), "error not writable");
  EXPECT_EQ(target.Command("read 710000 2"), "5A5A");
  EXPECT_EQ(target.Command("write 700FFF 0000"), "error not writable");
  EXPECT_EQ(target.Command("protect 710000 1000 rw"), "ok");
  EXPECT_EQ(target.Command("write 710000 00"), "ok");
  EXPECT_EQ(target.Command("unmap 500000 1000"), "ok");
  EXPECT_EQ(target.Command("read 500000 1"), "error not readable");
  EXPECT_EQ(target.Command("map 500000 1000 r"), "ok");
  EXPECT_EQ(target.Command("read 500000 1"), "00");
  EXPECT_TRUE(target.Command("write zz 00")->starts_with("error usage"));
  EXPECT_EQ(target.Command("jump 0"), "error unknown command");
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

TEST(WindowsTargetProcess, EndsWhenItsInputEnds) {
  TargetProcess target(PointerWidth::Bits32);
  ASSERT_TRUE(target.Ready()) << target.Error();

  EXPECT_TRUE(target.EndInputAndWait());
  EXPECT_EQ(target.ExitStatus(), 0);
}

TEST(WindowsTargetProcess, UnknownArgumentIsRefused) {
  TargetProcess target(PointerWidth::Bits32, {"--no-such-mode"});
  EXPECT_FALSE(target.Ready());
  EXPECT_TRUE(target.EndInputAndWait());
  EXPECT_EQ(target.ExitStatus(), 2);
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
