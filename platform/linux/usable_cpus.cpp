/*
 * Counts the CPUs this process may run on: those its affinity mask allows, or else the hardware
 * count, lowered to its control group's CPU limit when one is found.
 */
#include "platform/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/linux/cgroup_cpu_limit.h"
#include "platform/linux/proc_files.h"

namespace velmora::platform {

unsigned UsableCpuCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  unsigned cpus = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                      ? static_cast<unsigned>(CPU_COUNT(&allowed))
                      : std::thread::hardware_concurrency();
  if (const auto text = procfs::ReadWholeFile("/proc/self/cgroup")) {
    if (const auto path = procfs::ControlGroupPath(*text)) {
      if (const auto limit = procfs::ControlGroupCpuLimit("/sys/fs/cgroup", *path)) {
        cpus = std::min(cpus, *limit);
      }
    }
  }
  // hardware_concurrency may give 0 when it cannot tell, so one is the floor.
  return std::max(cpus, 1u);
}

}  // namespace velmora::platform
