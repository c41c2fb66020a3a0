#include "window/logic/offset_sweep.h"

#include "text/to_integer.h"
#include "window/logic/hex_offset.h"

namespace velmora::window {
namespace {

std::string* OffsetAt(OffsetTexts& offsets, int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  return &offsets[static_cast<std::size_t>(level - 1)];
}

// The offset boxes as typed, up to the first empty one; the levels after it stay empty.
OffsetTexts TypedOffsets(SweepControls& controls) {
  OffsetTexts offsets;
  for (int level = 1; level <= kLevelCount; ++level) {
    std::string typed = controls.OffsetBoxText(level);
    if (typed.empty()) break;
    *OffsetAt(offsets, level) = std::move(typed);
  }
  return offsets;
}

// The first pass rewrites the offset in its canonical form; every later pass adds the step.
void StepOffset(OffsetTexts& offsets, int level, bool firstPass, std::int32_t step) {
  if (std::string* offset = OffsetAt(offsets, level)) {
    *offset = AdvanceOffset(*offset, firstPass ? 0 : step);
  }
}

}  // namespace

std::string FixedSweepControls::OffsetBoxText(int level) {
  const std::string* offset = OffsetAt(offsets, level);
  return offset ? *offset : std::string();
}

std::int64_t SweepOffsets(TraversalMode mode, SweepControls& controls, const SweepRow& row,
                          std::int64_t rowLimit, const SweepPassEnd& passEnd) {
  if (rowLimit < 1) return 0;
  if (mode == TraversalMode::kNoSweep) {
    row(TypedOffsets(controls));
    return 1;
  }
  const std::int32_t step1 = text::ToInteger(controls.Step1Text());
  const std::int32_t step2 = text::ToInteger(controls.Step2Text());
  OffsetTexts offsets = TypedOffsets(controls);
  std::int64_t rows = 0;
  // Hands one row over and tells whether the sweep goes on.
  const auto emit = [&] {
    ++rows;
    return row(offsets) && rows < rowLimit;
  };

  // 64-bit counters: a count of 2^31 - 1 must end its loop, not wrap.
  const std::int64_t count1 = text::ToInteger(controls.Count1Text());
  for (std::int64_t i = 1; i <= count1; ++i) {
    StepOffset(offsets, controls.Level1(), i == 1, step1);
    if (mode == TraversalMode::kLevel1Sweep) {
      if (!emit()) return rows;
    } else {
      const std::int64_t count2 = text::ToInteger(controls.Count2Text());
      for (std::int64_t j = 1; j <= count2; ++j) {
        StepOffset(offsets, controls.Level2(), j == 1, step2);
        if (!emit()) return rows;
      }
      const int level2 = controls.Level2();
      if (std::string* offset = OffsetAt(offsets, level2)) *offset = controls.OffsetBoxText(level2);
    }
    if (passEnd && !passEnd()) return rows;
  }
  return rows;
}

}  // namespace velmora::window
