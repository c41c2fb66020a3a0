#pragma once

// Page-protection values in the Windows encoding, as the port takes them, turned into the
// PROT_ flags of mprotect.

#include <cstdint>
#include <optional>

namespace velmora::platform {

struct ProtFlags {
  int prot = 0;
  // Write-copy: writes go to a private copy of the page, which Linux gives exactly on a private
  // mapping made writable, and cannot give on a shared one.
  bool copyOnWrite = false;
};

// One base value (0x01 no access to 0x80 execute-write-copy), with no modifier: Linux has no
// guard pages and no caching modes for user mappings, so 0x100, 0x200 and 0x400 are refused, as
// is any other bit or a value without exactly one base.
std::optional<ProtFlags> PageProtectionToProt(std::uint32_t protect);

}  // namespace velmora::platform
