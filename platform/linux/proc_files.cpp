#include "platform/linux/proc_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmora::platform::procfs {
namespace {

// Reads until the end or `limit` bytes; nullopt on an error.
std::optional<std::string> ReadFrom(int fd, std::size_t limit) {
  std::string content;
  char buffer[4096];
  while (content.size() < limit) {
    const std::size_t want = std::min(sizeof buffer, limit - content.size());
    const ssize_t count = read(fd, buffer, want);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    content.append(buffer, static_cast<std::size_t>(count));
  }
  return content;
}

}  // namespace

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto content = ReadFrom(fd, count);
  close(fd);
  return content;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  return ReadFileStart(path, std::string().max_size());
}

std::optional<std::string> ReadLinkTarget(const std::string& path) {
  std::string target(256, '\0');
  while (true) {
    const ssize_t count = readlink(path.c_str(), target.data(), target.size());
    if (count < 0) return std::nullopt;
    // A target that fills the buffer may have been cut: try again with more room.
    if (static_cast<std::size_t>(count) < target.size()) {
      target.resize(static_cast<std::size_t>(count));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

std::string ProcPath(unsigned pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

}  // namespace velmora::platform::procfs
