#pragma once

// A helper target program (tests/targets) running for one test: started on construction, killed
// and reaped on destruction, whatever the test did. Every wait is bounded.
//
//   TargetProcess target(PointerWidth::Bits32);
//   ASSERT_TRUE(target.Ready()) << target.Error();
//   auto handle = port.Open(target.Pid());
//   EXPECT_EQ(target.Command("write 600800 AABB"), "ok");
//   target.Kill();  // now the pid names no process

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_port.h"

namespace velmora::test {

class TargetProcess {
 public:
  static constexpr std::chrono::milliseconds kTimeout{10000};

  // The path of velmora_target32 or velmora_target64.
  static std::string ExecutablePath(platform::PointerWidth width);
  // The pointer widths this platform has a target for: both on Linux, the build's own
  // width on Windows.
  static std::vector<platform::PointerWidth> Widths();

  // Starts velmora_target32 or velmora_target64 with the given arguments and waits for its
  // "ready".
  explicit TargetProcess(platform::PointerWidth width, std::vector<std::string> arguments = {});
  // The same with a target executable elsewhere, e.g. a copy under another name.
  explicit TargetProcess(const std::string& executable, std::vector<std::string> arguments = {});
  ~TargetProcess();
  TargetProcess(const TargetProcess&) = delete;
  TargetProcess& operator=(const TargetProcess&) = delete;

  // Whether it started and said "ready"; Error() tells what went wrong when not.
  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }
  platform::ProcessId Pid() const { return static_cast<platform::ProcessId>(pid_); }

  // Sends one command line and gives the target's one-line answer; nullopt when none came in
  // time or the target is gone.
  std::optional<std::string> Command(std::string_view line,
                                     std::chrono::milliseconds timeout = kTimeout);
  // The target's own view of its memory, through the write and read commands.
  bool WriteMemory(std::uint64_t address, std::span<const std::byte> bytes);
  std::optional<std::vector<std::byte>> ReadMemory(std::uint64_t address, std::size_t size);

  // Kills the target and reaps it. Harmless when it has already ended.
  void Kill();
  // Closes the target's stdin and waits for it to end by itself; true when it did in time
  // (it is then reaped), with its exit status in ExitStatus().
  bool EndInputAndWait(std::chrono::milliseconds timeout = kTimeout);
  std::optional<int> ExitStatus() const { return exitStatus_; }

 private:
  void Start(const std::string& executable, const std::vector<std::string>& arguments);
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);
  // Waits until the child has ended, then reaps it; false when it did not end in time.
  bool WaitAndReap(std::chrono::milliseconds timeout);
  void CloseInput();

#ifdef _WIN32
  struct Child;  // the process and pipe handles and the line reader (target_process_windows.cpp)
  struct ChildDeleter {
    void operator()(Child* child) const;
  };
  std::unique_ptr<Child, ChildDeleter> child_;
  platform::ProcessId pid_ = 0;
#else
  pid_t pid_ = -1;
  int pidFd_ = -1;   // tells when the child has ended, so waits can be bounded
  int input_ = -1;   // the target's stdin
  int output_ = -1;  // the target's stdout
#endif
  std::string pending_;
  bool ready_ = false;
  bool reaped_ = false;
  std::optional<int> exitStatus_;
  std::string error_;
};

}  // namespace velmora::test
