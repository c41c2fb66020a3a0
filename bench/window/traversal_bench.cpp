// A traversal with both sweeps against a live 64-bit helper target, run through the real window
// offscreen (controls set, start clicked, the window waited for until idle), with 3 and with 4
// offsets, against the per-row form in the same run: the same sweep on a worker, each row read on
// its own with ReadBytesAtExpression (one read per dereference, each checked on its own) and
// handed to a result list in batches, as the traversal did before it read its rows in batches.
//
// The layout is built in the target before the runs: a root pointer to a table of slots, the slots
// pointing to heap-like blocks (some null, some dangling, some blocks with an unreadable second
// page), the blocks' entries pointing into a data region (some null, some dangling, some at the
// last bytes before an unreadable page), the data region holding pointers into itself. About
// half the chains end in memory that cannot be read.
//
// For each run it gives rows per second, the heap per row the list keeps, and the longest time
// the window thread went without serving its 1 ms heartbeat, and the window thread's own CPU time
// (which a loaded machine does not stretch as it stretches the gaps). The sizes can be set by hand
// for a large run: VELMORA_TRAVERSAL_COUNTS=5000x4000 gives the largest traversal, 20,000,000
// rows. With VELMORA_TRAVERSAL_SEARCH_ALL=1 the program runs instead one traversal and then a
// search that keeps every row, and gives the process's peak resident size after each; then a
// traversal of 100 rows and a search that keeps none, and the resident size they leave against a
// fresh program (a child process of this one) that ran only those two.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/process_figures.h"
#include "memory/process_memory.h"
#include "state/globals.h"
#include "tests/support/target_process.h"
#include "tests/window/fake_process_port.h"
#include "tests/window/search_driver.h"
#include "tests/window/window_target.h"
#include "window/combo_items.h"
#include "window/logic/chain_expression.h"
#include "window/logic/offset_sweep.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/result_lists.h"
#include "window/row_batches.h"
#include "window/texts.h"
#include "window/workers.h"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;
using platform::Address;

// --- The layout -----------------------------------------------------------------------------

constexpr Address kRoot = 0x20000000;   // [kRoot] = kTable
constexpr Address kTable = 0x20010000;  // 1000 slots
constexpr Address kHeap = 0x21000000;   // 1000 blocks of 0x2000 bytes, 1000 entries each
constexpr Address kData = 0x40000000;   // 1 MB of pointers into itself
constexpr Address kDataSize = 0x100000;
constexpr Address kDataHole = kData + kDataSize - 0x1000;  // its last page cannot be read
constexpr Address kDangling = 0x6000000000;
constexpr int kSlots = 1000;
constexpr Address kBlockSize = 0x2000;

Address BlockOf(int slot) {
  return kHeap + static_cast<Address>(slot) * kBlockSize;
}

// Slot i: a block (five in ten), null (two), dangling (two), or a block whose second page
// cannot be read (one).
Address SlotValue(int i) {
  switch (i % 10) {
    case 5:
    case 6:
      return 0;
    case 7:
    case 8:
      return kDangling + static_cast<Address>(i) * 0x1000;
    default:
      return BlockOf(i);
  }
}

// Entry j of a block: into the data region (eight in ten), null, or the last four readable
// bytes before the data region's hole (a read that straddles it).
Address EntryValue(int i, int j) {
  const int kind = (i * 7 + j) % 10;
  if (kind == 8) return 0;
  if (kind == 9) return kDataHole - 12;
  return kData +
         (static_cast<Address>(i) * 1000 + static_cast<Address>(j)) * 8 % (kDataSize - 0x2000);
}

bool Write(platform::ProcessPort& port, const platform::ProcessHandle& handle, Address at,
           const std::vector<Address>& words) {
  return port.Write(handle, at, std::as_bytes(std::span(words)));
}

// "<verb> <hex address> <hex size> <access>", a target command on whole pages.
std::string PagesCommand(const char* verb, Address at, Address size, const char* access) {
  char line[80];
  std::snprintf(line, sizeof line, "%s %llx %llx %s", verb, static_cast<unsigned long long>(at),
                static_cast<unsigned long long>(size), access);
  return line;
}

