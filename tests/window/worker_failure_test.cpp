// A worker that fails midway, through the real window: an allocation refused (or a failure of
// another sort) inside a traversal or a search ends the run as a stop ends it, the rows already
// listed stay, and a warning box says why. The program goes on and takes the next run.

#include <QtTest>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "main_window_fixture.h"
#include "search_driver.h"
#include "tests/support/forwarding_port.h"
#include "traversal_window.h"
#include "window/logic/warning_texts.h"
#include "window/search.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

enum class Failure { kAllocation, kOther };

constexpr char kOtherFailureText[] = "the device went away";

[[noreturn]] void Throw(Failure failure) {
  if (failure == Failure::kAllocation) throw std::bad_alloc();
  throw std::runtime_error(kOtherFailureText);
}

// The native port, whose reads throw once `failNow` is set.
class FailingPort final : public test::ForwardingPort {
 public:
  FailingPort() : ForwardingPort(platform::NativeProcessPort()) {}

  Failure failure = Failure::kAllocation;
  std::atomic<bool> failNow{false};

  bool Read(const platform::ProcessHandle& handle, platform::Address address,
            std::span<std::byte> out) override {
    if (failNow.load()) Throw(failure);
    return ForwardingPort::Read(handle, address, out);
  }
  std::size_t ReadScattered(const platform::ProcessHandle& handle,
                            std::span<platform::ScatterRead> reads) override {
    if (failNow.load()) Throw(failure);
    return ForwardingPort::ReadScattered(handle, reads);
  }
};

void AddFailureCases() {
  QTest::addColumn<int>("failureKind");     // a Failure
  QTest::addColumn<QByteArray>("message");  // GBK
  QTest::newRow("an allocation refused")
      << static_cast<int>(Failure::kAllocation)
      << QByteArray::fromStdString(std::string(kOutOfMemoryText));
  QTest::newRow("another failure")
      << static_cast<int>(Failure::kOther) << QByteArray(kOtherFailureText);
}

// The one box a failure earns: a warning with the button 确认 and the failure's text.
void VerifyFailureBox(const RecordedBoxes& boxes, const QByteArray& message) {
  QCOMPARE(boxes.requests.size(), std::size_t{1});
  const MessageBoxRequest& box = boxes.requests.front();
  QCOMPARE(box.title, std::string(kWarningTitle));
  QCOMPARE(QByteArray::fromStdString(box.message), message);
  QCOMPARE(box.buttons, std::vector<std::string>{std::string(kConfirmCaption)});
}

}  // namespace

class WorkerFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
  }
  void cleanup() { SetSearchRowProbe({}); }

  void aTraversalThatFailsEndsAsAStopDoes_data() { AddFailureCases(); }
  void aTraversalThatFailsEndsAsAStopDoes() {
    QFETCH(int, failureKind);
    QFETCH(QByteArray, message);
    const auto failure = static_cast<Failure>(failureKind);
    FailingPort port;
    port.failure = failure;
    TraversalWindow w(port);
    QVERIFY(w.Choose(*target_));
    RecordedBoxes boxes;
    // Four million rows of one chain, far more than are read before the failure.
    w.Type(kBaseBox, "400000");
    w.Offsets({"10", "0"});
    w.Sweep(1, true, 1, "2000", "0");
    w.Sweep(2, true, 2, "2000", "0");
    w.ClickStart();
    QVERIFY(QTest::qWaitFor([&w] { return w.Rows() > 0; }, TraversalWindow::kTimeoutMs));
    const int listed = w.Rows();
    port.failNow.store(true);
    QVERIFY(TraversalWindow::WaitUntilDone());

    VerifyFailureBox(boxes, message);
    QVERIFY(w.Rows() >= listed);
    QVERIFY(w.Rows() < 4'000'000);
    QCOMPARE(w.Cell(1, 1), std::string("[[400000]+10]+0"));
    QCOMPARE(w.Cell(w.Rows(), 4), std::string("305419896|305419896"));
    QVERIFY2(w.NotIdle().isEmpty(), qPrintable(w.NotIdle()));
    QVERIFY(!state::StopRequested.load());

    port.failNow.store(false);
    w.Sweep(1, true, 2, "50", "4");
    w.Sweep(2, false);
    QVERIFY(w.Run());
    QCOMPARE(w.Rows(), 50);
    QCOMPARE(w.ProgressCaption(), QStringLiteral("100%"));
    QCOMPARE(boxes.requests.size(), std::size_t{1});
  }

  void aSearchThatFailsEndsAsAStopDoes_data() { AddFailureCases(); }
  void aSearchThatFailsEndsAsAStopDoes() {
    QFETCH(int, failureKind);
    QFETCH(QByteArray, message);
    const auto failure = static_cast<Failure>(failureKind);
    FakeProcessPort port;
    std::unique_ptr<MainWindow> window = MakeWindow(port);
    RecordedBoxes boxes;
    constexpr std::int32_t kRows = 100'000;
    constexpr std::int32_t kFailingRow = 30'000;
    TraversalList(*window).Model().AppendRows(
        std::vector<ResultRow>(kRows, ResultRow{"[400000]+4", {6}, 0}));
    // Every row matches; the search waits at kFailingRow until the test lets it fail there.
    std::atomic<bool> failNow{false};
    SetSearchRowProbe([failure, &failNow](std::int32_t row) {
      if (row != kFailingRow) return;
      while (!failNow.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Throw(failure);
    });
    ChooseMode(SearchMode::kEqual);
    ChooseView(ValueView::kByte);
    TypeSearchBoxes(*window, "6", "");
    ClickButton(*window, kStartSearchButton);
    QVERIFY(QTest::qWaitFor([&window] { return SearchList(*window).Model().RowCount() > 0; },
                            TraversalWindow::kTimeoutMs));
    const int listed = SearchList(*window).Model().RowCount();
    failNow.store(true);
    QVERIFY(WaitUntilWorkerDone());

    VerifyFailureBox(boxes, message);
    const int kept = SearchList(*window).Model().RowCount();
    QVERIFY(kept >= listed);
    QVERIFY(kept <= kFailingRow);
    QVERIFY(SearchControlsIdle(*window));
    QVERIFY(!state::StopRequested.load());

    SetSearchRowProbe({});
    ClickButton(*window, kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(SearchList(*window).Model().RowCount(), kRows);
    QCOMPARE(boxes.requests.size(), std::size_t{1});
  }

 private:
  std::unique_ptr<test::TargetProcess> target_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::WorkerFailureTest;
VELMORA_WINDOW_TEST_MAIN(WorkerFailureTest)
#include "worker_failure_test.moc"
