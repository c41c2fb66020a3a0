#include "window/search.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "app/globals.h"
#include "window/logic/row_matcher.h"
#include "window/logic/search_inputs.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/search_results.h"
#include "window/search_stand_ins.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

constexpr std::size_t kSearchBox = 0;
constexpr std::size_t kMaximumBox = 1;

// What the search takes once, at its start.
struct SearchStart {
  ValueView view = ValueView::kByte;
  SearchMode mode = SearchMode::kEqual;
  FirstListRows rows;
};

// The number of the first checked radio button of the table, or `fallback` when none is.
template <std::size_t N>
int FirstChecked(const app::ControlRefTable<N>& table, int fallback) {
  for (std::size_t k = 1; k <= N; ++k) {
    if (auto* radio = qobject_cast<QRadioButton*>(table.At(k)); radio && radio->isChecked()) {
      return static_cast<int>(k);
    }
  }
  return fallback;
}

// Steps 1 to 3 of a search, on the window thread: nothing when the first list is empty;
// otherwise the second list emptied, its page shown, the progress at 0 %, the controls running,
// and the view, the mode and the first list's rows taken.
std::optional<SearchStart> StartSearch(MainWindow& window) {
  const ResultListModel& firstList = window.Find<ResultListView>("超级列表框EX1")->Model();
  if (firstList.RowCount() == 0) return std::nullopt;
  window.Find<ResultListView>("超级列表框EX2")->Model().Clear();
  window.Find<TabControl>("选择夹EX1")->SetCurrentPage(2);
  window.Find<RingProgress>("进度条EX1")->SetPosition(0);
  window.Find<QLabel>("标签EX进度")->setText(QStringLiteral("0%"));
  ToggleSearchControls(window);
  app::ProgressTotal.store(firstList.RowCount());
  // Before set-up no radio button is in the tables; the stored choices stand then.
  return SearchStart{.view = static_cast<ValueView>(FirstChecked(app::ViewRadioTable, 1)),
                     .mode = static_cast<SearchMode>(FirstChecked(app::ModeRadioTable, 1)),
                     .rows = TakeFirstListRows(firstList)};
}

// The end step, on the window thread. A stop clicked after the worker's last stop point has
// already put the controls back to idle; its request ends here, so it cannot reach the next run.
void EndSearch(MainWindow& window) {
  window.Find<ResultListView>("超级列表框EX2")->viewport()->update();
  if (app::StopRequested.exchange(false)) return;
  ToggleSearchControls(window);
}

}  // namespace

PublishedTexts& SearchBoxTexts() {
  static PublishedTexts texts(2);
  return texts;
}

void PublishSearchBoxTexts(MainWindow& window) {
  PublishEditText(*window.Find<QLineEdit>("编辑框EX搜索1"), SearchBoxTexts(), kSearchBox);
  PublishEditText(*window.Find<QLineEdit>("编辑框EX搜索2"), SearchBoxTexts(), kMaximumBox);
}

void OnStartSearchClick(MainWindow& window) {
  StartWorker(app::SearchThread, [&window] { RunSearch(window); });
}

void RunSearch(MainWindow& window) {
  std::optional<SearchStart> start =
      CallOnWindow(&window, [&window] { return StartSearch(window); });
  if (!start) return;

  PublishedTexts::Reader boxes(SearchBoxTexts());
  if (const auto warning =
          CheckSearchInputs(start->mode, boxes.Text(kSearchBox), boxes.Text(kMaximumBox))) {
    ShowMessageBox(window, kWarningTitle, *warning);
  } else {
    RowMatcher matcher(start->view, start->mode);
    SearchResultsWriter results(window, start->rows.generation);
    const auto n = static_cast<std::int32_t>(start->rows.bytes.size());
    for (std::int32_t k = 1; k <= n; ++k) {
      AdvanceProgress(window);
      boxes.Refresh();
      if (matcher.Matches(start->rows.bytes[static_cast<std::size_t>(k - 1)],
                          boxes.Text(kSearchBox), boxes.Text(kMaximumBox))) {
        results.CopyRowToSearchResults(k);
      }
      if (app::StopRequested.load(std::memory_order_relaxed)) {
        // The stop button has put the controls back to idle already; the rows found so far
        // still reach the list.
        app::StopRequested.store(false);
        results.Flush();
        return;
      }
    }
    results.Flush();
  }
  PostToWindow(&window, [&window] { EndSearch(window); });
}

}  // namespace velmora::window
