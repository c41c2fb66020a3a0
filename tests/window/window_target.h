#pragma once

// The helper target the window tests drive. On Linux the 64-bit one unless the environment says
// VELMORA_WINDOW_TARGET_BITS=32, so the window tier runs on every machine, and ctest runs it once
// more against the 32-bit helper (skipped where the kernel cannot run 32-bit programs). A Windows
// build has the one target of its own width.

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include "platform/process_port.h"
#include "tests/support/target_process.h"

namespace velmora::window::testing {

inline platform::PointerWidth WindowTargetWidth() {
  const std::vector<platform::PointerWidth> widths = test::TargetProcess::Widths();
  if (widths.size() == 1) return widths.front();
  return qEnvironmentVariableIntValue("VELMORA_WINDOW_TARGET_BITS") == 32
             ? platform::PointerWidth::Bits32
             : platform::PointerWidth::Bits64;
}

// The name the process list gives a helper target: its program's file name, with ".exe" on
// Windows.
inline QString TargetListName(platform::PointerWidth width) {
  return QFileInfo(QString::fromStdString(test::TargetProcess::ExecutablePath(width))).fileName();
}

// The window tests' target as the process list shows it: name(id).
inline QString ProcessListItem(const test::TargetProcess& target) {
  return QStringLiteral("%1(%2)").arg(TargetListName(WindowTargetWidth())).arg(target.Pid());
}

}  // namespace velmora::window::testing
