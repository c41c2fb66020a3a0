#pragma once

// Which files a process maps executable and private: what makes its other private mappings of
// those files parts of an image (maps_regions.h). Only a walk over every mapping finds them, and
// the kernel's walk skips the others one by one, which in a process of many mappings costs as
// much as a hundredth of reading its whole map. So the mappings found are kept, and walked for
// again only when the process's executable memory (VmExe + VmLib in /proc/PID/status, which the
// kernel counts up and down with every executable mapping) has changed in size, or a kept
// mapping is no longer there. An executable mapping that came while another of the same size
// went between two questions, or one that is also writable (the count leaves those out), is
// missed until the next change.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/proc_maps.h"
#include "platform/process_port.h"

namespace velmora::platform::procfs {

// The kilobytes of executable memory a /proc/PID/status text counts; nullopt without them.
std::optional<std::uint64_t> ExecutableKilobytes(std::string_view status);

class ImageFiles {
 public:
  // Whether the mapping's file is mapped executable and private in the process of the map
  // descriptor, whose pid is given; nullopt when the kernel could not be asked.
  std::optional<bool> MappedExecutable(int mapsFd, ProcessId pid, const MapsEntry& entry);

 private:
  bool KeptStillHold(int mapsFd, ProcessId pid);
  bool Walk(int mapsFd, ProcessId pid);

  std::mutex mutex_;
  std::optional<std::uint64_t> kilobytes_;  // of executable memory when the walk was made
  std::vector<MapsEntry> executables_;      // what the walk found
};

}  // namespace velmora::platform::procfs
