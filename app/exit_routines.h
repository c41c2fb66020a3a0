#pragma once

// Routines that run once the message loop has ended, in the order they were registered.

namespace velmora::app {

using ExitRoutine = void (*)();

// Adds the routine to the list; a routine already in the list is not added again.
void RegisterExitRoutine(ExitRoutine routine);
// Runs every registered routine in order of registration and empties the list.
void RunExitRoutines();

}  // namespace velmora::app
