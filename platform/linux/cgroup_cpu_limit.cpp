/*
 * Finds the CPU limit that a cgroup v2 hierarchy imposes. ControlGroupPath picks the unified entry
 * out of a process's cgroup listing, CpuLimitOf turns one cpu.max text into a whole number of
 * CPUs, and ControlGroupCpuLimit reads cpu.max at that path and at every ancestor up to the root,
 * keeping the smallest limit found.
 */
#include "platform/linux/cgroup_cpu_limit.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/linux/proc_files.h"

namespace velmora::platform::procfs {
namespace {

// The whole text must be digits, so "max" or text with a trailing character gives nullopt.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::string> ControlGroupPath(std::string_view procCgroup) {
  // One line a hierarchy, "id:controllers:path"; the unified (v2) one is "0::path".
  while (!procCgroup.empty()) {
    const std::size_t lineEnd = std::min(procCgroup.find('\n'), procCgroup.size());
    const std::string_view line = procCgroup.substr(0, lineEnd);
    // substr(3) keeps the leading slash: "0::/a/b" gives "/a/b".
    if (line.starts_with("0::/")) return std::string(line.substr(3));
    procCgroup.remove_prefix(std::min(lineEnd + 1, procCgroup.size()));
  }
  return std::nullopt;
}

std::optional<unsigned> CpuLimitOf(std::string_view cpuMax) {
  if (cpuMax.ends_with('\n')) cpuMax.remove_suffix(1);
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto quota = NumberOf(cpuMax.substr(0, space));
  const auto period = NumberOf(cpuMax.substr(space + 1));
  if (!quota || !period || *period == 0) return std::nullopt;  // "max": no limit
  // Rounds up to whole CPUs, with at least one: a quota of 150000 over a period of 100000 gives 2,
  // and a quota of 0 gives 1.
  const std::uint64_t cpus = std::max<std::uint64_t>(1, (*quota + *period - 1) / *period);
  return static_cast<unsigned>(std::min<std::uint64_t>(cpus, std::numeric_limits<unsigned>::max()));
}

std::optional<unsigned> ControlGroupCpuLimit(const std::string& root, std::string path) {
  std::optional<unsigned> tightest;
  while (true) {
    const auto text = ReadWholeFile(root + path + (path.ends_with('/') ? "" : "/") + "cpu.max");
    if (const auto limit = text ? CpuLimitOf(*text) : std::nullopt) {
      tightest = std::min(tightest.value_or(*limit), *limit);
    }
    if (path.size() <= 1) return tightest;
    // Moves to the parent: "/a/b" becomes "/a", and "/a" becomes "/" because rfind gives 0 and the
    // max keeps one character; the root is read once more and then the loop ends.
    path.resize(std::max<std::size_t>(path.rfind('/'), 1));
  }
}

}  // namespace velmora::platform::procfs
