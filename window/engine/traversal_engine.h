#pragma once

// The traversal without widgets: it sweeps the offsets, builds each row's chain, reads the eight
// bytes at the chains' ends a batch at a time and hands the rows on. It takes its inputs through
// a source that gives each value at the moment the traversal reads it, reads through the port it
// is given, and knows nothing of the window.
//
//   RunTraversalEngine({.mode = mode, .pid = pid}, source, port, sink);
//
// The rows of a batch are read level by level (ChainReader), so a batch costs a few calls to the
// OS per level however many rows it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/process_port.h"
#include "window/logic/chain_expression.h"
#include "window/logic/chain_text.h"
#include "window/logic/offset_sweep.h"
#include "window/logic/traversal_checks.h"
#include "window/logic/value_views.h"

namespace velmora::window {

// The inputs of a traversal: the sweep's controls, and the base text.
class TraversalSource : public SweepControls {
 public:
  // The base text: read at the start and again after every row, so an edit counts from the
  // next row.
  virtual std::string Base() = 0;
};

struct TraversedRow {
  ChainText chain;  // GBK, bracket form
  Bytes8 bytes{};
  bool readable = false;  // every pointer of the chain and all eight bytes could be read
};

class TraversalSink {
 public:
  virtual ~TraversalSink() = default;
  // The rows of one batch in order (the sink may move from them), and the offsets of its last
  // row.
  virtual void TakeBatch(std::vector<TraversedRow>& rows, const OffsetTexts& lastOffsets) = 0;
  // The stop point, passed after every batch and after every level-1 pass, rows or not: false
  // ends the run.
  virtual bool GoOn() = 0;
  // The target could no longer be opened: the run ends as a stop ends it, once the rows read
  // before the target went are handed on.
  virtual void TargetEnded() {}
};

struct TraversalRequest {
  TraversalMode mode = TraversalMode::kNoSweep;
  platform::ProcessId pid = 0;
  std::int64_t rowLimit = kMaxTraversalRows;
  // Rows read together; a stop acts within one batch.
  std::size_t batchRows = 1024;
};

// Runs the sweep of the request and hands every row to the sink. Returns false when a stop point
// or the end of the target ended it (the rows of the batch it was on are handed on first), true
// when it ran to its end.
bool RunTraversalEngine(const TraversalRequest& request, TraversalSource& source,
                        platform::ProcessPort& port, TraversalSink& sink);

}  // namespace velmora::window
