#include "app/program_start.h"

#include <QApplication>

#include "app/exit_routines.h"
#include "state/globals.h"
#include "window/look.h"
#include "window/main_window.h"
#include "window/workers.h"

namespace velmora::app {
namespace {

void ModuleInit1() {}
void ModuleInit2() {}

}  // namespace

int RunModuleInit1() {
  ModuleInit1();
  return 0;
}

int RunModuleInit2() {
  ModuleInit2();
  return 0;
}

int ProgramStart(int& argc, char** argv) {
  QApplication application(argc, argv);
  window::ApplyLook(application);
  state::InitGlobals();
  RegisterExitRoutine(&state::ReleaseGlobals);
  RunModuleInit1();
  RunModuleInit2();
  {
    // Creating the window queues its set-up, so the set-up is the loop's first work.
    window::MainWindow mainWindow;
    mainWindow.show();
    application.exec();
    // The window has closed; a worker still running is stopped and joined before the state it
    // uses is released.
    window::StopAndJoinWorkers();
  }
  RunExitRoutines();
  return 0;
}

}  // namespace velmora::app
