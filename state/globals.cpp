/*
 * Defines the program-wide state declared in the header and gives the structured parts their start
 * and release values. The atomics and threads keep the values their initializers give here.
 */
#include "state/globals.h"

namespace velmora::state {

std::atomic<std::int32_t> WatchedRow{0};
std::atomic<bool> StopRequested{false};
std::atomic<std::int32_t> ProgressDone{0};
ControlRefTable<9> ViewRadioTable;
std::atomic<platform::ProcessId> TargetProcessId{0};
SharedText CurrentExpression;
SharedText WatchedExpression;
ProcessListRecord ProcessList;
std::thread SearchThread;
std::atomic<std::int32_t> ProgressTotal{0};
ControlRefTable<4> ModeRadioTable;
std::thread TraversalThread;
ControlRefTable<10> OffsetEditTable;
std::array<std::string, 10> WorkingOffsets;

void InitGlobals() {
  // Clearing a table nulls every element, so At returns null until the window sets its controls.
  ViewRadioTable.Clear();
  // The list holds one placeholder process until the window's set-up fills it.
  ProcessList.Names = {std::string()};
  ProcessList.Ids = {0};
  ModeRadioTable.Clear();
  OffsetEditTable.Clear();
  WorkingOffsets = {};
}

void ReleaseGlobals() {
  // Texts are emptied through their locks; shrink_to_fit asks the vectors to give back their
  // storage.
  ViewRadioTable.Clear();
  CurrentExpression.Set({});
  WatchedExpression.Set({});
  ProcessList.Names.clear();
  ProcessList.Names.shrink_to_fit();
  ProcessList.Ids.clear();
  ProcessList.Ids.shrink_to_fit();
  ModeRadioTable.Clear();
  OffsetEditTable.Clear();
  WorkingOffsets = {};
}

}  // namespace velmora::state
