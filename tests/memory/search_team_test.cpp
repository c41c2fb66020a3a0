// The threads a long search shares its parts with: every task runs once, whichever member takes
// it; a task's failure reaches the caller; a team of one is the caller alone.

#include "memory/search_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace velmora::memory::detail {
namespace {

TEST(SearchTeam, RunsEveryTaskOnceInJobAfterJob) {
  SearchTeam team(3);
  const unsigned members = team.StartMembers();
  ASSERT_GE(members, 1u);
  for (const std::size_t count : {0u, 1u, 2u, 500u}) {
    std::vector<std::atomic<int>> runs(count);
    std::atomic<bool> memberInRange{true};
    team.Run(count, [&](std::size_t task, unsigned member) {
      ++runs[task];
      if (member >= members) memberInRange = false;
    });
    for (std::size_t task = 0; task < count; ++task) EXPECT_EQ(runs[task].load(), 1) << task;
    EXPECT_TRUE(memberInRange.load());
  }
}

// Memory running out on a helper thread is the search's failure, told to the caller; the team
// takes the next job as before.
TEST(SearchTeam, ATasksExceptionReachesTheCaller) {
  SearchTeam team(4);
  EXPECT_THROW(team.Run(1000,
                        [](std::size_t task, unsigned) {
                          if (task == 600) throw std::bad_alloc();
                        }),
               std::bad_alloc);
  std::atomic<std::size_t> ran{0};
  team.Run(100, [&](std::size_t, unsigned) { ++ran; });
  EXPECT_EQ(ran.load(), 100u);
}

TEST(SearchTeam, ATeamOfOneIsTheCallerAlone) {
  SearchTeam team(1);
  EXPECT_EQ(team.StartMembers(), 1u);
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false;
  team.Run(50, [&](std::size_t, unsigned) { elsewhere |= std::this_thread::get_id() != caller; });
  EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace velmora::memory::detail
