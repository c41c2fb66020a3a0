#pragma once

// The lines of /proc/PID/maps, parsed without trusting them: a line that is not exactly what the
// kernel writes gives nullopt rather than a guess.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// One mapping: "start-end perms offset major:minor inode   path".
struct MapsEntry {
  Address start = 0;
  Address end = 0;  // one past the last byte
  bool readable = false;
  bool writable = false;
  bool executable = false;
  bool shared = false;  // 's' rather than 'p'
  std::uint64_t offset = 0;
  std::uint32_t deviceMajor = 0;
  std::uint32_t deviceMinor = 0;
  std::uint64_t inode = 0;  // 0 for memory no file backs
  // As the kernel shows it: empty, a file's path (spaces and a " (deleted)" included), or a
  // name such as [heap], [stack] or [vsyscall].
  std::string path;
};

std::optional<MapsEntry> ParseMapsLine(std::string_view line);

// Every line of the file; nullopt when any line is malformed.
std::optional<std::vector<MapsEntry>> ParseMaps(std::string_view text);

}  // namespace velmora::platform::procfs
