#pragma once

// The input checks a traversal runs before it touches the list, in their fixed order, and the
// sweep mode they choose.

#include <cstdint>
#include <string>
#include <string_view>

#include "window/logic/chain_expression.h"

namespace velmora::window {

enum class TraversalMode : int { kNoSweep = 0, kLevel1Sweep = 1, kBothSweeps = 2 };

// The most rows one traversal may add. A row of the result list keeps its chain text and eight
// bytes (some 70 bytes with the text's heap block on a 64-bit build), so 20 million rows stay
// near 1.5 GB; a 32-bit build has 2 GB of address space in all.
inline constexpr std::int64_t kMaxTraversalRows = sizeof(void*) >= 8 ? 20'000'000 : 5'000'000;

// The controls a traversal reads: the texts as typed (GBK), the check states, the current items
// of the two level combo boxes (0 when none). The checks read all but the steps, which only the
// sweep reads.
struct TraversalInputs {
  std::string base;
  OffsetTexts offsets;
  bool sweep1 = false;
  int level1 = 1;
  std::string count1;
  std::string step1;
  bool sweep2 = false;
  int level2 = 2;
  std::string count2;
  std::string step2;
};

enum class TraversalWarning {
  kNone,
  kBaseEmpty,          // "基址为空"
  kLevel1OffsetEmpty,  // name of level L1 + "为空"
  kLevel2OffsetEmpty,  // name of level L2 + "为空"
  kLevel2NotDeeper,    // "当前遍历不得小于或等于上一级遍历"
  kTooManyRows,        // "遍历次数过大"
};

struct TraversalDecision {
  TraversalWarning warning = TraversalWarning::kNone;
  TraversalMode mode = TraversalMode::kNoSweep;  // meaningful when there is no warning
  // The warning's text (GBK), shown under the title "警告:" with the one button "确认";
  // empty when there is no warning.
  std::string message;
};

// The first failing check decides: the base is required; without the level-1 sweep there is no
// sweep (the level-2 box is not looked at); an enabled sweep needs its level's offset; level 2
// must lie deeper than level 1. A level outside 1 to 10 counts as an empty offset box. Last,
// a sweep whose work (TraversalWorkCount) exceeds `rowLimit` is refused.
TraversalDecision CheckTraversalInputs(const TraversalInputs& inputs,
                                       std::int64_t rowLimit = kMaxTraversalRows);

// The rows a traversal adds: 1 without a sweep, the level-1 count, or the product of the two
// counts (a count below 1 adds none). The counts are the runtime's integers of their texts.
std::int64_t TraversalRowCount(TraversalMode mode, std::string_view count1,
                               std::string_view count2);

// The work of a traversal in rows: its rows, except that with both sweeps a level-1 pass that adds
// no row (a level-2 count below 1) still costs one, so 2^31 - 1 empty passes are refused like
// as many rows.
std::int64_t TraversalWorkCount(TraversalMode mode, std::string_view count1,
                                std::string_view count2);

// The progress total a traversal sets: 1, the level-1 count, or the low 32 bits of the two
// counts' product formed in double precision and truncated.
std::int32_t TraversalProgressTotal(TraversalMode mode, std::string_view count1,
                                    std::string_view count2);

}  // namespace velmora::window
