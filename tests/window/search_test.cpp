// The search within the results on a real window: rows read from a real helper process, the
// warnings, the stop, edits made while a search runs, the copies and their source rows, the mode
// radio buttons, and search texts of every sort.

#include "window/search.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <chrono>
#include <random>
#include <thread>

#include "main_window_fixture.h"
#include "search_driver.h"
#include "tests/support/target_process.h"
#include "traversal_window.h"
#include "window/logic/search_reference.h"
#include "window/logic/warning_texts.h"
#include "window/message_boxes.h"
#include "window/ring_progress.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

using Rows = std::vector<std::int32_t>;

struct Warning {
  std::string title, message;
  bool shownWhileRunning;
  std::int32_t rowsExamined;
  int secondListRows;
};

// Rows that all hold the same eight bytes.
std::vector<ResultRow> SameRows(int count, const Bytes8& bytes) {
  std::vector<ResultRow> rows(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) rows[static_cast<std::size_t>(k)] = {"[400000]+4", bytes, 0};
  return rows;
}

// The first-list rows that the plain row test over cell texts accepts.
Rows ReferenceMatches(const std::vector<ResultRow>& rows, ValueView view, SearchMode mode,
                      const std::string& search, const std::string& maximum) {
  Rows matches;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (RowMatchesCells(CellTexts(rows[i].bytes), view, mode, search, maximum)) {
      matches.push_back(static_cast<std::int32_t>(i + 1));
    }
  }
  return matches;
}

}  // namespace

class SearchTest : public QObject {
  Q_OBJECT

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;
  MainWindow* current_ = nullptr;  // the window searched: window_ unless a test brings its own
  std::vector<Warning> warnings_;
  MessageBoxPresenter previousBoxes_;

  MainWindow& Window() { return *current_; }

  // Serves the window thread until the running search's display has passed `percent`.
  bool WaitUntilProgressPasses(int percent) {
    QDeadlineTimer deadline(60000);
    while (Window().Find<RingProgress>(kProgressRing)->Position() < percent) {
      if (deadline.hasExpired() || !WorkerRunning()) return false;
      QCoreApplication::processEvents();
    }
    return true;
  }

  // Runs a case that acts on a search while it runs, once more over three times the rows when
  // the search was over before the case could act (a window thread held up on a busy machine);
  // fails only when it was over every time.
  template <typename Case>
  void RepeatWhileTheSearchOutruns(Case runCase) {
    for (int rows = 1'000'000; rows <= 9'000'000; rows *= 3) {
      TraversalList(Window()).Model().Clear();
      SearchList(Window()).Model().Clear();
      bool outran = false;
      runCase(rows, outran);
      if (QTest::currentTestFailed() || !outran) return;
      QVERIFY(WaitUntilWorkerDone());
    }
    QFAIL("the search was over before the test could act on it, every time");
  }

