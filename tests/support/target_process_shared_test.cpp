// The helper targets on every platform: the pages hold what the layout says, commands answer,
// and a target ends when its input ends or its arguments are wrong.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_pages.h"

namespace velmora::test {
namespace {

using platform::PointerWidth;
namespace layout = target_layout;

// Runs once for each width in TargetProcess::Widths(); the suite is instantiated at the end of the
// file.
class TargetProcessTest : public ::testing::TestWithParam<PointerWidth> {};

TEST_P(TargetProcessTest, PagesHoldTheLayout) {
  TargetProcess target(GetParam());
  VELMORA_ASSERT_TARGET_READY(target);

  // The page list depends on the width, so it is chosen from the test parameter.
  for (const layout::PageImage& page : layout::TargetPages(GetParam() == PointerWidth::Bits64)) {
    SCOPED_TRACE(page.base);
    const auto bytes = target.ReadMemory(page.base, page.bytes.size());
    // A page with no access must refuse the read command, which ReadMemory turns into nullopt.
    if (page.access == layout::PageAccess::kNone) {
      EXPECT_FALSE(bytes.has_value());
      continue;
    }
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::memcmp(bytes->data(), page.bytes.data(), page.bytes.size()), 0);
  }
}

TEST_P(TargetProcessTest, WritesLandAndProtectionIsHonoured) {
  TargetProcess target(GetParam());
  VELMORA_ASSERT_TARGET_READY(target);

  // The read from 6007FF covers one byte on each side of the three written, so "00A1B2C300" shows
  // that the write landed exactly and left its neighbours alone.
  EXPECT_EQ(target.Command("write 600800 A1B2C3"), "ok");
  EXPECT_EQ(target.Command("read 6007FF 5"), "00A1B2C300");
  EXPECT_EQ(target.Command("write 710000 00"), "error not writable");
  // The refused write left the page unchanged, so it still reads its original bytes.
  EXPECT_EQ(target.Command("read 710000 2"), "5A5A");
  // Two bytes from 700FFF reach into the next page; the whole write is refused, not done in part.
  EXPECT_EQ(target.Command("write 700FFF 0000"), "error not writable");
  EXPECT_EQ(target.Command("protect 710000 1000 rw"), "ok");
  EXPECT_EQ(target.Command("write 710000 00"), "ok");
  EXPECT_EQ(target.Command("unmap 500000 1000"), "ok");
  EXPECT_EQ(target.Command("read 500000 1"), "error not readable");
  // A page mapped again after unmap reads as zero, not as its old contents.
  EXPECT_EQ(target.Command("map 500000 1000 r"), "ok");
  EXPECT_EQ(target.Command("read 500000 1"), "00");
  EXPECT_TRUE(target.Command("write zz 00")->starts_with("error usage"));
  EXPECT_EQ(target.Command("jump 0"), "error unknown command");
}

TEST_P(TargetProcessTest, EndsWhenItsInputEnds) {
  TargetProcess target(GetParam());
  VELMORA_ASSERT_TARGET_READY(target);

  // Closing stdin is all the target needs to end by itself, and exit status 0 shows a clean exit.
  EXPECT_TRUE(target.EndInputAndWait());
  EXPECT_EQ(target.ExitStatus(), 0);
}

TEST_P(TargetProcessTest, UnknownArgumentIsRefused) {
  TargetProcess target(GetParam(), {"--no-such-mode"});
  // Skips only when the platform cannot run this width at all; any other failure to start fails
  // the test.
  if (const auto& whyNot = target.CannotRunHere(); whyNot) GTEST_SKIP() << *whyNot;
  EXPECT_FALSE(target.Ready());
  // The target still has to end once its input is closed, and status 2 shows it refused the
  // argument rather than crashing.
  EXPECT_TRUE(target.EndInputAndWait());
  EXPECT_EQ(target.ExitStatus(), 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, TargetProcessTest, ::testing::ValuesIn(TargetProcess::Widths()),
                         [](const auto& param) {
                           return param.param == PointerWidth::Bits32 ? "Target32" : "Target64";
                         });

}  // namespace
}  // namespace velmora::test
