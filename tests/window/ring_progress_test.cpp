// The progress ring as drawn: from 12 o'clock, clockwise, the filled share of the circle, 15 %
// of the size thick; and the bar that a style below 10 draws.

#include "window/ring_progress.h"

#include <QImage>
#include <cmath>

#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// The ring is drawn in a 150-pixel square, so its centre is (75, 75) and its outer radius is 75.
constexpr int kSide = 150;
const QColor kRed(255, 0, 0);

// The ring fills its white parent exactly, so pixel coordinates in the grabbed image are the
// ring's own coordinates.
QImage Draw(int position, std::uint32_t style) {
  QWidget background;
  background.resize(kSide, kSide);
  background.setAutoFillBackground(true);
  background.setPalette(QPalette(Qt::white));
  RingProgress ring(&background);
  ring.setGeometry(0, 0, kSide, kSide);
  ring.SetColour(kRed);
  ring.SetStyle(style);
  ring.SetPosition(position);
  return background.grab().toImage();
}

// The pixel at `degrees` clockwise from 12 o'clock, `radius` from the middle.
bool FilledAt(const QImage& image, double degrees, double radius) {
  // The angle is measured clockwise from 12 o'clock. x adds r·sin and y subtracts r·cos because
  // image y grows downward; for example, 90° at radius 63 gives (138, 75).
  const double rad = degrees * M_PI / 180.0;
  const int x = static_cast<int>(std::lround(kSide / 2.0 + radius * std::sin(rad)));
  const int y = static_cast<int>(std::lround(kSide / 2.0 - radius * std::cos(rad)));
  return image.pixelColor(x, y) == kRed;
}

}  // namespace

class RingProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void theRingFillsClockwiseFromTwelve_data() {
    QTest::addColumn<int>("position");
    // The probe angles are 45 + 90·q degrees, the middle of each quarter.
    QTest::addColumn<QList<bool>>("filled");  // at 1:30, 4:30, 7:30 and 10:30
    QTest::newRow("0") << 0 << QList<bool>{false, false, false, false};
    QTest::newRow("25") << 25 << QList<bool>{true, false, false, false};
    QTest::newRow("50") << 50 << QList<bool>{true, true, false, false};
    QTest::newRow("75") << 75 << QList<bool>{true, true, true, false};
    QTest::newRow("100") << 100 << QList<bool>{true, true, true, true};
  }

  void theRingFillsClockwiseFromTwelve() {
    QFETCH(int, position);
    QFETCH(QList<bool>, filled);
    const QImage image = Draw(position, RingProgressStyle);
    // The band is 22.5 pixels thick, so its middle lies at (150 − 22.5) / 2 = 63.75 from the
    // centre.
    const double middleOfRing = (kSide - kSide * 0.15) / 2.0;
    for (int q = 0; q < 4; ++q) {
      QCOMPARE(FilledAt(image, 45.0 + 90.0 * q, middleOfRing), filled[q]);
    }
  }

  void theRingIsFifteenPercentThick() {
    const QImage image = Draw(100, RingProgressStyle);
    // The band runs from radius 52.5 to 75. Probes at 72 and 55.5 must be filled, while 49.5 and
    // the centre must not be.
    QVERIFY(FilledAt(image, 45.0, kSide / 2.0 - 3.0));
    QVERIFY(FilledAt(image, 45.0, kSide / 2.0 - kSide * 0.15 + 3.0));
    QVERIFY(!FilledAt(image, 45.0, kSide / 2.0 - kSide * 0.15 - 3.0));
    QVERIFY(!FilledAt(image, 0.0, 0.0));
  }

  void theStartAngleComesFromTheStyle() {
    // Starting at 3 o'clock, a quarter covers 3 to 6 o'clock.
    const QImage image = Draw(25, PackWordPair(0, 15));
    // The probe at 63 pixels lies inside the band, at 4:30 and 1:30.
    QVERIFY(FilledAt(image, 135.0, 63.0));
    QVERIFY(!FilledAt(image, 45.0, 63.0));
  }

  void aStyleBelowTenDrawsABar() {
    // Style 0 draws a bar; at 50 the left edge (x 10) is red and the right edge (x 140) stays
    // white, both at mid-height.
    const QImage image = Draw(50, 0);
    QCOMPARE(image.pixelColor(10, 75), kRed);
    QCOMPARE(image.pixelColor(140, 75), QColor(Qt::white));
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::RingProgressTest;
VELMORA_WINDOW_TEST_MAIN(RingProgressTest)
#include "ring_progress_test.moc"
