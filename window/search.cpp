#include "window/search.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "state/globals.h"
#include "state/stop_request.h"
#include "window/freed_rows.h"
#include "window/logic/row_matcher.h"
#include "window/logic/search_inputs.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_lists.h"
#include "window/row_batches.h"
#include "window/run_controls.h"
#include "window/search_results.h"
#include "window/tab_control.h"
#include "window/worker_failure.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

// The search boxes' texts as JobState::searchBoxes holds them.
constexpr std::size_t kSearchText = 0;
constexpr std::size_t kMaximumText = 1;

// Rows examined per hold of the first list's lock.
constexpr std::int32_t kExamineSliceRows = 1 << 14;

std::function<void(std::int32_t)> rowProbe;

// What the search takes once, at its start.
struct SearchStart {
  ValueView view = ValueView::kByte;
  SearchMode mode = SearchMode::kEqual;
  const ResultListModel* firstList = nullptr;
  std::int32_t rowCount = 0;
  std::uint64_t firstListGeneration = 0;
  ResultListView* secondList = nullptr;
  std::uint64_t secondListGeneration = 0;
  // The second list's former rows, freed on the worker.
  ResultRows formerResults;
};

// The number of the first checked radio button of the table, or `fallback` when none is.
template <std::size_t N>
int FirstChecked(const state::ControlRefTable<N>& table, int fallback) {
  for (std::size_t k = 1; k <= N; ++k) {
    if (auto* radio = qobject_cast<QRadioButton*>(table.At(k)); radio && radio->isChecked()) {
      return static_cast<int>(k);
    }
  }
  return fallback;
}

// The start of a search, on the window thread: nothing when the first list is empty (or, which
// a refused start already rules out, another job runs); otherwise the second list emptied, its
// page shown, the progress at 0 %, the search's running state entered, and the view and the mode
// taken.
std::optional<SearchStart> StartSearch(MainWindow& window) {
  const ResultListModel& firstList = TraversalList(window).Model();
  if (firstList.RowCount() == 0 || window.Jobs().run != RunState::kIdle) return std::nullopt;
  ResultListView& secondList = SearchList(window);
  SearchStart start;
  start.formerResults = secondList.Model().TakeRows();
  window.Find<TabControl>(kResultTabs)->SetCurrentPage(2);
  ResetProgressDisplay(window);
  EnterRunning(window, RunState::kSearch);
  state::ProgressTotal.store(firstList.RowCount());
  // Before set-up no radio button is in the tables; the stored choices stand then.
  start.view = static_cast<ValueView>(FirstChecked(state::ViewRadioTable, 1));
  start.mode = static_cast<SearchMode>(FirstChecked(state::ModeRadioTable, 1));
  start.firstList = &firstList;
  start.rowCount = firstList.RowCount();
  start.firstListGeneration = firstList.Generation();
  window.Jobs().searchSource = start.firstListGeneration;
  start.secondList = &secondList;
  start.secondListGeneration = secondList.Model().Generation();
  return start;
}

}  // namespace

void PublishSearchBoxTexts(MainWindow& window) {
  PublishedTexts& boxes = window.Jobs().searchBoxes;
  PublishEditText(*window.Find<QLineEdit>(kSearchBox), boxes, kSearchText);
  PublishEditText(*window.Find<QLineEdit>(kMaximumBox), boxes, kMaximumText);
}

void SetSearchRowProbe(std::function<void(std::int32_t row)> probe) {
  rowProbe = std::move(probe);
}

void OnStartSearchClick(MainWindow& window) {
  StartWorker(
      state::SearchThread, [&window] { SearchThreadMain(window); },
      [&window](const std::exception_ptr& failure) { EndFailedRun(window, failure); });
}

void SearchThreadMain(MainWindow& window) {
  RunSearch(window);
}

void RunSearch(MainWindow& window) {
  std::optional<SearchStart> start = CallOnWindow([&window] { return StartSearch(window); });
  if (!start) return;
  FreeRows(std::move(start->formerResults));

  RowBatches results(*start->secondList, start->secondListGeneration);
  PublishedTexts::Reader boxes(window.Jobs().searchBoxes);
  if (const auto warning =
          CheckSearchInputs(start->mode, boxes.Text(kSearchText), boxes.Text(kMaximumText))) {
    // No button captions: the box shows its own.
    ShowMessageBoxFromWorker(
        window, {.title = std::string(kWarningTitle), .message = *warning, .buttons = {}});
    results.Finish([&window] { LeaveRunning(window, RunState::kSearch); });
    return;
  }
  RowMatcher matcher(start->view, start->mode);
  bool stopped = false;
  bool rowsStand = true;
  for (std::int32_t k = 1; k <= start->rowCount && rowsStand && !stopped;) {
    const std::int32_t last = std::min(start->rowCount, k + kExamineSliceRows - 1);
    rowsStand =
        start->firstList->ReadRowsLocked([&](const ResultRows& rows, std::uint64_t generation) {
          // A first list emptied since the start holds none of the rows to examine.
          if (generation != start->firstListGeneration ||
              rows.size() < static_cast<std::size_t>(last)) {
            return false;
          }
          for (; k <= last; ++k) {
            AdvanceProgress(window);
            boxes.Refresh();
            const ResultRow& row = rows[static_cast<std::size_t>(k - 1)];
            if (matcher.Matches(row.bytes, boxes.Text(kSearchText), boxes.Text(kMaximumText))) {
              results.Add(SearchCopyOfRow(row, k));
            } else {
              results.Skip();
            }
            if (rowProbe) rowProbe(k);
            if (state::TakeStopRequest()) {
              stopped = true;
              break;
            }
          }
          return true;
        });
  }
  if (stopped) {
    // The stop button has redrawn the list and put the window back into the idle state already;
    // the rows found so far still reach the list.
    results.Finish({});
    return;
  }
  // The end step: the list drawn once its last copy is in, then the window idle again.
  results.Finish([&window] { LeaveRunning(window, RunState::kSearch); });
}

}  // namespace velmora::window
