// The message boxes as a worker shows them in a real window: wide enough for their title and
// message, closed by Return and Escape with the answer their callers expect, and never holding
// the window thread while they wait.

#include "window/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "state/globals.h"
#include "window/logic/warning_texts.h"
#include "window/texts.h"
#include "window/workers.h"
#include "window_test_main.h"

// Registering these types with Qt's meta-type system lets `QTest::addColumn` and `QFETCH` carry
// `std::string` and `std::vector<std::string>` columns in the data-driven tests below.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace velmora::window::testing {

// A title bar's close, maximise and minimise buttons take 46 pixels each on Windows 10 and 11.
constexpr int kTitleBarButtons = 3 * 46;

// Each test function gets a freshly built and exposed window from `init`. A box is shown either
// from a worker through `ShowFromWorker` or by the window's own start button, then answered by key
// or click.
class MessageBoxesTest : public QObject {
  Q_OBJECT

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;
  // The answer the worker got back from the box, with -1 meaning it has not returned yet. It is
  // atomic because the worker thread writes it while the test thread polls it.
  std::atomic<int> answer_{-1};

  // Shows the box from a worker, as the traversal and the search do, and waits for it.
  QMessageBox* ShowFromWorker(MessageBoxRequest request) {
    // Reset before every show, so a `QTRY_COMPARE` on the answer cannot pass on the previous box's
    // value.
    answer_ = -1;
    MainWindow& window = *window_;
    // `request` is captured by value because the lambda outlives this call on another thread. The
    // worker stays inside `ShowMessageBoxFromWorker` until the box is answered.
    const bool started = StartWorker(state::TraversalThread, [this, &window, request] {
      answer_ = ShowMessageBoxFromWorker(window, request);
    });
    // When no worker could be started there is no box; the caller's `QVERIFY` then fails.
    if (!started) return nullptr;
    return ShownBox();
  }

