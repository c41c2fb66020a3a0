// The Windows helper target for the tests: maps the pages of target_layout.h at their fixed
// addresses, says "ready", then answers one line per command line on stdin until stdin ends,
// with the commands of the Linux targets:
//
//   write <hex address> <hex bytes>       -> ok | error ...   (into its own memory)
//   read <hex address> <hex size>         -> <hex bytes> | error ...
//   map <hex address> <hex size> <access> -> ok | error ...   (new zeroed pages)
//   protect <hex address> <hex size> <access> -> ok | error ...
//   unmap <hex address> <hex size>        -> ok | error ...
//   deny                                  -> ok | error ...   (no other process may open it)
//
// <access> is one of none, r, rw, rx, rwx. Reads and writes check the page protection first, so
// a write to a read-only page answers an error instead of crashing the target.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: the security calls need its types.
#include <aclapi.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/page_access.h"
#include "tests/targets/command_text.h"
#include "tests/targets/target_pages.h"
#include "tests/targets/target_placeholder_windows.h"

namespace {

using velmora::target_commands::ParseHex;
using velmora::target_commands::ParseHexBytes;
using velmora::target_commands::ToHex;

using velmora::target_layout::PageAccess;
using velmora::target_layout::PageImage;
namespace access = velmora::platform::windows;

constexpr std::size_t kMaxReadSize = 0x100000;

DWORD ProtectionOf(PageAccess pageAccess) {
  switch (pageAccess) {
    case PageAccess::kNone:
      return PAGE_NOACCESS;
    case PageAccess::kRead:
      return PAGE_READONLY;
    case PageAccess::kReadWrite:
      return PAGE_READWRITE;
  }
  return PAGE_NOACCESS;
}

void* AddressOf(std::uint64_t address) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

bool MapFixed(std::uint64_t address, std::size_t size, DWORD protection) {
  return VirtualAlloc(AddressOf(address), size, MEM_RESERVE | MEM_COMMIT, protection) ==
         AddressOf(address);
}

// Gives back the range the harness held for us, when it did (target_placeholder_windows.h).
void ReleasePlaceholder() {
  void* placeholder = AddressOf(velmora::target_layout::windows::kPlaceholderBase);
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(placeholder, &info, sizeof info) != 0 && info.State == MEM_RESERVE &&
      info.AllocationBase == placeholder) {
    VirtualFree(placeholder, 0, MEM_RELEASE);
  }
}

// Maps the pages, neighbours in one allocation each: an allocation cannot begin inside the
// 64 KiB granule of another.
bool MapLayout() {
  const std::vector<PageImage> pages = velmora::target_layout::TargetPages(sizeof(void*) == 8);
  for (std::size_t first = 0; first < pages.size();) {
    std::size_t last = first;
    while (last + 1 < pages.size() &&
           pages[last + 1].base == pages[last].base + pages[last].bytes.size()) {
      ++last;
    }
    const auto size =
        static_cast<std::size_t>(pages[last].base + pages[last].bytes.size() - pages[first].base);
    if (!MapFixed(pages[first].base, size, PAGE_READWRITE)) return false;
    first = last + 1;
  }
  for (const PageImage& page : pages) {
    std::memcpy(AddressOf(page.base), page.bytes.data(), page.bytes.size());
    DWORD previous = 0;
    if (!VirtualProtect(AddressOf(page.base), page.bytes.size(), ProtectionOf(page.access),
                        &previous)) {
      return false;
    }
  }
  return true;
}

std::optional<DWORD> ParseAccess(std::string_view text) {
  if (text == "none") return PAGE_NOACCESS;
  if (text == "r") return PAGE_READONLY;
  if (text == "rw") return PAGE_READWRITE;
  if (text == "rx") return PAGE_EXECUTE_READ;
  if (text == "rwx") return PAGE_EXECUTE_READWRITE;
  return std::nullopt;
}

bool Accessible(std::uintptr_t address, std::size_t size, bool (*allowed)(DWORD)) {
  return access::RangeHasAccess(GetCurrentProcess(), address, size, allowed);
}

// Frees a whole allocation, or decommits pages inside one.
bool Unmap(std::uintptr_t address, std::size_t size) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(AddressOf(address), &info, sizeof info) == 0) return false;
  if (info.AllocationBase == AddressOf(address) && info.RegionSize == size) {
    return VirtualFree(AddressOf(address), 0, MEM_RELEASE) != 0;
  }
  return VirtualFree(AddressOf(address), size, MEM_DECOMMIT) != 0;
}

// Gives the process an empty access list, so that no other process may open it (what a program
// that is not elevated meets in an elevated or protected one). The handle its starter holds keeps
// the rights it was given.
bool DenyEveryOpener() {
  ACL empty{};
  if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)) return false;
  return SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                         nullptr, &empty, nullptr) == ERROR_SUCCESS;
}

std::string Serve(const std::string& line) {
  std::istringstream words(line);
  std::string command, first, second, third;
  words >> command >> first >> second >> third;
  if (command == "deny") return DenyEveryOpener() ? "ok" : "error SetSecurityInfo failed";
  const auto address = ParseHex<std::uintptr_t>(first);

  if (command == "write") {
    auto bytes = ParseHexBytes(second);
    if (!address || !bytes) return "error usage: write <hex address> <hex bytes>";
    if (!Accessible(*address, bytes->size(), access::IsWritableProtection)) {
      return "error not writable";
    }
    std::memcpy(AddressOf(*address), bytes->data(), bytes->size());
    return "ok";
  }
  const auto size = ParseHex<std::size_t>(second);
  if (command == "read") {
    if (!address || !size) return "error usage: read <hex address> <hex size>";
    if (*size > kMaxReadSize) return "error size too large";
    if (!Accessible(*address, *size, access::IsReadableProtection)) return "error not readable";
    std::vector<std::uint8_t> bytes(*size);
    std::memcpy(bytes.data(), AddressOf(*address), *size);
    return ToHex(bytes);
  }
  if (command == "unmap") {
    if (!address || !size) return "error usage: unmap <hex address> <hex size>";
    return Unmap(*address, *size) ? "ok" : "error VirtualFree failed";
  }
  const auto protection = ParseAccess(third);
  if (command == "map") {
    if (!address || !size || !protection) {
      return "error usage: map <hex address> <hex size> <access>";
    }
    return MapFixed(*address, *size, *protection) ? "ok" : "error VirtualAlloc failed";
  }
  if (command == "protect") {
    if (!address || !size || !protection) {
      return "error usage: protect <hex address> <hex size> <access>";
    }
    DWORD previous = 0;
    return VirtualProtect(AddressOf(*address), *size, *protection, &previous) != 0
               ? "ok"
               : "error VirtualProtect failed";
  }
  return "error unknown command";
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);

  for (int i = 1; i < argc; ++i) {
    std::cerr << "velmora_target: unknown argument " << argv[i] << '\n';
    return 2;
  }
  ReleasePlaceholder();
  if (!MapLayout()) {
    std::cerr << "velmora_target: cannot map the fixed pages: error " << GetLastError() << '\n';
    return 1;
  }
  std::cout << "ready" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << Serve(line) << std::endl;
  }
  return 0;
}
