#pragma once

// The pointer width of a process from its auxiliary vector (/proc/PID/auxv), which the kernel
// keeps in the process's own word size: pairs of 8-byte words for a 64-bit process, of 4-byte
// words for a 32-bit one, ending with a pair of zeros. The file is read out in the kernel's own
// 8-byte words up to an 8-byte word pair that is zero, so a 32-bit vector comes with up to 16
// zero bytes after its end. Learning the width there touches none of the process's files, whose
// file system may not answer.

#include <optional>
#include <string_view>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// nullopt unless the bytes read whole as a vector of exactly one of the two widths.
std::optional<PointerWidth> PointerWidthFromAuxv(std::string_view auxv);

}  // namespace velmora::platform::procfs
