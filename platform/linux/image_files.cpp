/*
 * Keeps, for one process, the private executable file mappings found by walking its map with the
 * kernel's query, and answers from them whether a mapping's file is an image. MappedExecutable
 * reuses that list while KeptStillHold finds the status count unchanged and every kept mapping
 * still in place, and otherwise has Walk rebuild it. All of this runs under one mutex, so a check
 * and a walk never interleave.
 */
#include "platform/linux/image_files.h"

#include <algorithm>
#include <charconv>

#include "platform/linux/maps_query.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/proc_files.h"

namespace velmora::platform::procfs {
namespace {

constexpr std::uint64_t kExecutableFiles =
    mapping_filter::kExecutable | mapping_filter::kFileBacked;

// The number of kilobytes on the status line that begins with `name` ("VmExe:   120 kB").
std::optional<std::uint64_t> KilobytesOf(std::string_view status, std::string_view name) {
  const std::size_t at = status.find(name);
  // Only the first occurrence is tried: if it falls mid-line, the answer is nullopt even when a
  // later line begins with the name.
  if (at == std::string_view::npos || (at > 0 && status[at - 1] != '\n')) return std::nullopt;
  std::string_view rest = status.substr(at + name.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // For "VmExe:   120 kB" the blanks are skipped, 120 is parsed, and what follows must begin with
  // " kB".
  if (error != std::errc() ||
      !std::string_view(end, rest.data() + rest.size()).starts_with(" kB")) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint64_t> ExecutableKilobytesOf(ProcessId pid) {
  const auto status = ReadWholeFile(ProcPath(pid, "status"));
  return status ? ExecutableKilobytes(*status) : std::nullopt;
}

bool SameMapping(const MapsEntry& a, const MapsEntry& b) {
  return a.start == b.start && a.end == b.end && a.shared == b.shared && a.inode == b.inode &&
         a.deviceMajor == b.deviceMajor && a.deviceMinor == b.deviceMinor;
}

}  // namespace

std::optional<std::uint64_t> ExecutableKilobytes(std::string_view status) {
  const auto exe = KilobytesOf(status, "VmExe:");
  const auto lib = KilobytesOf(status, "VmLib:");
  if (!exe || !lib) return std::nullopt;
  return *exe + *lib;
}

std::optional<bool> ImageFiles::MappedExecutable(int mapsFd, ProcessId pid,
                                                 const MapsEntry& entry) {
  // An anonymous mapping (inode 0) has no file to be an image of, so it needs no walk.
  if (entry.inode == 0) return false;
  const std::scoped_lock lock(mutex_);
  // A failed walk resets kilobytes_, so the next question walks again.
  if (!KeptStillHold(mapsFd, pid) && !Walk(mapsFd, pid)) return std::nullopt;
  return std::ranges::any_of(executables_, [&entry](const MapsEntry& executable) {
    return IsExecutableImageOf(executable, entry);
  });
}

bool ImageFiles::KeptStillHold(int mapsFd, ProcessId pid) {
  if (!kilobytes_ || ExecutableKilobytesOf(pid) != kilobytes_) return false;
  return std::ranges::all_of(executables_, [&](const MapsEntry& kept) {
    const QueriedMapping now = QueryMapping(mapsFd, kept.start, kExecutableFiles);
    return now.status == QueriedMapping::Status::kFound && SameMapping(now.mapping, kept);
  });
}

bool ImageFiles::Walk(int mapsFd, ProcessId pid) {
  // Counted first: a mapping that comes during the walk then shows as a change next time.
  kilobytes_ = ExecutableKilobytesOf(pid);
  executables_.clear();
  // Each query gives the next executable file mapping that ends above `at`; stepping to its end
  // visits each one once, in address order.
  for (Address at = 0;;) {
    const QueriedMapping next = QueryMapping(mapsFd, at, kExecutableFiles);
    if (next.status == QueriedMapping::Status::kCannotAsk) {
      kilobytes_.reset();
      return false;
    }
    if (next.status == QueriedMapping::Status::kNone) return true;
    executables_.push_back(next.mapping);
    at = next.mapping.end;
  }
}

}  // namespace velmora::platform::procfs
