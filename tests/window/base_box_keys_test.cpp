// The base-address box of a real window: its filter sees only the keys that type a character,
// every editing key and shortcut acts as in any edit box, with and without a selection, and text
// that comes by any other road keeps only its hexadecimal digits.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "main_window_fixture.h"
#include "window_test_main.h"

namespace velmora::window::testing {

// What the clipboard holds before every case: the digits 0, 1 and f among what the box refuses.
const QString kClipboardText = QStringLiteral("0x 1f-G\n");

// A Qt Test object whose private slots run as test functions, each between init and cleanup, so
// every case starts from a fresh window with the keyboard focus in the base box.
class BaseBoxKeysTest : public QObject {
  Q_OBJECT

 private:
  // Declared before window_, so the window built on this port is destroyed before the port.
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;
  // Points into the current window_ and is set again by each init; between cleanup and the next
  // init it points at nothing.
  QLineEdit* base_ = nullptr;

  // Dereferences Find's result without a check, so it assumes the window has a widget under the
  // first offset-box name.
  QLineEdit& Offset1() { return *window_->Find<QLineEdit>(kOffsetBoxes[0]); }

  // The keys as the desktop delivers them: Ctrl+letter carries its control character, Delete
  // and Tab theirs, the arrows none.
  static void PressAsTheDesktop(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                const QString& text) {
    // Click sends a press and then a release carrying exactly the given text, where
    // QTest::keyClick would make up its own text for the key.
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  }

  // "12345", either with the cursor after "1" or with "23" selected.
  void StartFrom(bool selection) {
    // setText moves the cursor to the end and drops any selection, so the cursor or selection has
    // to be set after it.
    base_->setText(QStringLiteral("12345"));
    if (selection) {
      // Selects two characters from index 1, "23", leaving the cursor at 3, which is why the
      // selection rows expect cursor 3 when nothing changes.
      base_->setSelection(1, 2);
    } else {
      base_->setCursorPosition(1);
    }
    // Set again for each start because the Ctrl+C and Ctrl+X rows overwrite the clipboard, and
    // every row starts twice.
    QGuiApplication::clipboard()->setText(kClipboardText);
  }

 private slots:
  void init() {
    window_ = MakeWindow(port_);
    window_->show();
    window_->activateWindow();
    // Keys sent to an inactive window may not reach the focused widget, so the test waits until
    // the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    base_ = window_->Find<QLineEdit>(kBaseBox);
    base_->setFocus();
    // Focus can arrive after setFocus returns, so QTRY_VERIFY polls until the box has it.
    QTRY_VERIFY(base_->hasFocus());
  }
  // A new window in every init keeps text, undo history and focus from leaking from one case into
  // the next.
  void cleanup() { window_.reset(); }

  void eachKeyActsAsInAnyEditBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("desktopText");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");  // -1: where the platform's keyboard scheme puts it
    // The clipboard's text expected after the key, which is the original text except where a copy
    // or cut replaces it.
    QTest::addColumn<QString>("clipboard");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const QString clip = kClipboardText;
    // Returning the row by reference lets each line chain its column values with <<.
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    // clang-format off
    row("Backspace") << int(Qt::Key_Backspace) << none << "\b" << false << "2345" << "" << 0 << clip;
    row("Backspace, selection") << int(Qt::Key_Backspace) << none << "\b" << true << "145" << "" << 1 << clip;
    row("Delete") << int(Qt::Key_Delete) << none << "\x7f" << false << "1345" << "" << 1 << clip;
    row("Delete, selection") << int(Qt::Key_Delete) << none << "\x7f" << true << "145" << "" << 1 << clip;
    row("Left") << int(Qt::Key_Left) << none << "" << false << "12345" << "" << 0 << clip;
    // With a selection the cursor lands at either end of it, depending on the platform's scheme,
    // so the cursor is not checked.
    row("Left, selection") << int(Qt::Key_Left) << none << "" << true << "12345" << "" << -1 << clip;
    row("Right") << int(Qt::Key_Right) << none << "" << false << "12345" << "" << 2 << clip;
    row("Right, selection") << int(Qt::Key_Right) << none << "" << true << "12345" << "" << -1 << clip;
    row("Home") << int(Qt::Key_Home) << none << "" << false << "12345" << "" << 0 << clip;
    row("Home, selection") << int(Qt::Key_Home) << none << "" << true << "12345" << "" << 0 << clip;
    row("End") << int(Qt::Key_End) << none << "" << false << "12345" << "" << 5 << clip;
    row("End, selection") << int(Qt::Key_End) << none << "" << true << "12345" << "" << 5 << clip;
    row("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << false << "12345" << "12345" << 5 << clip;
    row("Ctrl+A, selection") << int(Qt::Key_A) << ctrl << "\x01" << true << "12345" << "12345" << 5 << clip;
    row("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << false << "12345" << "" << 1 << clip;
    // Copying the selection puts "23" on the clipboard and keeps both the text and the selection
    // unchanged.
    row("Ctrl+C, selection") << int(Qt::Key_C) << ctrl << "\x03" << true << "12345" << "23" << 3 << "23";
    row("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << false << "12345" << "" << 1 << clip;
    row("Ctrl+X, selection") << int(Qt::Key_X) << ctrl << "\x18" << true << "145" << "" << 1 << "23";
    // Only 0, 1 and f survive the clipboard's text, so "01f" goes in after "1", giving "1" + "01f"
    // + "2345" with the cursor at 4.
    row("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << false << "101f2345" << "" << 4 << clip;
    // The kept "01f" replaces the selected "23": "1" + "01f" + "45", with the cursor at 4.
    row("Ctrl+V, selection") << int(Qt::Key_V) << ctrl << "\x16" << true << "101f45" << "" << 4 << clip;
    row("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << false << "101f2345" << "" << 4 << clip;
    // "a" is a hexadecimal digit, so it goes in at the cursor and the cursor moves from 1 to 2.
    row("a digit") << int(Qt::Key_A) << none << "a" << false << "1a2345" << "" << 2 << clip;
    row("a digit, selection") << int(Qt::Key_A) << none << "a" << true << "1a45" << "" << 2 << clip;
    // "x" is refused, so the text and the cursor stay as they were.
    row("x") << int(Qt::Key_X) << none << "x" << false << "12345" << "" << 1 << clip;
    // A refused character leaves the selection in place rather than deleting it as a typed
    // character would.
    row("x, selection") << int(Qt::Key_X) << none << "x" << true << "12345" << "23" << 3 << clip;
    row("a blank, selection") << int(Qt::Key_Space) << none << " " << true << "12345" << "23" << 3 << clip;
    // clang-format on
  }

  // Each key twice: with the text the desktop gives it and with the one QTest makes up (a
  // Ctrl+letter carrying its plain letter).
  void eachKeyActsAsInAnyEditBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, desktopText);
    QFETCH(bool, selection);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    const auto qtKey = static_cast<Qt::Key>(key);
    const auto qtModifiers = static_cast<Qt::KeyboardModifiers>(modifiers);
    // StartFrom resets the text, cursor and clipboard at the top of each round, so both rounds
    // begin from the same state.
    for (const bool asTheDesktop : {true, false}) {
      StartFrom(selection);
      if (asTheDesktop) {
        PressAsTheDesktop(base_, qtKey, qtModifiers, desktopText);
      } else {
        QTest::keyClick(base_, qtKey, qtModifiers);
      }
      const char* how = asTheDesktop ? "the desktop's text" : "QTest's text";
      QVERIFY2(base_->text() == text, how);
      QVERIFY2(base_->selectedText() == selected, how);
      // A row with cursor -1 skips only the cursor check; its other checks still apply.
      if (cursor >= 0) QVERIFY2(base_->cursorPosition() == cursor, how);
      QVERIFY2(QGuiApplication::clipboard()->text() == clipboard, how);
      // None of these keys may move the focus out of the box.
      QVERIFY2(base_->hasFocus(), how);
    }
  }

  void selectAllThenBackspaceEmptiesTheBox() {
    QTest::keyClicks(base_, QStringLiteral("400000"));
    PressAsTheDesktop(base_, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    PressAsTheDesktop(base_, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCOMPARE(base_->text(), QString());
    QTest::keyClicks(base_, QStringLiteral("7fx"));
    // The filter still acts on an emptied box: the "x" is dropped and "7f" stays.
    QCOMPARE(base_->text(), QStringLiteral("7f"));
  }

  void undoAndRedoTakeBackEveryStep() {
    QTest::keyClicks(base_, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("3x4"));
    PressAsTheDesktop(base_, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    // The paste inserts only "34" from "3x4", so typing "5" completes "12345".
    QTest::keyClicks(base_, QStringLiteral("5"));
    QCOMPARE(base_->text(), QStringLiteral("12345"));
    // The paste is a step of its own, between the typing before and after it.
    PressAsTheDesktop(base_, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCOMPARE(base_->text(), QStringLiteral("1234"));
    PressAsTheDesktop(base_, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCOMPARE(base_->text(), QStringLiteral("12"));
    PressAsTheDesktop(base_, Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19"));
    QCOMPARE(base_->text(), QStringLiteral("1234"));
    PressAsTheDesktop(base_, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    PressAsTheDesktop(base_, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCOMPARE(base_->text(), QString());
    // Emptying the box through the selection is itself one step, and undoing it brings back the
    // whole "1234".
    PressAsTheDesktop(base_, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCOMPARE(base_->text(), QStringLiteral("1234"));
  }

  void tabAndShiftTabMoveTheFocusOn() {
    QTest::keyClicks(base_, QStringLiteral("40"));
    // Tab must leave the box's text as it was and hand the focus to the next widget.
    PressAsTheDesktop(base_, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QVERIFY(!base_->hasFocus());
    QCOMPARE(base_->text(), QStringLiteral("40"));
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != nullptr);
    PressAsTheDesktop(next, Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    QVERIFY(base_->hasFocus());
    QTest::keyClick(base_, Qt::Key_Tab);
    // The made-up Tab from keyClick has to reach the same widget that the desktop's Tab reached.
    QCOMPARE(QApplication::focusWidget(), next);
  }

  void theContextMenuPastesTheDigitsOnly() {
    StartFrom(true);
    const QPoint at = base_->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, base_->mapToGlobal(at));
    QCoreApplication::sendEvent(base_, &request);
    auto* menu = base_->findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      // Matches on the start of the action's text because the menu entry may carry a shortcut
      // after the translated caption.
      if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    }
    QVERIFY(paste != nullptr && paste->isEnabled());
    paste->trigger();
    // Same result as Ctrl+V over the selection: the kept "01f" replaces "23".
    QCOMPARE(base_->text(), QStringLiteral("101f45"));
    menu->close();
  }

  void aDropKeepsTheDigitsOnly() {
    QMimeData data;
    data.setText(QStringLiteral("0x4-0 0\n"));
    const QPoint at = base_->rect().center();
    // A drop goes to the widget that took the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The box sees the drop only if it accepted the drag's entry first, so the entry is checked
    // before the drop is sent.
    QCoreApplication::sendEvent(base_, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(base_, &drop);
    // Only the digits 0, 4, 0 and 0 of "0x4-0 0\n" reach the empty box.
    QCOMPARE(base_->text(), QStringLiteral("0400"));
    QVERIFY(drop.isAccepted());
  }

  void anInputMethodCommitsTheDigitsOnly() {
    QInputMethodEvent input;
    input.setCommitString(QStringLiteral("4基x0Ａ"));
    QCoreApplication::sendEvent(base_, &input);
    // Only the ASCII digits 4 and 0 are kept; the CJK character, the x and the full-width letter
    // are all dropped.
    QCOMPARE(base_->text(), QStringLiteral("40"));
  }

  void theMiddleButtonPastesTheSelectionsDigitsOnly() {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
      // The middle button pastes from the selection clipboard, which not every platform has.
      QSKIP("this platform has no selection clipboard for the middle button to paste");
    }
    QGuiApplication::clipboard()->setText(kClipboardText, QClipboard::Selection);
    QTest::mouseClick(base_, Qt::MiddleButton);
    // The box is empty after init, so the kept digits of the selection text become its whole text.
    QCOMPARE(base_->text(), QStringLiteral("01f"));
  }

  void aPasteWithNothingToKeepChangesNothing() {
    StartFrom(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    QTest::keyClick(base_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(base_->text(), QStringLiteral("12345"));
    // A paste with nothing left after filtering must not delete the selection it would have
    // replaced.
    QCOMPARE(base_->selectedText(), QStringLiteral("23"));
  }

  void theProgramStillWritesAnyText() {
    // setText is not filtered, so text the program sets keeps its prefix, blank and sign.
    base_->setText(QStringLiteral("0x400 +1"));
    QCOMPARE(base_->text(), QStringLiteral("0x400 +1"));
    // Moves the cursor to the end without selecting, so typed keys are appended.
    base_->end(false);
    QTest::keyClicks(base_, QStringLiteral("c+"));
    // Only typed input is filtered: "c" is a digit and is kept, "+" is dropped.
    QCOMPARE(base_->text(), QStringLiteral("0x400 +1c"));
  }

  void theOtherBoxesTakeWhateverIsTypedOrPasted() {
    Offset1().setFocus();
    QTest::keyClicks(&Offset1(), QStringLiteral("x+1"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" -G"));
    QTest::keyClick(&Offset1(), Qt::Key_V, Qt::ControlModifier);
    // The offset boxes apply no filter, so the typed "x+1" and the pasted " -G" both stay whole.
    QCOMPARE(Offset1().text(), QStringLiteral("x+1 -G"));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::BaseBoxKeysTest;
VELMORA_WINDOW_TEST_MAIN(BaseBoxKeysTest)
#include "base_box_keys_test.moc"
