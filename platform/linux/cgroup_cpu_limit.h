#pragma once

// A CPU limit that a cgroup v2 control group puts on its processes: its cpu.max gives a quota of
// CPU time per period, which as many CPUs as quota / period can use up.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform::procfs {

// The process's cgroup v2 path ("/a/b") from the text of /proc/PID/cgroup; nullopt without one.
std::optional<std::string> ControlGroupPath(std::string_view procCgroup);

// The CPUs a cpu.max text ("quota period", or "max period" for none) allows, rounded up; nullopt
// for no limit or a text that is not one.
std::optional<unsigned> CpuLimitOf(std::string_view cpuMax);

// The tightest limit of the control group at `path` and the groups above it under `root`.
std::optional<unsigned> ControlGroupCpuLimit(const std::string& root, std::string path);

}  // namespace velmora::platform::procfs
