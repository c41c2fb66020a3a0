/*
 * Checks a traversal's inputs in a fixed order and sizes its rows, work and progress total from
 * the count texts. CheckTraversalInputs returns at the first failing check. Run, which compares
 * the work against the row limit, is reached only after every earlier check passes. Each function
 * parses the count texts again.
 */
#include "window/logic/traversal_checks.h"

#include <algorithm>

#include "text/to_integer.h"
#include "window/logic/warning_texts.h"

namespace velmora::window {
namespace {

bool OffsetBoxEmpty(const OffsetTexts& offsets, int level) {
  // A level outside 1 to kLevelCount is reported as empty before any indexing, so offsets is never
  // read out of range.
  return level < 1 || level > kLevelCount || offsets[static_cast<std::size_t>(level - 1)].empty();
}

TraversalDecision Warn(TraversalWarning warning, std::string message) {
  return {warning, TraversalMode::kNoSweep, std::move(message)};
}

std::string LevelEmptyText(int level) {
  // For a level outside 1 to 10, LevelName gives "", so the message is the suffix alone.
  return std::string(LevelName(level)) + std::string(kIsEmptySuffix);
}

TraversalDecision Run(const TraversalInputs& inputs, TraversalMode mode, std::int64_t rowLimit) {
  // The limit is held against the work, not the rows, so empty level-1 passes count too.
  if (TraversalWorkCount(mode, inputs.count1, inputs.count2) > rowLimit) {
    return Warn(TraversalWarning::kTooManyRows, std::string(kTooManyRowsText));
  }
  return {TraversalWarning::kNone, mode, {}};
}

}  // namespace

TraversalDecision CheckTraversalInputs(const TraversalInputs& inputs, std::int64_t rowLimit) {
  if (inputs.base.empty()) return Warn(TraversalWarning::kBaseEmpty, std::string(kBaseEmptyText));
  // With the level-1 sweep off, neither the level-2 check box nor its box is examined.
  if (!inputs.sweep1) return Run(inputs, TraversalMode::kNoSweep, rowLimit);
  if (OffsetBoxEmpty(inputs.offsets, inputs.level1)) {
    return Warn(TraversalWarning::kLevel1OffsetEmpty, LevelEmptyText(inputs.level1));
  }
  if (!inputs.sweep2) return Run(inputs, TraversalMode::kLevel1Sweep, rowLimit);
  if (OffsetBoxEmpty(inputs.offsets, inputs.level2)) {
    return Warn(TraversalWarning::kLevel2OffsetEmpty, LevelEmptyText(inputs.level2));
  }
  // Equal levels are refused: level 3 with level 3 gives kLevel2NotDeeper.
  if (inputs.level1 < inputs.level2) return Run(inputs, TraversalMode::kBothSweeps, rowLimit);
  return Warn(TraversalWarning::kLevel2NotDeeper, std::string(kLevel2NotDeeperText));
}

std::int64_t TraversalRowCount(TraversalMode mode, std::string_view count1,
                               std::string_view count2) {
  // A negative count such as "-5" counts as 0 and adds no row. Counts "100" and "100" give 10000
  // rows with both sweeps.
  const std::int64_t c1 = std::max(text::ToInteger(count1), 0);
  switch (mode) {
    case TraversalMode::kNoSweep:
      return 1;
    case TraversalMode::kLevel1Sweep:
      return c1;
    case TraversalMode::kBothSweeps:
      return c1 * std::max(text::ToInteger(count2), 0);
  }
  return 0;
}

std::int64_t TraversalWorkCount(TraversalMode mode, std::string_view count1,
                                std::string_view count2) {
  if (mode != TraversalMode::kBothSweeps) return TraversalRowCount(mode, count1, count2);
  // A level-2 count below 1 still costs one per pass: counts "100" and "0" give work 100, while
  // TraversalRowCount gives 0.
  const std::int64_t passes = std::max(text::ToInteger(count1), 0);
  return passes * std::max(text::ToInteger(count2), 1);
}

std::int32_t TraversalProgressTotal(TraversalMode mode, std::string_view count1,
                                    std::string_view count2) {
  switch (mode) {
    case TraversalMode::kNoSweep:
      return 1;
    case TraversalMode::kLevel1Sweep:
      // Unlike TraversalRowCount, a negative count is passed through unclamped.
      return text::ToInteger(count1);
    case TraversalMode::kBothSweeps: {
      // The product is formed in double, truncated, and cut to its low 32 bits, so 65536 times
      // 65536, which is 2^32, gives 0.
      const double product = static_cast<double>(text::ToInteger(count1)) *
                             static_cast<double>(text::ToInteger(count2));
      return static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(text::TruncateToInt64(product))));
    }
  }
  return 0;
}

}  // namespace velmora::window
