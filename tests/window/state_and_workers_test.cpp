// The global state from start to release, the exit routines, and the workers: one at a time,
// reaching the window through its thread, stopped and joined when the window closes.

#include <QLineEdit>
#include <atomic>

#include "app/exit_routines.h"
#include "main_window_fixture.h"
#include "state/globals.h"
#include "window/event_bindings.h"
#include "window/workers.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// Lives at namespace scope, so it keeps what earlier tests left in it; the exit-routine test
// clears it before it registers anything.
std::vector<int> exitOrder;
// Each routine appends its own number, so the vector shows both the order the routines ran in and
// how often each ran.
void FirstRoutine() {
  exitOrder.push_back(1);
}
void SecondRoutine() {
  exitOrder.push_back(2);
}

// A worker that keeps asking the window thread for a text until it is told to stop, as the
// traversal reads its controls; it answers the stop as a worker does at its stop point.
void ReadUntilStopped(MainWindow& window, std::atomic<int>& reads) {
  // Nothing in the loop sleeps; each pass waits for the window thread to hand back the box's text,
  // so the number of reads grows only as fast as that thread answers.
  for (;;) {
    const QString text =
        CallOnWindow([&window] { return window.Find<QLineEdit>("编辑框EX一级次数")->text(); });
    // Only answers equal to "100" are counted, so the test's `reads > 3` means the window thread
    // really returned the box's text several times.
    if (text == QStringLiteral("100")) ++reads;
    if (state::StopRequested.load()) {
      // The flag is cleared before returning, so a stop that was meant for this worker does not
      // end the next one at its first stop point; the close test checks that the flag is false
      // afterwards.
      state::StopRequested.store(false);
      return;
    }
  }
}

// Accepts hexadecimal digits and backspace only.
int HexDigitsOnly(MainWindow&, int code) {
  // Code 8 is backspace. Lower-case a–f and everything else give 0; for example, the keys "4x0+0A
  // z" leave "400A".
  return code == 8 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') ? 1 : 0;
}

}  // namespace

class StateAndWorkersTest : public QObject {
  Q_OBJECT

 private slots:
  void initialisedStateAndItsRelease() {
    // After init, the process list holds one entry with an empty name and id 0. After release it
    // is empty altogether, which is why the two checks differ.
    state::InitGlobals();
    QCOMPARE(state::ProcessList.Names, std::vector<std::string>{""});
    QCOMPARE(state::ProcessList.Ids, std::vector<std::int32_t>{0});
    for (const std::string& offset : state::WorkingOffsets) QVERIFY(offset.empty());
    QCOMPARE(state::ViewRadioTable.At(1), nullptr);
    QCOMPARE(state::TargetProcessId.load(), 0u);
    QCOMPARE(state::ProgressTotal.load(), 0);
    QVERIFY(state::CurrentExpression.Get().empty());

    // These values are set only so that the checks after ReleaseGlobals can show that release
    // cleared them.
    state::CurrentExpression.Set("400000+10");
    state::WorkingOffsets[3] = "1C";
    // The control lives until the end of the slot. So a null at index 1 after release comes from
    // ReleaseGlobals, not from the widget being destroyed.
    QWidget control;
    state::OffsetEditTable.Set(1, &control);
    state::ReleaseGlobals();
    QVERIFY(state::CurrentExpression.Get().empty());
    QVERIFY(state::WorkingOffsets[3].empty());
    QVERIFY(state::ProcessList.Names.empty());
    QCOMPARE(state::OffsetEditTable.At(1), nullptr);
  }

  void aControlTableForgetsAControlThatIsGone() {
    state::ControlRefTable<2> table;
    {
      QWidget control;
      table.Set(2, &control);
      QCOMPARE(table.At(2), &control);
    }
    // The control was destroyed at the end of the inner block, so the table now answers null
    // instead of a dangling pointer.
    QCOMPARE(table.At(2), nullptr);
  }

