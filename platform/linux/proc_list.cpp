#include "platform/linux/proc_list.h"

#include <charconv>

namespace velmora::platform::procfs {
namespace {

constexpr ProcessId kHighestPid = 0x7FFFFFFF;  // a pid_t is signed

}  // namespace

std::optional<ProcessId> PidFromProcEntry(std::string_view name) {
  ProcessId pid = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, pid, 10);
  if (name.empty() || error != std::errc() || stop != end || pid == 0 || pid > kHighestPid) {
    return std::nullopt;
  }
  return pid;
}

std::string ProcessNameFromExeLink(std::string_view target) {
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.remove_suffix(kDeleted.size());
  const auto slash = target.rfind('/');
  return std::string(slash == std::string_view::npos ? target : target.substr(slash + 1));
}

std::string ProcessNameFromComm(std::string_view content) {
  if (content.ends_with('\n')) content.remove_suffix(1);
  return std::string(content);
}

}  // namespace velmora::platform::procfs
