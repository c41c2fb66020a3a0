// Saves pictures of the main window and of the shown watch panel into the build directory, to
// be looked at: captions drawn, nothing overlapping or cut off.

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "main_window_fixture.h"
#include "window/frame_control.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window_test_main.h"

namespace velmora::window::testing {

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void savesTheMainWindowAndTheWatchPanel() {
    FakeProcessPort port;
    port.processes = SampleProcesses();
    auto window = MakeWindow(port);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto& list = window->Find<ResultListView>(kTraversalList)->Model();
    list.AppendRows({{"[[400000]+10]+4", {}, 0}, {"[[400000]+10]+8", {}, 0}});

    const QDir output(QStringLiteral(VELMORA_TEST_OUTPUT_DIR));
    const QString mainPicture = output.filePath(QStringLiteral("velmora_main_window.png"));
    QVERIFY(window->grab().save(mainPicture));

    auto* panel = window->Find<FrameControl>(kWatchPanel);
    panel->show();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->grab().save(output.filePath(QStringLiteral("velmora_watch_panel.png"))));
    QVERIFY(window->grab().save(
        output.filePath(QStringLiteral("velmora_main_window_with_watch_panel.png"))));
    QVERIFY(!QPixmap(mainPicture).isNull());

    // The progress display as a running job shows it: the ring a quarter full, "25%" inside.
    panel->hide();
    window->Find<RingProgress>(kProgressBackRing)->show();
    auto* ring = window->Find<RingProgress>(kProgressRing);
    ring->SetPosition(25);
    ring->show();
    auto* percentage = window->Find<QLabel>(kProgressLabel);
    percentage->setText(QStringLiteral("25%"));
    percentage->show();
    QVERIFY(window->grab().save(output.filePath(QStringLiteral("velmora_progress_ring.png"))));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::ScreenshotTest;
VELMORA_WINDOW_TEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
