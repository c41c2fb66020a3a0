// The watch switch 选择框EX开始监视 across a real traversal: a new traversal drops the watched row
// but leaves the refresh running; unticking the switch then stops it, so the values stand still
// under a clear box. Ticking it with no row watched still starts nothing.

#include <QCheckBox>
#include <QSignalSpy>
#include <QTimer>

#include "result_rows.h"
#include "traversal_window.h"
#include "window/logic/value_views.h"
#include "window/watch_panel.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

QString FourBytesShown(MainWindow& window) {
  return window.Find<QLineEdit>(kWatchValueBoxes[2])->text();
}

// Serves the window thread until a timer of the refresh's period has expired three times: as
// many refreshes as would have come by now, however slowly this machine runs the timers.
void WaitThreePeriods(int period) {
  QTimer periods;
  QSignalSpy expired(&periods, &QTimer::timeout);
  periods.start(period);
  QTRY_VERIFY(expired.count() >= 3);
}

}  // namespace

class WatchSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    state::WatchedRow = 0;
    state::WatchedExpression.Set({});
  }

  void uncheckingStopsTheRefreshAfterANewTraversal() {
    test::TargetProcess target(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(target);
    TraversalWindow w(target);
    MainWindow& window = w.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto& timer = *w.Find<QTimer>(kWatchTimer);
    auto& watch = *w.Find<QCheckBox>(kWatchCheck);

    // Row 1 is [[400000]+10]+0, the target's typed values at 0x600000.
    w.Type(kBaseBox, "400000");
    w.Offsets({"10", "0"});
    w.Sweep(1, true, 2, "8", "4");
    QVERIFY(w.Run());
    ResultListView& list = TraversalList(window);
    QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, CellCentre(list, 1, 3));
    QCOMPARE(state::WatchedRow.load(), 1);
    w.Type(kWatchPeriodBox, "20");
    watch.click();
    QVERIFY(timer.isActive());
    QTRY_COMPARE(FourBytesShown(window), QStringLiteral("305419896|305419896"));

    QVERIFY(w.Run());
    QCOMPARE(state::WatchedRow.load(), 0);
    QVERIFY(timer.isActive());
    QCOMPARE(target.Command("write 600000 01000000"), "ok");
    QTRY_COMPARE(FourBytesShown(window), QStringLiteral("1|1"));

    watch.click();
    QVERIFY(!watch.isChecked());
    QVERIFY(!timer.isActive());
    QCOMPARE(target.Command("write 600000 02000000"), "ok");
    WaitThreePeriods(20);
    QCOMPARE(FourBytesShown(window), QStringLiteral("1|1"));

    // With no row watched, ticking the switch changes the box alone.
    watch.click();
    QVERIFY(watch.isChecked());
    QVERIFY(!timer.isActive());
    WaitThreePeriods(20);
    QCOMPARE(FourBytesShown(window), QStringLiteral("1|1"));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::WatchSwitchTest;
VELMORA_WINDOW_TEST_MAIN(WatchSwitchTest)
#include "watch_switch_test.moc"