  // `qWaitFor` processes the window thread's events between tries. This gives the box the chance
  // to be created and shown, and the result is nullptr if no visible box appears within its
  // timeout.
  QMessageBox* ShownBox() {
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
      box = window_->findChild<QMessageBox*>();
      return box != nullptr && box->isVisible();
    });
    return shown ? box : nullptr;
  }

  // Sends a key to whatever has the focus in the box, the box itself when nothing has.
  static void PressInBox(QMessageBox& box, Qt::Key key) {
    QWidget* focus = box.focusWidget();
    // Keys go where a real key press would go, so the focus-on-text rows test the label rather
    // than the box.
    QTest::keyClick(focus != nullptr ? focus : &box, key);
  }

 private slots:
  // QtTest calls `init` before every test function. Waiting for exposure makes sure the box is
  // sized against a window that is really on screen.
  void init() {
    window_ = MakeWindow(port_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // Workers are stopped before the window is destroyed, because their lambdas hold a reference
    // to it.
    StopAndJoinWorkers();
    window_.reset();
  }

  // Rows with one caption expect answer 1 on Return; rows with an empty caption list expect 0.
  void eachWarningFitsItsTitleAndMessage_data() {
    QTest::addColumn<std::string>("message");
    QTest::addColumn<std::vector<std::string>>("buttons");
    const std::vector<std::string> confirm{std::string(kConfirmCaption)};
    const std::string levelEmpty = std::string(LevelName(3)) + std::string(kIsEmptySuffix);
    QTest::newRow("base empty") << std::string(kBaseEmptyText) << confirm;
    QTest::newRow("level empty") << levelEmpty << confirm;
    QTest::newRow("level 2 not deeper") << std::string(kLevel2NotDeeperText) << confirm;
    QTest::newRow("too many rows") << std::string(kTooManyRowsText) << confirm;
    QTest::newRow("search text empty")
        << std::string(kSearchTextEmptyText) << std::vector<std::string>{};
    QTest::newRow("minimum empty") << std::string(kMinimumEmptyText) << std::vector<std::string>{};
    QTest::newRow("maximum empty") << std::string(kMaximumEmptyText) << std::vector<std::string>{};
  }

  void eachWarningFitsItsTitleAndMessage() {
    QFETCH(std::string, message);
    QFETCH(std::vector<std::string>, buttons);
    QMessageBox* box = ShowFromWorker(
        {.title = std::string(kWarningTitle), .message = message, .buttons = buttons});
    QVERIFY(box != nullptr);

    // The title is measured in the font Qt uses for sub-window title bars. The box must be at
    // least that wide plus the title-bar buttons, so the title is not cut.
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleWidth = titleFont.horizontalAdvance(ToDisplay(kWarningTitle));
    QVERIFY2(box->width() >= titleWidth + kTitleBarButtons,
             qPrintable(QString::number(box->width())));
    // `qt_msgbox_label` is the object name `QMessageBox` gives its text label.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), ToDisplay(message));
    // The label must be wide enough to hold the whole message on one line, and must lie inside the
    // box.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QVERIFY(box->rect().contains(label->geometry()));

    PressInBox(*box, Qt::Key_Return);
    QTRY_COMPARE(answer_.load(), buttons.empty() ? 0 : 1);
    // The worker must have returned and the box must be gone, not merely hidden.
    QTRY_VERIFY(!WorkerRunning());
    QTRY_VERIFY(window_->findChild<QMessageBox*>() == nullptr);
  }

  // Return and Enter pick answer 1 whenever a caption exists. Escape picks 1 on a one-button box
  // and 0 on a two-button box. With no captions every key gives 0.
  void returnAndEscapeCloseEveryBox_data() {
    QTest::addColumn<std::vector<std::string>>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnText");
    QTest::addColumn<int>("answer");
    const std::vector<std::string> one{std::string(kConfirmCaption)};
    const std::vector<std::string> two{Gbk(u"是"), Gbk(u"否")};
    const std::vector<std::string> none;
    QTest::newRow("one button, Return") << one << int(Qt::Key_Return) << false << 1;
    QTest::newRow("one button, Enter") << one << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("one button, Escape") << one << int(Qt::Key_Escape) << false << 1;
    QTest::newRow("one button, Return on the text") << one << int(Qt::Key_Return) << true << 1;
    QTest::newRow("one button, Escape on the text") << one << int(Qt::Key_Escape) << true << 1;
    QTest::newRow("two buttons, Return") << two << int(Qt::Key_Return) << false << 1;
    QTest::newRow("two buttons, Escape") << two << int(Qt::Key_Escape) << false << 0;
    QTest::newRow("two buttons, Return on the text") << two << int(Qt::Key_Return) << true << 1;
    QTest::newRow("no captions, Return") << none << int(Qt::Key_Return) << false << 0;
    QTest::newRow("no captions, Escape") << none << int(Qt::Key_Escape) << false << 0;
    QTest::newRow("no captions, Return on the text") << none << int(Qt::Key_Return) << true << 0;
  }

  void returnAndEscapeCloseEveryBox() {
    QFETCH(std::vector<std::string>, buttons);
    QFETCH(int, key);
    QFETCH(bool, focusOnText);
    QFETCH(int, answer);
    QMessageBox* box = ShowFromWorker(
        {.title = std::string(kWarningTitle), .message = Gbk(u"基址为空"), .buttons = buttons});
    QVERIFY(box != nullptr);
    if (focusOnText) {
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      // Focus is moved onto the message text, so keys must still close the box from there.
      // `QTRY_VERIFY` is used because focus may change only after events are processed.
      label->setFocus();
      QTRY_VERIFY(label->hasFocus());
    }
    PressInBox(*box, static_cast<Qt::Key>(key));
    QTRY_COMPARE(answer_.load(), answer);
    QTRY_VERIFY(!WorkerRunning());
  }

  void theWindowThreadIsServedWhileABoxWaits() {
    QMessageBox* box = ShowFromWorker({.title = std::string(kWarningTitle),
                                       .message = Gbk(u"基址为空"),
                                       .buttons = {std::string(kConfirmCaption)}});
    QVERIFY(box != nullptr);
    // A window-modal box blocks input to the window but not its event loop.
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    bool served = false;
    // This timer fires only if the window thread keeps running its event loop while the worker
    // waits on the box.
    QTimer::singleShot(0, window_.get(), [&served] { served = true; });
    QTRY_VERIFY(served);
    QVERIFY(WorkerRunning());
    // The worker is still blocked inside the box call, so no answer has been written yet.
    QCOMPARE(answer_.load(), -1);
    // The box has a single push button here, and clicking it answers 1.
    box->findChild<QPushButton*>()->click();
    QTRY_COMPARE(answer_.load(), 1);
  }

  // The whole road: a click on the start button with an empty base shows the real box.
  void aTraversalWarningIsShownAndClosedByReturn() {
    // Here the box comes from the window's own traversal worker, not from `ShowFromWorker`, so
    // `answer_` is unused. Only the worker's end and the box's removal are checked.
    window_->Find<QPushButton>(kStartTraversalButton)->click();
    QMessageBox* box = ShownBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("警告:"));
    QCOMPARE(box->text(), QStringLiteral("基址为空"));
    QCOMPARE(box->defaultButton()->text(), QStringLiteral("确认"));
    PressInBox(*box, Qt::Key_Return);
    QTRY_VERIFY(!WorkerRunning());
    QTRY_VERIFY(window_->findChild<QMessageBox*>() == nullptr);
    // Once the box is closed, the start button is enabled again for another run.
    QVERIFY(window_->Find<QPushButton>(kStartTraversalButton)->isEnabled());
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::MessageBoxesTest;
VELMORA_WINDOW_TEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
