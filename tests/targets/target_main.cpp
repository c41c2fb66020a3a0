// A helper target for the tests: maps the pages of target_layout.h at their fixed addresses,
// says "ready", then answers one line per command line on stdin until stdin ends.
//
//   write <hex address> <hex bytes>       -> ok | error ...   (into its own memory)
//   read <hex address> <hex size>         -> <hex bytes> | error ...
//   map <hex address> <hex size> <access> -> ok | error ...   (new zeroed pages)
//   protect <hex address> <hex size> <access> -> ok | error ...
//   unmap <hex address> <hex size>        -> ok | error ...
//   fill <hex address> <hex size> <hex seed> -> ok | error ...  (pseudo-random bytes, every
//                                                            page touched, from the seed alone)
//   scatter <hex address> <hex count>     -> ok | error ...   (count one-page read-write
//                                                            mappings, one every other page)
//   scatterfile <hex address> <hex count> <path> -> ok | error ...  (the same, each a read-only
//                                                            mapping of the file's first page)
//   seccomp <trap|kill|strict>            -> ok | error ...   (mprotect raises SIGSYS or kills
//                                                            us; strict: seccomp's strict mode)
//   flip <hex address> <hex rounds>       -> ok <changed> | error ...  (a page turning
//                                           read-only and back under a writer: flipping_page.h)
//
// <access> is one of none, r, rw, rx, rwx. Writes and reads go through the kernel's checks of
// the target's own page protection, so a write to a read-only page answers an error instead of
// crashing the target.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/targets/command_text.h"
#include "tests/targets/flipping_page.h"
#include "tests/targets/target_pages.h"

namespace {

using velmora::target_commands::ParseHex;
using velmora::target_commands::ParseHexBytes;
using velmora::target_commands::ToHex;

using velmora::target_layout::PageAccess;
using velmora::target_layout::PageImage;

constexpr bool kPointers64 = sizeof(void*) == 8;
constexpr std::size_t kMaxReadSize = 0x100000;

// Extra modes arrive as fields here, each set by an argument of its own.
struct Options {};

std::optional<Options> ParseArguments(std::span<char* const> arguments) {
  Options options;
  for (const char* argument : arguments) {
    std::cerr << "velmora_target: unknown argument " << argument << '\n';
    return std::nullopt;
  }
  return options;
}

int ProtectionOf(PageAccess access) {
  switch (access) {
    case PageAccess::kNone:
      return PROT_NONE;
    case PageAccess::kRead:
      return PROT_READ;
    case PageAccess::kReadWrite:
      return PROT_READ | PROT_WRITE;
  }
  return PROT_NONE;
}

void* AddressOf(std::uint64_t address) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

bool MapFixed(std::uint64_t address, std::size_t size, int protection) {
  void* wanted = AddressOf(address);
  void* got =
      mmap(wanted, size, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (got == MAP_FAILED) return false;
  if (got != wanted) {  // a kernel without MAP_FIXED_NOREPLACE places it elsewhere
    munmap(got, size);
    return false;
  }
  return true;
}

bool MapLayout() {
  for (const PageImage& page : velmora::target_layout::TargetPages(kPointers64)) {
    if (!MapFixed(page.base, page.bytes.size(), PROT_READ | PROT_WRITE)) return false;
    std::memcpy(AddressOf(page.base), page.bytes.data(), page.bytes.size());
    if (mprotect(AddressOf(page.base), page.bytes.size(), ProtectionOf(page.access)) != 0) {
      return false;
    }
  }
  return true;
}

std::optional<int> ParseAccess(std::string_view text) {
  if (text == "none") return PROT_NONE;
  if (text == "r") return PROT_READ;
  if (text == "rw") return PROT_READ | PROT_WRITE;
  if (text == "rx") return PROT_READ | PROT_EXEC;
  if (text == "rwx") return PROT_READ | PROT_WRITE | PROT_EXEC;
  return std::nullopt;
}

// Copies through the kernel, which honours this process's own page protection.
bool CopyOwnMemory(std::uint64_t address, std::span<std::uint8_t> buffer, bool write) {
  iovec local{buffer.data(), buffer.size()};
  iovec remote{AddressOf(address), buffer.size()};
  const ssize_t done = write ? process_vm_writev(getpid(), &local, 1, &remote, 1, 0)
                             : process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  return done == static_cast<ssize_t>(buffer.size());
}

// Fills writable memory of our own with a xorshift stream: data no page shares with another,
// as a benchmark needs, that a test can make again from the seed. The size is whole 8-byte words.
bool Fill(std::uint64_t address, std::size_t size, std::uint64_t seed) {
  if (address % 8 != 0 || size % 8 != 0) return false;
  std::vector<std::uint8_t> probe(1);
  if (!CopyOwnMemory(address, probe, true) || !CopyOwnMemory(address + size - 1, probe, true)) {
    return false;
  }
  auto* words = static_cast<std::uint64_t*>(AddressOf(address));
  std::uint64_t state = seed;
  for (std::size_t i = 0; i < size / 8; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    words[i] = state;
  }
  return true;
}

bool Scatter(std::uint64_t address, std::size_t count) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t i = 0; i < count; ++i) {
    if (!MapFixed(address + 2 * page * i, page, PROT_READ | PROT_WRITE)) return false;
  }
  return true;
}

