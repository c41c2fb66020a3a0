#include "window/look.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>
#include <QStyleFactory>

namespace velmora::window {
namespace {

// Fusion with a narrower gap between a box and its caption, so the captions fit the stored
// widths of the check boxes and radio buttons.
class VelmoraStyle : public QProxyStyle {
 public:
  VelmoraStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void ApplyLook(QApplication& application) {
  // One style on every platform, so the stored places fit the drawn controls everywhere.
  application.setStyle(new VelmoraStyle);
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                    QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(12);
  application.setFont(font);
}

}  // namespace velmora::window
