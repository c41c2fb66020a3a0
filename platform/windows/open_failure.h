#pragma once

// Why OpenProcess refused a process, from the error it left: a user must be told "no permission"
// apart from "the process has ended", for the one is mended by running elevated and the other
// by choosing another process.

#include <windows.h>

#include "platform/process_port.h"

namespace velmora::platform::windows {

// ERROR_ACCESS_DENIED (an elevated or protected process, or one whose security forbids us) is a
// refusal; any other error (ERROR_INVALID_PARAMETER for an id that names no process) means the
// process is not there.
OpenFailure OpenFailureOf(DWORD openProcessError);

}  // namespace velmora::platform::windows