bool BuildLayout(test::TargetProcess& target) {
  const auto command = [&target](const std::string& line) { return target.Command(line) == "ok"; };
  if (!command(PagesCommand("map", kRoot, 0x1000, "rw")) ||
      !command(PagesCommand("map", kTable, 0x2000, "rw")) ||
      !command(PagesCommand("map", kHeap, kSlots * kBlockSize, "rw")) ||
      !command(PagesCommand("map", kData, kDataSize, "rw"))) {
    return false;
  }
  platform::ProcessPort& port = platform::NativeProcessPort();
  const auto handle = port.Open(target.Pid());
  if (!handle) return false;
  bool ok = Write(port, *handle, kRoot, {kTable});
  std::vector<Address> slotValues;
  for (int i = 0; i < kSlots; ++i) slotValues.push_back(SlotValue(i));
  ok = ok && Write(port, *handle, kTable, slotValues);
  for (int i = 0; i < kSlots && ok; ++i) {
    std::vector<Address> entries;
    for (int j = 0; j < kSlots; ++j) entries.push_back(EntryValue(i, j));
    ok = Write(port, *handle, BlockOf(i), entries);
  }
  std::vector<Address> data;
  for (Address k = 0; k < kDataSize / 8; ++k)
    data.push_back(k % 10 == 9 ? 0 : kData + k * 24 % (kDataSize - 0x2000));
  ok = ok && Write(port, *handle, kData, data);
  port.Close(*handle);
  if (!ok) return false;
  for (int i = 9; i < kSlots; i += 10) {
    if (!command(PagesCommand("protect", BlockOf(i) + 0x1000, 0x1000, "none"))) return false;
  }
  return command(PagesCommand("protect", kDataHole, 0x1000, "none"));
}

// --- The traversal's inputs -------------------------------------------------------------------

struct Shape {
  const char* name;
  window::OffsetTexts offsets;
};

// [[[root]+slot]+entry]+8, and one more dereference in the data region.
const Shape kShapes[] = {{"3 offsets", {"0", "0", "8"}}, {"4 offsets", {"0", "0", "8", "10"}}};
constexpr const char* kBase = "20000000";
constexpr const char* kStep = "8";

struct Counts {
  int level1 = 1000;
  int level2 = 1000;
};

Counts CountsToRun() {
  Counts counts;
  if (const char* text = std::getenv("VELMORA_TRAVERSAL_COUNTS")) {
    std::sscanf(text, "%dx%d", &counts.level1, &counts.level2);
  }
  return counts;
}

// --- Measuring ------------------------------------------------------------------------------

struct Figures {
  double seconds = 0;
  double rows = 0;
  double heapBytes = 0;
  double longestGapMs = 0;
  double windowCpuSeconds = 0;
  double longestStepCpuMs = 0;
  std::string longGaps;
  // The per-row form only: of its rows, how many were compared with the window's and how many
  // differed (chain text or bytes).
  double rowsCompared = 0;
  double rowsDiffering = 0;
};

// --- The same rows ----------------------------------------------------------------------------

// What a row shows: its chain text and its eight bytes.
using ShownRow = std::pair<std::string, std::array<std::uint8_t, 8>>;

// The rows both forms make: the per-row form runs the first `level2Kept` level-2 steps of every
// level-1 pass, the window all `level2` of them, the level-2 offset changing fastest.
struct SharedRows {
  int level2 = 0;
  int level2Kept = 0;
  bool Shared(int row) const { return row % level2 < level2Kept; }  // a window row, from 0
};

// The window's rows that the per-row form also makes, by shape, to compare with its rows.
std::map<int, std::vector<ShownRow>> windowRowsByShape;

std::vector<ShownRow> RowsShown(const window::ResultListModel& list, const SharedRows& shared) {
  std::vector<ShownRow> rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    if (shared.Shared(row)) rows.emplace_back(list.CellText(row + 1, 1), list.Row(row + 1).bytes);
  }
  return rows;
}

using bench::HeapBytes;
using bench::PeakResidentMb;
using bench::ResidentMb;
using bench::ThreadCpuSeconds;

double HeapMark() {
  QCoreApplication::processEvents();
  bench::ReleaseFreeHeap();
  return HeapBytes();
}

