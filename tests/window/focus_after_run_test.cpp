// The keyboard focus across a job in a real window: the running state disables the start button
// that had the focus, and when the job ends (or is stopped) the focus is back on it, not on the
// control Qt moved it to meanwhile (刷新 after a search, where Space lists the processes anew and
// chooses another target). A control the user gave the focus during the run keeps it.

#include <QApplication>
#include <QPushButton>

#include "search_driver.h"
#include "traversal_window.h"
#include "window_test_main.h"

namespace velmora::window::testing {

enum class Job { kTraversal, kSearch };
enum class Press { kMouse, kSpace };

}  // namespace velmora::window::testing

Q_DECLARE_METATYPE(velmora::window::testing::Job)
Q_DECLARE_METATYPE(velmora::window::testing::Press)

namespace velmora::window::testing {
namespace {

QString Name(const QWidget* widget) {
  return widget != nullptr ? widget->objectName() : QStringLiteral("(none)");
}

QString Name(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Rows that all hold the byte 5, enough for a search to be stopped while it runs.
std::vector<ResultRow> SameRows(int count) {
  return std::vector<ResultRow>(static_cast<std::size_t>(count), {"[400000]+4", {5}, 0});
}

}  // namespace

class FocusAfterRunTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TargetProcess> target_;
  std::unique_ptr<TraversalWindow> w_;

  MainWindow& Window() { return w_->Window(); }

  // Gives the button the focus and presses it, with the mouse or with Space.
  void PressButton(std::string_view name, Press press) {
    auto* button = w_->Find<QPushButton>(name);
    if (press == Press::kMouse) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      button->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button, Qt::Key_Space);
    }
  }

  // Starts a search that matches none of `rows` rows; false when it was over before the window
  // thread saw it run.
  bool StartLongSearch(int rows) {
    TraversalList(Window()).Model().Clear();
    TraversalList(Window()).Model().AppendRows(SameRows(rows));
    TypeSearchBoxes(Window(), "6", "255");
    PressButton(kStartSearchButton, Press::kMouse);
    return WaitUntilSearchRuns(Window());
  }

  // Runs `act` on a search while it runs (the window thread not served in between), once more over
  // three times the rows when the search was over before the window thread could act (a busy
  // machine); fails only when it was over every time.
  template <typename Act>
  void WhileASearchRuns(Act act) {
    for (int rows = 1'000'000; rows <= 9'000'000; rows *= 3) {
      if (StartLongSearch(rows)) {
        act();
        return;
      }
      QVERIFY(WaitUntilWorkerDone());
    }
    QFAIL("the search was over before the test could act on it, every time");
  }

 private slots:
  void init() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
    w_ = std::make_unique<TraversalWindow>(*target_);
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "0"});
    w_->Sweep(1, true, 2, "64", "4");
    ChooseView(ValueView::kByte);
    ChooseMode(SearchMode::kBetween);
    TypeSearchBoxes(Window(), "0", "255");
    Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
  }

  void cleanup() {
    if (w_ != nullptr) Window().close();
    w_.reset();
    target_.reset();
  }

  void theFocusReturnsToTheStartButtonWhenTheJobEnds_data() {
    QTest::addColumn<Job>("job");
    QTest::addColumn<Press>("press");
    QTest::newRow("traversal, clicked") << Job::kTraversal << Press::kMouse;
    QTest::newRow("traversal, Space") << Job::kTraversal << Press::kSpace;
    QTest::newRow("search, clicked") << Job::kSearch << Press::kMouse;
    QTest::newRow("search, Space") << Job::kSearch << Press::kSpace;
  }

  void theFocusReturnsToTheStartButtonWhenTheJobEnds() {
    QFETCH(Job, job);
    QFETCH(Press, press);
    if (job == Job::kSearch) QVERIFY(w_->Run());
    const std::string_view start =
        job == Job::kTraversal ? kStartTraversalButton : kStartSearchButton;

    PressButton(start, press);
    QVERIFY(w_->WaitUntilDone());
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(w_->NotIdle(), QString());
    QCOMPARE(SearchList(Window()).Model().RowCount(), job == Job::kSearch ? 64 : 0);
    QCOMPARE(Name(Window().focusWidget()), Name(start));
    QCOMPARE(Name(QApplication::focusWidget()), Name(start));

    // Space now runs the same job again, and leaves the target chosen as it was.
    const QString chosen = w_->Find<QComboBox>(kProcessCombo)->currentText();
    SearchList(Window()).Model().Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(w_->Rows(), 64);
    QCOMPARE(SearchList(Window()).Model().RowCount(), job == Job::kSearch ? 64 : 0);
    QCOMPARE(w_->Find<QComboBox>(kProcessCombo)->currentText(), chosen);
    QCOMPARE(Name(Window().focusWidget()), Name(start));
  }

  // The stop button, clicked, is disabled as the window goes idle: the focus goes back to the
  // start button rather than on to the control after the stop button.
  void aStopGivesTheFocusBackToTheStartButton() {
    WhileASearchRuns([this] {
      auto* stop = w_->Find<QPushButton>(kStopSearchButton);
      // As a mouse click gives it, without serving the window thread before the click.
      stop->setFocus(Qt::MouseFocusReason);
      stop->click();
    });
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(w_->NotIdle(), QString());
    QCOMPARE(Name(Window().focusWidget()), Name(kStartSearchButton));
  }

  // The search boxes are read at every row, so a user may type into one while a search runs;
  // the end of the search leaves the focus there.
  void aControlFocusedDuringTheRunKeepsTheFocus() {
    auto* searchBox = w_->Find<QLineEdit>(kSearchBox);
    WhileASearchRuns([searchBox] { searchBox->setFocus(Qt::MouseFocusReason); });
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(w_->NotIdle(), QString());
    QCOMPARE(Name(Window().focusWidget()), Name(kSearchBox));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::FocusAfterRunTest;
VELMORA_WINDOW_TEST_MAIN(FocusAfterRunTest)
#include "focus_after_run_test.moc"
