// A traversal with both sweeps and three offsets against a live 64-bit helper target, run through
// the real window offscreen (controls set, start clicked, the window waited for until idle),
// against the literal form in the same run: the same sweep and the same reads on a worker, each
// row then written as ten texts into a QStandardItemModel under a QTableView on the window
// thread, one call per row. That call comes in two forms: queued, and blocking (the literal
// row insertion answers with the row's number, so the worker waits for it).
//
// For each it gives rows per second, the growth of resident memory and of the heap per row kept,
// and the longest time the window thread went without serving its 1 ms heartbeat.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/globals.h"
#include "tests/support/target_process.h"
#include "window/combo_items.h"
#include "window/logic/chain_expression.h"
#include "window/logic/offset_sweep.h"
#include "window/logic/value_views.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/texts.h"
#include "window/workers.h"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

constexpr const char* kBase = "400000";
// [[[400000]+10]+X]+Y: two good dereferences, a third at the swept offset, the read at the end.
const window::OffsetTexts kOffsets = {"10", "0", "0"};
constexpr int kLevel1 = 2;
constexpr int kLevel2 = 3;
constexpr const char* kStep = "8";

struct Figures {
  double seconds = 0;
  double rows = 0;
  double rssBytes = 0;
  double heapBytes = 0;
  double longestGapMs = 0;
};

double ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Resident memory and heap before a run, with whatever earlier runs freed given back first.
struct MemoryMark {
  MemoryMark() {
    QCoreApplication::processEvents();
    malloc_trim(0);
    rss = ResidentBytes();
    heap = HeapBytes();
  }
  double rss, heap;
};

