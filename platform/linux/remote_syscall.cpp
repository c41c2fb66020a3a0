#include "platform/linux/remote_syscall.h"

#include <elf.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/linux/pid_fd.h"

namespace velmora::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A stop comes within microseconds; these only keep a target that never stops from hanging us.
constexpr auto kStopTimeout = std::chrono::seconds(2);
constexpr auto kSyscallTimeout = std::chrono::seconds(5);

// The kernel's results for an interrupted system call that is to be made again, and the calls
// that continue one interrupted in a sleep.
constexpr std::int64_t kRestartSys = -512;
constexpr std::int64_t kRestartNoIntr = -513;
constexpr std::int64_t kRestartNoHand = -514;
constexpr std::int64_t kRestartBlock = -516;
constexpr std::uint64_t kRestartSyscall64 = 219;
constexpr std::uint32_t kRestartSyscall32 = 0;

// Both system-call instructions are two bytes long.
constexpr std::uint32_t kSyscallInstructionLength = 2;

// The i386 general registers as the kernel gives them for a 32-bit process.
struct I386Registers {
  std::uint32_t ebx, ecx, edx, esi, edi, ebp, eax, xds, xes, xfs, xgs, orig_eax, eip, xcs, eflags,
      esp, xss;
};
static_assert(sizeof(I386Registers) == 68);

// The general registers in the target's own layout: the kernel tells which by the size it fills.
struct Registers {
  bool is32 = false;
  user_regs_struct x64{};
  I386Registers x86{};
};

long Ptrace(__ptrace_request request, pid_t pid, std::uintptr_t addr, void* data) {
  return ptrace(request, pid, reinterpret_cast<void*>(addr), data);
}

long Ptrace(__ptrace_request request, pid_t pid, std::uintptr_t data) {
  return ptrace(request, pid, nullptr, reinterpret_cast<void*>(data));
}

std::optional<Registers> GetRegisters(pid_t pid) {
  union {
    user_regs_struct x64;
    I386Registers x86;
  } raw{};
  iovec io{&raw, sizeof raw};
  if (Ptrace(PTRACE_GETREGSET, pid, NT_PRSTATUS, &io) != 0) return std::nullopt;
  Registers registers;
  if (io.iov_len == sizeof(user_regs_struct)) {
    registers.x64 = raw.x64;
  } else if (io.iov_len == sizeof(I386Registers)) {
    registers.is32 = true;
    registers.x86 = raw.x86;
  } else {
    return std::nullopt;
  }
  return registers;
}

bool SetRegisters(pid_t pid, Registers registers) {
  iovec io = registers.is32 ? iovec{&registers.x86, sizeof registers.x86}
                            : iovec{&registers.x64, sizeof registers.x64};
  return Ptrace(PTRACE_SETREGSET, pid, NT_PRSTATUS, &io) == 0;
}

// The registers the target must go on with once our call has run in its place. A system call
// that our stop interrupted is set up to be made again, as the kernel would have done on the way
// back had the target not run our call in between; the target is then outside any call.
Registers ForGoingOn(Registers r) {
  const auto restart = [](std::int64_t result, std::int64_t number) {
    return number >= 0 && (result == kRestartSys || result == kRestartNoIntr ||
                           result == kRestartNoHand || result == kRestartBlock);
  };
  if (r.is32) {
    const auto result = static_cast<std::int32_t>(r.x86.eax);
    if (restart(result, static_cast<std::int32_t>(r.x86.orig_eax))) {
      r.x86.eax = result == kRestartBlock ? kRestartSyscall32 : r.x86.orig_eax;
      r.x86.eip -= kSyscallInstructionLength;
    }
    r.x86.orig_eax = ~std::uint32_t{0};
  } else {
    const auto result = static_cast<std::int64_t>(r.x64.rax);
    if (restart(result, static_cast<std::int64_t>(r.x64.orig_rax))) {
      r.x64.rax = result == kRestartBlock ? kRestartSyscall64 : r.x64.orig_rax;
      r.x64.rip -= kSyscallInstructionLength;
    }
    r.x64.orig_rax = ~std::uint64_t{0};
  }
  return r;
}

