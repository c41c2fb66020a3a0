#pragma once

// The pieces of the process list that /proc gives as text: which entries are processes, and
// each process's name.

#include <optional>
#include <string>
#include <string_view>

#include "platform/process_port.h"

namespace velmora::platform::procfs {

// The pid an entry of /proc names: all decimal digits, no sign, fits a pid; nullopt for "self",
// "sys" and the like.
std::optional<ProcessId> PidFromProcEntry(std::string_view name);

// The executable's file name from the target of /proc/PID/exe: the part after the last '/',
// without the " (deleted)" the kernel appends to a removed file. Bytes are kept as they are.
std::string ProcessNameFromExeLink(std::string_view target);

// The name in /proc/PID/comm: the content without its one trailing newline.
std::string ProcessNameFromComm(std::string_view content);

}  // namespace velmora::platform::procfs
