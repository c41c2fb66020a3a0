// The window while a traversal runs, against the 64-bit helper target: what the screen shows
// must match a fresh rendering of the window at every moment (the new run's rows, a legible
// percentage, the list under a watch panel hidden mid-run, a resized window), a stop acts even
// when the passes add no rows, and closing the window stops the run within one batch.

#include <QDeadlineTimer>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/support/forwarding_port.h"
#include "traversal_window.h"
#include "window/engine/traversal_engine.h"
#include "window/logic/warning_texts.h"
#include "window/tab_control.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// The screen's pixels of a part of the window (the offscreen platform keeps them in the window's
// backing store), and the same part rendered afresh from the controls as they are now.
QImage OnScreen(QWidget& window, const QRect& part) {
  const QPixmap shown = window.screen()->grabWindow(window.winId());
  return shown.copy(part).toImage().convertToFormat(QImage::Format_RGB32);
}
QImage Rendered(QWidget& window, const QRect& part) {
  return window.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}
// Whether two pictures show the same thing. The style's gradients (a scroll bar's handle) can
// come out a shade or two apart between a repaint on the screen and a fresh rendering; a stale
// area or a text drawn over itself differs by far more.
bool LookTheSame(const QImage& a, const QImage& b) {
  constexpr int kShade = 8;
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > kShade || std::abs(qGreen(p) - qGreen(q)) > kShade ||
          std::abs(qBlue(p) - qBlue(q)) > kShade) {
        return false;
      }
    }
  }
  return true;
}
// Waits until a repaint has brought the screen up to date with the controls; a list that is not
// repainted, or a label drawn over its former text, never gets there.
bool ScreenCatchesUp(QWidget& window, const QRect& part) {
  // Rows keep arriving, so on a busy machine a moment when no repaint is pending can take a
  // while to come.
  return QTest::qWaitFor(
      [&] { return LookTheSame(OnScreen(window, part), Rendered(window, part)); },
      TraversalWindow::kTimeoutMs / 3);
}
// The native port, which holds a worker inside the reads of a batch once `holdAfterRows` rows
// are counted, until a stop is requested, so a close lands at a known point of the run.
class HoldingPort final : public test::ForwardingPort {
 public:
  HoldingPort() : ForwardingPort(platform::NativeProcessPort()) {}

  std::int32_t holdAfterRows = 0;  // 0: never holds
  // The rows counted when the worker was held; -1 until then.
  std::atomic<std::int32_t> heldAtRows{-1};

  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> reads) override {
    if (std::this_thread::get_id() != windowThread_ && holdAfterRows > 0 && heldAtRows < 0 &&
        state::ProgressDone.load() >= holdAfterRows) {
      heldAtRows = state::ProgressDone.load();
      QDeadlineTimer deadline(TraversalWindow::kTimeoutMs);
      while (!state::StopRequested.load() && !deadline.hasExpired()) std::this_thread::yield();
    }
    return ForwardingPort::ReadScattered(handle, reads);
  }

 private:
  const std::thread::id windowThread_ = std::this_thread::get_id();
};

// The rows of one batch, as the traversal reads them.
constexpr auto kBatchRows = static_cast<std::int32_t>(TraversalRequest{}.batchRows);

QRect PlaceIn(QWidget& window, QWidget& control) {
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

}  // namespace

class TraversalDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    QVERIFY2(target_->Ready(), target_->Error().c_str());
  }

  void init() {
    w_ = std::make_unique<TraversalWindow>(*target_);
    QVERIFY(ChooseTarget());
    w_->Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w_->Window()));
  }
  void cleanup() {
    w_->ClickStop();
    QVERIFY(TraversalWindow::WaitUntilDone());
    w_.reset();
  }

  // A run's rows replace the former run's on the screen as they arrive, the list scrolls, and
  // the percentage is drawn once, not over its former text.
  void theListAndThePercentageStayCurrentWhileRowsArrive() {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "4"});
    w_->Sweep(1, true, 2, "40", "4");
    QVERIFY(w_->Run());
    QWidget& window = w_->Window();
    auto& list = *w_->Find<ResultListView>(kTraversalList);
    const QRect listPlace = PlaceIn(window, *list.viewport());
    const QImage formerRows = OnScreen(window, listPlace);

    SlowSweep();
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(2000));
    QVERIFY(QTest::qWaitFor([&] { return w_->Rows() >= 100; }, TraversalWindow::kTimeoutMs));
    QVERIFY(w_->Window().Jobs().run == RunState::kTraversal);
    QVERIFY(ScreenCatchesUp(window, listPlace));
    QVERIFY(OnScreen(window, listPlace) != formerRows);
    list.verticalScrollBar()->setValue(50);
    QVERIFY(ScreenCatchesUp(window, listPlace));

    QVERIFY(QTest::qWaitFor([&] { return w_->ProgressCaption() != QStringLiteral("0%"); },
                            TraversalWindow::kTimeoutMs));
    QVERIFY(w_->Window().Jobs().run == RunState::kTraversal);
    QVERIFY(ScreenCatchesUp(window, PlaceIn(window, *w_->Find<QLabel>(kProgressLabel))));
  }

  // Hiding the watch panel, resizing the window and switching pages mid-run repaint what lies
  // under and around them.
  void theWindowRepaintsWhateverChangesMidRun() {
    QWidget& window = w_->Window();
    w_->Find<QCheckBox>(kShowWatchPanelCheck)->click();
    QWidget& panel = *w_->Find<QWidget>(kWatchPanel);
    QVERIFY(panel.isVisible());
    SlowSweep();
    w_->ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(1000));

    const QRect underPanel = PlaceIn(window, panel);
    w_->Find<QCheckBox>(kShowWatchPanelCheck)->click();
    QVERIFY(!panel.isVisible());
    QVERIFY(ScreenCatchesUp(window, underPanel));

    window.resize(window.width() + 160, window.height() + 120);
    QVERIFY(ScreenCatchesUp(window, window.rect()));
    window.resize(window.width() - 240, window.height() - 40);
    QVERIFY(ScreenCatchesUp(window, window.rect()));

    w_->Find<TabControl>(kResultTabs)->SetCurrentPage(2);
    QVERIFY(ScreenCatchesUp(window, window.rect()));
    QVERIFY(w_->Window().Jobs().run == RunState::kTraversal);
  }

  // 2^31 - 1 passes without a row are refused like as many rows.
  void passesWithoutRowsCountAsWork() {
    RecordedBoxes boxes;
    EmptyPasses("2147483647");
    QVERIFY(w_->Run());
    QCOMPARE(boxes.requests.size(), std::size_t{1});
    QCOMPARE(boxes.requests[0].message, std::string(kTooManyRowsText));
    QCOMPARE(w_->Rows(), 0);
  }

  // The passes add no row, so only a stop point at the end of each pass sees the stop. A level-2
  // count raised after the stop makes every later pass add a row: the pass under way when the
  // stop came may add one, a run that did not stop would go on adding them.
  void aStopEndsARunWhosePassesAddNoRows() {
    EmptyPasses("20000000");
    w_->ClickStart();
    QVERIFY(
        QTest::qWaitFor([this] { return w_->Find<QPushButton>(kStopTraversalButton)->isEnabled(); },
                        TraversalWindow::kTimeoutMs));
    // Well into its passes, not before its first.
    QTest::qWait(100);
    QVERIFY(w_->ClickStop());
    w_->Type(kCount2Box, "1");
    QVERIFY(TraversalWindow::WaitUntilDone());
    QVERIFY2(w_->Rows() <= 1, qPrintable(QString::number(w_->Rows())));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  // Closing the window ends the run within the batch under way, rows or not: the window is
  // gone and no worker is left when the close returns. With rows, the close comes while the
  // worker is held in a batch's reads: that batch is handed on, and no other.
  void closingDuringARunStopsItWithinOneBatch() {
    for (const bool rows : {false, true}) {
      w_.reset();
      holding_ = std::make_unique<HoldingPort>();
      HoldingPort& port = *holding_;
      w_ = std::make_unique<TraversalWindow>(port);
      QVERIFY(ChooseTarget());
      w_->Window().show();
      if (rows) {
        SlowSweep();
        port.holdAfterRows = 2 * kBatchRows;
      } else {
        EmptyPasses("20000000");
      }
      w_->ClickStart();
      QVERIFY(QTest::qWaitFor([this] { return w_->Window().Jobs().run == RunState::kTraversal; },
                              TraversalWindow::kTimeoutMs));
      if (rows) {
        QVERIFY(QTest::qWaitFor([&] { return port.heldAtRows >= 0; }, TraversalWindow::kTimeoutMs));
      } else {
        QTest::qWait(50);
      }
      w_->Window().close();
      QVERIFY2(!WorkerRunning(), rows ? "rows" : "no rows");
      QVERIFY(!state::TraversalThread.joinable());
      QVERIFY(!w_->Window().isVisible());
      if (rows) {
        QCOMPARE(state::ProgressDone.load(), port.heldAtRows + kBatchRows);
      } else {
        QCOMPARE(state::ProgressDone.load(), 0);
      }
    }
  }

 private:
  bool ChooseTarget() { return w_->Choose(*target_); }

  // A million rows, each of whose second pointers lies on a page of its own that cannot be read,
  // so the rows come at the pace of the reads that fail.
  void SlowSweep() {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "1000000", "0"});
    w_->Sweep(1, true, 2, "1000000", "4096");
    w_->Sweep(2, false);
  }

  // A level-1 count of `passes` with a level-2 count of 0: many passes, no rows.
  void EmptyPasses(const QString& passes) {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "0", "0"});
    w_->Sweep(1, true, 2, passes, "4");
    w_->Sweep(2, true, 3, "0", "4");
  }

  std::unique_ptr<test::TargetProcess> target_;
  std::unique_ptr<HoldingPort> holding_;  // outlives the window that reads through it
  std::unique_ptr<TraversalWindow> w_;
};

}  // namespace velmora::window::testing

VELMORA_WINDOW_TEST_MAIN(velmora::window::testing::TraversalDisplayTest)
#include "traversal_display_test.moc"
