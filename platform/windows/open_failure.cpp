/*
 * Maps the error OpenProcess left to the port's two kinds of open failure.
 */
#include "platform/windows/open_failure.h"

namespace velmora::platform::windows {

OpenFailure OpenFailureOf(DWORD openProcessError) {
  return openProcessError == ERROR_ACCESS_DENIED ? OpenFailure::kNoPermission : OpenFailure::kEnded;
}

}  // namespace velmora::platform::windows
