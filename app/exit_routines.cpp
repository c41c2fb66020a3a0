/*
 * Keeps one list of exit routines, adding each routine only once, and runs them in registration
 * order after taking them out of the list.
 */
#include "app/exit_routines.h"

#include <algorithm>
#include <vector>

namespace velmora::app {
namespace {

std::vector<ExitRoutine>& Routines() {
  static std::vector<ExitRoutine> routines;
  return routines;
}

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
  auto& routines = Routines();
  if (std::find(routines.begin(), routines.end(), routine) == routines.end()) {
    routines.push_back(routine);
  }
}

void RunExitRoutines() {
  // A routine registered while these run goes into the emptied list and waits for the next
  // RunExitRoutines call.
  auto routines = std::move(Routines());
  Routines().clear();
  for (ExitRoutine routine : routines) routine();
}

}  // namespace velmora::app
