#include "platform/windows/process_list.h"

#include <windows.h>
// windows.h first: Toolhelp needs its types.
#include <tlhelp32.h>

#include <string>

namespace velmora::platform::windows {
namespace {

constexpr UINT kGbkCodePage = 936;

// Names come from the wide Toolhelp calls and are made GBK here, whatever the system's own code
// page, so they are texts like every other. A character GBK cannot hold becomes "?".
std::string ToGbk(const wchar_t* wide) {
  const int length = WideCharToMultiByte(kGbkCodePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string gbk(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, wide, -1, gbk.data(), length, nullptr, nullptr);
  gbk.resize(static_cast<std::size_t>(length - 1));  // drop the terminating NUL
  return gbk;
}

// Closes the snapshot on every way out of the walk.
class Snapshot {
 public:
  Snapshot() : handle_(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)) {}
  ~Snapshot() {
    if (valid()) CloseHandle(handle_);
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::vector<ProcessEntry>> ListRunningProcesses() {
  Snapshot snapshot;
  if (!snapshot.valid()) return std::nullopt;

  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  if (!Process32FirstW(snapshot.get(), &entry)) return std::nullopt;

  std::vector<ProcessEntry> processes;
  do {
    processes.push_back({ToGbk(entry.szExeFile), entry.th32ProcessID});
  } while (Process32NextW(snapshot.get(), &entry));
  return processes;
}

}  // namespace velmora::platform::windows
