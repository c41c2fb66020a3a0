// The engine's sweep headless, on the helper targets' layout in the in-memory backend: the rows of
// both sweeps in order with their chains and bytes, batches of any size, the base read after
// every row, stop points after every batch and every pass, and a target that ends mid-run.

#include "window/engine/traversal_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "memory/process_memory.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/in_memory_layout.h"
#include "tests/targets/target_layout.h"

namespace velmora::window {
namespace {

constexpr platform::ProcessId kPid = 40;

class Source final : public TraversalSource {
 public:
  std::string Base() override {
    ++baseReads;
    return baseReads > editAfter ? editedBase : base;
  }
  std::string OffsetBoxText(int level) override { return controls.OffsetBoxText(level); }
  int Level1() override { return controls.level1; }
  int Level2() override { return controls.level2; }
  std::string Count1Text() override { return controls.count1; }
  std::string Count2Text() override { return controls.count2; }
  std::string Step1Text() override { return controls.step1; }
  std::string Step2Text() override { return controls.step2; }

  FixedSweepControls controls;
  std::string base = "400000";
  std::string editedBase;
  int editAfter = 1 << 30;
  int baseReads = 0;
};

class Sink final : public TraversalSink {
 public:
  void TakeBatch(std::vector<TraversedRow>& batch, const OffsetTexts& lastOffsets) override {
    for (TraversedRow& row : batch) rows.push_back(std::move(row));
    last = lastOffsets;
    ++batches;
    if (batches == endTargetAfterBatch) endTarget();
  }
  bool GoOn() override { return ++stopPoints < stopAt; }
  void TargetEnded() override { ++targetEnded; }

  std::vector<TraversedRow> rows;
  OffsetTexts last;
  int batches = 0;
  int stopPoints = 0;
  int stopAt = 1 << 30;
  int targetEnded = 0;
  int endTargetAfterBatch = 0;  // 0: never
  std::function<void()> endTarget;
};

// The in-memory port, whose process ends as soon as one scattered read has read at a given
// address: the reads of that call all find the memory, every later one finds none.
class EndingPort final : public test::ForwardingPort {
 public:
  EndingPort(platform::InMemoryProcessPort& port, platform::Address lastReadAt)
      : ForwardingPort(port), port_(port), lastReadAt_(lastReadAt) {}

  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> reads) override {
    const std::size_t done = ForwardingPort::ReadScattered(handle, reads);
    if (std::ranges::any_of(reads, [&](const auto& read) { return read.address == lastReadAt_; })) {
      port_.RemoveProcess(handle.pid);
    }
    return done;
  }

 private:
  platform::InMemoryProcessPort& port_;
  platform::Address lastReadAt_;
};

class TraversalEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::AddLayoutProcess(port_, kPid, platform::PointerWidth::Bits32, "layout"));
    // [[400000]+X]+Y: the first pass reads at 600000 + Y, the others at Y, which cannot be read.
    source_.controls.offsets = {"10", "0"};
    source_.controls.level1 = 1;
    source_.controls.level2 = 2;
    source_.controls.count1 = source_.controls.count2 = "9";
    source_.controls.step1 = "4";
    source_.controls.step2 = "1";
  }

  bool Run(std::size_t batchRows) { return RunThrough(port_, batchRows); }
  bool RunThrough(platform::ProcessPort& port, std::size_t batchRows) {
    return RunTraversalEngine(
        {.mode = TraversalMode::kBothSweeps, .pid = kPid, .batchRows = batchRows}, source_, port,
        sink_);
  }

  platform::InMemoryProcessPort port_;
  Source source_;
  Sink sink_;
};

