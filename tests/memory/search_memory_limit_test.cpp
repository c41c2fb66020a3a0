// A search whose hits cannot be held says that it failed, never that it found nothing: a child
// of the test searches a target's 256 MiB of zeros for eight zero bytes (32 Mi hits, 256 MiB as
// a list) under an address-space limit that leaves it far less.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "memory/process_memory.h"
#include "tests/support/target_process.h"

namespace velmora::memory {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Runs the search in a child under the limit; the child's exit code is its result + 2.
int SearchInChildUnderLimit(platform::ProcessId pid, rlim_t extraBytes) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // What the child has mapped so far, from its own status, plus the allowance.
    rlim_t mapped = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      unsigned long long kib = 0;
      while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1) mapped = kib * 1024;
      }
      std::fclose(status);
    }
    limit.rlim_cur = mapped + extraBytes;
    if (mapped == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
    HitAddressList hits;
    const std::int32_t found = ProcessMemory().SearchPattern(pid, ByteString(8, 0), hits);
    _exit(found == ProcessMemory::kSearchFailed && hits.empty() ? 1 : found == 0 ? 2 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SearchMemoryLimit, HitsThatCannotBeHeldAreAFailure) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address limit";
  test::TargetProcess target(platform::PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  ASSERT_EQ(target.Command("map 20000000 10000000 rw"), "ok");  // 256 MiB, never touched
  EXPECT_EQ(SearchInChildUnderLimit(target.Pid(), 96 << 20), 1)
      << "1: failed, 2: nothing found, 3: hits, 100: no limit could be set";
}

}  // namespace
}  // namespace velmora::memory
