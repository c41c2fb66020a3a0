// What only the Linux backend on real processes shows: the types of real mappings, processes
// that cannot be opened, and the names the process list gives.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/process_port.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"

namespace velmora::platform {
namespace {

// Turns a pointer into the integer address type, so it can be passed to the port and compared with
// the bounds of the region returned.
Address AddressOf(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}

// A function of this executable, for its address.
[[gnu::noinline]] int ExecutableCode() {
  // Only the address of this function is used; the value it returns is never read.
  return 7;
}

// Takes a fresh process list on each call and copies out the first entry with a matching pid. A
// failed listing and a pid that is absent both give nullopt, so a caller cannot tell one from the
// other.
std::optional<ProcessEntry> ListedEntry(ProcessId pid) {
  const auto list = NativeProcessPort().ListProcesses();
  if (!list) return std::nullopt;
  const auto entry = std::ranges::find(*list, pid, &ProcessEntry::pid);
  if (entry == list->end()) return std::nullopt;
  return *entry;
}

// Each test opens a new handle on the test process itself, and TearDown closes it only when Open
// succeeded. The width check means the test binary has to be built as 64-bit.
class OwnProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = NativeProcessPort().Open(static_cast<ProcessId>(getpid()));
    ASSERT_TRUE(handle_.has_value());
    EXPECT_EQ(handle_->width, PointerWidth::Bits64);
  }
  void TearDown() override {
    if (handle_) NativeProcessPort().Close(*handle_);
  }
  // Dereferences handle_ without a check, so it may only be called once SetUp has passed its
  // assertion.
  std::optional<RegionInfo> Query(const void* pointer) {
    return NativeProcessPort().QueryRegion(*handle_, AddressOf(pointer));
  }

  std::optional<ProcessHandle> handle_;
};

