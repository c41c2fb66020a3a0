#pragma once

// The pointer width of a process, from the class byte of its executable's ELF header.

#include <optional>
#include <string_view>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// `ident` is the start of the file; nullopt unless it is an ELF header of class 32 or 64.
std::optional<PointerWidth> PointerWidthFromElfIdent(std::string_view ident);

}  // namespace velmora::platform::procfs