bool ScatterFile(std::uint64_t address, std::size_t count, const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  bool mapped = true;
  for (std::size_t i = 0; i < count && mapped; ++i) {
    void* wanted = AddressOf(address + 2 * page * i);
    mapped = mmap(wanted, page, PROT_READ, MAP_PRIVATE | MAP_FIXED_NOREPLACE, fd, 0) == wanted;
  }
  close(fd);
  return mapped;
}

// A filter that answers mprotect with `action` and lets every other call through.
bool FilterMprotect(std::uint32_t action) {
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_mprotect, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, action),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Strict mode leaves read, write, _exit and sigreturn: enough to write the answer, and little
// else (the next command that needs memory ends us).
std::string EnterSeccomp(std::string_view mode) {
  if (mode == "trap") return FilterMprotect(SECCOMP_RET_TRAP) ? "ok" : "error seccomp failed";
  if (mode == "kill") {
    return FilterMprotect(SECCOMP_RET_KILL_PROCESS) ? "ok" : "error seccomp failed";
  }
  if (mode == "strict") {
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) == 0 ? "ok" : "error seccomp failed";
  }
  return "error usage: seccomp <trap|kill|strict>";
}

std::string Serve(const std::string& line) {
  std::istringstream words(line);
  std::string command, first, second, third;
  words >> command >> first >> second >> third;
  const auto address = ParseHex<std::uintptr_t>(first);

  if (command == "write") {
    auto bytes = ParseHexBytes(second);
    if (!address || !bytes) return "error usage: write <hex address> <hex bytes>";
    return CopyOwnMemory(*address, *bytes, true) ? "ok" : "error not writable";
  }
  if (command == "seccomp") return EnterSeccomp(first);
  const auto size = ParseHex<std::size_t>(second);
  if (command == "flip") {
    if (!address || !size) return "error usage: flip <hex address> <hex rounds>";
    const auto changed = velmora::target_flips::FlipProtection(*address, *size);
    return changed ? "ok " + std::to_string(*changed) : "error flip failed";
  }
  if (command == "scatterfile") {
    if (!address || !size || third.empty()) {
      return "error usage: scatterfile <hex address> <hex count> <path>";
    }
    return ScatterFile(*address, *size, third) ? "ok" : "error mmap failed";
  }
  if (command == "scatter") {
    if (!address || !size) return "error usage: scatter <hex address> <hex count>";
    return Scatter(*address, *size) ? "ok" : "error mmap failed";
  }
  if (command == "read") {
    if (!address || !size) return "error usage: read <hex address> <hex size>";
    if (*size > kMaxReadSize) return "error size too large";
    std::vector<std::uint8_t> bytes(*size);
    return CopyOwnMemory(*address, bytes, false) ? ToHex(bytes) : "error not readable";
  }
  if (command == "unmap") {
    if (!address || !size) return "error usage: unmap <hex address> <hex size>";
    return munmap(AddressOf(*address), *size) == 0 ? "ok" : "error munmap failed";
  }
  if (command == "fill") {
    const auto seed = ParseHex<std::uint64_t>(third);
    if (!address || !size || !seed) return "error usage: fill <hex address> <hex size> <hex seed>";
    return Fill(*address, *size, *seed) ? "ok" : "error not writable";
  }
  const auto access = ParseAccess(third);
  if (command == "map") {
    if (!address || !size || !access) return "error usage: map <hex address> <hex size> <access>";
    return MapFixed(*address, *size, *access) ? "ok" : "error mmap failed";
  }
  if (command == "protect") {
    if (!address || !size || !access) {
      return "error usage: protect <hex address> <hex size> <access>";
    }
    return mprotect(AddressOf(*address), *size, *access) == 0 ? "ok" : "error mprotect failed";
  }
  return "error unknown command";
}

}  // namespace

int main(int argc, char** argv) {
  // Never outlive the test that started us, even when it dies without closing our stdin.
  prctl(PR_SET_PDEATHSIG, SIGKILL);

  if (!ParseArguments(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)))) {
    return 2;
  }
  if (!MapLayout()) {
    std::cerr << "velmora_target: cannot map the fixed pages: " << std::strerror(errno) << '\n';
    return 1;
  }
  std::cout << "ready" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    std::cout << Serve(line) << std::endl;
  }
  return 0;
}
