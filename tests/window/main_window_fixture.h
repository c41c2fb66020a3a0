#pragma once

// A main window over a fake process list, set up as the event loop would set it up.

#include <QCoreApplication>
#include <memory>

#include "fake_process_port.h"
#include "state/globals.h"
#include "window/main_window.h"

namespace velmora::window::testing {

inline std::vector<platform::ProcessEntry> SampleProcesses() {
  return {{"init", 1}, {"svchost.exe", 612}, {"svchost.exe", 700}, {"notepad.exe", 4812}};
}

// Builds the window; `setUp` lets the queued set-up run, as the loop's first work would.
inline std::unique_ptr<MainWindow> MakeWindow(FakeProcessPort& port, bool setUp = true) {
  state::InitGlobals();
  auto window = std::make_unique<MainWindow>(port);
  if (setUp) QCoreApplication::processEvents();
  return window;
}

}  // namespace velmora::window::testing
