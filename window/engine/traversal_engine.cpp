#include "window/engine/traversal_engine.h"

#include <algorithm>
#include <optional>

#include "platform/opened_target.h"
#include "window/engine/chain_reads.h"
#include "window/engine/chain_shapes.h"
#include "window/engine/chain_terms.h"

namespace velmora::window {
namespace {

class BatchedTraversal {
 public:
  BatchedTraversal(const TraversalRequest& request, TraversalSource& source,
                   platform::ProcessPort& port, TraversalSink& sink)
      : request_(request),
        source_(source),
        port_(port),
        sink_(sink),
        base_(source.Base()),
        shaper_([this] { return SweptLevels(); }) {
    rows_.reserve(request.batchRows);
  }

  bool Run() {
    const auto row = [this](const OffsetTexts& offsets) { return AddRow(offsets); };
    const auto passEnd = [this] { return Continue(); };
    SweepOffsets(request_.mode, source_, row, request_.rowLimit, passEnd);
    Flush();
    return !stopped_;
  }

 private:
  bool AddRow(const OffsetTexts& offsets) {
    TraversedRow& row = rows_.emplace_back();
    row.chain = shaper_.Of(base_, offsets);
    parser_.Add(base_, offsets, terms_);
    lastOffsets_ = offsets;
    base_ = source_.Base();
    if (rows_.size() < request_.batchRows) return true;
    Flush();
    return Continue();
  }

  std::array<int, 2> SweptLevels() {
    switch (request_.mode) {
      case TraversalMode::kNoSweep:
        return {0, 0};
      case TraversalMode::kLevel1Sweep:
        return {source_.Level1(), 0};
      case TraversalMode::kBothSweeps:
        return {source_.Level1(), source_.Level2()};
    }
    return {0, 0};
  }

  // A stop point: false, and the run over, when the sink asks to stop.
  bool Continue() {
    if (!stopped_ && !sink_.GoOn()) {
      stopped_ = true;
      Flush();
    }
    return !stopped_;
  }

  void Flush() {
    if (rows_.empty()) return;
    // Opened once for the whole run and held. On Windows an ended process keeps its id while a
    // handle to it is open, so the reopening that tells whether it has ended cannot find another
    // process under that id; Windows gives a freed id to a new process at once (Wine to the very
    // next one), and a run that opened its target anew for each batch went on reading whatever
    // process came next.
    if (!target_) target_.emplace(port_, request_.pid);
    const platform::ProcessHandle* handle = target_->handle();
    reader_.Read(port_, handle, terms_, ends_);
    const bool ended =
        handle == nullptr || (AnyUnreadable() && (port_.IsEnding(*handle) || !TargetStillOpens()));
    std::size_t kept = rows_.size();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      rows_[r].bytes = ends_[r].bytes;
      rows_[r].readable = ends_[r].readable;
      // A target that ended during the batch read nothing from then on: the rows before the
      // first unreadable one are all that is known to come from it.
      if (ended && !ends_[r].readable && kept == rows_.size()) kept = r;
    }
    rows_.resize(kept);
    if (!rows_.empty()) sink_.TakeBatch(rows_, lastOffsets_);
    rows_.clear();
    terms_.Clear();
    if (ended) {
      stopped_ = true;
      sink_.TargetEnded();
    }
  }

  bool AnyUnreadable() const {
    return std::ranges::any_of(ends_, [](const ChainEnd& end) { return !end.readable; });
  }
  // Asked only after a batch with unreadable rows, so a run over readable memory pays nothing.
  bool TargetStillOpens() {
    const platform::OpenedTarget target(port_, request_.pid);
    return target.handle() != nullptr;
  }

  const TraversalRequest& request_;
  TraversalSource& source_;
  platform::ProcessPort& port_;
  TraversalSink& sink_;
  std::string base_;
  std::vector<TraversedRow> rows_;
  OffsetTexts lastOffsets_;
  ChainTerms terms_;
  ChainShaper shaper_;
  ChainTermParser parser_;
  ChainReader reader_;
  std::vector<ChainEnd> ends_;
  std::optional<platform::OpenedTarget> target_;
  bool stopped_ = false;
};

}  // namespace

bool RunTraversalEngine(const TraversalRequest& request, TraversalSource& source,
                        platform::ProcessPort& port, TraversalSink& sink) {
  return BatchedTraversal(request, source, port, sink).Run();
}

}  // namespace velmora::window
