#include "window/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace velmora::window {

void ApplyLook(QApplication& application) {
  // One style on every platform, so the stored places fit the drawn controls everywhere.
  application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                    QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(12);
  application.setFont(font);
}

}  // namespace velmora::window
