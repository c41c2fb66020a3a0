/*
 * Tests RemoteMprotect, which changes the protection of a page range in another process given by
 * its pid and returns whether the change was made. Each test forks a ForkedChild that maps two
 * read-write pages, sends their address back over a pipe and then echoes bytes. A test changes the
 * child's protection and then checks two things: what /proc/<pid>/maps reports for the pages, and
 * that the child still answers correctly. The parameterized tests run both for a child blocked in
 * read() and for one spinning in user code. The plain tests cover a job-control stop, a zombie or
 * missing process, a child killed during changes, and the calling process itself.
 */
#include "platform/linux/remote_mprotect.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace velmora::platform {
namespace {

// The tests take pages as 4096 bytes, so child.page() + kPage is the second mapped page and
// child.page() + 1 is not page aligned.
constexpr std::uint64_t kPage = 4096;

// A forked child with two pages of its own, which answers a byte b with b + 1. One kind waits for
// the byte inside read(), so a protection change interrupts a system call; the other spins in
// user code, checking two registers against each other, and looks for the byte now and then.
class ForkedChild {
 public:
  enum class Kind { kBlockedInRead, kSpinning };

  explicit ForkedChild(Kind kind) {
    int toChild[2];
    int fromChild[2];
    // On a pipe failure no child is started and page_ stays 0, which every test asserts against
    // before going on.
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    // If fork fails, pid_ is -1 and the parent path below still runs; with no writer left on
    // fromChild, ReadWithin fails at once and page_ stays 0.
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      // ChildMain is [[noreturn]] and leaves only through _exit, so the child never runs the
      // parent code below.
      ChildMain(kind, toChild[0], fromChild[1]);
    }
    // The parent closes the child's ends, so that once the child is gone a read of fromChild_ sees
    // end of file instead of waiting out the poll timeout.
    close(toChild[0]);
    close(fromChild[1]);
    toChild_ = toChild[1];
    fromChild_ = fromChild[0];
    std::uint64_t page = 0;
    // The child's first message is the 8-byte address of its two-page mapping.
    if (ReadWithin(&page, sizeof page)) page_ = page;
  }

  ~ForkedChild() {
    // The pid_ > 0 check keeps a failed fork's -1 away from kill, where -1 would signal every
    // process the caller may signal. reaped_ keeps a pid that Reap already collected from being
    // signalled again.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(toChild_);
    close(fromChild_);
  }

  pid_t pid() const { return pid_; }
  std::uint64_t page() const { return page_; }

  // True when the child answers the byte within two seconds, so it runs on unharmed.
  bool Answers(char byte) {
    if (write(toChild_, &byte, 1) != 1) return false;
    char reply = 0;
    // A reply of 0 means the child found x and notX no longer complementary; 'a' must come back as
    // 'b'.
    return ReadWithin(&reply, 1) && reply == byte + 1;
  }