// Each case needs the region holding the pointer to be committed, to have the listed type and
// protection, and to contain the pointer, with base <= address < base + size.
TEST_F(OwnProcess, RegionTypesFollowWhatBacksTheMemory) {
  const int onStack = 0;
  // Anonymous but MAP_SHARED memory, which is expected to count as mapped rather than private.
  void* shared = mmap(nullptr, 0x1000, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  // The pid in the file name keeps separate runs of the test from using the same file.
  const std::filesystem::path dataPath =
      std::filesystem::temp_directory_path() / ("velmora_map_" + std::to_string(getpid()));
  { std::ofstream(dataPath) << std::string(0x1000, 'd'); }
  const int fd = open(dataPath.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  void* file = mmap(nullptr, 0x1000, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after the descriptor is closed and the file is removed, so this case
  // also covers a data file that no longer exists on disk.
  close(fd);
  std::filesystem::remove(dataPath);
  ASSERT_NE(file, MAP_FAILED);

  struct Case {
    const char* what;
    const void* pointer;
    std::uint32_t type;
    std::uint32_t protect;
  };
  const Case cases[] = {
      {"code of this executable", reinterpret_cast<const void*>(&ExecutableCode),
       region_type::kImage, page::kExecuteRead},
      {"code of the C library", reinterpret_cast<const void*>(&::getpid), region_type::kImage,
       page::kExecuteRead},
      {"the stack", &onStack, region_type::kPrivate, page::kReadWrite},
      {"shared memory", shared, region_type::kMapped, page::kReadWrite},
      {"a mapped data file", file, region_type::kMapped, page::kReadOnly},
  };
  for (const Case& c : cases) {
    const auto region = Query(c.pointer);
    ASSERT_TRUE(region.has_value()) << c.what;
    EXPECT_EQ(region->type, c.type) << c.what << " " << ::testing::PrintToString(*region);
    EXPECT_EQ(region->protect, c.protect) << c.what;
    EXPECT_EQ(region->state, region_state::kCommit) << c.what;
    EXPECT_LE(region->base, AddressOf(c.pointer));
    EXPECT_GT(region->base + region->size, AddressOf(c.pointer));
  }
  munmap(shared, 0x1000);
  munmap(file, 0x1000);
}

// The expected name is the last path component of the executable that /proc/self/exe links to.
TEST_F(OwnProcess, IsListedUnderItsExecutableFileName) {
  const auto entry = ListedEntry(static_cast<ProcessId>(getpid()));
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

// Tries pid 0, pid_max itself (which the kernel never hands out, since pids stay below it) and two
// values near the top of the 32-bit range.
TEST(LinuxProcessPort, OpenRefusesPidsThatNameNoProcess) {
  std::ifstream pidMaxFile("/proc/sys/kernel/pid_max");
  ProcessId pidMax = 0;
  // If the file cannot be read, pidMax stays 0 and the assertion below stops the test.
  pidMaxFile >> pidMax;
  ASSERT_GT(pidMax, 0u);
  for (const ProcessId pid : {ProcessId{0}, pidMax, ProcessId{0x7FFFFFFF}, ProcessId{0xFFFFFFFF}}) {
    EXPECT_FALSE(NativeProcessPort().Open(pid).has_value()) << pid;
  }
}

// Ended but not yet reaped: the pid is still taken, but there is no memory left to read.
TEST(LinuxProcessPort, OpenRefusesAProcessThatHasEndedButNotBeenReaped) {
  // The child leaves at once through _exit, so it never runs the test framework's exit handlers.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  // A pidfd becomes readable when its process exits. Polling for up to 10 seconds and expecting
  // exactly one ready descriptor confirms that the child has ended before Open is tried.
  const int pidFd = pidfd_open(child, 0);
  ASSERT_GE(pidFd, 0);
  pollfd ended{pidFd, POLLIN, 0};
  ASSERT_EQ(poll(&ended, 1, 10000), 1);
  close(pidFd);

  EXPECT_FALSE(NativeProcessPort().Open(static_cast<ProcessId>(child)).has_value());
  // The child is reaped only after the check, so the pid stays taken while Open is called.
  waitpid(child, nullptr, 0);
}

// A copy of the target under a long name that is not valid GBK, deleted once it runs: the list
// shows the file's full name as raw bytes, without the kernel's " (deleted)".
TEST(LinuxProcessPort, ListsTheFullFileNameAsRawBytes) {
  // The name is longer than the kernel's 15-character command name, so a list that gives it in
  // full cannot be using that short name alone.
  const std::string name = "velmora_target_with_a_long_name_\x81\xFF";
  const std::filesystem::path original = test::TargetProcess::ExecutablePath(PointerWidth::Bits64);
  const std::filesystem::path copy = original.parent_path() / name;
  std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
  test::TargetProcess target(copy.string());
  // The copy is removed while the target still runs, so the executable the target runs no longer
  // exists on disk.
  std::filesystem::remove(copy);
  VELMORA_ASSERT_TARGET_READY(target);

  const auto entry = ListedEntry(target.Pid());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->name, name);

  // Open must still work on a process whose executable was deleted, and must still report the
  // width as 64-bit.
  const auto handle = NativeProcessPort().Open(target.Pid());
  ASSERT_TRUE(handle.has_value());
  EXPECT_EQ(handle->width, PointerWidth::Bits64);
  NativeProcessPort().Close(*handle);
}

}  // namespace
}  // namespace velmora::platform

namespace velmora::platform {
namespace {

// The regions from one reading of the map are those of a walk that queries each region, on a
// target with hundreds of mappings.
TEST(LinuxProcessPort, OneLookAtTheMapGivesTheRegionsOfAWalk) {
  test::TargetProcess target(PointerWidth::Bits64);
  ASSERT_TRUE(target.Ready()) << target.Error();
  // The test depends on this command leaving the target with a large map; the size check below
  // requires more than 600 regions.
  ASSERT_EQ(target.Command("scatter 20000000 12C"), "ok");
  auto& port = NativeProcessPort();
  const auto handle = port.Open(target.Pid());
  ASSERT_TRUE(handle.has_value());
  const std::vector<RegionInfo> atOnce = port.QueryRegions(*handle);
  // The qualified name skips virtual dispatch and calls the base-class QueryRegions, which gives
  // the region-by-region walk that the override is compared against.
  const std::vector<RegionInfo> walked = port.ProcessPort::QueryRegions(*handle);
  port.Close(*handle);

  EXPECT_GT(atOnce.size(), 600u);
  ASSERT_EQ(atOnce.size(), walked.size());
  for (std::size_t i = 0; i < atOnce.size(); ++i) {
    // Compares the two lists element by element, so a failure reports the index where they first
    // differ.
    EXPECT_EQ(atOnce[i], walked[i]) << i;
  }
  // Free gaps are listed too, so the regions run without a break from address 0 up to 2^47.
  // Anything mapped above that point is left out.
  EXPECT_EQ(atOnce.front().base, 0u);
  EXPECT_EQ(atOnce.back().base + atOnce.back().size, Address{1} << 47);
}

}  // namespace
}  // namespace velmora::platform
