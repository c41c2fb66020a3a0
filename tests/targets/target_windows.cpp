// The Windows helper target: maps pages at the fixed addresses of target_layout.h, fills them,
// prints "ready" and then serves "write <hex address> <hex bytes>" commands from stdin, each
// answered "ok" (or "error"), until stdin ends.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/targets/target_layout.h"
#include "tests/targets/target_pages_windows.h"

namespace {

namespace layout = velmora::target_layout;

void* At(std::uint32_t address) {
  return reinterpret_cast<void*>(std::uintptr_t{address});
}

template <typename T>
void Put(std::uint32_t address, T value) {
  std::memcpy(At(address), &value, sizeof value);
}

void PutBytes(std::uint32_t address, const char* bytes, std::size_t count) {
  std::memcpy(At(address), bytes, count);
}

// Commits the page read-write. The range may already be reserved (the test harness does that in
// the suspended process), so a bare reservation is committed in place.
bool MapPage(const layout::windows::FixedPage& page) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(At(page.address), &info, sizeof info) == 0) return false;
  const DWORD type = info.State == MEM_RESERVE ? MEM_COMMIT : MEM_RESERVE | MEM_COMMIT;
  return VirtualAlloc(At(page.address), page.size, type, PAGE_READWRITE) == At(page.address);
}

void Fill() {
  Put<std::uint32_t>(layout::kChainBase, layout::kChainSecond);
  Put<std::uint32_t>(layout::kChainSecond + 0x10, layout::kChainThird);

  Put<std::int32_t>(layout::kInt32At, 0x12345678);
  PutBytes(layout::kInt16At, "\xFF\xFF", 2);
  PutBytes(layout::kInt16BAt, "\x34\x12", 2);
  Put<float>(layout::kFloatAt, 1.5f);
  PutBytes(layout::kByteFFAt, "\xFF", 1);
  Put<double>(layout::kDoubleAt, 2.25);
  Put<double>(layout::kDateTimeAt, 45000.5);
  Put<double>(layout::kDateHugeAt, 1e10);
  Put<double>(layout::kDateTinyAt, -1e10);
  Put<double>(layout::kDateNanAt, std::numeric_limits<double>::quiet_NaN());
  PutBytes(layout::kTextShortAt, "AB\0C", 4);
  PutBytes(layout::kText20At, "ABCDEFGHIJKLMNOPQRST", 20);
  Put<std::int64_t>(layout::kInt64At, 0x1122334455667788);

  std::memset(At(layout::kReadOnlyPage), 0x5A, layout::kPageSize);
}

bool Protect(const layout::windows::FixedPage& page) {
  DWORD previous = 0;
  return page.protect == layout::windows::kReadWrite ||
         VirtualProtect(At(page.address), page.size, page.protect, &previous) != 0;
}

bool IsWritable(std::uintptr_t address, std::size_t size) {
  for (std::uintptr_t cursor = address; cursor < address + size;) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<void*>(cursor), &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT || info.Protect != PAGE_READWRITE) return false;
    cursor = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
  }
  return true;
}

bool ParseHexBytes(const char* text, std::vector<unsigned char>& bytes) {
  const std::size_t length = std::strlen(text);
  if (length == 0 || length % 2 != 0) return false;
  for (std::size_t i = 0; i < length; i += 2) {
    const char pair[3] = {text[i], text[i + 1], '\0'};
    char* end = nullptr;
    const unsigned long value = std::strtoul(pair, &end, 16);
    if (end != pair + 2) return false;
    bytes.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

// "write <hex address> <hex bytes>": true when the bytes were stored.
bool Serve(const std::string& line) {
  char address[32] = {};
  char hex[8192] = {};
  if (std::sscanf(line.c_str(), "write %31s %8191s", address, hex) != 2) return false;
  char* end = nullptr;
  const unsigned long long at = std::strtoull(address, &end, 16);
  std::vector<unsigned char> bytes;
  if (*end != '\0' || at > std::numeric_limits<std::uint32_t>::max() ||
      !ParseHexBytes(hex, bytes) || !IsWritable(static_cast<std::uintptr_t>(at), bytes.size())) {
    return false;
  }
  std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(at)), bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);

  for (const auto& page : layout::windows::kFixedPages) {
    if (!MapPage(page)) {
      std::fprintf(stderr, "cannot map the page at 0x%x\n", page.address);
      return 1;
    }
  }
  Fill();
  for (const auto& page : layout::windows::kFixedPages) {
    if (!Protect(page)) {
      std::fprintf(stderr, "cannot protect the page at 0x%x\n", page.address);
      return 1;
    }
  }

  std::fputs("ready\n", stdout);
  std::fflush(stdout);

  char buffer[16384];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::fputs(Serve(line) ? "ok\n" : "error\n", stdout);
    std::fflush(stdout);
  }
  return 0;
}