// Measures the longest stretch the window thread went without serving a 1 ms timer.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Beat(); });
    last_ = Clock::now();
    timer_.start();
  }
  double LongestGapMs() {
    Beat();
    return std::chrono::duration<double, std::milli>(longest_).count();
  }

 private:
  void Beat() {
    const auto now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

void WaitWhile(const std::function<bool()>& busy) {
  while (busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// --- Through the window ---------------------------------------------------------------------

class WindowUnderTest {
 public:
  explicit WindowUnderTest(const test::TargetProcess& target) {
    app::InitGlobals();
    window_ = std::make_unique<window::MainWindow>();
    window_->show();
    QCoreApplication::processEvents();
    auto& combo = *window_->Find<QComboBox>("组合框EX进程");
    combo.setCurrentIndex(combo.findText(QStringLiteral("velmora_target64(%1)").arg(target.Pid())));
    ready_ = combo.currentIndex() >= 0;
  }
  bool Ready() const { return ready_; }

  Figures Run(int count) {
    Type("编辑框EX基址", kBase);
    for (std::size_t k = 0; k < std::size(kOffsetEdits); ++k) {
      Type(kOffsetEdits[k], QString::fromStdString(kOffsets[k]));
    }
    SetSweep("选择框EX一级遍历", "组合框EX一级遍历", kLevel1, "编辑框EX一级次数",
             "编辑框EX一级长度", count);
    SetSweep("选择框EX二级遍历", "组合框EX二级遍历", kLevel2, "编辑框EX二级次数",
             "编辑框EX二级长度", count);
    List().Clear();
    const MemoryMark before;
    Heartbeat heartbeat;
    const auto start = Clock::now();
    window_->Find<QPushButton>("按钮EX开始遍历")->click();
    WaitWhile([] { return window::WorkerRunning(); });
    Figures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.longestGapMs = heartbeat.LongestGapMs();
    figures.rows = List().RowCount();
    figures.rssBytes = ResidentBytes() - before.rss;
    figures.heapBytes = HeapBytes() - before.heap;
    return figures;
  }

  void Release() {
    List().Clear();
    malloc_trim(0);
  }

 private:
  static constexpr const char* kOffsetEdits[] = {"编辑框EX一级偏移", "编辑框EX二级偏移",
                                                 "编辑框EX三级偏移"};

  window::ResultListModel& List() {
    return window_->Find<window::ResultListView>("超级列表框EX1")->Model();
  }
  void Type(const char* edit, const QString& text) {
    window_->Find<QLineEdit>(edit)->setText(text);
  }
  void SetSweep(const char* check, const char* combo, int level, const char* countEdit,
                const char* stepEdit, int count) {
    window_->Find<QCheckBox>(check)->setChecked(true);
    window::ComboSetCurrentItem(*window_->Find<QComboBox>(combo), level);
    Type(countEdit, QString::number(count));
    Type(stepEdit, kStep);
  }

  std::unique_ptr<window::MainWindow> window_;
  bool ready_ = false;
};

// --- The literal form -----------------------------------------------------------------------

Figures RunLiteral(platform::ProcessId pid, int count, bool blocking) {
  auto model = std::make_unique<QStandardItemModel>(0, 10);
  auto view = std::make_unique<QTableView>();
  view->setModel(model.get());
  view->resize(585, 376);
  view->show();
  QCoreApplication::processEvents();
  // Cells written without a redraw, as the window's own list does while a job runs.
  view->viewport()->setUpdatesEnabled(false);

  const MemoryMark before;
  Heartbeat heartbeat;
  const auto start = Clock::now();
  std::atomic<bool> done{false};
  QStandardItemModel* target = model.get();
  std::thread worker([&] {
    window::FixedSweepControls controls;
    controls.offsets = kOffsets;
    controls.level1 = kLevel1;
    controls.level2 = kLevel2;
    controls.count1 = controls.count2 = std::to_string(count);
    controls.step1 = controls.step2 = kStep;
    window::SweepOffsets(
        window::TraversalMode::kBothSweeps, controls, [&](const window::OffsetTexts& offsets) {
          std::string chain = window::BuildChainExpression(kBase, offsets);
          const memory::ByteString bytes =
              app::MemoryAccess.ReadBytesAtExpression(pid, window::StripChainBrackets(chain), 8);
          const window::Bytes8 eight =
              window::ToBytes8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
          const bool zero = window::IsAllZero(eight);
          auto texts = window::CellTexts(eight);
          const auto write = [target, chain = std::move(chain), texts = std::move(texts), zero] {
            QList<QStandardItem*> items;
            items.append(new QStandardItem(window::ToDisplay(chain)));
            for (std::size_t v = 0; v < texts.size(); ++v) {
              // A zero row leaves its last two cells unwritten.
              items.append(zero && v >= 7 ? new QStandardItem()
                                          : new QStandardItem(window::ToDisplay(texts[v])));
            }
            target->appendRow(items);
          };
          QMetaObject::invokeMethod(target, write,
                                    blocking ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
          return true;
        });
    QMetaObject::invokeMethod(
        target, [&done] { done = true; }, Qt::QueuedConnection);
  });
  WaitWhile([&done] { return !done.load(); });
  worker.join();
  view->viewport()->setUpdatesEnabled(true);
  Figures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.longestGapMs = heartbeat.LongestGapMs();
  figures.rows = model->rowCount();
  figures.rssBytes = ResidentBytes() - before.rss;
  figures.heapBytes = HeapBytes() - before.heap;
  view.reset();
  model.reset();
  malloc_trim(0);
  return figures;
}

// --- Benchmarks -----------------------------------------------------------------------------

test::TargetProcess* helper = nullptr;
WindowUnderTest* windowUnderTest = nullptr;

void Report(benchmark::State& state, const Figures& figures) {
  state.SetIterationTime(figures.seconds);
  state.counters["rows"] = figures.rows;
  state.counters["rows_per_s"] = figures.rows / figures.seconds;
  state.counters["rss_B_per_row"] = figures.rssBytes / figures.rows;
  state.counters["heap_B_per_row"] = figures.heapBytes / figures.rows;
  state.counters["longest_gap_ms"] = figures.longestGapMs;
}

void BM_Window(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures = windowUnderTest->Run(static_cast<int>(state.range(0)));
  Report(state, figures);
  windowUnderTest->Release();
}

void BM_LiteralQueued(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures = RunLiteral(helper->Pid(), static_cast<int>(state.range(0)), false);
  Report(state, figures);
}

void BM_LiteralBlocking(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures = RunLiteral(helper->Pid(), static_cast<int>(state.range(0)), true);
  Report(state, figures);
}

// Each is one traversal; the sizes are the counts of both sweeps (100 x 100, 1000 x 1000).
BENCHMARK(BM_Window)->ArgName("count")->Arg(100)->Arg(1000)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LiteralQueued)->ArgName("count")->Arg(100)->Arg(1000)->UseManualTime()->Iterations(1);
// A blocking call per row costs the window thread one pass of its event loop per row, which
// grows with the rows the view holds: 10,000 rows take half a minute, a million would take hours.
BENCHMARK(BM_LiteralBlocking)->ArgName("count")->Arg(100)->UseManualTime()->Iterations(1);

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      for (const auto& [name, counter] : run.counters)
        figures[run.benchmark_name()][name] = counter;
    }
  }
  std::map<std::string, std::map<std::string, double>> figures;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  test::TargetProcess target(platform::PointerWidth::Bits64);
  if (!target.Ready()) {
    std::fprintf(stderr, "the 64-bit helper target did not start: %s\n", target.Error().c_str());
    return 1;
  }
  helper = &target;
  WindowUnderTest under(target);
  if (!under.Ready()) {
    std::fprintf(stderr, "the helper target is not in the process list\n");
    return 1;
  }
  windowUnderTest = &under;

  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* count : {"100", "1000"}) {
    auto& ours =
        reporter.figures[std::string("BM_Window/count:") + count + "/iterations:1/manual_time"];
    for (const char* literal : {"BM_LiteralQueued", "BM_LiteralBlocking"}) {
      auto& base =
          reporter.figures[std::string(literal) + "/count:" + count + "/iterations:1/manual_time"];
      if (ours.empty() || base.empty()) continue;
      std::printf(
          "%s x %s against %s: %.1fx the rows per second (%.0f against %.0f), %.3f of the "
          "resident memory per row (%.0f B against %.0f B), %.3f of the heap per row; longest "
          "gap of the window thread %.1f ms against %.1f ms\n",
          count, count, literal, ours["rows_per_s"] / base["rows_per_s"], ours["rows_per_s"],
          base["rows_per_s"], ours["rss_B_per_row"] / base["rss_B_per_row"], ours["rss_B_per_row"],
          base["rss_B_per_row"], ours["heap_B_per_row"] / base["heap_B_per_row"],
          ours["longest_gap_ms"], base["longest_gap_ms"]);
    }
  }
  benchmark::Shutdown();
  return 0;
}