  // The permissions /proc gives for the mapping at `address`, such as "r--p".
  std::string PermissionsAt(std::uint64_t address) const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);) {
      std::istringstream fields(line);
      std::uint64_t start = 0;
      std::uint64_t end = 0;
      char dash = 0;
      std::string permissions;
      fields >> std::hex >> start >> dash >> end >> permissions;
      if (address >= start && address < end) return permissions;
    }
    return "";
  }

  // The state letter is the field after the last ')' and a space in /proc/<pid>/stat, because the
  // command name in parentheses may itself hold ')' or spaces; an unreadable or too-short line
  // gives '?'.
  char State() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
  }

  // Blocks until the child ends and records that it was collected, so the destructor does not kill
  // or wait on that pid again.
  int Reap() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  // Both kinds keep notX equal to ~x: each step advances x by the same multiply-add that notX
  // applies to its complement, so a register disturbed by a remote change shows as notX != ~x.
  [[noreturn]] static void ChildMain(Kind kind, int in, int out) {
    void* pages =
        mmap(nullptr, 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const auto address = reinterpret_cast<std::uint64_t>(pages);
    if (write(out, &address, sizeof address) != sizeof address) _exit(1);
    // A non-blocking read lets the spinning kind return to its arithmetic when no byte is waiting.
    if (kind == Kind::kSpinning) fcntl(in, F_SETFL, O_NONBLOCK);
    std::uint64_t x = 1;
    std::uint64_t notX = ~x;
    for (;;) {
      if (kind == Kind::kSpinning) {
        for (int i = 0; i < 1000000; ++i) {
          x = x * 6364136223846793005u + 1442695040888963407u;
          notX = ~(~notX * 6364136223846793005u + 1442695040888963407u);
          // The empty asm with "+r" operands forces both values into registers at every step and
          // stops the compiler from folding the two sequences together.
          asm volatile("" : "+r"(x), "+r"(notX));
        }
      }
      char byte = 0;
      const ssize_t got = read(in, &byte, 1);
      // End of file means the parent closed toChild_, so the child exits quietly.
      if (got == 0) _exit(0);
      // A failed read, such as EAGAIN in the spinning kind, sends no reply and goes back to the
      // loop.
      if (got < 0) continue;
      const char reply = notX == ~x ? static_cast<char>(byte + 1) : 0;
      if (write(out, &reply, 1) != 1) _exit(1);
    }
  }

  // Waits at most 2000 ms for data from the child. The result is false on a timeout, a poll error,
  // or a short read; a closed pipe polls ready but then reads 0 bytes.
  bool ReadWithin(void* data, std::size_t size) {
    pollfd ready{fromChild_, POLLIN, 0};
    if (poll(&ready, 1, 2000) != 1) return false;
    return read(fromChild_, data, size) == static_cast<ssize_t>(size);
  }

  // Stays -1 unless fork succeeds.
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::uint64_t page_ = 0;
  bool reaped_ = false;
};

class RemoteMprotectTest : public testing::TestWithParam<ForkedChild::Kind> {};

TEST_P(RemoteMprotectTest, ChangesTheProtectionAndTheChildRunsOn) {
  ForkedChild child(GetParam());
  ASSERT_NE(child.page(), 0u);
  ASSERT_TRUE(child.Answers('a'));
  ASSERT_EQ(child.PermissionsAt(child.page()), "rw-p");

  // Changing only the first page splits the mapping, so the second page must keep rw-p.
  EXPECT_TRUE(RemoteMprotect(child.pid(), child.page(), kPage, PROT_READ));
  EXPECT_EQ(child.PermissionsAt(child.page()), "r--p");
  EXPECT_EQ(child.PermissionsAt(child.page() + kPage), "rw-p");
  EXPECT_TRUE(child.Answers('b'));

  // The second change widens to both pages; the child must still answer after its pages became
  // unreadable and then executable.
  EXPECT_TRUE(RemoteMprotect(child.pid(), child.page(), 2 * kPage, PROT_NONE));
  EXPECT_EQ(child.PermissionsAt(child.page()), "---p");
  EXPECT_TRUE(RemoteMprotect(child.pid(), child.page(), 2 * kPage, PROT_READ | PROT_EXEC));
  EXPECT_EQ(child.PermissionsAt(child.page() + kPage), "r-xp");
  EXPECT_TRUE(child.Answers('c'));
}

TEST_P(RemoteMprotectTest, AKernelRefusalIsFalseAndLeavesTheChildUnharmed) {
  ForkedChild child(GetParam());
  ASSERT_NE(child.page(), 0u);
  // Each of these three calls must come back false, and none of them may change the page or stop
  // the child from answering.
  EXPECT_FALSE(RemoteMprotect(child.pid(), child.page() + 1, kPage, PROT_READ));  // unaligned
  EXPECT_FALSE(RemoteMprotect(child.pid(), 0x1000, kPage, PROT_READ));            // unmapped
  EXPECT_FALSE(RemoteMprotect(child.pid(), child.page(), kPage, 0x40000000));     // bad flags
  EXPECT_EQ(child.PermissionsAt(child.page()), "rw-p");
  EXPECT_TRUE(child.Answers('x'));
}

