#pragma once

// The helper target the window tests run against: the 64-bit one unless the environment says
// VELMORA_WINDOW_TARGET_BITS=32, so the window tier runs on every machine, and ctest runs it once
// more against the 32-bit helper (skipped where the kernel cannot run 32-bit programs).

#include <QString>
#include <QtGlobal>

#include "platform/process_port.h"
#include "tests/support/target_process.h"

namespace velmora::window::testing {

inline platform::PointerWidth WindowTargetWidth() {
  return qEnvironmentVariableIntValue("VELMORA_WINDOW_TARGET_BITS") == 32
             ? platform::PointerWidth::Bits32
             : platform::PointerWidth::Bits64;
}

// The target as the process list shows it: name(id).
inline QString ProcessListItem(const test::TargetProcess& target) {
  const char* name = WindowTargetWidth() == platform::PointerWidth::Bits32 ? "velmora_target32"
                                                                           : "velmora_target64";
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(target.Pid());
}

}  // namespace velmora::window::testing
