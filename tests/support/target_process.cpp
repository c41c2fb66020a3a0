/*
 * Runs a helper target program with posix_spawn, using one end of a Unix socket pair as its stdin
 * and stdout. Commands go out as lines, and each answer is read back as one line. A pidfd lets
 * every wait on the target's end be bounded by a timeout. Kill and EndInputAndWait end the target
 * and record its exit status, and the destructor kills it if it still runs.
 */
#include "tests/support/target_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

// environ gives the spawned target the test process's environment.
extern char** environ;

namespace velmora::test {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, for poll(); 0 once it has passed.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A deadline that has passed gives 0, so poll returns at once; part of a millisecond is dropped,
  // so 1.9 ms left gives 1.
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// Waits for `events` on fd until the deadline; false on a timeout or an error.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    const int result = poll(&entry, 1, MillisecondsUntil(deadline));
    if (result > 0) return true;
    // After EINTR the wait resumes with the time left recomputed from the same deadline.
    if (result == 0 || errno != EINTR) return false;
  }
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  // Setting -1 makes a second close of the same descriptor do nothing.
  fd = -1;
}

}  // namespace

TargetProcess::~TargetProcess() {
  // Kill runs first, while pidFd_ is still open for WaitAndReap.
  Kill();
  CloseFd(output_);
  CloseFd(pidFd_);
}

std::vector<platform::PointerWidth> TargetProcess::Widths() {
  return {platform::PointerWidth::Bits32, platform::PointerWidth::Bits64};
}

void TargetProcess::Start(const std::string& path, const std::vector<std::string>& arguments) {
  // One socket serves as the target's stdin and stdout; sending on it never raises SIGPIPE here.
  int sockets[2];
  // SOCK_CLOEXEC keeps both socket ends out of the target except as the dup2 copies on stdin and
  // stdout.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    error_ = std::string("socketpair: ") + std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  // SIGPIPE goes back to its default action and nothing is blocked in the target, whatever the
  // test process has set.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noneBlocked);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const int result = posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent closes the target's end so that a recv on output_ sees end of file once the target
  // exits.
  close(sockets[1]);
  output_ = sockets[0];
  if (result != 0) {
    pid_ = -1;
    error_ = "cannot start " + path + ": " + std::strerror(result);
    // The kernel would not load it: a machine without 32-bit support, say.
    if (result == ENOEXEC) cannotRunHere_ = error_;
    return;
  }
  // input_ is the same descriptor as output_; CloseInput only shuts down its sending side, and
  // output_ alone is closed.
  input_ = output_;
  pidFd_ = pidfd_open(pid_, 0);
  if (pidFd_ < 0) {
    error_ = std::string("pidfd_open: ") + std::strerror(errno);
    kill(pid_, SIGKILL);
    // reaped_ is set here because, without a pidfd, WaitAndReap cannot wait for this child.
    waitpid(pid_, nullptr, 0);  // killed, so it ends at once
    reaped_ = true;
  }
}

std::optional<std::string> TargetProcess::Command(std::string_view line,
                                                  std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::string text(line);
  text += '\n';
  for (std::size_t sent = 0; sent < text.size();) {
    // Each send waits for POLLOUT and uses MSG_DONTWAIT, so a full socket never blocks past the
    // deadline; a partial send goes on from the bytes already sent.
    if (input_ < 0 || !WaitFor(input_, POLLOUT, deadline)) return std::nullopt;
    const ssize_t count =
        send(input_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return std::nullopt;
    sent += static_cast<std::size_t>(count);
  }
  // The answer is read against the same deadline, so the whole exchange fits in one timeout.
  return ReadLine(deadline);
}

void TargetProcess::Kill() {
  // A target that never started, or one already collected, is left alone.
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGKILL);
  if (!WaitAndReap(kTimeout)) error_ = "the target did not end after SIGKILL";
  CloseInput();
}

bool TargetProcess::EndInputAndWait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return false;
  CloseInput();
  return reaped_ || WaitAndReap(timeout);
}

std::optional<std::string> TargetProcess::ReadLine(Clock::time_point deadline) {
  while (true) {
    // Answers that came in with an earlier recv are kept in pending_ and handed out first, one
    // line per call.
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (output_ < 0 || !WaitFor(output_, POLLIN, deadline)) return std::nullopt;
    char buffer[4096];
    const ssize_t count = recv(output_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return std::nullopt;  // the target has gone
    pending_.append(buffer, static_cast<std::size_t>(count));
  }
}

bool TargetProcess::WaitAndReap(std::chrono::milliseconds timeout) {
  if (pidFd_ < 0 || !WaitFor(pidFd_, POLLIN, Clock::now() + timeout)) return false;
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return false;
  reaped_ = true;
  // The exit status is the exit code when the target exited, otherwise 128 plus the signal number,
  // so SIGKILL gives 137.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

void TargetProcess::CloseInput() {
  // stdin and stdout share one socket: shutting the sending side ends the target's input while
  // its last answers can still be read.
  if (input_ >= 0) shutdown(input_, SHUT_WR);
  input_ = -1;
}

}  // namespace velmora::test