// Measures the longest stretch the window thread went without serving a 1 ms timer, and the most
// CPU time the thread spent in one such stretch: on a loaded machine a stretch also holds the time
// the thread waited for a CPU, its CPU time only the work. Notes each stretch over 50 ms with its
// CPU time and the rows the list held when it ended.
class Heartbeat {
 public:
  explicit Heartbeat(std::function<int()> listRows = [] { return 0; })
      : listRows_(std::move(listRows)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Beat(); });
    last_ = Clock::now();
    lastCpu_ = ThreadCpuSeconds();
    timer_.start();
  }
  double LongestGapMs() {
    Beat();
    return std::chrono::duration<double, std::milli>(longest_).count();
  }
  double LongestStepCpuMs() const { return longestCpuMs_; }
  // "<ms> ms (<ms> CPU) at <rows> rows" for each stretch over 50 ms.
  const std::string& LongGaps() const { return longGaps_; }

 private:
  void Beat() {
    const auto now = Clock::now();
    const double cpu = ThreadCpuSeconds();
    const auto gap = now - last_;
    const double gapCpuMs = (cpu - lastCpu_) * 1e3;
    longest_ = std::max(longest_, gap);
    longestCpuMs_ = std::max(longestCpuMs_, gapCpuMs);
    if (gap > std::chrono::milliseconds(50)) {
      char text[96];
      std::snprintf(text, sizeof text, "%s%.0f ms (%.0f CPU) at %d rows",
                    longGaps_.empty() ? "" : ", ",
                    std::chrono::duration<double, std::milli>(gap).count(), gapCpuMs, listRows_());
      longGaps_ += text;
    }
    last_ = now;
    lastCpu_ = cpu;
  }
  std::function<int()> listRows_;
  std::string longGaps_;
  QTimer timer_;
  Clock::time_point last_;
  Clock::duration longest_{};
  double lastCpu_ = 0;
  double longestCpuMs_ = 0;
};

// What a run on the window took: its time since `start`, the window thread's CPU time since
// `cpuBefore`, and what the heartbeat saw.
Figures FiguresSince(Clock::time_point start, double cpuBefore, Heartbeat& heartbeat) {
  Figures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.longestGapMs = heartbeat.LongestGapMs();
  figures.windowCpuSeconds = ThreadCpuSeconds() - cpuBefore;
  figures.longGaps = heartbeat.LongGaps();
  figures.longestStepCpuMs = heartbeat.LongestStepCpuMs();
  return figures;
}

