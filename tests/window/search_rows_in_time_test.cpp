// A search's copies reach the second list while the search still runs, however far apart they
// lie: a copy found before a long stretch of rows that do not match shows before the stretch has
// been examined, not only when the search ends.

#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "main_window_fixture.h"
#include "search_driver.h"
#include "window/search.h"
#include "window_test_main.h"

namespace velmora::window::testing {

class SearchRowsInTimeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_ = MakeWindow(port_); }
  void cleanup() {
    window_.reset();
    SetSearchRowProbe({});
  }

  // Only row 1 matches. The worker dwells a moment on every row after it until the copy shows,
  // and at the last row waits for it: a copy passed on only at the end would show only after
  // that wait has given up.
  void aLoneMatchShowsBeforeTheRowsAfterItAreExamined() {
    constexpr std::int32_t kRows = 5000;
    std::vector<ResultRow> rows(kRows, ResultRow{"[400000]+4", {5}, 0});
    rows.front().bytes = {6};
    TraversalList(*window_).Model().AppendRows(std::move(rows));

    std::atomic<bool> shown{false};
    std::atomic<bool> lastRowPassed{false};
    SetSearchRowProbe([&shown, &lastRowPassed](std::int32_t row) {
      if (row == kRows) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!shown.load() && std::chrono::steady_clock::now() < giveUp) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        lastRowPassed.store(true);
      } else if (row > 1 && !shown.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    ChooseMode(SearchMode::kEqual);
    ChooseView(ValueView::kByte);
    TypeSearchBoxes(*window_, "6", "");
    ClickButton(*window_, kStartSearchButton);

    QVERIFY(QTest::qWaitFor(
        [this, &shown] {
          if (SearchList(*window_).Model().RowCount() > 0) shown.store(true);
          return shown.load() || SearchDone();
        },
        60000));
    QVERIFY2(!lastRowPassed.load(), "the copy showed only once every row had been examined");
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(SearchSourceRows(*window_), std::vector<std::int32_t>{1});
    QVERIFY(SearchControlsIdle(*window_));
  }

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::SearchRowsInTimeTest;
VELMORA_WINDOW_TEST_MAIN(SearchRowsInTimeTest)
#include "search_rows_in_time_test.moc"
