// The process chooser over the real process list: a helper target started now appears after a
// refresh and is gone after the next one once it has ended.

#include <QComboBox>
#include <QPushButton>

#include "state/globals.h"
#include "tests/support/target_process.h"
#include "window/main_window.h"
#include "window/process_list.h"
#include "window_target.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// Checks the process chooser against the live process list, once for each pointer width the helper
// target offers. Each run builds a main window and starts a helper target. Its "name(pid)" item
// must be absent until a refresh click, must then sit at an index whose global id and name match
// the target, and must be gone after a refresh once the target is killed. Lists matches an item's
// whole text, case included.
bool Lists(const QComboBox& combo, const QString& item) {
  return combo.findText(item) >= 0;
}

}  // namespace

class LiveProcessListTest : public QObject {
  Q_OBJECT

 private slots:
  void aSpawnedTargetAppearsAfterARefresh_data() {
    QTest::addColumn<int>("width");
    // The width goes into the data table as an int and is cast back to the enum in the test.
    for (const platform::PointerWidth width : test::TargetProcess::Widths()) {
      QTest::newRow(width == platform::PointerWidth::Bits32 ? "32-bit" : "64-bit")
          << static_cast<int>(width);
    }
  }

  void aSpawnedTargetAppearsAfterARefresh() {
    QFETCH(int, width);
    state::InitGlobals();
    MainWindow window;
    // Serves the window's queued set-up, so the combo box is filled before it is counted.
    QCoreApplication::processEvents();
    auto* combo = window.Find<QComboBox>(kProcessCombo);
    const int before = combo->count();
    QVERIFY(before > 0);

    const auto pointerWidth = static_cast<platform::PointerWidth>(width);
    test::TargetProcess target(pointerWidth);
    VELMORA_QVERIFY_TARGET_READY(target);
    const QString name = TargetListName(pointerWidth);
    const QString item = QStringLiteral("%1(%2)").arg(name).arg(target.Pid());
    // The item must be absent here so that finding it afterwards shows the refresh added it.
    QVERIFY(!Lists(*combo, item));

    QTest::mouseClick(window.Find<QPushButton>(kRefreshProcessesButton), Qt::LeftButton);
    QVERIFY2(Lists(*combo, item), qPrintable(item));
    // Lists has just held, so findText is not negative and the cast to an index is in range.
    const auto at = static_cast<std::size_t>(combo->findText(item));
    QCOMPARE(state::ProcessList.Ids[at], static_cast<std::int32_t>(target.Pid()));
    QCOMPARE(state::ProcessList.Names[at], name.toStdString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora"));

    target.Kill();
    OnRefreshProcessesClick(window);
    QVERIFY(!Lists(*combo, item));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::LiveProcessListTest;
VELMORA_WINDOW_TEST_MAIN(LiveProcessListTest)
#include "live_process_list_test.moc"
