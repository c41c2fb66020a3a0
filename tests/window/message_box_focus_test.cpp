// A message box stays in charge of the keys while it is open: it is modal to the main window,
// and when the user clicks the main window (the window system then makes that one active) the box
// comes back to the front with the focus, so Return and Escape still close it.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "main_window_fixture.h"
#include "window/workers.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// Counts the activations of the window it watches.
class ActivationCount : public QObject {
 public:
  explicit ActivationCount(QWidget& window) : window_(window) { window.installEventFilter(this); }
  ~ActivationCount() override { window_.removeEventFilter(this); }
  ActivationCount(const ActivationCount&) = delete;
  ActivationCount& operator=(const ActivationCount&) = delete;

  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) ++count;
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

class MessageBoxFocusTest : public QObject {
  Q_OBJECT

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    port_.processes = SampleProcesses();
    window_ = MakeWindow(port_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() {
    StopAndJoinWorkers();
    window_.reset();
  }

  void aBoxKeepsItsKeysWhenTheMainWindowIsClicked_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }

  void aBoxKeepsItsKeysWhenTheMainWindowIsClicked() {
    QFETCH(int, key);
    // An empty base: the traversal's worker shows its warning and waits for the answer.
    window_->Find<QPushButton>(kStartTraversalButton)->click();
    QMessageBox* box = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
      box = window_->findChild<QMessageBox*>();
      return box != nullptr && box->isVisible();
    }));
    QCOMPARE(box->parentWidget(), window_.get());
    QVERIFY(box->windowModality() != Qt::NonModal);
    QCOMPARE(box->windowHandle()->transientParent(), window_->windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), box);

    // What a click on the main window makes the window system do.
    ActivationCount activations(*window_);
    window_->activateWindow();
    QTRY_VERIFY(activations.count > 0);
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QCOMPARE(QGuiApplication::focusWindow(), box->windowHandle());

    // The key goes where the window system sends keys: to the focus window.
    QTest::keyClick(QGuiApplication::focusWindow(), static_cast<Qt::Key>(key));
    QTRY_VERIFY(!WorkerRunning());
    QTRY_VERIFY(window_->findChild<QMessageBox*>() == nullptr);
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::MessageBoxFocusTest;
VELMORA_WINDOW_TEST_MAIN(MessageBoxFocusTest)
#include "message_box_focus_test.moc"
