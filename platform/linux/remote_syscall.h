#pragma once

// Makes another process run one system call of our choosing, as if its own code had made it:
// the only way on Linux to change something (such as the protection of its pages) that a
// process can only change for itself.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>

namespace velmora::platform {

struct RemoteSyscall {
  long number64 = 0;  // the call's number in the x86-64 table (made with `syscall`)
  long number32 = 0;  // its number in the i386 table (made with `int 0x80`)
  std::array<std::uint64_t, 6> args{};
  // A pidfd of the process meant, or -1. Its pid may have passed to another process by the time
  // we attach; with the pidfd given, the call is made only in the very process it pins.
  int pidFd = -1;
};

// Attaches to `pid` with ptrace, saves its registers, runs the call at a system-call instruction
// of the target (32-bit and 64-bit targets alike), restores the registers and detaches. Gives the
// call's own result (a negative errno on failure), or nullopt when the call could not be made:
// no right to trace, the target already traced or gone, an argument too wide for a 32-bit target,
// no system-call instruction found, the process attached not the one of the pidfd. Every wait is
// bounded; whatever happens, the target is never left stopped, and its registers are put back
// whenever it can still be stopped to do so.
std::optional<std::int64_t> RunSyscallInTarget(pid_t pid, const RemoteSyscall& call);

}  // namespace velmora::platform
