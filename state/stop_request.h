#pragma once

// A worker's stop point.

#include "state/globals.h"

namespace velmora::state {

// True, and the request cleared, when a stop was requested.
inline bool TakeStopRequest() {
  if (!StopRequested.load(std::memory_order_relaxed)) return false;
  StopRequested.store(false);
  return true;
}

}  // namespace velmora::state
