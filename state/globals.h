#pragma once

// The program-wide state: the tables through which handlers loop over like controls, the process
// list, the traversal's working texts and the scalars that the window thread and a worker share.
// Everything here lives from InitGlobals to ReleaseGlobals: the program's start (app/) calls the
// one and registers the other for its exit, and the window's jobs (window/) use what lies between.
// The scalars a worker touches are atomics; the rest belongs to one thread at a time, as each
// declaration says.

#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/process_port.h"

namespace velmora::state {

// A fixed table of controls, numbered from 1. An element that was never set (or whose control is
// gone) is null, which is what a fresh table holds.
template <std::size_t N>
class ControlRefTable {
 public:
  static constexpr std::size_t kSize = N;
  QWidget* At(std::size_t k) const { return k >= 1 && k <= N ? elements_[k - 1].data() : nullptr; }
  void Set(std::size_t k, QWidget* control) {
    if (k >= 1 && k <= N) elements_[k - 1] = control;
  }
  void Clear() { elements_ = {}; }

 private:
  std::array<QPointer<QWidget>, N> elements_{};
};

// Element i of both arrays describes item i + 1 of the process combo box. Window thread only: a
// worker learns the chosen id through a call on the window thread.
struct ProcessListRecord {
  std::vector<std::string> Names;  // GBK executable names
  std::vector<std::int32_t> Ids;
};

// A text that two threads may read and replace; every access takes its lock, so a reader never
// sees a text that is being replaced.
class SharedText {
 public:
  std::string Get() const {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void Set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

// Row of the first result list under watch; 0 = none.
extern std::atomic<std::int32_t> WatchedRow;
// Set by a stop button; the running worker clears it at its stop point and returns.
extern std::atomic<bool> StopRequested;
// Rows counted by the running job.
extern std::atomic<std::int32_t> ProgressDone;
// The value-view radio buttons in view order (1 to 9).
extern ControlRefTable<9> ViewRadioTable;
// The process chosen when the last traversal started.
extern std::atomic<platform::ProcessId> TargetProcessId;
// The base text as the traversal last read it: set when it starts and again whenever the base
// box has changed by its next row. The chains are built by the traversal itself, and the watch
// reads its own copy.
extern SharedText CurrentExpression;
// The address expression the watch reads at: its own copy, so it never reads a text that the
// traversal is replacing.
extern SharedText WatchedExpression;
// The processes listed in the process combo box.
extern ProcessListRecord ProcessList;
// The last search worker; owned by the window thread, which alone starts and joins it.
extern std::thread SearchThread;
// Rows the running job will count.
extern std::atomic<std::int32_t> ProgressTotal;
// The search-mode radio buttons in mode order (1 to 4).
extern ControlRefTable<4> ModeRadioTable;
// The last traversal worker; owned by the window thread, which alone starts and joins it.
extern std::thread TraversalThread;
// The offset edit boxes, element k = level k.
extern ControlRefTable<10> OffsetEditTable;
// The offsets of levels 1 to 10 of the last row a sweeping traversal handed to the list; empty
// texts after one without a sweep. The traversal worker's alone while it runs.
extern std::array<std::string, 10> WorkingOffsets;

// Gives the structured globals their start values; the scalars keep theirs.
void InitGlobals();
// Releases what the structured globals hold. Runs after the message loop, once no worker runs.
void ReleaseGlobals();

}  // namespace velmora::state
