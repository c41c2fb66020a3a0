#include "platform/linux/process_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/linux/pid_fd.h"
#include "platform/linux/proc_files.h"

namespace velmora::platform::procfs {
namespace {

// The kernel's PF_EXITING task flag.
constexpr unsigned long kExitingFlag = 0x4;
// The flags are the seventh field after the command name, which ends at the last ')'.
constexpr int kFieldsBeforeFlags = 6;

}  // namespace

bool IsExiting(ProcessId pid) {
  const auto stat = ReadWholeFile(ProcPath(pid, "stat"));
  if (!stat) return true;
  const std::size_t nameEnd = stat->rfind(')');
  if (nameEnd == std::string::npos) return true;
  std::istringstream fields(stat->substr(nameEnd + 1));
  std::string field;
  for (int k = 0; k <= kFieldsBeforeFlags; ++k) {
    if (!(fields >> field)) return true;
  }
  return (std::strtoul(field.c_str(), nullptr, 10) & kExitingFlag) != 0;
}

OpenFailure WhyCannotOpen(ProcessId pid) {
  const int pidFd = OpenPidFd(pid);
  if (pidFd < 0) return OpenFailure::kEnded;
  const int mem = open(ProcPath(pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
  const int error = errno;
  if (mem >= 0) close(mem);
  // Asked last: a process that ended meanwhile may have left its pid to another.
  const bool ended = HasEnded(pidFd);
  close(pidFd);
  const bool refused = mem < 0 && (error == EACCES || error == EPERM);
  return !ended && refused ? OpenFailure::kNoPermission : OpenFailure::kEnded;
}

}  // namespace velmora::platform::procfs
