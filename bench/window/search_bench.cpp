// The search through the real window (offscreen) against the literal form of its row test: every
// cell of a row formatted as text and compared with the runtime's text operations, one row at a
// time. Both search the same 1,000,000 rows for views 1, 5 and 9 in modes 1, 3 and 4; the
// program checks that both find the same rows, then prints rows per second, their ratio and the
// longest time the window thread went without processing events during a search.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/rate_reporter.h"
#include "state/globals.h"
#include "tests/window/search_driver.h"
#include "window/logic/search_reference.h"
#include "window/look.h"
#include "window/main_window.h"

namespace {

using namespace velmora::window;
using velmora::window::testing::ChooseMode;
using velmora::window::testing::ChooseView;
using velmora::window::testing::ClickButton;
using velmora::window::testing::SearchSourceRows;
using velmora::window::testing::TypeSearchBoxes;

constexpr int kRows = 1'000'000;

struct SearchCase {
  ValueView view;
  SearchMode mode;
  const char* search;
  const char* maximum;
};

// Indexed by the benchmark's arguments: view, mode.
SearchCase CaseOf(const benchmark::State& state) {
  const auto view = static_cast<ValueView>(state.range(0));
  const auto mode = static_cast<SearchMode>(state.range(1));
  static const std::map<std::pair<ValueView, SearchMode>, std::pair<const char*, const char*>>
      kTexts = {
          {{ValueView::kByte, SearchMode::kEqual}, {"7", ""}},
          {{ValueView::kByte, SearchMode::kContains}, {"1", ""}},
          {{ValueView::kByte, SearchMode::kBetween}, {"10", "200"}},
          {{ValueView::kFloat, SearchMode::kEqual}, {"1.5", ""}},
          {{ValueView::kFloat, SearchMode::kContains}, {"5", ""}},
          {{ValueView::kFloat, SearchMode::kBetween}, {"-100", "100"}},
          {{ValueView::kUnicode, SearchMode::kEqual}, {"&#65;&#66;&#67;", ""}},
          {{ValueView::kUnicode, SearchMode::kContains}, {"&#0;", ""}},
          {{ValueView::kUnicode, SearchMode::kBetween}, {"0", "0"}},
      };
  const auto& texts = kTexts.at({view, mode});
  return {view, mode, texts.first, texts.second};
}

std::string CaseName(const SearchCase& c) {
  return "view:" + std::to_string(static_cast<int>(c.view)) +
         "/mode:" + std::to_string(static_cast<int>(c.mode));
}

// A million rows of every kind a traversal finds: zero rows, small integers, floats, doubles,
// ASCII and UTF-16 text, and noise.
std::vector<ResultRow> MakeRows() {
  std::mt19937_64 random(7);
  std::vector<ResultRow> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    ResultRow& row = rows[static_cast<std::size_t>(i)];
    char chain[40];
    std::snprintf(chain, sizeof chain, "[[400000]+10]+%X", static_cast<unsigned>(i) * 4);
    row.chain = chain;
    const std::uint64_t noise = random();
    std::memcpy(row.bytes.data(), &noise, 8);
    switch (i % 8) {
      case 0:
        row.bytes = {};
        break;
      case 1: {
        const std::uint64_t value = static_cast<std::uint64_t>(i % 300);
        std::memcpy(row.bytes.data(), &value, 8);
        break;
      }
      case 2: {
        const float value = static_cast<float>(i % 1000) * 0.5f - 100.0f;
        std::memcpy(row.bytes.data(), &value, 4);
        break;
      }
      case 3: {
        const double value = i * 0.001;
        std::memcpy(row.bytes.data(), &value, 8);
        break;
      }
      case 4:
        std::snprintf(reinterpret_cast<char*>(row.bytes.data()), 8, "AB%05d", i % 100000);
        break;
      case 5:
        row.bytes = {'A', 0, 'B', 0, 'C', 0, static_cast<std::uint8_t>(i), 0};
        break;
      default:
        break;
    }
  }
  return rows;
}

MainWindow* window = nullptr;
const std::vector<ResultRow>* firstListRows = nullptr;
std::map<std::string, std::vector<std::int32_t>> windowMatches, literalMatches;
std::map<std::string, double> longestGapMs;

