// The Windows owner of a helper target: CreateProcess with pipes for its stdin and stdout, a
// reader thread that collects its lines, and TerminateProcess when it does not end in time.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/target_process.h"
#include "tests/targets/target_pages_windows.h"

namespace velmora::test {
namespace {

void CloseIfOpen(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

std::wstring FromUtf8(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Reserves the helper's fixed pages while it is still suspended (see target_pages_windows.h).
bool ReserveFixedPages(HANDLE process) {
  for (const auto& range : target_layout::windows::kReservations) {
    void* at = reinterpret_cast<void*>(std::uintptr_t{range.address});
    if (VirtualAllocEx(process, at, range.size, MEM_RESERVE, PAGE_NOACCESS) != at) return false;
  }
  return true;
}

}  // namespace

struct TargetProcess::Impl {
  PROCESS_INFORMATION info{};
  HANDLE input = nullptr;   // our end of the target's stdin
  HANDLE output = nullptr;  // our end of the target's stdout
  std::thread reader;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool ended = false;

  ~Impl() {
    CloseIfOpen(input);  // end of input: the target leaves its command loop
    if (info.hProcess != nullptr && WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, 5000);
    }
    if (reader.joinable()) reader.join();  // its pipe breaks once the target is gone
    CloseIfOpen(output);
    CloseIfOpen(info.hThread);
    CloseIfOpen(info.hProcess);
  }

  void ReadLines() {
    std::string partial;
    char chunk[512];
    DWORD got = 0;
    while (ReadFile(output, chunk, sizeof chunk, &got, nullptr) && got > 0) {
      partial.append(chunk, got);
      for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
        std::string line = partial.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        partial.erase(0, end + 1);
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        changed.notify_all();
      }
    }
    std::lock_guard lock(mutex);
    ended = true;
    changed.notify_all();
  }

  std::optional<std::string> NextLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, timeout, [this] { return !lines.empty() || ended; }) ||
        lines.empty()) {
      return std::nullopt;
    }
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
  }

  bool Send(const std::string& line) {
    DWORD written = 0;
    return input != nullptr &&
           WriteFile(input, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
  }
};

std::unique_ptr<TargetProcess> TargetProcess::Start(const std::string& path,
                                                    std::chrono::milliseconds timeout) {
  auto impl = std::make_unique<Impl>();

  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (!CreatePipe(&childInput, &impl->input, &inheritable, 0)) return nullptr;
  if (!CreatePipe(&impl->output, &childOutput, &inheritable, 0)) {
    CloseIfOpen(childInput);
    return nullptr;
  }
  SetHandleInformation(impl->input, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(impl->output, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

  const std::wstring widePath = FromUtf8(path);
  std::wstring commandLine = L"\"" + widePath + L"\"";
  const bool started = CreateProcessW(widePath.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &impl->info);
  CloseIfOpen(childInput);  // the target holds its own copies now
  CloseIfOpen(childOutput);
  if (!started) {
    impl->info = {};
    return nullptr;
  }
  if (!ReserveFixedPages(impl->info.hProcess) || ResumeThread(impl->info.hThread) == DWORD(-1)) {
    return nullptr;  // ~Impl terminates the suspended target
  }

  impl->reader = std::thread([raw = impl.get()] { raw->ReadLines(); });
  if (impl->NextLine(timeout) != "ready") return nullptr;
  return std::unique_ptr<TargetProcess>(new TargetProcess(std::move(impl)));
}

TargetProcess::TargetProcess(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TargetProcess::~TargetProcess() = default;

platform::ProcessId TargetProcess::pid() const {
  return impl_->info.dwProcessId;
}

bool TargetProcess::Write(std::uint64_t address, std::span<const std::byte> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string command = "write ";
  for (int shift = 60; shift >= 0; shift -= 4) command += kDigits[(address >> shift) & 0xF];
  command += ' ';
  for (std::byte b : bytes) {
    command += kDigits[std::to_integer<unsigned>(b) >> 4];
    command += kDigits[std::to_integer<unsigned>(b) & 0xF];
  }
  command += '\n';
  return impl_->Send(command) && impl_->NextLine(std::chrono::seconds(10)) == "ok";
}

bool TargetProcess::Stop(std::chrono::milliseconds timeout) {
  CloseIfOpen(impl_->input);
  return WaitForSingleObject(impl_->info.hProcess, static_cast<DWORD>(timeout.count())) ==
         WAIT_OBJECT_0;
}

}  // namespace velmora::test