  void StopASearchAndRunTheNext(int kRows, bool& outran) {
    // A long stretch of rows without a match; only the last row matches.
    std::vector<ResultRow> rows = SameRows(kRows, {5});
    rows.back().bytes = {6};
    TraversalList(Window()).Model().AppendRows(std::move(rows));
    ChooseMode(SearchMode::kEqual);
    TypeSearchBoxes(Window(), "6", "");
    ClickButton(Window(), kStartSearchButton);
    const bool runs = WaitUntilSearchRuns(Window());
    outran = !WorkerRunning();
    if (outran) return;
    QVERIFY(runs);
    ClickButton(Window(), kStopSearchButton);
    QVERIFY(SearchControlsIdle(Window()));
    QVERIFY(WaitUntilWorkerDone());
    QVERIFY(!state::StopRequested.load());
    QVERIFY(SearchControlsIdle(Window()));
    QVERIFY(Window().Find<QLabel>(kProgressLabel)->text() != QStringLiteral("100%"));
    QCOMPARE(SearchList(Window()).Model().RowCount(), 0);

    ClickButton(Window(), kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(SearchSourceRows(Window()), Rows{kRows});
    QCOMPARE(Window().Find<QLabel>(kProgressLabel)->text(), QStringLiteral("100%"));
    QVERIFY(SearchControlsIdle(Window()));
  }

  void EditDuringASearch(int kRows, bool& outran) {
    // Row k holds the byte k % 250, so "250" matches none and "7" every 250th row.
    std::vector<ResultRow> rows = SameRows(kRows, {});
    for (int k = 1; k <= kRows; ++k)
      rows[static_cast<std::size_t>(k - 1)].bytes = {static_cast<std::uint8_t>(k % 250)};
    TraversalList(Window()).Model().AppendRows(std::move(rows));
    ChooseMode(SearchMode::kEqual);
    ChooseView(ValueView::kByte);
    TypeSearchBoxes(Window(), "250", "");
    ClickButton(Window(), kStartSearchButton);
    bool passed = WaitUntilProgressPasses(1);
    // Were the mode 排除匹配 taken, the rows from here on would match "250"; were the view
    // 字节数组 taken, no row would match "7".
    ChooseMode(SearchMode::kNotEqual);
    ChooseView(ValueView::kByteArray);
    passed = passed && WaitUntilProgressPasses(2);
    Window().Find<QLineEdit>(kSearchBox)->setText("7");
    outran = !WorkerRunning();
    if (outran) return;
    QVERIFY(passed);
    QVERIFY(WaitUntilWorkerDone());
    const Rows found = SearchSourceRows(Window());
    QVERIFY(!found.empty());
    // Rows of the first two percent were compared with "250"; from the edit on every row that
    // holds 7 matches.
    QVERIFY(found.front() > kRows / 50);
    Rows expected;
    for (std::int32_t k = found.front(); k <= kRows; k += 250) expected.push_back(k);
    QCOMPARE(found, expected);
  }

  void Search(ValueView view, SearchMode mode, const QString& search, const QString& maximum) {
    ChooseMode(mode);
    ChooseView(view);
    TypeSearchBoxes(Window(), search, maximum);
    ClickButton(Window(), kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
  }

 private slots:
  void init() {
    window_ = MakeWindow(port_);
    current_ = window_.get();
    warnings_.clear();
    // Each box is recorded with the state it was shown in, then closed.
    previousBoxes_ = SetMessageBoxPresenter([this](QWidget&, const MessageBoxRequest& box,
                                                   std::function<void(int)> answered) {
      warnings_.push_back({box.title, box.message, !SearchControlsIdle(Window()),
                           state::ProgressDone.load(), SearchList(Window()).Model().RowCount()});
      answered(0);
    });
  }

  void cleanup() {
    window_->close();
    window_.reset();
    SetMessageBoxPresenter(std::move(previousBoxes_));
  }

  void searchesTheRowsOfATraversalOfAHelperProcess() {
    test::TargetProcess target(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(target);
    TraversalWindow traversal(target);
    current_ = &traversal.Window();
    // [[400000]+10] is 0x600000: the sweep reads the eight bytes at 0x600000, 0x600004, ...,
    // 0x6000FC, the typed values of the target's page first, zero bytes from 0x600070 on.
    traversal.Type(kBaseBox, "400000");
    traversal.Offsets({"10", "0"});
    traversal.Sweep(1, true, 2, "64", "4");
    QVERIFY(traversal.Run());
    const ResultListModel& firstList = TraversalList(Window()).Model();
    QCOMPARE(firstList.RowCount(), 64);
    QCOMPARE(firstList.Row(2).chain, std::string("[[400000]+10]+4"));
    std::vector<ResultRow> rows;
    for (int k = 1; k <= firstList.RowCount(); ++k) rows.push_back(firstList.Row(k));

    struct Case {
      ValueView view;
      SearchMode mode;
      const char* search;
      const char* maximum;
      Rows expected;
    };
    // The rows that read eight zero bytes: some between the values, and every one from
    // 0x600070 (row 29) on.
    Rows zeroRows, valueRows;
    for (std::int32_t k = 1; k <= 64; ++k) {
      (IsAllZero(rows[static_cast<std::size_t>(k - 1)].bytes) ? zeroRows : valueRows).push_back(k);
    }
    QCOMPARE(zeroRows.size(), 39u);
    QCOMPARE(zeroRows.front(), 15);
    const Case cases[] = {
        {ValueView::kFourBytes, SearchMode::kEqual, "305419896", "", {1}},
        {ValueView::kTwoBytes, SearchMode::kEqual, "-1", "", {2}},
        {ValueView::kTwoBytes, SearchMode::kEqual, "65535", "", {2}},
        {ValueView::kFloat, SearchMode::kEqual, "1.5", "", {3}},
        {ValueView::kDouble, SearchMode::kBetween, "2", "2.5", {5}},
        {ValueView::kAscii, SearchMode::kContains, "AB", "", {17, 21}},
        {ValueView::kByteArray, SearchMode::kContains, "8877", "", {26, 27}},
        {ValueView::kUnicode, SearchMode::kEqual, "&#16961;&#17475;&#17989;", "", {21}},
        {ValueView::kByteArray, SearchMode::kEqual, "0000000000000000", "", zeroRows},
        {ValueView::kUnicode, SearchMode::kContains, "Unicode", "",
         ReferenceMatches(rows, ValueView::kUnicode, SearchMode::kContains, "Unicode", "")},
        {ValueView::kAscii, SearchMode::kNotEqual, "AB", "",
         ReferenceMatches(rows, ValueView::kAscii, SearchMode::kNotEqual, "AB", "")},
    };
    for (const Case& c : cases) {
      Search(c.view, c.mode, c.search, c.maximum);
      QCOMPARE(SearchSourceRows(Window()), c.expected);
      QCOMPARE(c.expected, ReferenceMatches(rows, c.view, c.mode, c.search, c.maximum));
      QVERIFY(SearchControlsIdle(Window()));
      QCOMPARE(Window().Find<TabControl>(kResultTabs)->CurrentPage(), 2);
      QCOMPARE(Window().Find<QLabel>(kProgressLabel)->text(), QStringLiteral("100%"));
      QCOMPARE(state::ProgressTotal.load(), 64);
    }
    // Every row of the sweep but the zero rows shows a UNICODE cell.
    QCOMPARE(ReferenceMatches(rows, ValueView::kUnicode, SearchMode::kContains, "Unicode", ""),
             valueRows);
    QVERIFY(warnings_.empty());

    // Every copy keeps its source row, its chain and its bytes; a copy of a row that shows the
    // zero texts gets the references of three zero units in its UNICODE cell.
    Search(ValueView::kByte, SearchMode::kBetween, "0", "255");
    const ResultListModel& copies = SearchList(Window()).Model();
    QCOMPARE(copies.RowCount(), 64);
    for (int r = 1; r <= copies.RowCount(); ++r) {
      QCOMPARE(copies.Row(r).sourceRow, r);
      for (int column = 1; column <= 9; ++column) {
        QCOMPARE(copies.CellText(r, column), firstList.CellText(r, column));
      }
    }
    QCOMPARE(copies.CellText(21, 10), firstList.CellText(21, 10));
    QCOMPARE(copies.CellText(21, 10), std::string("&#UnicodeEX;&#16961;&#17475;&#17989;"));
    QCOMPARE(firstList.CellText(30, 10), std::string());
    QCOMPARE(copies.CellText(30, 10), std::string("&#UnicodeEX;&#0;&#0;&#0;"));
    QCOMPARE(copies.CellText(1, 4), std::string("305419896|305419896"));
    current_->close();
    current_ = window_.get();
  }

  void aCopyKeepsTheNumberOfItsSourceRow() {
    std::vector<ResultRow> rows = SameRows(50, {});
    rows[36].bytes = {7};
    rows[36].chain = "[[400000]+10]+24";
    TraversalList(Window()).Model().AppendRows(rows);
    Search(ValueView::kByte, SearchMode::kEqual, "7", "");
    QCOMPARE(SearchSourceRows(Window()), Rows{37});
    QCOMPARE(SearchList(Window()).Model().Row(1).chain, rows[36].chain);
  }

  void theWarningsComeInTheirOrderAndNoRowIsExamined() {
    struct Case {
      SearchMode mode;
      const char* search;
      const char* maximum;
      std::string_view message;
    };
    const Case cases[] = {
        {SearchMode::kEqual, "", "100", kSearchTextEmptyText},
        {SearchMode::kNotEqual, "", "", kSearchTextEmptyText},
        {SearchMode::kContains, "", "", kSearchTextEmptyText},
        {SearchMode::kBetween, "", "", kMinimumEmptyText},
        {SearchMode::kBetween, "", "5", kMinimumEmptyText},
        {SearchMode::kBetween, "1", "", kMaximumEmptyText},
    };
    TraversalList(Window()).Model().AppendRows(SameRows(20, {}));
    for (const Case& c : cases) {
      SearchList(Window()).Model().AppendRows({{"old", {}, 1}});
      warnings_.clear();
      Search(ValueView::kByte, c.mode, c.search, c.maximum);
      QCOMPARE(warnings_.size(), 1u);
      QCOMPARE(warnings_[0].title, std::string(kWarningTitle));
      QCOMPARE(warnings_[0].message, std::string(c.message));
      QVERIFY(warnings_[0].shownWhileRunning);
      QCOMPARE(warnings_[0].rowsExamined, 0);
      QCOMPARE(warnings_[0].secondListRows, 0);
      QCOMPARE(SearchList(Window()).Model().RowCount(), 0);
      QCOMPARE(Window().Find<TabControl>(kResultTabs)->CurrentPage(), 2);
      QVERIFY(SearchControlsIdle(Window()));
    }
    // A box of blanks is not empty.
    warnings_.clear();
    Search(ValueView::kByte, SearchMode::kBetween, " ", " ");
    QVERIFY(warnings_.empty());
    QCOMPARE(SearchList(Window()).Model().RowCount(), 20);
  }

  void aSearchOfAnEmptyFirstListChangesNothing() {
    SearchList(Window()).Model().AppendRows({{"kept", {}, 3}});
    Window().Find<QLineEdit>(kSearchBox)->clear();
    ClickButton(Window(), kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(SearchList(Window()).Model().RowCount(), 1);
    QCOMPARE(Window().Find<TabControl>(kResultTabs)->CurrentPage(), 1);
    QVERIFY(warnings_.empty());
    QVERIFY(SearchControlsIdle(Window()));
  }

  void aStopEndsTheSearchAfterItsRowAndTheNextSearchRunsToItsEnd() {
    RepeatWhileTheSearchOutruns(
        [this](int rows, bool& outran) { StopASearchAndRunTheNext(rows, outran); });
  }

  void anEditCountsFromTheNextRowWhileTheChoicesHoldForTheRun() {
    RepeatWhileTheSearchOutruns(
        [this](int rows, bool& outran) { EditDuringASearch(rows, outran); });
  }

  void closingTheWindowStopsAndJoinsARunningSearch() {
    // Every row matches "0", so many copies are on their way when the window closes.
    TraversalList(Window()).Model().AppendRows(SameRows(1'000'000, {}));
    ClickButton(Window(), kStartSearchButton);
    QVERIFY(WaitUntilSearchRuns(Window()));
    // A second start while the search runs is refused, not raced.
    OnStartSearchClick(Window());
    // A window thread held busy while the worker examines a good share of the rows lets the
    // copies pile up.
    QVERIFY(HoldWindowThreadUntil([] { return state::ProgressDone.load() >= 50'000; }));
    QVERIFY(Window().close());
    QVERIFY(!WorkerRunning());
    QVERIFY(!state::SearchThread.joinable());
    QVERIFY(!state::StopRequested.load());
    // What was on its way to the window is dropped with it.
    window_.reset();
    current_ = nullptr;
    QVERIFY(WaitUntilWorkerDone());
    window_ = MakeWindow(port_);
    current_ = window_.get();
  }

  void eachRadioGroupKeepsOneButtonChecked() {
    auto checkedIn = [](const auto& table) {
      std::vector<std::size_t> checked;
      for (std::size_t k = 1; k <= table.kSize; ++k) {
        if (qobject_cast<QRadioButton*>(table.At(k))->isChecked()) checked.push_back(k);
      }
      return checked;
    };
    using Checked = std::vector<std::size_t>;
    // A second click on the checked button leaves it checked; a view never takes the mode's
    // check away, nor a mode the view's.
    for (int click = 0; click < 2; ++click) {
      for (std::size_t v = 1; v <= 9; ++v) {
        ChooseView(static_cast<ValueView>(v));
        QCOMPARE(checkedIn(state::ViewRadioTable), Checked{v});
        QCOMPARE(checkedIn(state::ModeRadioTable), Checked{1});
      }
    }
    for (int click = 0; click < 2; ++click) {
      for (std::size_t m = 1; m <= 3; ++m) {
        ChooseMode(static_cast<SearchMode>(m));
        QCOMPARE(checkedIn(state::ModeRadioTable), Checked{m});
        QCOMPARE(checkedIn(state::ViewRadioTable), Checked{9});
      }
    }
  }

  void theRangeModeKeepsTheTextViewsOut() {
    auto* byteView = qobject_cast<QRadioButton*>(state::ViewRadioTable.At(1));
    auto* asciiView = qobject_cast<QRadioButton*>(state::ViewRadioTable.At(8));
    auto* maximum = Window().Find<QLineEdit>(kMaximumBox);
    QVERIFY(!maximum->isEnabled());
    ChooseView(ValueView::kAscii);
    ChooseMode(SearchMode::kBetween);
    QVERIFY(maximum->isEnabled());
    QVERIFY(!asciiView->isChecked());
    QVERIFY(byteView->isChecked());
    for (std::size_t v = 7; v <= 9; ++v) QVERIFY(!state::ViewRadioTable.At(v)->isEnabled());
    for (std::size_t v = 1; v <= 6; ++v) QVERIFY(state::ViewRadioTable.At(v)->isEnabled());

    // Another mode lets them in again; the view moved to 单字节 stays there.
    for (SearchMode mode : {SearchMode::kEqual, SearchMode::kNotEqual, SearchMode::kContains}) {
      ChooseMode(SearchMode::kBetween);
      ChooseMode(mode);
      QVERIFY(!maximum->isEnabled());
      for (std::size_t v = 7; v <= 9; ++v) QVERIFY(state::ViewRadioTable.At(v)->isEnabled());
      QVERIFY(byteView->isChecked());
    }

    // With a numeric view checked the range mode leaves the view alone.
    ChooseView(ValueView::kDouble);
    ChooseMode(SearchMode::kBetween);
    QVERIFY(qobject_cast<QRadioButton*>(state::ViewRadioTable.At(6))->isChecked());
  }

  void searchTextsOfAnySortGiveAResultOrAWarning() {
    // Rows of every sort: random bytes, text bytes of GBK's double-byte range, zero rows.
    std::mt19937 random(20240611);
    std::vector<ResultRow> rows(300);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (auto& b : rows[i].bytes) b = static_cast<std::uint8_t>(random());
      if (i % 3 == 1) rows[i].bytes = {0xB0, 0xA1, 0x81, 0x40, 0xFF, 0x80, 0x41, 0};
      if (i % 7 == 0) rows[i].bytes = {};
      rows[i].chain = std::to_string(i);
    }
    TraversalList(Window()).Model().AppendRows(rows);

    const QString texts[] = {
        QString(QChar(0xD800)),                         // a lone surrogate
        QString::fromUtf8("\xF0\x9F\x98\x80 1"),        // outside GBK
        QString(10'000, QChar('9')),                    // very long
        QString(5'000, QChar(0x554A)),                  // very long, double-byte
        QStringLiteral("   "),                          // only blanks
        QStringLiteral("\t\r\n"),                       // control characters
        QString::fromUtf8("\xEF\xBC\x8D\xEF\xBC\x91"),  // full-width "-1"
        QStringLiteral("&#UnicodeEX;&#"),
        QStringLiteral("|"),
    };
    const ValueView views[] = {ValueView::kByte, ValueView::kTwoBytes, ValueView::kDouble,
                               ValueView::kAscii, ValueView::kUnicode};
    for (const QString& shown : texts) {
      const std::string typed = FromDisplay(shown);
      for (int m = 1; m <= 4; ++m) {
        for (ValueView view : views) {
          const auto mode = static_cast<SearchMode>(m);
          // The range mode keeps the text views out.
          if (mode == SearchMode::kBetween && view >= ValueView::kByteArray) continue;
          Search(view, mode, shown, shown);
          QVERIFY(SearchControlsIdle(Window()));
          QCOMPARE(SearchSourceRows(Window()), ReferenceMatches(rows, view, mode, typed, typed));
        }
      }
    }
    QVERIFY(warnings_.empty());
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::SearchTest;
VELMORA_WINDOW_TEST_MAIN(SearchTest)
#include "search_test.moc"
