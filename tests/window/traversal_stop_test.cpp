// A traversal while it runs, against the helper target: a stop mid-run and one after the
// last row, ten thousand rows, an edit of the base box, and the window closed under a running
// traversal or a waiting warning. (A target that exits: target_failures_test.)

#include "traversal_window.h"
#include "window/run_controls.h"
#include "window/traversal.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// A level-1 sweep of a million rows that repeats one chain, ended by the test.
void LongSweep(TraversalWindow& w, const QString& chainOffset = "10") {
  w.Type("编辑框EX基址", "400000");
  w.Offsets({chainOffset, "0"});
  w.Sweep(1, true, 2, "1000000", "0");
  w.Sweep(2, false);
}

}  // namespace

class TraversalStopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
  }

  void init() { w_ = std::make_unique<TraversalWindow>(*target_); }
  void cleanup() { w_.reset(); }

  void aStopEndsTheRunAfterItsRowAndTheNextRunGoesToItsEnd() {
    LongSweep(*w_);
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(200));
    QVERIFY(w_->ClickStop());
    // The window is idle at once; the worker ends at its next stop point.
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
    QVERIFY(TraversalWindow::WaitUntilDone());
    QVERIFY(!state::StopRequested.load());
    QVERIFY(w_->Rows() >= 200);
    QVERIFY(w_->Rows() < 1000000);
    QCOMPARE(w_->Cell(w_->Rows(), 1), std::string("[[400000]+10]+0"));
    QCOMPARE(w_->Cell(w_->Rows(), 4), std::string("305419896|305419896"));  // complete
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));

    w_->Sweep(1, true, 2, "50", "4");
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 50);
    QCOMPARE(w_->Cell(50, 1), std::string("[[400000]+10]+C4"));
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("100%"));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  // A stop that comes once the last row is written finds no stop point: the window ends idle and
  // the request is gone before the next run.
  void aStopAfterTheLastRowNeverReachesTheNextRun() {
    w_->Type("编辑框EX基址", "400000");
    w_->Offsets({"10"});
    w_->Sweep(1, false);
    for (int attempt = 0; attempt < 5; ++attempt) {
      w_->ClickStart();
      // The rows arrive before the end step's pause, while the stop button is still enabled.
      QVERIFY(QTest::qWaitFor([this] { return w_->Rows() == 1; }, TraversalWindow::kTimeoutMs));
      OnStopTraversalClick(w_->Window());
      QVERIFY(TraversalWindow::WaitUntilDone());
      QVERIFY(!state::StopRequested.load());
      QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
    }
    w_->Sweep(1, true, 1, "20", "4");
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 20);
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void tenThousandRows() {
    w_->Type("编辑框EX基址", "400000");
    w_->Offsets({"10", "0"});
    w_->Sweep(1, true, 1, "100", "4");
    w_->Sweep(2, true, 2, "100", "4");
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 10000);
    QCOMPARE(state::ProgressTotal.load(), 10000);
    QCOMPARE(w_->Cell(1, 1), std::string("[[400000]+10]+0"));
    QCOMPARE(w_->Cell(1, 4), std::string("305419896|305419896"));
    QCOMPARE(w_->Cell(101, 1), std::string("[[400000]+14]+0"));
    QCOMPARE(w_->Cell(10000, 1), std::string("[[400000]+19C]+18C"));
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("100%"));
    QCOMPARE(w_->RingPosition(), 100);
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void anEditOfTheBaseCountsFromTheNextRow() {
    LongSweep(*w_);
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(100));
    w_->Type("编辑框EX基址", "500010");
    const std::int32_t edited = state::ProgressDone.load();
    QVERIFY(TraversalWindow::WaitForRows(edited + 100));
    QVERIFY(w_->ClickStop());
    QVERIFY(TraversalWindow::WaitUntilDone());

    // The rows switch base once, and stay switched.
    int switched = 0;
    for (int row = 2; row <= w_->Rows(); ++row) {
      if (w_->Cell(row, 1) != w_->Cell(row - 1, 1)) ++switched;
    }
    QCOMPARE(switched, 1);
    QCOMPARE(w_->Cell(1, 1), std::string("[[400000]+10]+0"));
    QCOMPARE(w_->Cell(w_->Rows(), 1), std::string("[[500010]+10]+0"));
    QCOMPARE(state::CurrentExpression.Get(), std::string("500010"));
  }

  void closingTheWindowStopsAndJoinsARunningTraversal() {
    LongSweep(*w_);
    w_->Window().show();
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(100));
    QVERIFY(w_->Window().close());
    QVERIFY(!WorkerRunning());
    QVERIFY(!state::TraversalThread.joinable());
    QVERIFY(!state::StopRequested.load());
    state::ReleaseGlobals();
  }

  void closingTheWindowWhileAWarningWaitsDoesNotWaitForIt() {
    RecordedBoxes unanswered(false);
    w_->Type("编辑框EX基址", "");
    w_->Window().show();
    w_->ClickStart();
    QVERIFY(QTest::qWaitFor([&] { return unanswered.requests.size() == 1; }));
    QVERIFY(WorkerRunning());
    QVERIFY(w_->Window().close());
    QVERIFY(!WorkerRunning());
    QVERIFY(!state::TraversalThread.joinable());
  }

  void aSecondStartWhileOneRunsIsRefused() {
    LongSweep(*w_);
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(50));
    // The start button is disabled by now; the handler itself refuses as well.
    OnStartTraversalClick(w_->Window());
    QVERIFY(w_->ClickStop());
    QVERIFY(TraversalWindow::WaitUntilDone());
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
    QCOMPARE(w_->Cell(1, 1), std::string("[[400000]+10]+0"));
  }

 private:
  std::unique_ptr<test::TargetProcess> target_;
  std::unique_ptr<TraversalWindow> w_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::TraversalStopTest;
VELMORA_WINDOW_TEST_MAIN(TraversalStopTest)
#include "traversal_stop_test.moc"
