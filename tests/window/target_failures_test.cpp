// A traversal whose target fails it, through the real window: a target that cannot be opened (a
// process that has ended, one we may not read) is said so and the list keeps its rows; a helper
// that ends in the middle of a run ends the run with a warning and leaves only rows it really
// read.

#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "fake_process_port.h"
#include "traversal_window.h"
#include "window/logic/warning_texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// A box as it was asked for, with the controls that were not idle while it was shown.
using ListRows = std::vector<std::string>;

ListRows RowsOf(TraversalWindow& w) {
  ListRows rows;
  for (int row = 1; row <= w.Rows(); ++row) rows.push_back(w.Cell(row, 1) + "|" + w.Cell(row, 4));
  return rows;
}

struct ShownBox {
  MessageBoxRequest request;
  QString notIdle;
};

// Records each box with the window's state at that moment and answers it with its button.
class BoxesWithState {
 public:
  explicit BoxesWithState(TraversalWindow& w) {
    previous_ = SetMessageBoxPresenter(
        [this, &w](QWidget&, const MessageBoxRequest& request, std::function<void(int)> done) {
          shown.push_back({request, w.NotIdle()});
          done(1);
        });
  }
  ~BoxesWithState() { SetMessageBoxPresenter(std::move(previous_)); }
  BoxesWithState(const BoxesWithState&) = delete;
  BoxesWithState& operator=(const BoxesWithState&) = delete;

  std::vector<ShownBox> shown;

 private:
  MessageBoxPresenter previous_;
};

void ExpectOneWarning(const std::vector<ShownBox>& shown, std::string_view message) {
  QCOMPARE(shown.size(), std::size_t{1});
  QCOMPARE(shown[0].request.title, std::string(kWarningTitle));
  QCOMPARE(shown[0].request.message, std::string(message));
  QCOMPARE(shown[0].request.buttons, std::vector<std::string>{std::string(kConfirmCaption)});
}

// The list holds rows of an earlier run; the start is refused with `message`, leaving them.
void ExpectRefusedKeepingTheRows(TraversalWindow& w, std::string_view message) {
  ListRows kept = RowsOf(w);
  BoxesWithState boxes(w);
  QVERIFY(w.Run());
  ExpectOneWarning(boxes.shown, message);
  if (QTest::currentTestFailed()) return;
  QVERIFY2(boxes.shown[0].notIdle.isEmpty(), qPrintable(boxes.shown[0].notIdle));
  QCOMPARE(RowsOf(w), kept);
  QVERIFY2(w.NotIdle().isEmpty(), qPrintable(w.NotIdle()));
}

// A first run of three rows over the helper, so the list has rows to keep.
void FillTheList(TraversalWindow& w) {
  w.Type(kBaseBox, "400000");
  w.Offsets({"10", "0"});
  w.Sweep(1, true, 2, "3", "4");
  w.Sweep(2, false);
  QVERIFY(w.Run());
  QCOMPARE(w.Rows(), 3);
}

}  // namespace

class TargetFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  void aProcessThatHasEndedIsSaidSo() {
    test::TargetProcess leaving(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(leaving);
    TraversalWindow w(leaving);
    FillTheList(w);
    leaving.Kill();  // its pid now names no process
    ExpectRefusedKeepingTheRows(w, kCannotOpenEndedText);
  }

  void aProcessWeMayNotReadIsSaidSo() {
    test::TargetProcess target(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(target);
    // Running as root (as the suite does in CI) no process refuses us, not even one that made
    // itself non-dumpable, so a port that refuses stands in for the system here;
    // noPermissionFromTheSystem shows the real refusal where the suite runs as an ordinary user.
    FakeProcessPort refusing;
    refusing.processes = platform::NativeProcessPort().ListProcesses();
    refusing.refuseOpen = true;
    TraversalWindow w(refusing);
    QVERIFY(w.Choose(target));
    w.Type(kBaseBox, "400000");
    w.Offsets({"10"});
    w.Sweep(1, false);
    w.List().AppendRows({{"[400000]+10", {1, 2, 3, 4, 5, 6, 7, 8}, 0}, {"[400000]+14", {}, 0}});
    ExpectRefusedKeepingTheRows(w, kCannotOpenNoPermissionText);
  }

  // The refusal of the system itself. On Windows, a helper that lets no process open it, as an
  // elevated game does a program that is not; on Linux, process 1, which belongs to root and
  // which an ordinary user may not read.
  void noPermissionFromTheSystem() {
    TraversalWindow w(platform::NativeProcessPort());
#ifdef _WIN32
    test::TargetProcess denying(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(denying);
    QCOMPARE(denying.Command("deny"), std::optional<std::string>("ok"));
    QVERIFY(w.Choose(denying));
#else
    if (geteuid() == 0) QSKIP("runs as root, whom no process refuses");
    QString init;
    const auto processes = platform::NativeProcessPort().ListProcesses();
    QVERIFY(processes.has_value());
    for (const auto& entry : *processes) {
      if (entry.pid == 1) init = QStringLiteral("%1(1)").arg(ToDisplay(entry.name));
    }
    QVERIFY(w.Choose(init));
#endif
    w.Type(kBaseBox, "400000");
    w.Offsets({"10"});
    w.Sweep(1, false);
    ExpectRefusedKeepingTheRows(w, kCannotOpenNoPermissionText);
  }

  void aTargetThatEndsMidRunEndsTheRunWithAWarning() {
    test::TargetProcess leaving(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(leaving);
    TraversalWindow w(leaving);
    BoxesWithState boxes(w);
    // A million rows of one readable chain.
    w.Type(kBaseBox, "400000");
    w.Offsets({"10", "0"});
    w.Sweep(1, true, 2, "1000000", "0");
    w.Sweep(2, false);
    w.ClickStart();
    QVERIFY(TraversalWindow::WaitForRows(100));
    leaving.Kill();
    QVERIFY(TraversalWindow::WaitUntilDone());

    ExpectOneWarning(boxes.shown, kTargetEndedText);
    if (QTest::currentTestFailed()) return;
    // Idle already while the warning is shown, as after a stop.
    QVERIFY2(boxes.shown[0].notIdle.isEmpty(), qPrintable(boxes.shown[0].notIdle));
    QVERIFY2(w.NotIdle().isEmpty(), qPrintable(w.NotIdle()));
    QVERIFY(!state::StopRequested.load());
    // The rows read before it ended stay; none was made up of zeros after it.
    QVERIFY(w.Rows() >= 100);
    QVERIFY(w.Rows() < 1000000);
    for (int row = 1; row <= w.Rows(); ++row) {
      QVERIFY2(w.List().Row(row).readable, qPrintable(QString::number(row)));
    }
    QCOMPARE(w.Cell(w.Rows(), 4), std::string("305419896|305419896"));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::TargetFailuresTest;
VELMORA_WINDOW_TEST_MAIN(TargetFailuresTest)
#include "target_failures_test.moc"
