#pragma once

// Which offsets each row of a traversal has, in order. The sweep reads its controls through an
// interface, each at the moment the traversal reads it, so edits made while it runs count from
// the next read, and stays free of any window.

#include <cstdint>
#include <functional>
#include <string>

#include "window/logic/chain_expression.h"
#include "window/logic/traversal_checks.h"

namespace velmora::window {

class SweepControls {
 public:
  virtual ~SweepControls() = default;
  // The text of the offset box of a level, 1 to 10, exactly as typed.
  virtual std::string OffsetBoxText(int level) = 0;
  // The current items of the two level combo boxes: the levels, 0 when none.
  virtual int Level1() = 0;
  virtual int Level2() = 0;
  // The texts of the count and step boxes.
  virtual std::string Count1Text() = 0;
  virtual std::string Count2Text() = 0;
  virtual std::string Step1Text() = 0;
  virtual std::string Step2Text() = 0;
};

// Controls that do not change while the sweep runs.
struct FixedSweepControls final : SweepControls {
  OffsetTexts offsets;
  int level1 = 1;
  int level2 = 2;
  std::string count1, count2, step1, step2;

  std::string OffsetBoxText(int level) override;
  int Level1() override { return level1; }
  int Level2() override { return level2; }
  std::string Count1Text() override { return count1; }
  std::string Count2Text() override { return count2; }
  std::string Step1Text() override { return step1; }
  std::string Step2Text() override { return step2; }
};

// Receives the offsets of one row; returns false to end the sweep (a stop was requested).
using SweepRow = std::function<bool(const OffsetTexts& offsets)>;
// Called after every level-1 pass, whether it added rows or not; returns false to end the sweep.
// A pass that adds no row (a level-2 count below 1) still reaches it, so a stop always acts.
using SweepPassEnd = std::function<bool()>;

// Calls `row` once per row, in order, and returns the number of rows it was called for.
// - No sweep: one row with the offset boxes as typed, up to the first empty one.
// - Level-1 sweep: the working offsets start as the boxes up to the first empty one; the level-1
//   count is read once; every pass rewrites the offset at level L1 (read anew each pass) with
//   AdvanceOffset(offset, 0) on the first pass and AdvanceOffset(offset, step 1) on the next.
// - Both sweeps: within every level-1 pass the level-2 count is read anew and the offset at L2
//   (read anew each pass) is swept the same way with step 2, the level-2 offset changing
//   fastest; after each inner sweep the offset at L2 goes back to its box's typed text.
// The steps are read once, at the start. A level outside 1 to 10 is not rewritten. The sweep
// ends after `rowLimit` rows even when a count was raised while it ran.
std::int64_t SweepOffsets(TraversalMode mode, SweepControls& controls, const SweepRow& row,
                          std::int64_t rowLimit = kMaxTraversalRows,
                          const SweepPassEnd& passEnd = {});

}  // namespace velmora::window