void WaitWhile(const std::function<bool()>& busy) {
  while (busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// --- Through the window ---------------------------------------------------------------------

class WindowUnderTest {
 public:
  explicit WindowUnderTest(const test::TargetProcess& target) {
    state::InitGlobals();
    window_ = std::make_unique<window::MainWindow>();
    window_->show();
    QCoreApplication::processEvents();
    auto& combo = *window_->Find<QComboBox>(window::kProcessCombo);
    combo.setCurrentIndex(
        combo.findText(QStringLiteral("%1(%2)")
                           .arg(window::testing::TargetListName(platform::PointerWidth::Bits64))
                           .arg(target.Pid())));
    ready_ = combo.currentIndex() >= 0;
  }
  bool Ready() const { return ready_; }

  Figures Run(const Shape& shape, Counts counts) {
    SetControls(shape, counts);
    List().Clear();
    const double heapBefore = HeapMark();
    Heartbeat heartbeat([this] { return List().RowCount(); });
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    ClickStartAndWait();
    Figures figures = FiguresSince(start, cpuBefore, heartbeat);
    figures.rows = List().RowCount();
    figures.heapBytes = HeapMark() - heapBefore;
    return figures;
  }

  // A traversal as the user starts one, with nothing done around it; its rows.
  int Traverse(const Shape& shape, Counts counts) {
    SetControls(shape, counts);
    ClickStartAndWait();
    return List().RowCount();
  }

  // A search over the first list that keeps every row: bytes between 0 and 255.
  Figures SearchKeepingEveryRow() {
    window::testing::ChooseMode(window::SearchMode::kBetween);
    window::testing::ChooseView(window::ValueView::kByte);
    window::testing::TypeSearchBoxes(*window_, "0", "255");
    Heartbeat heartbeat([this] { return window::SearchList(*window_).Model().RowCount(); });
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    window::testing::ClickButton(*window_, window::kStartSearchButton);
    WaitWhile([] { return !window::testing::SearchDone(); });
    Figures figures = FiguresSince(start, cpuBefore, heartbeat);
    figures.rows = window::SearchList(*window_).Model().RowCount();
    return figures;
  }

  // A search that keeps no row: no chain here ends at the four-byte value 1. Its rows.
  int SearchKeepingNoRow() {
    window::testing::ChooseMode(window::SearchMode::kEqual);
    window::testing::ChooseView(window::ValueView::kFourBytes);
    window::testing::TypeSearchBoxes(*window_, "1", "");
    window::testing::ClickButton(*window_, window::kStartSearchButton);
    WaitWhile([] { return !window::testing::SearchDone(); });
    return window::SearchList(*window_).Model().RowCount();
  }

  std::vector<ShownRow> Shown(const SharedRows& shared) { return RowsShown(List(), shared); }

  void Release() {
    List().Clear();
    bench::ReleaseFreeHeap();
  }

 private:
  window::ResultListModel& List() {
    return window_->Find<window::ResultListView>(window::kTraversalList)->Model();
  }
  void Type(std::string_view edit, const QString& text) {
    window_->Find<QLineEdit>(edit)->setText(text);
  }
  void SetControls(const Shape& shape, Counts counts) {
    Type(window::kBaseBox, kBase);
    for (std::size_t k = 0; k < std::size(shape.offsets); ++k) {
      Type(window::kOffsetBoxes[k], QString::fromStdString(shape.offsets[k]));
    }
    SetSweep(window::kSweep1Check, window::kLevel1Combo, 1, window::kCount1Box, window::kStep1Box,
             counts.level1);
    SetSweep(window::kSweep2Check, window::kLevel2Combo, 2, window::kCount2Box, window::kStep2Box,
             counts.level2);
  }
  void ClickStartAndWait() {
    window_->Find<QPushButton>(window::kStartTraversalButton)->click();
    WaitWhile([] { return window::WorkerRunning(); });
  }
  void SetSweep(std::string_view check, std::string_view combo, int level,
                std::string_view countEdit, std::string_view stepEdit, int count) {
    window_->Find<QCheckBox>(check)->setChecked(true);
    window::ComboSetCurrentItem(*window_->Find<QComboBox>(combo), level);
    Type(countEdit, QString::number(count));
    Type(stepEdit, kStep);
  }

  std::unique_ptr<window::MainWindow> window_;
  bool ready_ = false;
};

// --- The per-row form -----------------------------------------------------------------------

// The per-row form takes some 40 us a row: it runs a twentieth of the level-2 count, enough for
// a steady rate.
Counts PerRowCounts() {
  Counts counts = CountsToRun();
  counts.level2 = std::max(1, counts.level2 / 20);
  return counts;
}

SharedRows RowsBothMake() {
  return {CountsToRun().level2, PerRowCounts().level2};
}

// The rows of the last run of the per-row form.
std::vector<ShownRow> perRowShown;

Figures RunPerRow(platform::ProcessId pid, const Shape& shape, Counts counts) {
  QWidget parent;
  window::ResultListView list(&parent);
  const double heapBefore = HeapMark();
  Heartbeat heartbeat;
  const auto start = Clock::now();
  std::atomic<bool> done{false};
  const std::uint64_t listGeneration = list.Model().Generation();
  std::thread worker([&] {
    // The reads as the per-row form made them: the native port behind one that leaves
    // OpenForReading and Confirm to their plain forms, so every read is checked on its own
    // instead of once at its chain's end.
    window::testing::FakeProcessPort checkedEveryRead;
    const memory::ProcessMemory memory(checkedEveryRead);
    window::RowBatches batches(list, listGeneration);
    window::FixedSweepControls controls;
    controls.offsets = shape.offsets;
    controls.level1 = 1;
    controls.level2 = 2;
    controls.count1 = std::to_string(counts.level1);
    controls.count2 = std::to_string(counts.level2);
    controls.step1 = controls.step2 = kStep;
    window::SweepOffsets(
        window::TraversalMode::kBothSweeps, controls, [&](const window::OffsetTexts& offsets) {
          window::ResultRow row;
          std::string chain = window::BuildChainExpression(kBase, offsets);
          const memory::ByteString bytes =
              memory.ReadBytesAtExpression(pid, window::StripChainBrackets(chain), 8);
          row.chain = std::move(chain);
          std::copy(bytes.begin(), bytes.end(), row.bytes.begin());
          batches.Add(std::move(row));
          return true;
        });
    batches.Flush();
    window::PostToWindow([&done] { done = true; });
  });
  WaitWhile([&done] { return !done.load(); });
  worker.join();
  Figures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.longestGapMs = heartbeat.LongestGapMs();
  figures.longestStepCpuMs = heartbeat.LongestStepCpuMs();
  figures.rows = list.Model().RowCount();
  figures.heapBytes = HeapMark() - heapBefore;
  perRowShown = RowsShown(list.Model(), {counts.level2, counts.level2});
  return figures;
}

// --- Benchmarks -----------------------------------------------------------------------------

test::TargetProcess* helper = nullptr;
WindowUnderTest* windowUnderTest = nullptr;

void Report(benchmark::State& state, const Figures& figures) {
  state.SetIterationTime(figures.seconds);
  state.counters["rows"] = figures.rows;
  state.counters["rows_per_s"] = figures.rows / figures.seconds;
  state.counters["heap_B_per_row"] = figures.heapBytes / figures.rows;
  state.counters["longest_gap_ms"] = figures.longestGapMs;
  state.counters["window_cpu_s"] = figures.windowCpuSeconds;
  state.counters["longest_step_cpu_ms"] = figures.longestStepCpuMs;
}

// The run that follows the long one, and the fresh program's only run.
constexpr Counts kSmallCounts{10, 10};
constexpr double kResidentGoalMb = 100;
constexpr const char* kFreshProgramVariable = "VELMORA_TRAVERSAL_FRESH_PROGRAM";
double FreshProgramResidentMb();

bool SmallRunAndEmptySearch() {
  const int rows = windowUnderTest->Traverse(kShapes[0], kSmallCounts);
  const int found = windowUnderTest->SearchKeepingNoRow();
  if (rows == kSmallCounts.level1 * kSmallCounts.level2 && found == 0) return true;
  std::fprintf(stderr, "the small run gave %d rows and its search %d\n", rows, found);
  return false;
}

// One traversal of the counts set by hand, then a search that keeps every row.
int RunTraversalAndSearchAll() {
  const Counts counts = CountsToRun();
  const Figures traversal = windowUnderTest->Run(kShapes[0], counts);
  std::printf(
      "traversal %dx%d: %.0f rows in %.1f s, longest window-thread gap %.1f ms (longest step "
      "%.1f ms CPU), window-thread CPU %.1f s, peak RSS %.0f MB\n",
      counts.level1, counts.level2, traversal.rows, traversal.seconds, traversal.longestGapMs,
      traversal.longestStepCpuMs, traversal.windowCpuSeconds, PeakResidentMb());
  std::printf("  gaps over 50 ms: %s\n", traversal.longGaps.c_str());
  const Figures search = windowUnderTest->SearchKeepingEveryRow();
  std::printf(
      "search keeping every row: %.0f rows in %.1f s, longest window-thread gap %.1f ms "
      "(longest step %.1f ms CPU), window-thread CPU %.1f s, peak RSS %.0f MB\n",
      search.rows, search.seconds, search.longestGapMs, search.longestStepCpuMs,
      search.windowCpuSeconds, PeakResidentMb());
  std::printf("  gaps over 50 ms: %s\n", search.longGaps.c_str());
  if (search.rows != traversal.rows) return 1;

  if (!SmallRunAndEmptySearch()) return 1;
  const double after = ResidentMb();
  const double fresh = FreshProgramResidentMb();
  if (fresh <= 0) {
    std::fprintf(stderr, "the fresh program gave no resident size\n");
    return 1;
  }
  std::printf(
      "resident after %dx%d rows, a search keeping them, %d rows and an empty search: %.0f MB; "
      "a fresh program after the last two: %.0f MB; difference %+.0f MB (goal: within %.0f MB)\n",
      counts.level1, counts.level2, kSmallCounts.level1 * kSmallCounts.level2, after, fresh,
      after - fresh, kResidentGoalMb);
  return 0;
}

// What the fresh program does: the small traversal and a search that keeps none, through the
// window, then it prints its resident size.
int RunFreshProgram() {
  if (!SmallRunAndEmptySearch()) return 1;
  std::printf("%.1f\n", ResidentMb());
  return 0;
}

// Runs this program again as the fresh program; its resident size in MB, 0 when it failed.
double FreshProgramResidentMb() {
  const std::string self = bench::ProgramPath();
  if (self.empty()) return 0;
  // The child inherits the variable that makes it the fresh program.
  bench::SetEnvironment(kFreshProgramVariable, "1");
  std::FILE* child = popen(("\"" + self + "\"").c_str(), "r");
  bench::SetEnvironment(kFreshProgramVariable, "");
  if (child == nullptr) return 0;
  double residentMb = 0;
  if (std::fscanf(child, "%lf", &residentMb) != 1) residentMb = 0;
  return pclose(child) == 0 ? residentMb : 0;
}

void BM_Window(benchmark::State& state) {
  const Shape& shape = kShapes[state.range(0)];
  Figures figures;
  for (auto _ : state) figures = windowUnderTest->Run(shape, CountsToRun());
  Report(state, figures);
  windowRowsByShape[static_cast<int>(state.range(0))] = windowUnderTest->Shown(RowsBothMake());
  windowUnderTest->Release();
}

void BM_PerRow(benchmark::State& state) {
  const Shape& shape = kShapes[state.range(0)];
  const Counts counts = PerRowCounts();
  Figures figures;
  for (auto _ : state) figures = RunPerRow(helper->Pid(), shape, counts);
  if (const auto window = windowRowsByShape.find(static_cast<int>(state.range(0)));
      window != windowRowsByShape.end()) {
    figures.rowsCompared = static_cast<double>(perRowShown.size());
    for (std::size_t k = 0; k < perRowShown.size(); ++k) {
      const bool same = k < window->second.size() && window->second[k] == perRowShown[k];
      figures.rowsDiffering += same ? 0 : 1;
    }
  }
  Report(state, figures);
  state.counters["rows_compared"] = figures.rowsCompared;
  state.counters["rows_differing"] = figures.rowsDiffering;
}

BENCHMARK(BM_Window)->ArgName("shape")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1);
BENCHMARK(BM_PerRow)->ArgName("shape")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1);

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
  if (!BuildLayout(target)) {
    std::fprintf(stderr, "the layout could not be built in the helper target\n");
    return 1;
  }
  helper = &target;
  WindowUnderTest under(target);
  if (!under.Ready()) {
    std::fprintf(stderr, "the helper target is not in the process list\n");
    return 1;
  }
  windowUnderTest = &under;
  if (!qEnvironmentVariableIsEmpty(kFreshProgramVariable)) return RunFreshProgram();
  if (!qEnvironmentVariableIsEmpty("VELMORA_TRAVERSAL_SEARCH_ALL"))
    return RunTraversalAndSearchAll();

  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The final line gives the worse of the two shapes for each figure.
  double rate = 0, ratio = 0, bytes = 0, gap = 0, compared = 0, differing = 0;
  bool first = true;
  for (int shape = 0; shape < 2; ++shape) {
    const std::string suffix = "/shape:" + std::to_string(shape) + "/iterations:1/manual_time";
    auto& ours = reporter.figures["BM_Window" + suffix];
    auto& base = reporter.figures["BM_PerRow" + suffix];
    if (ours.empty() || base.empty()) continue;
    const double shapeRatio = ours["rows_per_s"] / base["rows_per_s"];
    std::printf(
        "%s: %.0f rows/s against %.0f, %.1fx; %.1f B/row; longest gap %.1f ms (longest step "
        "%.1f ms CPU); window-thread CPU %.2f s\n",
        kShapes[shape].name, ours["rows_per_s"], base["rows_per_s"], shapeRatio,
        ours["heap_B_per_row"], ours["longest_gap_ms"], ours["longest_step_cpu_ms"],
        ours["window_cpu_s"]);
    rate = first ? ours["rows_per_s"] : std::min(rate, ours["rows_per_s"]);
    ratio = first ? shapeRatio : std::min(ratio, shapeRatio);
    bytes = std::max(bytes, ours["heap_B_per_row"]);
    gap = std::max(gap, ours["longest_gap_ms"]);
    compared += base["rows_compared"];
    differing += base["rows_differing"];
    first = false;
  }
  if (!first) {
    const Counts counts = CountsToRun();
    std::printf(
        "traversal %dx%d: %.0f rows/s, %.1fx the per-row form, %.0f B/row, longest "
        "window-thread gap %.1f ms; %.0f of the per-row form's %.0f rows differ from the "
        "window's\n",
        counts.level1, counts.level2, rate, ratio, bytes, gap, differing, compared);
  }
  benchmark::Shutdown();
  return differing == 0 ? 0 : 1;
}