TEST_F(TraversalEngineTest, RowsAreTheSweepsChainsWithTheirOwnBytes) {
  for (const std::size_t batchRows : {std::size_t{1}, std::size_t{5}, std::size_t{1024}}) {
    sink_ = {};
    source_.baseReads = 0;
    ASSERT_TRUE(Run(batchRows));
    std::vector<std::string> chains;
    FixedSweepControls controls = source_.controls;
    SweepOffsets(TraversalMode::kBothSweeps, controls, [&](const OffsetTexts& offsets) {
      chains.push_back(BuildChainExpression("400000", offsets));
      return true;
    });
    ASSERT_EQ(sink_.rows.size(), chains.size());
    const memory::ProcessMemory memory(port_);
    int readable = 0;
    for (std::size_t r = 0; r < chains.size(); ++r) {
      EXPECT_EQ(sink_.rows[r].chain.Text(), chains[r]);
      const auto bytes = memory.ReadBytesAtExpression(kPid, StripChainBrackets(chains[r]), 8);
      EXPECT_TRUE(std::ranges::equal(sink_.rows[r].bytes, bytes)) << chains[r];
      readable += sink_.rows[r].readable ? 1 : 0;
    }
    EXPECT_EQ(readable, 9);
    EXPECT_EQ(sink_.batches, static_cast<int>((81 + batchRows - 1) / batchRows));
    EXPECT_EQ(sink_.last[0], "30");
    EXPECT_EQ(sink_.last[1], "8");
  }
}

TEST_F(TraversalEngineTest, AnEditedBaseCountsFromTheNextRow) {
  source_.editedBase = "500000";
  source_.editAfter = 3;  // the start's read and those after rows 1 and 2
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(sink_.rows[2].chain.Text(), "[[400000]+10]+2");
  EXPECT_EQ(sink_.rows[3].chain.Text(), "[[500000]+10]+3");
  // Rows share the shape of their run until the base changes.
  EXPECT_EQ(sink_.rows[0].chain.Shape(), sink_.rows[2].chain.Shape());
  EXPECT_NE(sink_.rows[2].chain.Shape(), sink_.rows[3].chain.Shape());
  EXPECT_EQ(sink_.rows[3].chain.Shape(), sink_.rows.back().chain.Shape());
}

TEST_F(TraversalEngineTest, AStopKeepsTheRowsOfItsBatch) {
  sink_.stopAt = 2;  // the second stop point: the first pass's end after the batch of 5
  EXPECT_FALSE(Run(5));
  EXPECT_EQ(sink_.rows.size(), 9u);
  EXPECT_EQ(sink_.stopPoints, 2);
}

TEST_F(TraversalEngineTest, PassesWithoutRowsAreStopPoints) {
  source_.controls.count1 = "20000000";
  source_.controls.count2 = "0";
  sink_.stopAt = 1000;
  EXPECT_FALSE(Run(1024));
  EXPECT_TRUE(sink_.rows.empty());
  EXPECT_EQ(sink_.stopPoints, 1000);
}

// Rows 0 to 8 are readable, the rest not; batches of 5 are rows 0-4, 5-9, ...
TEST_F(TraversalEngineTest, ATargetThatEndsBetweenBatchesEndsTheRunWithTheRowsReadBefore) {
  sink_.endTargetAfterBatch = 1;
  sink_.endTarget = [this] { port_.RemoveProcess(kPid); };
  EXPECT_FALSE(Run(5));
  // The second batch read nothing: none of its rows comes from the target.
  EXPECT_EQ(sink_.rows.size(), 5u);
  EXPECT_EQ(sink_.batches, 1);
  EXPECT_EQ(sink_.targetEnded, 1);
  EXPECT_EQ(port_.OpenHandleCount(), 0);
}

TEST_F(TraversalEngineTest, ATargetThatEndsDuringABatchKeepsTheRowsBeforeItsFirstUnreadableOne) {
  // The process ends once the second batch's ends are read: rows 5 to 8 were read from it, and
  // row 9, unreadable, may have failed for the end alone, so it and all after it are dropped.
  EndingPort ending(port_, target_layout::kChainThird + 8);
  EXPECT_FALSE(RunThrough(ending, 5));
  ASSERT_EQ(sink_.rows.size(), 9u);
  EXPECT_TRUE(std::ranges::all_of(sink_.rows, &TraversedRow::readable));
  EXPECT_EQ(sink_.rows.back().chain.Text(), "[[400000]+10]+8");
  EXPECT_EQ(sink_.batches, 2);
  EXPECT_EQ(sink_.targetEnded, 1);
  EXPECT_EQ(port_.OpenHandleCount(), 0);
}

}  // namespace
}  // namespace velmora::window
