#include "platform/usable_cpus.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace velmora::platform {

// The processors of the process's affinity mask (those of its own processor group). A CPU rate
// limit of a job object is not counted.
unsigned UsableCpuCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  const unsigned cpus = GetProcessAffinityMask(GetCurrentProcess(), &process, &system)
                            ? static_cast<unsigned>(std::popcount(process))
                            : std::thread::hardware_concurrency();
  return std::max(cpus, 1u);
}

}  // namespace velmora::platform