Registers ForCall(Registers r, const RemoteSyscall& call, std::uint64_t instruction) {
  const auto& a = call.args;
  if (r.is32) {
    const auto low = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
    r.x86.eax = low(static_cast<std::uint64_t>(call.number32));
    r.x86.ebx = low(a[0]);
    r.x86.ecx = low(a[1]);
    r.x86.edx = low(a[2]);
    r.x86.esi = low(a[3]);
    r.x86.edi = low(a[4]);
    r.x86.ebp = low(a[5]);
    r.x86.eip = low(instruction);
    r.x86.orig_eax = ~std::uint32_t{0};
  } else {
    r.x64.rax = static_cast<std::uint64_t>(call.number64);
    r.x64.rdi = a[0];
    r.x64.rsi = a[1];
    r.x64.rdx = a[2];
    r.x64.r10 = a[3];
    r.x64.r8 = a[4];
    r.x64.r9 = a[5];
    r.x64.rip = instruction;
    r.x64.orig_rax = ~std::uint64_t{0};
  }
  return r;
}

std::int64_t CallResult(const Registers& r) {
  return r.is32 ? static_cast<std::int32_t>(r.x86.eax) : static_cast<std::int64_t>(r.x64.rax);
}

bool IsParentOf(pid_t parent, pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name in parentheses may hold blanks and parentheses itself: the state and the parent's
  // id come after the last ")".
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 4 >= line.size()) return false;
  const std::string_view rest = std::string_view(line).substr(close + 4);
  pid_t ppid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ppid);
  return error == std::errc{} && ppid == parent;
}

// Whether the thread runs without seccomp: its mode is read while we hold it stopped, so it
// cannot change before our call.
bool HasNoSeccomp(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("Seccomp:")) continue;
    const auto mode = line.find_first_not_of(" \t", std::string_view("Seccomp:").size());
    return mode != std::string::npos && line.compare(mode, std::string::npos, "0") == 0;
  }
  return false;  // unknown: as good as filtered
}

// Attaching to a target that another of our threads holds fails; changes to one target are made
// one after the other. A lock per pid, shared by pids that fall on the same one.
std::mutex& TargetLock(pid_t pid) {
  static std::array<std::mutex, 64> locks;
  return locks[static_cast<std::size_t>(pid) % locks.size()];
}

struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

// The target's executable mappings, its vDSO first: the vDSO always holds the instruction.
std::vector<Mapping> ExecutableMappings(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<Mapping> vdso;
  std::vector<Mapping> others;
  for (std::string line; std::getline(maps, line);) {
    Mapping m;
    const char* p = line.data();
    const char* last = p + line.size();
    auto r = std::from_chars(p, last, m.start, 16);
    if (r.ec != std::errc{} || r.ptr == last || *r.ptr != '-') continue;
    r = std::from_chars(r.ptr + 1, last, m.end, 16);
    if (r.ec != std::errc{} || last - r.ptr < 5 || r.ptr[3] != 'x') continue;
    (line.ends_with("[vdso]") ? vdso : others).push_back(m);
  }
  vdso.insert(vdso.end(), others.begin(), others.end());
  return vdso;
}

