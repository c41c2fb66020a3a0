#pragma once

namespace velmora::app {

// Starts Qt, creates the global state, registers its release for after the loop, shows the main
// window (whose set-up runs as the loop's first work) and runs the loop. Always returns 0.
int ProgramStart(int& argc, char** argv);

// The two module start hooks: nothing to do, kept as the start order's fixed steps.
int RunModuleInit1();
int RunModuleInit2();

}  // namespace velmora::app
