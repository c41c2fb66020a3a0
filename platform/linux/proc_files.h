#pragma once

// Reading the small files and links of /proc. Their sizes are unknown in advance (stat gives 0),
// so they are read until the end.

#include <cstddef>
#include <optional>
#include <string>

namespace velmora::platform::procfs {

// The whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// At most `count` bytes from the start of the file.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count);

// Where a symbolic link points, as bytes.
std::optional<std::string> ReadLinkTarget(const std::string& path);

// "/proc/<pid>/<name>".
std::string ProcPath(unsigned pid, const char* name);

}  // namespace velmora::platform::procfs
