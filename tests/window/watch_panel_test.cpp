// The watch panel over a real helper target: a row put under watch by a right
// double-click, the refresh at the typed period following what the target writes, the period
// rule, the show box and the close button, the locate button, and a target that ends while it
// is watched.

#include "window/watch_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "main_window_fixture.h"
#include "result_rows.h"
#include "state/globals.h"
#include "tests/support/target_process.h"
#include "tests/window_logic/bytes_literal.h"
#include "window/frame_control.h"
#include "window/texts.h"
#include "window_target.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

using platform::PointerWidth;

// The chains of the helper target's layout: the typed values' page, and its scratch bytes
// reached through the pointer chain [[400000]+10]+800.
constexpr const char* kTypedValues = "600000";
constexpr const char* kScratchChain = "[[400000]+10]+800";

const QStringList kZeroTexts = {QStringLiteral("0"),
                                QStringLiteral("0|0"),
                                QStringLiteral("0|0"),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QStringLiteral("0000000000000000"),
                                QString(),
                                QString()};

QStringList BoxTexts(MainWindow& window) {
  QStringList texts;
  for (std::string_view box : kWatchValueBoxes) texts << window.Find<QLineEdit>(box)->text();
  return texts;
}

// The nine texts the boxes show for these bytes.
QStringList Shown(const Bytes8& bytes) {
  QStringList texts;
  for (const std::string& text : CellTexts(bytes)) texts << ToDisplay(text);
  return texts;
}

QTimer& Timer(MainWindow& window) {
  return *window.Find<QTimer>("时钟1");
}
QWidget& Panel(MainWindow& window) {
  return *window.Find<FrameControl>("窗口EX2");
}
QCheckBox& WatchBox(MainWindow& window) {
  return *window.Find<QCheckBox>("选择框EX开始监视");
}
QCheckBox& ShowBox(MainWindow& window) {
  return *window.Find<QCheckBox>("选择框EX显示监视");
}
QLineEdit& PeriodBox(MainWindow& window) {
  return *window.Find<QLineEdit>("编辑框EX监视刷新时间");
}
QLineEdit& AddressBox(MainWindow& window) {
  return *window.Find<QLineEdit>("编辑框EX监视地址");
}

void RightDoubleClick(MainWindow& window, int row) {
  ResultListView& list = TraversalList(window);
  QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, CellCentre(list, row, 3));
}

// Puts the row under watch and starts the refresh at the period.
void WatchAndStart(MainWindow& window, int row, const char* period) {
  OnTraversalListRightDoubleClick(window, row, 1);
  PeriodBox(window).setText(QString::fromLatin1(period));
  if (WatchBox(window).isChecked()) WatchBox(window).click();
  WatchBox(window).click();
}

std::vector<ResultRow> Chains(std::initializer_list<const char*> chains) {
  std::vector<ResultRow> rows;
  for (const char* chain : chains) rows.push_back({chain, {}, 0});
  return rows;
}

}  // namespace

class WatchPanelTest : public QObject {
  Q_OBJECT

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;

  // A shown, set-up window whose first list holds the chains.
  MainWindow& Window(std::initializer_list<const char*> chains) {
    window_ = MakeWindow(port_);
    ShowValueViews(*window_);
    TraversalList(*window_).Model().AppendRows(Chains(chains));
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the window was not exposed");
    return *window_;
  }

 private slots:
  void init() {
    port_.processes = SampleProcesses();
    state::WatchedRow = 0;
    state::TargetProcessId = 0;
    state::CurrentExpression.Set({});
    state::WatchedExpression.Set({});
  }

  void cleanup() { window_.reset(); }

