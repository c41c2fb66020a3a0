/*
 * Tests SweepOffsets, which walks one or two swept offset levels and hands each row's offset texts
 * to a callback. Each row here becomes a chain expression through BuildChainExpression, so the
 * expected values show which text every level carried. Controls are read through SweepControls,
 * either fixed or, in EditedControls, changing between reads. The callback's result can stop the
 * sweep, a row limit caps the rows, and an optional pass-end callback runs after each level-1
 * pass.
 */
#include "window/logic/offset_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::window {
namespace {

using Chains = std::vector<std::string>;

// Fills the offset boxes from level 1 upward in the order given; levels not listed keep the text
// they were constructed with.
FixedSweepControls Controls(std::initializer_list<const char*> typed) {
  FixedSweepControls controls;
  std::size_t i = 0;
  for (const char* text : typed) controls.offsets[i++] = text;
  return controls;
}

// The chain of every row the sweep hands over, on the base 400000.
Chains RunSweep(TraversalMode mode, SweepControls& controls,
                std::int64_t rowLimit = kMaxTraversalRows) {
  Chains chains;
  const std::int64_t rows = SweepOffsets(
      mode, controls,
      [&](const OffsetTexts& offsets) {
        chains.push_back(BuildChainExpression("400000", offsets));
        return true;
      },
      rowLimit);
  // The returned row count must equal the number of callback calls, so every row handed over is
  // counted.
  EXPECT_EQ(rows, static_cast<std::int64_t>(chains.size()));
  return chains;
}

// Each offset wraps the chain so far in brackets and appends "+text". An empty box ends the chain,
// which drops every box after it. Without a sweep the typed text, such as "0x1c", is passed on
// exactly as typed.
TEST(SweepOffsets, WithoutSweepMakesOneRowOfTheTypedOffsets) {
  auto controls = Controls({"10", "4"});
  EXPECT_EQ(RunSweep(TraversalMode::kNoSweep, controls), (Chains{"[[400000]+10]+4"}));
  auto none = Controls({});
  EXPECT_EQ(RunSweep(TraversalMode::kNoSweep, none), (Chains{"400000"}));
  auto gap = Controls({"10", "8", "", "4"});
  EXPECT_EQ(RunSweep(TraversalMode::kNoSweep, gap), (Chains{"[[400000]+10]+8"}));
  auto typed = Controls({"10", "0x1c"});
  EXPECT_EQ(RunSweep(TraversalMode::kNoSweep, typed), (Chains{"[[400000]+10]+0x1c"}));
}

// Only the swept level is rewritten: its first row is canonical, so "0x1c" becomes 1C, and steps
// of 4 then give 20 and 24.
TEST(SweepOffsets, Level1SweepRewritesItsLevelCanonically) {
  auto controls = Controls({"10", "0x1c"});
  controls.level1 = 2;
  controls.count1 = "3";
  controls.step1 = "4";
  EXPECT_EQ(RunSweep(TraversalMode::kLevel1Sweep, controls),
            (Chains{"[[400000]+10]+1C", "[[400000]+10]+20", "[[400000]+10]+24"}));
}

// Level 1 runs 10 and 14. For each of these, level 3 restarts at its typed 4 and steps 16 (0x10)
// to 14 and 24, giving 2 × 3 rows.
TEST(SweepOffsets, BothSweepsChangeLevel2FastestAndRestartItFromItsTypedText) {
  auto controls = Controls({"10", "8", "4"});
  controls.level1 = 1;
  controls.count1 = "2";
  controls.step1 = "4";
  controls.level2 = 3;
  controls.count2 = "3";
  controls.step2 = "16";
  EXPECT_EQ(RunSweep(TraversalMode::kBothSweeps, controls),
            (Chains{"[[[400000]+10]+8]+4", "[[[400000]+10]+8]+14", "[[[400000]+10]+8]+24",
                    "[[[400000]+14]+8]+4", "[[[400000]+14]+8]+14", "[[[400000]+14]+8]+24"}));
}

// Level 4 is still stepped on each of the 3 rows, but the empty level-2 box ends the chain, so
// only level 1 shows.
TEST(SweepOffsets, ASweptLevelBeyondAnEmptyBoxNeverEntersTheChain) {
  auto controls = Controls({"10", "", "", "20"});
  controls.level1 = 4;
  controls.count1 = "3";
  controls.step1 = "4";
  EXPECT_EQ(RunSweep(TraversalMode::kLevel1Sweep, controls),
            (Chains{"[400000]+10", "[400000]+10", "[400000]+10"}));
}

// In the second run level 1 has 2 passes, yet a level-2 count without a positive number gives no
// rows at all.
TEST(SweepOffsets, CountsWithoutAPositiveNumberAddNoRow) {
  for (const char* count : {"0", "", "abc", "-3"}) {
    auto controls = Controls({"10"});
    controls.count1 = count;
    EXPECT_TRUE(RunSweep(TraversalMode::kLevel1Sweep, controls).empty()) << count;
    controls.count1 = "2";
    controls.count2 = count;
    controls.offsets[1] = "4";
    EXPECT_TRUE(RunSweep(TraversalMode::kBothSweeps, controls).empty()) << count;
  }
}

// With a level of 0 or 11 no box is stepped, but count1 still yields 2 identical rows.
TEST(SweepOffsets, ALevelOutsideOneToTenIsNotRewritten) {
  auto controls = Controls({"10"});
  controls.level1 = 0;
  controls.count1 = "2";
  controls.step1 = "4";
  EXPECT_EQ(RunSweep(TraversalMode::kLevel1Sweep, controls),
            (Chains{"[400000]+10", "[400000]+10"}));
  controls.level1 = 11;
  EXPECT_EQ(RunSweep(TraversalMode::kLevel1Sweep, controls),
            (Chains{"[400000]+10", "[400000]+10"}));
}

// The second row returns false. That row is still counted, so 2 rows are reported and no third is
// requested.
TEST(SweepOffsets, EndsWhenARowAsksToStop) {
  auto controls = Controls({"10"});
  controls.count1 = "5";
  int rows = 0;
  const std::int64_t added = SweepOffsets(TraversalMode::kLevel1Sweep, controls,
                                          [&](const OffsetTexts&) { return ++rows < 2; });
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(added, 2);
}

// Passes without rows still reach the pass end, so a stop acts; a count of 2^31 - 1 ends its loop
// (the pass counter does not wrap).
TEST(SweepOffsets, EveryPassReachesItsEndRowsOrNot) {
  auto controls = Controls({"10", "4"});
  controls.count1 = "2147483647";
  controls.count2 = "0";
  std::int64_t passes = 0;
  const auto noRow = [](const OffsetTexts&) { return true; };
  // The pass-end callback returns whether to continue. Here the rows never come, so only that
  // callback ends the near-endless level-1 loop, after 1000 passes.
  EXPECT_EQ(SweepOffsets(TraversalMode::kBothSweeps, controls, noRow, kMaxTraversalRows,
                         [&] { return ++passes < 1000; }),
            0);
  EXPECT_EQ(passes, 1000);

  controls.count1 = "3";
  controls.count2 = "2";
  passes = 0;
  // A pass-end callback that always continues sees 3 passes of 2 rows each.
  EXPECT_EQ(SweepOffsets(TraversalMode::kBothSweeps, controls, noRow, kMaxTraversalRows,
                         [&] { return ++passes > 0; }),
            6);
  EXPECT_EQ(passes, 3);
}

// Limits of 5 and 2 cut the 9 and 3 possible rows. A limit of 9, equal to the product, lets every
// row through.
TEST(SweepOffsets, NeverAddsMoreThanTheRowLimit) {
  auto controls = Controls({"10", "4"});
  controls.count1 = "3";
  controls.count2 = "3";
  EXPECT_EQ(RunSweep(TraversalMode::kBothSweeps, controls, 5).size(), 5u);
  EXPECT_EQ(RunSweep(TraversalMode::kLevel1Sweep, controls, 2).size(), 2u);
  EXPECT_EQ(RunSweep(TraversalMode::kBothSweeps, controls, 9).size(), 9u);
}

// Controls edited while the sweep runs: every read sees the text of that moment.
class EditedControls final : public SweepControls {
 public:
  // Level 3 answers from typedLevel3, so restoring level 3 from its box can be observed; levels
  // past 3 are empty.
  std::string OffsetBoxText(int level) override {
    return level == 1 ? "10" : level == 2 ? "8" : level == 3 ? typedLevel3 : "";
  }
  int Level1() override { return 1; }
  // The first two reads report level 2; every later read reports level 3.
  int Level2() override { return ++level2Reads > 2 ? 3 : 2; }
  std::string Count1Text() override { return "2"; }
  // The first read gives 1 row for pass 1, and every later read gives 2.
  std::string Count2Text() override { return ++count2Reads == 1 ? "1" : "2"; }
  std::string Step1Text() override { return "1"; }
  std::string Step2Text() override { return "1"; }

  std::string typedLevel3 = "40";
  int level2Reads = 0;
  int count2Reads = 0;
};

TEST(SweepOffsets, ReadsEachControlAtItsOwnMoment) {
  EditedControls controls;
  Chains chains;
  SweepOffsets(TraversalMode::kBothSweeps, controls, [&](const OffsetTexts& offsets) {
    chains.push_back(BuildChainExpression("B", offsets));
    return true;
  });
  // Pass 1: the level-2 count reads 1, L2 is 2 for the row, 2 again to restore it from its box.
  // Pass 2: the count reads 2, L2 has moved to 3 (whose box is restored after the loop).
  EXPECT_EQ(chains, (Chains{"[[[B]+10]+8]+40", "[[[B]+11]+8]+40", "[[[B]+11]+8]+41"}));
  // count2 is read once per level-1 pass. level2 is read five times over the two passes.
  EXPECT_EQ(controls.count2Reads, 2);
  EXPECT_EQ(controls.level2Reads, 5);
}

}  // namespace
}  // namespace velmora::window
