#pragma once

// The helper target that the window tests drive: the 32-bit one where the platform has it, as the
// system's rules were first written for 32-bit processes; on 64-bit Windows, the one target that
// build has (a 64-bit program under 64-bit Wine).

#include <QFileInfo>
#include <QString>

#include "tests/support/target_process.h"

namespace velmora::window::testing {

inline platform::PointerWidth WindowTargetWidth() {
  return test::TargetProcess::Widths().front();
}

// The name the process list gives a helper target: its program's file name, with ".exe" on
// Windows.
inline QString TargetListName(platform::PointerWidth width) {
  return QFileInfo(QString::fromStdString(test::TargetProcess::ExecutablePath(width))).fileName();
}

}  // namespace velmora::window::testing
