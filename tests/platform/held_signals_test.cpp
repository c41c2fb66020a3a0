// Signals that reach a target while a protection change holds it are given back to it as their
// sender sent them: a queued signal keeps its sender and its value.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

#include "platform/linux/remote_mprotect.h"

namespace velmora::platform {
namespace {

constexpr int kSignals = 300;
constexpr std::uint64_t kPage = 4096;

struct Received {
  std::atomic<bool> ready;  // the handler is in place
  std::atomic<int> count;
  struct {
    pid_t sender;
    int value;
    int code;
  } entries[kSignals];
};

Received* g_received = nullptr;

void Record(int, siginfo_t* info, void*) {
  const int at = g_received->count.load();
  if (at >= kSignals) return;
  g_received->entries[at] = {info->si_pid, info->si_value.sival_int, info->si_code};
  g_received->count.store(at + 1);  // the handler never runs twice at once: the signal is masked
}

TEST(HeldSignals, AQueuedSignalKeepsItsSenderAndValue) {
  void* shared = mmap(nullptr, sizeof(Received) + 2 * kPage, PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* received = new (shared) Received{};
  const std::uint64_t page =
      (reinterpret_cast<std::uint64_t>(shared) + sizeof(Received) + kPage - 1) / kPage * kPage;

  const pid_t target = fork();
  ASSERT_GE(target, 0);
  if (target == 0) {
    g_received = received;
    struct sigaction action {};
    action.sa_sigaction = Record;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGRTMIN, &action, nullptr);
    received->ready.store(true);
    for (;;) pause();
  }
  while (!received->ready.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const pid_t sender = fork();
  ASSERT_GE(sender, 0);
  if (sender == 0) {
    for (int value = 1; value <= kSignals;) {
      if (sigqueue(target, SIGRTMIN, sigval{.sival_int = value}) == 0) {
        ++value;
      } else if (errno != EAGAIN) {
        _exit(1);
      }
      usleep(2000);
    }
    _exit(0);
  }

  // Protection changes, one after the other, for as long as the sender sends.
  int changes = 0;
  for (int status = 0; waitpid(sender, &status, WNOHANG) == 0; ++changes) {
    RemoteMprotect(target, page, kPage, changes % 2 != 0 ? PROT_READ : PROT_READ | PROT_WRITE);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (received->count.load() < kSignals && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(target, SIGKILL);
  waitpid(target, nullptr, 0);

  EXPECT_GT(changes, 10);
  ASSERT_EQ(received->count.load(), kSignals);
  std::set<int> values;
  for (const auto& entry : received->entries) {
    EXPECT_EQ(entry.sender, sender);
    EXPECT_EQ(entry.code, SI_QUEUE);
    values.insert(entry.value);
  }
  EXPECT_EQ(values.size(), static_cast<std::size_t>(kSignals));
  EXPECT_EQ(*values.begin(), 1);
  munmap(shared, sizeof(Received) + 2 * kPage);
}

}  // namespace
}  // namespace velmora::platform