void ChooseControls(const SearchCase& c) {
  ChooseMode(c.mode);
  if (c.mode == SearchMode::kBetween && c.view >= ValueView::kByteArray) {
    // The range mode keeps the text views out of the user's reach; set here, the search still
    // takes the view.
    qobject_cast<QRadioButton*>(velmora::state::ViewRadioTable.At(static_cast<std::size_t>(c.view)))
        ->setChecked(true);
  } else {
    ChooseView(c.view);
  }
  TypeSearchBoxes(*window, c.search, c.maximum);
}

// Clicks 开始搜索 and runs the window's event loop until the search is done; gives the longest
// time between two ticks of a 1 ms timer on the window thread.
double SearchAndMeasureLongestGap() {
  QEventLoop loop;
  QElapsedTimer sinceTick;
  qint64 longestNs = 0;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  heartbeat.setInterval(1);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
    sinceTick.start();
    if (velmora::window::testing::SearchDone()) loop.quit();
  });
  sinceTick.start();
  heartbeat.start();
  ClickButton(*window, kStartSearchButton);
  loop.exec();
  heartbeat.stop();
  QCoreApplication::processEvents();  // the calls the worker posted last
  return static_cast<double>(longestNs) / 1e6;
}

void BM_WindowSearch(benchmark::State& state) {
  const SearchCase c = CaseOf(state);
  ChooseControls(c);
  double longest = 0;
  for (auto _ : state) longest = std::max(longest, SearchAndMeasureLongestGap());
  windowMatches[CaseName(c)] = SearchSourceRows(*window);
  longestGapMs[CaseName(c)] = longest;
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRows, benchmark::Counter::kIsRate);
  state.counters["longest_gap_ms"] = longest;
  state.counters["matches"] = static_cast<double>(windowMatches[CaseName(c)].size());
}

void BM_LiteralSearch(benchmark::State& state) {
  const SearchCase c = CaseOf(state);
  std::vector<std::int32_t> matches;
  for (auto _ : state) {
    matches.clear();
    for (std::size_t i = 0; i < firstListRows->size(); ++i) {
      if (RowMatchesCells(CellTexts((*firstListRows)[i].bytes), c.view, c.mode, c.search,
                          c.maximum)) {
        matches.push_back(static_cast<std::int32_t>(i + 1));
      }
    }
  }
  literalMatches[CaseName(c)] = matches;
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRows, benchmark::Counter::kIsRate);
  state.counters["matches"] = static_cast<double>(matches.size());
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"view", "mode"});
  for (int view : {1, 5, 9}) {
    for (int mode : {1, 3, 4}) b->Args({view, mode});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_WindowSearch)->Apply(Cases);
BENCHMARK(BM_LiteralSearch)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ApplyLook(application);
  benchmark::Initialize(&argc, argv);

  velmora::state::InitGlobals();
  auto shown = std::make_unique<MainWindow>();
  window = shown.get();
  window->show();
  QCoreApplication::processEvents();  // the window's set-up
  const std::vector<ResultRow> rows = MakeRows();
  firstListRows = &rows;
  TraversalList(*window).Model().AppendRows(rows);

  velmora::bench::RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool same = true;
  for (const auto& [name, found] : windowMatches) {
    const double fast = reporter.rates["BM_WindowSearch/" + name + "/iterations:3/real_time"];
    const double literal = reporter.rates["BM_LiteralSearch/" + name + "/iterations:3/real_time"];
    const auto literalFound = literalMatches.find(name);
    const bool identical = literalFound != literalMatches.end() && literalFound->second == found;
    same = same && identical;
    if (fast > 0 && literal > 0) {
      std::printf(
          "%-14s ratio %5.1fx (%11.0f rows/s against %10.0f rows/s), %7zu matches%s, "
          "window thread's longest gap %.1f ms\n",
          name.c_str(), fast / literal, fast, literal, found.size(),
          identical ? "" : " DIFFERENT FROM THE LITERAL FORM", longestGapMs[name]);
    }
  }
  window->close();
  benchmark::Shutdown();
  return same ? 0 : 1;
}
