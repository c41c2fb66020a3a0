// The Windows owner of a helper target: CreateProcess with pipes for its stdin and stdout, a
// reader thread that collects its lines so every wait can be bounded, a job object that ends the
// target with its owner, and TerminateProcess to kill it.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tests/support/target_process.h"
#include "tests/targets/target_placeholder_windows.h"

namespace velmora::test {
namespace {

// The exit code TerminateProcess gives the target, so ExitStatus() after Kill reads 137, the
// number the Linux tests expect from 128 plus SIGKILL.
constexpr UINT kKilledExitCode = 137;

// Takes the handle by reference and sets it to null, so a second call does nothing. Both null and
// INVALID_HANDLE_VALUE count as closed.
void CloseIfOpen(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

// Clamps a passed deadline to 0, so the wait only polls. A negative count would otherwise wrap to
// a huge DWORD.
DWORD MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<DWORD>(left.count());
}

std::wstring FromUtf8(const std::string& text) {
  // UTF-8 never yields more UTF-16 units than it has bytes, so the buffer sized by bytes is large
  // enough. It is then shrunk to the count returned, which is 0, giving an empty string, when
  // conversion fails.
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// Holds the low range for the target until it maps its pages (target_placeholder_windows.h).
bool ReservePlaceholder(HANDLE process) {
  void* at = reinterpret_cast<void*>(std::uintptr_t{target_layout::windows::kPlaceholderBase});
  // The reservation must land exactly at kPlaceholderBase; a block placed anywhere else counts as
  // failure.
  return VirtualAllocEx(process, at, target_layout::windows::kPlaceholderSize, MEM_RESERVE,
                        PAGE_NOACCESS) == at;
}

}  // namespace

// Owned through child_. The reader thread holds a raw pointer to it, so the destructor joins the
// thread before any member goes away.
struct TargetProcess::Child {
  PROCESS_INFORMATION info{};
  HANDLE job = nullptr;     // kills the target when its owner ends without cleaning up
  HANDLE input = nullptr;   // our end of the target's stdin
  HANDLE output = nullptr;  // our end of the target's stdout
  std::thread reader;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool outputEnded = false;

  // The order matters. Close stdin, end the target, then join the reader, because ReadFile returns
  // only once the target's end of the pipe is gone. Close output only after the join, since the
  // reader still uses it until then.
  ~Child() {
    CloseIfOpen(input);
    if (info.hProcess != nullptr) TerminateProcess(info.hProcess, kKilledExitCode);
    if (reader.joinable()) reader.join();  // its pipe breaks once the target is gone
    CloseIfOpen(output);
    CloseIfOpen(info.hThread);
    CloseIfOpen(info.hProcess);
    CloseIfOpen(job);
  }

  // Splits the stream on '\n' and drops one trailing '\r'. For example, the chunks "ok\r\nrea"
  // then "dy\n" queue "ok", then "ready". Text after the last newline is dropped when output ends.
  void ReadLines() {
    std::string pending;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(output, chunk, sizeof chunk, &got, nullptr) && got > 0) {
      pending.append(chunk, got);
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pending.erase(0, end + 1);
        // Each complete line is queued under the mutex, and waiters in ReadLine are woken.
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        changed.notify_all();
      }
    }
    // Marking the end lets ReadLine give up at once rather than waiting out its deadline.
    std::lock_guard lock(mutex);
    outputEnded = true;
    changed.notify_all();
  }
};

// The target of the build's own width only: a 32-bit build cannot read a 64-bit process, and a
// 64-bit build has no 32-bit target (one mingw-w64 toolchain builds one width).
std::vector<platform::PointerWidth> TargetProcess::Widths() {
  // The width follows the pointer size of this build.
  return {sizeof(void*) == 8 ? platform::PointerWidth::Bits64 : platform::PointerWidth::Bits32};
}

// Child is complete only in this file, so the deleter must be defined here for the header's
// unique_ptr to compile.
void TargetProcess::ChildDeleter::operator()(Child* child) const {
  delete child;
}

TargetProcess::~TargetProcess() {
  // Kill returns at once when nothing was started or the target was already reaped; destroying
  // child_ then joins the reader and closes the handles.
  Kill();
}

