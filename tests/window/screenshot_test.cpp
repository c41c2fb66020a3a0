// Pictures of the main window, of the shown watch panel and of the progress display, saved into
// the build directory to be looked at, and checked where a fault would show in them: a caption
// not drawn, a panel that does not appear, a ring filled in the wrong place or not at all.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtMath>

#include "main_window_fixture.h"
#include "window/frame_control.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

QImage Grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of a picture of the window that a control covers.
QImage PartOf(const QImage& windowPicture, const QWidget& window, const QWidget& control) {
  return windowPicture.copy(QRect(control.mapTo(&window, QPoint(0, 0)), control.size()));
}

bool Uniform(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    }
  }
  return true;
}

// The point in the middle of a ring's band, `degrees` clockwise from 12 o'clock, in the window.
QPoint OnTheBand(const QWidget& window, const RingProgress& ring, double degrees) {
  const double side = std::min(ring.width(), ring.height());
  const double radius = (side - side * static_cast<double>(ring.Style() >> 16) / 100.0) / 2;
  const double angle = qDegreesToRadians(degrees);
  const QPointF centre(ring.width() / 2.0, ring.height() / 2.0);
  const QPointF point = centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
  return ring.mapTo(&window, point.toPoint());
}

}  // namespace

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    port_.processes = SampleProcesses();
    window_ = MakeWindow(port_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void theMainWindowDrawsItsCaptions() {
    auto& list = window_->Find<ResultListView>(kTraversalList)->Model();
    list.AppendRows({{"[[400000]+10]+4", {}, 0}, {"[[400000]+10]+8", {}, 0}});
    const QImage picture = Grab(*window_);
    QVERIFY(picture.save(Output("velmora_main_window.png")));

    QCOMPARE(picture.size(), window_->size());
    for (std::string_view name : {kTitleFrame, kRefreshProcessesButton, kStartTraversalButton,
                                  kBaseLabel, kStartSearchButton}) {
      QVERIFY2(!Uniform(PartOf(picture, *window_, *window_->Find<QWidget>(name))), name.data());
    }
  }

  void theWatchPanelAppearsOverTheList() {
    auto* panel = window_->Find<FrameControl>(kWatchPanel);
    const QImage without = Grab(*window_);
    panel->show();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->grab().save(Output("velmora_watch_panel.png")));
    const QImage with = Grab(*window_);
    QVERIFY(with.save(Output("velmora_main_window_with_watch_panel.png")));

    QVERIFY(PartOf(with, *window_, *panel) != PartOf(without, *window_, *panel));
    QVERIFY(!Uniform(PartOf(with, *window_, *window_->Find<QWidget>(kWatchAddressLabel))));
  }

  // A running job's display: the full ring behind, the filled quarter from 12 to 3 o'clock over
  // it, "25%" inside.
  void theProgressRingFillsItsShareClockwiseFromTwelve() {
    window_->Find<RingProgress>(kProgressBackRing)->show();
    auto& ring = *window_->Find<RingProgress>(kProgressRing);
    ring.SetPosition(0);
    ring.show();
    const QImage empty = Grab(*window_);
    ring.SetPosition(25);
    auto* percentage = window_->Find<QLabel>(kProgressLabel);
    percentage->setText(QStringLiteral("25%"));
    percentage->show();
    const QImage quarter = Grab(*window_);
    QVERIFY(quarter.save(Output("velmora_progress_ring.png")));

    const QPoint filled = OnTheBand(*window_, ring, 45);
    const QPoint unfilled = OnTheBand(*window_, ring, 225);
    const QPoint outside = ring.mapTo(window_.get(), QPoint(1, 1));
    // The full ring stands all round, in a colour of its own.
    QCOMPARE(empty.pixel(filled), empty.pixel(unfilled));
    QVERIFY(empty.pixel(filled) != empty.pixel(outside));
    // The quarter covers it from 12 to 3 o'clock, and only there.
    QVERIFY(quarter.pixel(filled) != empty.pixel(filled));
    QCOMPARE(quarter.pixel(unfilled), empty.pixel(unfilled));
    QVERIFY(!Uniform(PartOf(quarter, *window_, *percentage)));
  }

 private:
  static QString Output(const char* file) {
    return QDir(QStringLiteral(VELMORA_TEST_OUTPUT_DIR)).filePath(QString::fromLatin1(file));
  }

  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::ScreenshotTest;
VELMORA_WINDOW_TEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
