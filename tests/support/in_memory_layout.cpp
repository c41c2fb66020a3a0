/*
 * Builds, inside an InMemoryProcessPort, a fake process holding the pages that target_layout lists
 * for the given pointer width. Each page's access is turned into a port protection value, and
 * directly adjacent pages with the same protection are merged into one FakeRegion before mapping.
 */
#include "tests/support/in_memory_layout.h"

#include <utility>
#include <vector>

#include "tests/targets/target_pages.h"

namespace velmora::test {
namespace {

using target_layout::PageAccess;

std::uint32_t ProtectionOf(PageAccess access) {
  switch (access) {
    case PageAccess::kNone:
      return platform::page::kNoAccess;
    case PageAccess::kRead:
      return platform::page::kReadOnly;
    case PageAccess::kReadWrite:
      return platform::page::kReadWrite;
  }
  // Reached only for an access value outside the three cases; such a page is mapped without
  // access.
  return platform::page::kNoAccess;
}

}  // namespace

bool AddLayoutProcess(platform::InMemoryProcessPort& port, platform::ProcessId pid,
                      platform::PointerWidth width, std::string name) {
  if (!port.AddProcess(pid, width, std::move(name))) return false;

  std::vector<platform::FakeRegion> regions;
  for (const auto& page : target_layout::TargetPages(width == platform::PointerWidth::Bits64)) {
    const std::uint32_t protect = ProtectionOf(page.access);
    // A page joins the previous region when both have the same protection and it starts right at
    // that region's end. For example, 0x1000 bytes at 0x10000 and then at 0x11000, both
    // read-write, give one region of 0x2000 bytes.
    const bool joins = !regions.empty() && regions.back().protect == protect &&
                       regions.back().base + regions.back().bytes.size() == page.base;
    if (!joins) regions.push_back({page.base, {}, protect, platform::region_type::kPrivate});
    for (const std::uint8_t byte : page.bytes) {
      regions.back().bytes.push_back(static_cast<std::byte>(byte));
    }
  }
  for (auto& region : regions) {
    // A failed mapping returns false, with the process already added and any earlier regions still
    // mapped.
    if (!port.MapRegion(pid, std::move(region))) return false;
  }
  return true;
}

}  // namespace velmora::test