void TargetProcess::Start(const std::string& executable,
                          const std::vector<std::string>& arguments) {
  // Held locally until every step succeeds, so an early return deletes Child and closes whatever
  // was opened so far.
  std::unique_ptr<Child, ChildDeleter> child(new Child);
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (!CreatePipe(&childInput, &child->input, &inheritable, 0) ||
      !CreatePipe(&child->output, &childOutput, &inheritable, 0)) {
    CloseIfOpen(childInput);
    error_ = "CreatePipe failed";
    return;
  }
  // Only the target's ends stay inheritable. An inherited copy of our write end would keep the
  // target's stdin open after CloseInput, so it would never see end of input.
  SetHandleInformation(child->input, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(child->output, HANDLE_FLAG_INHERIT, 0);

  // With kill-on-close, the target dies when the job handle closes, even if the test process exits
  // without running destructors. A failure to create the job is tolerated.
  child->job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (child->job != nullptr) {
    SetInformationJobObject(child->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

  const std::wstring path = FromUtf8(executable);
  std::wstring commandLine = L"\"" + path + L"\"";
  for (const std::string& argument : arguments) commandLine += L" \"" + FromUtf8(argument) + L"\"";
  // The target starts suspended, so it can be put in the job and have its range reserved before it
  // runs a single instruction.
  const bool started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &child->info);
  // Our copy of the write end of stdout must close, or the reader would never see the pipe break
  // when the target ends.
  CloseIfOpen(childInput);  // the target holds its own copies now
  CloseIfOpen(childOutput);
  if (!started) {
    // Zeroed so ~Child does not terminate or close handles from a failed start.
    child->info = {};
    error_ = "cannot start " + executable + ": error " + std::to_string(GetLastError());
    return;
  }
  if (child->job != nullptr) AssignProcessToJobObject(child->job, child->info.hProcess);
  if (!ReservePlaceholder(child->info.hProcess)) {
    error_ = "cannot reserve the fixed pages in the target";
    return;  // ~Child terminates the suspended target
  }
  // The target resumes only after the reservation, and the reader starts only once there is a
  // running target to read from.
  ResumeThread(child->info.hThread);
  child->reader = std::thread([raw = child.get()] { raw->ReadLines(); });
  // pid_ is set only on full success, which is what the constructor's pid_ <= 0 check relies on.
  pid_ = child->info.dwProcessId;
  child_ = std::move(child);
}

std::optional<std::string> TargetProcess::Command(std::string_view line,
                                                  std::chrono::milliseconds timeout) {
  // The deadline is taken before the write, so time spent writing counts against the timeout.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // CloseInput sets input to null, so after Kill or EndInputAndWait this returns nullopt at once.
  if (!child_ || child_->input == nullptr) return std::nullopt;
  std::string text(line);
  text += '\n';
  DWORD written = 0;
  if (!WriteFile(child_->input, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    return std::nullopt;
  }
  // Takes the next queued line, whatever command it answers.
  return ReadLine(deadline);
}

void TargetProcess::Kill() {
  if (!child_ || reaped_) return;
  TerminateProcess(child_->info.hProcess, kKilledExitCode);
  // If the target does not end in time, the failure is recorded in error_, and stdin is closed
  // anyway.
  if (!WaitAndReap(kTimeout)) error_ = "the target did not end after TerminateProcess";
  CloseInput();
}

bool TargetProcess::EndInputAndWait(std::chrono::milliseconds timeout) {
  if (!child_) return false;
  CloseInput();
  // Once reaped, further calls return true without waiting again.
  return reaped_ || WaitAndReap(timeout);
}

std::optional<std::string> TargetProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
  if (!child_) return std::nullopt;
  std::unique_lock lock(child_->mutex);
  // Wakes when a line is queued, when output has ended, or at the deadline. Lines queued before
  // the end are still handed out one by one before nullopt.
  child_->changed.wait_until(lock, deadline,
                             [&] { return !child_->lines.empty() || child_->outputEnded; });
  if (child_->lines.empty()) return std::nullopt;
  std::string line = std::move(child_->lines.front());
  child_->lines.pop_front();
  return line;
}

// Reaping here only records the exit code. The handles stay open until Child is destroyed.
bool TargetProcess::WaitAndReap(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  if (WaitForSingleObject(child_->info.hProcess, MillisecondsUntil(deadline)) != WAIT_OBJECT_0) {
    return false;
  }
  DWORD code = 0;
  GetExitCodeProcess(child_->info.hProcess, &code);
  exitStatus_ = static_cast<int>(code);
  reaped_ = true;
  return true;
}

void TargetProcess::CloseInput() {
  // Nulling the handle is what makes a later Command fail at once.
  if (child_) CloseIfOpen(child_->input);
}

}  // namespace velmora::test