// Where in the target the bytes of a system-call instruction lie; where they fall inside a
// longer instruction does not matter, as the target starts decoding at them.
std::optional<std::uint64_t> FindSyscallInstruction(pid_t pid, bool is32) {
  const std::string_view instruction = is32 ? std::string_view("\xCD\x80", 2)   // int 0x80
                                            : std::string_view("\x0F\x05", 2);  // syscall
  constexpr std::uint64_t kPiece = 64 * 1024;
  constexpr std::uint64_t kMostPerMapping = 16 * 1024 * 1024;
  std::vector<char> buffer(kPiece);
  for (const Mapping& m : ExecutableMappings(pid)) {
    const std::uint64_t end = std::min(m.end, m.start + kMostPerMapping);
    for (std::uint64_t at = m.start; at < end; at += kPiece - 1) {
      const std::uint64_t n = std::min(kPiece, end - at);
      iovec local{buffer.data(), n};
      iovec remote{reinterpret_cast<void*>(at), n};
      const ssize_t got = process_vm_readv(pid, &local, 1, &remote, 1, 0);
      if (got <= 0) break;
      const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
      if (const auto found = bytes.find(instruction); found != std::string_view::npos) {
        return at + found;
      }
      if (static_cast<std::uint64_t>(got) < n) break;
    }
  }
  return std::nullopt;
}

// One attachment to the target, on the thread that made it: ptrace answers only that thread,
// and when the thread ends the kernel detaches whatever it still holds and lets it run.
class TraceSession {
 public:
  explicit TraceSession(pid_t pid) : pid_(pid), ourChild_(IsParentOf(getpid(), pid)) {}

  std::optional<std::int64_t> Run(const RemoteSyscall& call) {
    if (Ptrace(PTRACE_SEIZE, pid_, PTRACE_O_TRACESYSGOOD) != 0) return std::nullopt;
    if (Ptrace(PTRACE_INTERRUPT, pid_, 0) != 0) return std::nullopt;
    const Event first = WaitForStop(Clock::now() + kStopTimeout);
    if (first != Event::kStopped && first != Event::kSyscallStop) return std::nullopt;
    // The process of the pidfd still runs, so the pid named it when we attached.
    if (call.pidFd >= 0 && procfs::HasEnded(call.pidFd)) return DetachUnchanged();
    // Under a seccomp filter (or in strict mode) the call could raise SIGSYS or kill the target.
    if (!HasNoSeccomp(pid_)) return DetachUnchanged();

    const std::optional<Registers> saved = GetRegisters(pid_);
    if (!saved || !FitsTarget(*saved, call)) return DetachUnchanged();
    const std::optional<std::uint64_t> instruction = FindSyscallInstruction(pid_, saved->is32);
    if (!instruction) return DetachUnchanged();
    if (!SetRegisters(pid_, ForCall(*saved, call, *instruction))) {
      SetRegisters(pid_, *saved);
      return DetachUnchanged();
    }

    // From here on the target has passed the point where the kernel would restart its own
    // interrupted call, so ForGoingOn does that when the registers are put back.
    const auto deadline = Clock::now() + kSyscallTimeout;
    Event event = ResumeToSyscallStop(deadline);                              // entering our call
    if (event == Event::kSyscallStop) event = ResumeToSyscallStop(deadline);  // leaving it
    if (event == Event::kExited || event == Event::kLost) return std::nullopt;
    std::optional<std::int64_t> result;
    if (event == Event::kSyscallStop) {
      if (const auto after = GetRegisters(pid_)) result = CallResult(*after);
    } else if (!StopAgain()) {
      return std::nullopt;  // the thread's end lets it go; it cannot be stopped to restore
    }
    SetRegisters(pid_, ForGoingOn(*saved));
    Detach();
    return result;
  }

 private:
  enum class Event { kStopped, kSyscallStop, kExited, kTimedOut, kLost };

  static bool FitsTarget(const Registers& r, const RemoteSyscall& call) {
    return !r.is32 || std::all_of(call.args.begin(), call.args.end(),
                                  [](std::uint64_t a) { return a <= 0xFFFFFFFFu; });
  }

  std::optional<std::int64_t> DetachUnchanged() {
    Detach();
    return std::nullopt;
  }

