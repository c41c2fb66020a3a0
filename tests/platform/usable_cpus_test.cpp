// The CPUs a process may use: its affinity, and the CPU limit of its cgroup v2 control group and
// the groups above it.

#include "platform/usable_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/linux/cgroup_cpu_limit.h"

namespace velmora::platform {
namespace {

using procfs::ControlGroupCpuLimit;
using procfs::ControlGroupPath;
using procfs::CpuLimitOf;

// A cpu.max text is "quota period", and its count is the quota divided by the period, rounded up:
// 150000/100000 = 1.5 gives 2, and 1000/100000 gives 1. "max", a zero period, a missing period, a
// negative quota and an empty text give no limit.
TEST(CpuLimitOf, RoundsTheQuotaPerPeriodUp) {
  struct Case {
    const char* text;
    std::optional<unsigned> cpus;
  };
  const Case cases[] = {
      {"max 100000\n", std::nullopt}, {"400000 100000\n", 4u},       {"150000 100000", 2u},
      {"1000 100000\n", 1u},          {"100000 0\n", std::nullopt},  {"", std::nullopt},
      {"100000\n", std::nullopt},     {"-5 100000\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CpuLimitOf(c.text), c.cpus) << '"' << c.text << '"';
}

// A /proc/<pid>/cgroup line is "id:controllers:path"; only the line with id 0 and no controllers
// counts, and without it there is no path.
TEST(ControlGroupPath, TakesTheUnifiedHierarchysLine) {
  struct Case {
    const char* text;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"0::/user.slice/session-2.scope\n", "/user.slice/session-2.scope"},
      {"4:memory:/box/one\n1:cpu:/\n0::/box\n", "/box"},
      {"0::/\n", "/"},
      {"4:memory:/box\n1:cpu:/\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlGroupPath(c.text), c.path) << c.text;
}

class ControlGroupTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "cgroupXXXXXX").string();
    // mkdtemp replaces the XXXXXX of the pattern in place, so root_ holds the created directory's
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "a" / "b" / "c");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Limit(const char* group, const char* cpuMax) {
    std::ofstream(root_ / group / "cpu.max") << cpuMax;
  }
  std::optional<unsigned> LimitOf(const char* path) {
    return ControlGroupCpuLimit(root_.string(), path);
  }
  std::filesystem::path root_;
};

// Limits of a group and its ancestors combine by the minimum. With a at 3 and b at 2, /a/b/c gives
// 2, while /a gives 3 because b is not above it.
TEST_F(ControlGroupTree, TheTightestLimitOnTheWayUpCounts) {
  EXPECT_EQ(LimitOf("/a/b/c"), std::nullopt);
  Limit("a/b/c", "max 100000\n");
  Limit("a", "300000 100000\n");
  EXPECT_EQ(LimitOf("/a/b/c"), 3u);
  Limit("a/b", "150000 100000\n");
  EXPECT_EQ(LimitOf("/a/b/c"), 2u);
  EXPECT_EQ(LimitOf("/a"), 3u);
  // An empty group name writes root_/cpu.max, which then caps every path at 1.
  Limit("", "100000 100000\n");  // the tree's own root
  EXPECT_EQ(LimitOf("/a/b/c"), 1u);
  EXPECT_EQ(LimitOf("/"), 1u);
}

// The count follows the calling thread's affinity, which a team's threads inherit.
TEST(UsableCpuCount, FollowsTheAffinity) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  const unsigned all = UsableCpuCount();
  EXPECT_GE(all, 1u);
  EXPECT_LE(all, static_cast<unsigned>(CPU_COUNT(&original)));

  cpu_set_t fewer;
  CPU_ZERO(&fewer);
  int kept = 0;
  // Affinity is narrowed to the first one, then the first two, of the original CPUs. The count
  // must equal min(all, kept), because a cgroup limit may already hold it below kept.
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (CPU_ISSET(cpu, &original)) {
      CPU_SET(cpu, &fewer);
      ++kept;
      ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
      EXPECT_EQ(UsableCpuCount(), std::min(all, static_cast<unsigned>(kept)));
    }
  }
  // Restores the thread's original affinity so later tests in this process see every CPU again.
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
  EXPECT_EQ(UsableCpuCount(), all);
}

}  // namespace
}  // namespace velmora::platform