// 200 changes alternate PROT_READ and PROT_READ | PROT_WRITE on the first page; afterwards a
// spinning child must still find its two registers in agreement.
TEST_P(RemoteMprotectTest, AManyTimesChangedChildKeepsItsRegisters) {
  ForkedChild child(GetParam());
  ASSERT_NE(child.page(), 0u);
  for (int i = 0; i < 200; ++i) {
    const int prot = i % 2 == 0 ? PROT_READ : PROT_READ | PROT_WRITE;
    ASSERT_TRUE(RemoteMprotect(child.pid(), child.page(), kPage, prot)) << i;
  }
  EXPECT_TRUE(child.Answers('r'));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RemoteMprotectTest,
                         testing::Values(ForkedChild::Kind::kBlockedInRead,
                                         ForkedChild::Kind::kSpinning),
                         [](const testing::TestParamInfo<ForkedChild::Kind>& p) {
                           // Names the two instances after the child's kind.
                           return p.param == ForkedChild::Kind::kSpinning ? "Spinning"
                                                                          : "BlockedInRead";
                         });

TEST(RemoteMprotect, AJobControlStoppedChildStaysStopped) {
  ForkedChild child(ForkedChild::Kind::kBlockedInRead);
  ASSERT_NE(child.page(), 0u);
  // waitpid with WUNTRACED confirms the stop has taken effect before RemoteMprotect runs.
  kill(child.pid(), SIGSTOP);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid(), &status, WUNTRACED), child.pid());
  ASSERT_TRUE(WIFSTOPPED(status));

  EXPECT_TRUE(RemoteMprotect(child.pid(), child.page(), kPage, PROT_READ));
  EXPECT_EQ(child.PermissionsAt(child.page()), "r--p");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // State is polled for up to two seconds; the child must settle in 'T' and not be left running by
  // the change.
  while (child.State() != 'T' && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(child.State(), 'T');
  kill(child.pid(), SIGCONT);
  EXPECT_TRUE(child.Answers('s'));
}

TEST(RemoteMprotect, AnEndedOrMissingProcessGivesFalse) {
  ForkedChild child(ForkedChild::Kind::kBlockedInRead);
  ASSERT_NE(child.page(), 0u);
  kill(child.pid(), SIGKILL);
  siginfo_t info{};
  // WNOWAIT waits for the child's death but leaves it unreaped, so the next call meets a zombie.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child.pid()), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(RemoteMprotect(child.pid(), child.page(), kPage, PROT_READ));  // a zombie
  EXPECT_TRUE(WIFSIGNALED(child.Reap()));  // its end was left for its parent
  EXPECT_FALSE(RemoteMprotect(child.pid(), child.page(), kPage, PROT_READ));  // gone
  // Pid 0 names no process, so this must fail as well.
  EXPECT_FALSE(RemoteMprotect(0, 0x1000, kPage, PROT_READ));
}

// The child is killed at some moment while changes run one after another: every change returns,
// and the child's end still reaches its parent.
TEST(RemoteMprotect, AChildKilledDuringChangesEndsThemCleanly) {
  // The killer thread's delay grows by 200 µs each round, from 0 up to 3800 µs, so the kill lands
  // at different points among the changes. The rounds alternate between the two kinds.
  for (int round = 0; round < 20; ++round) {
    ForkedChild child(round % 2 == 0 ? ForkedChild::Kind::kSpinning
                                     : ForkedChild::Kind::kBlockedInRead);
    ASSERT_NE(child.page(), 0u);
    std::thread killer([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
      kill(child.pid(), SIGKILL);
    });
    int changes = 0;
    // The first change is PROT_NONE; the loop ends only when a change returns false, which must
    // happen once the child is dead.
    while (RemoteMprotect(child.pid(), child.page(), kPage, changes % 2 ? PROT_READ : PROT_NONE)) {
      ++changes;
    }
    killer.join();
    // waitpid here must still receive the child's status with SIGKILL as its signal.
    const int status = child.Reap();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << round;
  }
}

TEST(RemoteMprotect, ChangesOurOwnPagesDirectly) {
  void* page = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  // The target is the calling process itself.
  EXPECT_TRUE(RemoteMprotect(getpid(), reinterpret_cast<std::uint64_t>(page), kPage, PROT_READ));
  EXPECT_TRUE(RemoteMprotect(getpid(), reinterpret_cast<std::uint64_t>(page), kPage,
                             PROT_READ | PROT_WRITE));
  // The write succeeds only if the second call really restored write access; otherwise the test
  // process takes SIGSEGV.
  static_cast<char*>(page)[0] = 1;
  munmap(page, kPage);
}

}  // namespace
}  // namespace velmora::platform