  void aWatchedRowFollowsWhatTheTargetWrites() {
    test::TargetProcess target(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(target);
    state::TargetProcessId = target.Pid();
    MainWindow& window = Window({"[400000]+10", kScratchChain, kTypedValues});

    RightDoubleClick(window, 2);
    QCOMPARE(SelectedRows(TraversalList(window)), std::vector<int>{2});
    QCOMPARE(state::WatchedRow.load(), 2);
    QCOMPARE(AddressBox(window).text(), QString::fromLatin1(kScratchChain));
    QVERIFY(Panel(window).isVisible());
    QVERIFY(ShowBox(window).isChecked());
    // The refresh is stopped until the watch box is clicked: the boxes keep their texts.
    QVERIFY(!Timer(window).isActive());
    QCOMPARE(BoxTexts(window), QStringList(9, QString()));

    PeriodBox(window).setText(QStringLiteral("20"));
    WatchBox(window).click();
    QVERIFY(Timer(window).isActive());
    QCOMPARE(Timer(window).interval(), 20);
    QTRY_COMPARE(BoxTexts(window), kZeroTexts);

    QCOMPARE(target.Command("write 600800 4100420043004400"), "ok");
    QTRY_COMPARE(BoxTexts(window), Shown(B8("41 00 42 00 43 00 44 00")));
    QCOMPARE(BoxTexts(window).mid(0, 4),
             QStringList({"65", "65|65", "4325441|4325441", "19140586183458881"}));
    QCOMPARE(BoxTexts(window).mid(6, 3), QStringList({"4100420043004400", "A", "ABC"}));

    QCOMPARE(target.Command("write 600800 FFFFFFFFFFFFFFFF"), "ok");
    QTRY_COMPARE(BoxTexts(window).at(2), QStringLiteral("-1|4294967295"));

    // Another row put under watch while the refresh runs: its address from the next expiry on,
    // with the timer going on at its period.
    RightDoubleClick(window, 3);
    QCOMPARE(AddressBox(window).text(), QString::fromLatin1(kTypedValues));
    QTRY_COMPARE(BoxTexts(window), Shown(B8("78 56 34 12 FF FF 34 12")));
    QVERIFY(Timer(window).isActive());
    QCOMPARE(Timer(window).interval(), 20);

    // Unticking the watch box stops the refresh; the boxes keep what they show. A timer of the
    // same period that has fired three times shows that three refreshes would have come by now,
    // however slowly this machine runs the window's timers.
    WatchBox(window).click();
    QVERIFY(!Timer(window).isActive());
    QCOMPARE(target.Command("write 600000 01"), "ok");
    QTimer periods;
    QSignalSpy expired(&periods, &QTimer::timeout);
    periods.start(20);
    QTRY_VERIFY(expired.count() >= 3);
    QCOMPARE(BoxTexts(window).at(0), QStringLiteral("120"));
  }

  // The traversal rewrites its working text at every row and drops the watched row when it
  // starts; the watch goes on reading the address its box shows.
  void theWatchKeepsItsAddressWhileATraversalRewritesItsText() {
    test::TargetProcess target(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(target);
    state::TargetProcessId = target.Pid();
    MainWindow& window = Window({kTypedValues, kScratchChain});
    WatchAndStart(window, 1, "5");
    QTRY_COMPARE(BoxTexts(window), Shown(B8("78 56 34 12 FF FF 34 12")));

    std::atomic<bool> stop{false};
    std::thread traversal([&stop] {
      const char* texts[] = {"[400000]+10", "400000+10", "400000"};
      for (int i = 0; !stop.load(); ++i) state::CurrentExpression.Set(texts[i % 3]);
    });
    state::WatchedRow = 0;
    // An edit of the address box does not change what is watched either.
    AddressBox(window).setText(QString::fromLatin1(kScratchChain));
    QCOMPARE(target.Command("write 600000 0100000002000000"), "ok");
    QTRY_COMPARE(BoxTexts(window).at(3), QStringLiteral("8589934593"));
    // With no row watched, unticking the watch box still stops the refresh.
    WatchBox(window).click();
    QVERIFY(!Timer(window).isActive());
    stop = true;
    traversal.join();
  }

  void thePeriodRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("period");  // 0: the refresh stays stopped
    QTest::newRow("500") << "500" << 500;
    QTest::newRow("250.9") << "250.9" << 250;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-100") << "-100" << 0;
  }

  void thePeriodRule() {
    QFETCH(QString, text);
    QFETCH(int, period);
    MainWindow& window = Window({"700000"});
    PeriodBox(window).setText(text);
    // Before a row is watched a click changes the box and nothing else; nor does watching a
    // row start the refresh.
    WatchBox(window).click();
    QVERIFY(WatchBox(window).isChecked());
    QVERIFY(!Timer(window).isActive());
    OnTraversalListRightDoubleClick(window, 1, 1);
    QVERIFY(!Timer(window).isActive());

    WatchBox(window).click();
    QVERIFY(!Timer(window).isActive());
    WatchBox(window).click();
    QCOMPARE(Timer(window).isActive(), period > 0);
    if (period > 0) QCOMPARE(Timer(window).interval(), period);
  }

  void theShowBoxAndTheCloseButton() {
    MainWindow& window = Window({"700000"});
    QVERIFY(!Panel(window).isVisible());
    ShowBox(window).click();
    QVERIFY(Panel(window).isVisible());
    QCOMPARE(PeriodBox(window).text(), QStringLiteral("500"));
    ShowBox(window).click();
    QVERIFY(!Panel(window).isVisible());

    WatchAndStart(window, 1, "500");
    QVERIFY(Panel(window).isVisible());
    QVERIFY(ShowBox(window).isChecked());
    // Another title-bar button does nothing.
    OnWatchPanelButtonDown(window, 2);
    QVERIFY(Panel(window).isVisible());

    auto* closeButton = Panel(window).findChild<QToolButton*>();
    QVERIFY(closeButton != nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!Panel(window).isVisible());
    QVERIFY(!ShowBox(window).isChecked());
    // Hiding the panel leaves the refresh running.
    QVERIFY(Timer(window).isActive());
    ShowBox(window).click();
    QVERIFY(Panel(window).isVisible());
  }

  void theLocateButtonBringsTheWatchedRowBack() {
    MainWindow& window = Window({});
    ResultListView& list = TraversalList(window);
    list.Model().AppendRows(NumberedRows(300));
    auto& locate = *window.Find<QPushButton>("按钮EX监视返回");
    ShowBox(window).click();
    list.selectRow(2);

    // No row watched: nothing happens.
    QTest::mouseClick(&locate, Qt::LeftButton);
    QCOMPARE(SelectedRows(list), std::vector<int>{3});
    QCOMPARE(TopRow(list), 1);

    OnTraversalListRightDoubleClick(window, 150, 2);
    list.scrollToTop();
    list.selectRow(2);
    QTest::mouseClick(&locate, Qt::LeftButton);
    QCOMPARE(SelectedRows(list), std::vector<int>{150});
    QCOMPARE(TopRow(list), 150);
  }

  // A watched address that cannot be read, partly or wholly, and a target that ends while it
  // is watched.
  void whatCannotBeReadShowsAsZero() {
    auto target = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target);
    state::TargetProcessId = target->Pid();
    MainWindow& window = Window({"700FFC", "701000", kTypedValues});
    WatchAndStart(window, 1, "5");
    QTRY_COMPARE(BoxTexts(window), Shown(B8("3C 3C 3C 3C 00 00 00 00")));
    OnTraversalListRightDoubleClick(window, 2, 1);
    QTRY_COMPARE(BoxTexts(window), kZeroTexts);
    OnTraversalListRightDoubleClick(window, 3, 1);
    QTRY_COMPARE(BoxTexts(window), Shown(B8("78 56 34 12 FF FF 34 12")));

    target->Kill();
    QTRY_COMPARE(BoxTexts(window), kZeroTexts);
    QVERIFY(Timer(window).isActive());
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::WatchPanelTest;
VELMORA_WINDOW_TEST_MAIN(WatchPanelTest)
#include "watch_panel_test.moc"
