#pragma once

// The controls a traversal reads while it runs (the base and offset boxes, the two sweeps'
// switches, levels, counts and steps), published by the window thread whenever one of them
// changes, so the worker reads them at the moments the traversal names without a round trip to
// the window thread for each row.

#include <cstdint>
#include <string>

#include "window/logic/chain_expression.h"
#include "window/logic/offset_sweep.h"
#include "window/logic/traversal_checks.h"
#include "window/published_value.h"

namespace velmora::window {

class MainWindow;

// The values as last published. Publishing runs on the window thread, the reads on any thread.
using PublishedTraversalControls = PublishedValue<TraversalInputs>;

// The controls' values now. Window thread.
TraversalInputs ReadTraversalControls(const MainWindow& window);
// Publishes the values now and again after every change of one of the controls.
void KeepTraversalControlsPublished(MainWindow& window, PublishedTraversalControls& published);

// A worker's view of the published values: each read takes the values as last published, so an
// edit made while the traversal runs counts from the next read.
class TraversalControlReader final : public SweepControls {
 public:
  explicit TraversalControlReader(const PublishedTraversalControls& published);

  const TraversalInputs& Read();

  std::string OffsetBoxText(int level) override;
  int Level1() override { return Read().level1; }
  int Level2() override { return Read().level2; }
  std::string Count1Text() override { return Read().count1; }
  std::string Count2Text() override { return Read().count2; }
  std::string Step1Text() override { return Read().step1; }
  std::string Step2Text() override { return Read().step2; }

 private:
  const PublishedTraversalControls& published_;
  std::uint64_t seen_ = 0;
  TraversalInputs values_;
};

}  // namespace velmora::window
