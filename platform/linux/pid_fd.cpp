#include "platform/linux/pid_fd.h"

#include <poll.h>
#include <sys/pidfd.h>
#include <sys/types.h>

#include <cerrno>
#include <limits>

namespace velmora::platform::procfs {

int OpenPidFd(ProcessId pid) {
  if (pid == 0 || pid > static_cast<ProcessId>(std::numeric_limits<pid_t>::max())) return -1;
  return pidfd_open(static_cast<pid_t>(pid), 0);
}

bool HasEnded(int pidFd) {
  while (true) {
    pollfd entry{pidFd, POLLIN, 0};
    const int result = poll(&entry, 1, 0);
    if (result >= 0) return result > 0;
    if (errno != EINTR) return true;  // a pidfd that cannot be asked is not trusted
  }
}

}  // namespace velmora::platform::procfs
