// A traversal whose target fails it, through the real window: a helper that ends in the middle of
// a run ends the run with a warning and leaves only rows it really read.

#include <utility>

#include "traversal_window.h"
#include "window/logic/warning_texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// A box as it was asked for, with the controls that were not idle while it was shown.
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

}  // namespace

class TargetFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  void aTargetThatEndsMidRunEndsTheRunWithAWarning() {
    test::TargetProcess leaving(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(leaving);
    TraversalWindow w(leaving);
    BoxesWithState boxes(w);
    // A million rows of one readable chain.
    w.Type("编辑框EX基址", "400000");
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
    QVERIFY(!app::StopRequested.load());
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