  void exitRoutinesRunOnceEachInOrderOfRegistration() {
    exitOrder.clear();
    app::RegisterExitRoutine(&SecondRoutine);
    app::RegisterExitRoutine(&FirstRoutine);
    // Registering SecondRoutine a second time adds no second run: the expected order is {2, 1},
    // not {2, 1, 2}.
    app::RegisterExitRoutine(&SecondRoutine);
    app::RunExitRoutines();
    QCOMPARE(exitOrder, std::vector<int>({2, 1}));
    // A second call finds nothing left to run, so the size stays at 2.
    app::RunExitRoutines();
    QCOMPARE(exitOrder.size(), 2u);
  }

  void aSecondWorkerIsRefusedWhileOneRuns() {
    std::atomic<bool> release{false};
    // This worker spins until `release` is set, which keeps it running while the next two starts
    // are tried.
    QVERIFY(StartWorker(state::TraversalThread, [&release] {
      while (!release.load()) std::this_thread::yield();
    }));
    QVERIFY(WorkerRunning());
    std::atomic<bool> secondRan{false};
    QVERIFY(!StartWorker(state::SearchThread, [&secondRan] { secondRan = true; }));
    // The start is refused on either thread object, not only on the busy one, so `secondRan` is
    // still false at this point.
    QVERIFY(!StartWorker(state::TraversalThread, [&secondRan] { secondRan = true; }));
    release = true;
    // The worker ends on its own thread, so the check polls until it has finished.
    QTRY_VERIFY(!WorkerRunning());
    QVERIFY(StartWorker(state::SearchThread, [&secondRan] { secondRan = true; }));
    // StopAndJoinWorkers joins the worker, so `secondRan` is read only after the lambda has run
    // and neither thread is left joinable.
    StopAndJoinWorkers();
    QVERIFY(secondRan.load());
    QVERIFY(!state::TraversalThread.joinable());
    QVERIFY(!state::SearchThread.joinable());
  }

  void closingTheWindowStopsAndJoinsTheWorker() {
    FakeProcessPort port;
    auto window = MakeWindow(port);
    window->show();
    std::atomic<int> reads{0};
    MainWindow& shown = *window;
    QVERIFY(
        StartWorker(state::TraversalThread, [&shown, &reads] { ReadUntilStopped(shown, reads); }));
    QTRY_VERIFY(reads.load() > 3);
    // By the time close returns, the worker has already been told to stop and has been joined. No
    // polling is needed for the checks that follow.
    QVERIFY(window->close());
    QVERIFY(!WorkerRunning());
    QVERIFY(!state::TraversalThread.joinable());
    QVERIFY(!state::StopRequested.load());
  }

  void aStopThatFindsNoWorkerDoesNotReachTheNextRun() {
    QVERIFY(StartWorker(state::TraversalThread, [] {}));
    QTRY_VERIFY(!WorkerRunning());
    // No worker is running here. A stop request left set by this call would end the next worker at
    // its first stop point.
    StopAndJoinWorkers();
    QVERIFY(!state::StopRequested.load());
  }

  void aBoundKeyFilterDropsTheCharactersItRefuses() {
    FakeProcessPort port;
    auto window = MakeWindow(port);
    auto* edit = window->Find<QLineEdit>("编辑框EX基址");
    BindCharTyped(*window, "编辑框EX基址", HexDigitsOnly);
    QTest::keyClicks(edit, QStringLiteral("4x0+0A z"));
    QCOMPARE(edit->text(), QStringLiteral("400A"));
    // Backspace (code 8) passes the filter, so it removes the "A".
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("400"));
    // An edit box without a filter takes whatever is typed.
    auto* other = window->Find<QLineEdit>("编辑框EX一级偏移");
    QTest::keyClicks(other, QStringLiteral("x+1"));
    QCOMPARE(other->text(), QStringLiteral("x+1"));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::StateAndWorkersTest;
VELMORA_WINDOW_TEST_MAIN(StateAndWorkersTest)
#include "state_and_workers_test.moc"