  // Lets the target go and gives it again the signals that arrived while we held it, in their
  // order. A signal that carries its sender's own information (sigqueue, timers, message queues:
  // a negative code) is queued again with that information whole; Linux lets no one else pose
  // as the sender of a kill() or as the kernel, so those come again from us.
  void Detach() {
    Ptrace(PTRACE_DETACH, pid_, 0);
    for (HeldSignal& held : heldSignals_) {
      if (held.info && held.info->si_code < 0 && held.info->si_code != SI_TKILL &&
          syscall(SYS_rt_tgsigqueueinfo, pid_, pid_, held.signal, &*held.info) == 0) {
        continue;
      }
      syscall(SYS_tgkill, pid_, pid_, held.signal);
    }
  }

  // An overdue target is asked to stop once more so that its registers can be put back.
  bool StopAgain() {
    if (Ptrace(PTRACE_INTERRUPT, pid_, 0) != 0) return false;
    const Event event = WaitForStop(Clock::now() + kStopTimeout);
    return event == Event::kStopped || event == Event::kSyscallStop;
  }

  // Runs the target to its next system-call stop; the other stops on the way (our interrupt, a
  // signal, a job-control stop) are passed over, their signals held back for later.
  Event ResumeToSyscallStop(Clock::time_point deadline) {
    for (;;) {
      if (Ptrace(PTRACE_SYSCALL, pid_, 0) != 0) return Event::kLost;
      const Event event = WaitForStop(deadline);
      if (event != Event::kStopped) return event;
    }
  }

  // Waits for the target's next stop or its end, without taking an end away from its parent.
  Event WaitForStop(Clock::time_point deadline) {
    auto pause = std::chrono::microseconds(20);
    for (;;) {
      siginfo_t seen{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &seen,
                 WEXITED | WSTOPPED | WNOHANG | WNOWAIT | __WALL) != 0) {
        if (errno == EINTR) continue;
        return Event::kLost;
      }
      if (seen.si_pid == 0) {
        if (Clock::now() >= deadline) return Event::kTimedOut;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(1000));
        continue;
      }
      if (seen.si_code == CLD_EXITED || seen.si_code == CLD_KILLED || seen.si_code == CLD_DUMPED) {
        // A parent reaps its own child; a target we only trace is handed on to its parent.
        if (!ourChild_) {
          siginfo_t gone{};
          waitid(P_PID, static_cast<id_t>(pid_), &gone, WEXITED | WNOHANG | __WALL);
        }
        return Event::kExited;
      }
      siginfo_t stop{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &stop, WSTOPPED | WNOHANG | __WALL) != 0 ||
          stop.si_pid == 0) {
        continue;  // it ended in between; the next look sees that
      }
      return Classify(stop.si_status);
    }
  }

  Event Classify(int status) {
    if (status == (SIGTRAP | 0x80)) return Event::kSyscallStop;
    const int signal = status & 0xFF;
    const int ptraceEvent = (status >> 8) & 0xFF;
    // Our own interrupt stops with SIGTRAP; any other signal stopped it (a job-control stop) or
    // was about to be delivered: either is given again after we let go, a delivered one with
    // what its sender said with it.
    if (ptraceEvent == PTRACE_EVENT_STOP) {
      if (signal != SIGTRAP) heldSignals_.push_back({signal, std::nullopt});
    } else {
      siginfo_t info{};
      const bool known = Ptrace(PTRACE_GETSIGINFO, pid_, 0, &info) == 0;
      heldSignals_.push_back({signal, known ? std::optional(info) : std::nullopt});
    }
    return Event::kStopped;
  }

  struct HeldSignal {
    int signal;
    std::optional<siginfo_t> info;  // for a signal that was about to be delivered
  };

  pid_t pid_;
  bool ourChild_;
  std::vector<HeldSignal> heldSignals_;
};

}  // namespace

std::optional<std::int64_t> RunSyscallInTarget(pid_t pid, const RemoteSyscall& call) {
  if (pid <= 0) return std::nullopt;
  std::optional<std::int64_t> result;
  try {
    const std::scoped_lock oneAtATime(TargetLock(pid));
    std::thread tracer([&] { result = TraceSession(pid).Run(call); });
    tracer.join();
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to trace from
  }
  return result;
}

}  // namespace velmora::platform
