/*
 * Tests the checks run before a traversal. CheckTraversalInputs returns the first failing warning,
 * its message, and the sweep mode the inputs select. TraversalProgressTotal and TraversalRowCount
 * turn the typed counts into totals, and LevelName names a level inside messages. Each case edits
 * the Filled inputs and runs the checks with a row limit of 20,000,000.
 */
#include "window/logic/traversal_checks.h"

#include <gtest/gtest.h>

#include "window/logic/warning_texts.h"

namespace velmora::window {
namespace {

// A base and offsets at levels 1 to 3, sweeps off.
TraversalInputs Filled() {
  TraversalInputs inputs;
  inputs.base = "400000";
  inputs.offsets[0] = "10";
  inputs.offsets[1] = "8";
  inputs.offsets[2] = "4";
  inputs.count1 = "3";
  inputs.count2 = "3";
  return inputs;
}

// A named case: an edit applied to Filled inputs, the expected warning, the expected mode
// (compared only when there is no warning), and the expected message.
struct CheckCase {
  const char* name;
  void (*edit)(TraversalInputs&);
  TraversalWarning warning;
  TraversalMode mode;
  std::string message;
};
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

// A level-empty message is that level's LevelName followed by kIsEmptySuffix.
const std::string kLevel3Empty =
    "\xC8\xFD\xBC\xB6\xC6\xAB\xD2\xC6\xCE\xAA\xBF\xD5";  // 三级偏移为空
const std::string kLevel5Empty =
    "\xCE\xE5\xBC\xB6\xC6\xAB\xD2\xC6\xCE\xAA\xBF\xD5";  // 五级偏移为空

const CheckCase kCheckCases[] = {
    {"NoSweep", [](TraversalInputs&) {}, TraversalWarning::kNone, TraversalMode::kNoSweep, ""},
    {"EmptyBaseComesFirst",
     [](TraversalInputs& in) {
       // Here level 3's box is also empty and level 2 is not deeper than level 1, yet the base
       // warning still wins.
       in.base.clear();
       in.sweep1 = in.sweep2 = true;
       in.level1 = 3;
       in.level2 = 2;
       in.offsets[2].clear();
     },
     TraversalWarning::kBaseEmpty, TraversalMode::kNoSweep, std::string(kBaseEmptyText)},
    {"BlankBaseIsNotEmpty", [](TraversalInputs& in) { in.base = " "; }, TraversalWarning::kNone,
     TraversalMode::kNoSweep, ""},
    {"Level2AloneIsNoSweep",
     [](TraversalInputs& in) {
       // Sweep 2 without sweep 1 is ignored, so even with every box empty there is no warning and
       // no sweep.
       in.sweep2 = true;
       in.level2 = 1;
       in.offsets.fill("");
     },
     TraversalWarning::kNone, TraversalMode::kNoSweep, ""},
    {"Level1Sweep", [](TraversalInputs& in) { in.sweep1 = true; }, TraversalWarning::kNone,
     TraversalMode::kLevel1Sweep, ""},
    {"Level1OffsetEmpty",
     [](TraversalInputs& in) {
       in.sweep1 = true;
       in.level1 = 3;
       in.offsets[2].clear();
     },
     TraversalWarning::kLevel1OffsetEmpty, TraversalMode::kNoSweep, kLevel3Empty},
    {"BothSweeps",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
     },
     TraversalWarning::kNone, TraversalMode::kBothSweeps, ""},
    {"Level2OffsetEmpty",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       // Level 5 lies past the three filled boxes.
       in.level2 = 5;
     },
     TraversalWarning::kLevel2OffsetEmpty, TraversalMode::kNoSweep, kLevel5Empty},
    {"Level2EqualToLevel1",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       // Level 2 must be strictly deeper than level 1, so equal levels are refused just as a
       // shallower one is.
       in.level1 = in.level2 = 2;
     },
     TraversalWarning::kLevel2NotDeeper, TraversalMode::kNoSweep,
     std::string(kLevel2NotDeeperText)},
    {"Level2BeforeLevel1",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level1 = 3;
       in.level2 = 1;
     },
     TraversalWarning::kLevel2NotDeeper, TraversalMode::kNoSweep,
     std::string(kLevel2NotDeeperText)},
    {"NoLevelChosenCountsAsAnEmptyBox",
     [](TraversalInputs& in) {
       in.sweep1 = true;
       // Level 0 has an empty LevelName, so the message is kIsEmptySuffix alone.
       in.level1 = 0;
     },
     TraversalWarning::kLevel1OffsetEmpty, TraversalMode::kNoSweep, std::string(kIsEmptySuffix)},
    {"Level1CountOverTheLimit",
     [](TraversalInputs& in) {
       in.sweep1 = true;
       // 20,000,001 rows is one over the limit.
       in.count1 = "20000001";
     },
     TraversalWarning::kTooManyRows, TraversalMode::kNoSweep, std::string(kTooManyRowsText)},
    {"ProductOverTheLimit",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       in.count1 = "100000";
       // 100,000 × 201 = 20,100,000 is over the limit; at 200 the product is exactly 20,000,000,
       // which is accepted.
       in.count2 = "201";
     },
     TraversalWarning::kTooManyRows, TraversalMode::kNoSweep, std::string(kTooManyRowsText)},
    {"ProductWrappingPast32BitsIsStillRefused",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       in.count1 = "65536";
       // 65,536 × 65,536 = 2^32, which is 0 in 32 bits. The refusal shows the check does not use a
       // 32-bit product.
       in.count2 = "65536";
     },
     TraversalWarning::kTooManyRows, TraversalMode::kNoSweep, std::string(kTooManyRowsText)},
    {"ProductAtTheLimit",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       in.count1 = "100000";
       in.count2 = "200";
     },
     TraversalWarning::kNone, TraversalMode::kBothSweeps, ""},
    {"EmptyPassesOverTheLimit",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       // A count2 of 0 makes no rows, but 2^31 - 1 level-1 passes still exceed the limit, so
       // passes count against it too.
       in.count1 = "2147483647";
       in.count2 = "0";
     },
     TraversalWarning::kTooManyRows, TraversalMode::kNoSweep, std::string(kTooManyRowsText)},
    {"EmptyPassesAtTheLimit",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       // 20,000,000 passes with no rows sits exactly at the limit.
       in.count1 = "20000000";
       in.count2 = "-7";
     },
     TraversalWarning::kNone, TraversalMode::kBothSweeps, ""},
    {"HugeLevel2CountWithoutLevel2Sweep",
     [](TraversalInputs& in) {
       in.sweep1 = true;
       // count2 is not checked when sweep 2 is off.
       in.count2 = "2000000000";
     },
     TraversalWarning::kNone, TraversalMode::kLevel1Sweep, ""},
    {"NegativeCountsMakeNoRows",
     [](TraversalInputs& in) {
       in.sweep1 = in.sweep2 = true;
       in.level2 = 3;
       // Negative counts give no rows and no passes, so they are accepted.
       in.count1 = "-100000";
       in.count2 = "-100000";
     },
     TraversalWarning::kNone, TraversalMode::kBothSweeps, ""},
};

class TraversalChecksTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TraversalChecksTest, FirstFailingCheckDecides) {
  const CheckCase& c = GetParam();
  TraversalInputs inputs = Filled();
  c.edit(inputs);
  const TraversalDecision decision = CheckTraversalInputs(inputs, 20'000'000);
  EXPECT_EQ(decision.warning, c.warning);
  EXPECT_EQ(decision.message, c.message);
  // The warning cases list kNoSweep as their mode, but it is not compared.
  if (c.warning == TraversalWarning::kNone) {
    EXPECT_EQ(decision.mode, c.mode);
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, TraversalChecksTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TraversalProgressTotal, IsTheCountsAsTheTraversalReadsThem) {
  EXPECT_EQ(TraversalProgressTotal(TraversalMode::kNoSweep, "7", "7"), 1);
  EXPECT_EQ(TraversalProgressTotal(TraversalMode::kLevel1Sweep, "3", "7"), 3);
  EXPECT_EQ(TraversalProgressTotal(TraversalMode::kBothSweeps, "100", "100"), 10000);
  // A count that holds no number reads as 0, so the product is 0.
  EXPECT_EQ(TraversalProgressTotal(TraversalMode::kBothSweeps, "abc", "100"), 0);
  // 65,536 × 65,537 = 2^32 + 65,536, whose low 32 bits are 65,536. The progress total wraps, while
  // TraversalRowCount keeps all 64 bits.
  EXPECT_EQ(TraversalProgressTotal(TraversalMode::kBothSweeps, "65536", "65537"), 65536);
}

TEST(TraversalRowCount, CountsOnlyPositiveCounts) {
  EXPECT_EQ(TraversalRowCount(TraversalMode::kNoSweep, "", ""), 1);
  EXPECT_EQ(TraversalRowCount(TraversalMode::kLevel1Sweep, "-5", ""), 0);
  EXPECT_EQ(TraversalRowCount(TraversalMode::kBothSweeps, "-2", "-3"), 0);
  // 65,536 × 65,536 is kept in full as 4,294,967,296 rather than wrapping to 0.
  EXPECT_EQ(TraversalRowCount(TraversalMode::kBothSweeps, "65536", "65536"), 4294967296);
}

TEST(LevelName, NamesTheTenLevels) {
  EXPECT_EQ(LevelName(1), "\xD2\xBB\xBC\xB6\xC6\xAB\xD2\xC6");   // 一级偏移
  EXPECT_EQ(LevelName(10), "\xCA\xAE\xBC\xB6\xC6\xAB\xD2\xC6");  // 十级偏移
  // Levels outside 1 to 10 have an empty name.
  EXPECT_EQ(LevelName(0), "");
  EXPECT_EQ(LevelName(11), "");
}

}  // namespace
}  // namespace velmora::window
