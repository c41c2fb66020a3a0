/*
 * Paints a title bar in one of two roles. A window frame fills its whole height with the bar and
 * also sets its caption as the window's title. A panel fills its background, paints a bar of
 * kTitleBarHeight with a close button at the right, and draws an outline around itself. Captions
 * are held as GBK bytes and converted only to be shown. Also draws the picture used on the window
 * frame.
 */
#include "window/frame_control.h"

#include <QPainter>
#include <QToolButton>

#include "window/texts.h"

namespace velmora::window {
namespace {

// The same colour fills the bar and outlines a panel.
const QColor kTitleColour(0x2b, 0x57, 0x97);

}  // namespace

FrameControl::FrameControl(Role role, QWidget* parent) : QWidget(parent), role_(role) {
  if (role_ == Role::kPanel) {
    setAutoFillBackground(true);
    // Only panels get a close button, which is why resizeEvent checks for null.
    closeButton_ = new QToolButton(this);
    closeButton_->setText(QStringLiteral("×"));
    closeButton_->setAutoRaise(true);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Uses pressed rather than clicked, so the signal fires when the button goes down.
    connect(closeButton_, &QToolButton::pressed, this,
            [this] { emit titleButtonPressed(kCloseButton); });
  }
}

void FrameControl::SetCaption(std::string gbk) {
  caption_ = std::move(gbk);
  // window() is the top-level widget, so its title follows the caption.
  if (role_ == Role::kWindowFrame) window()->setWindowTitle(ToDisplay(caption_));
  update();
}

void FrameControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void FrameControl::PostFrameMessage() {
  // Queued, so the signal is emitted from the event loop after the caller's current handler has
  // returned.
  QMetaObject::invokeMethod(
      this, [this] { emit frameMessage(0, 0); }, Qt::QueuedConnection);
}

void FrameControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int barHeight = role_ == Role::kPanel ? kTitleBarHeight : height();
  QRect bar(0, 0, width(), barHeight);
  painter.fillRect(bar, kTitleColour);
  int textLeft = 8;
  if (!picture_.isNull()) {
    // The picture is a square inset 4 pixels from top and bottom. With a bar 30 high it is 22
    // pixels square at (6, 4), and the text then starts at 34.
    const int side = barHeight - 8;
    painter.drawPixmap(QRect(6, 4, side, side), picture_);
    textLeft = side + 12;
  }
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  // The right margin of kTitleBarHeight keeps the text clear of the close button's corner in both
  // roles.
  painter.drawText(bar.adjusted(textLeft, 0, -kTitleBarHeight, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   ToDisplay(caption_));
  if (role_ == Role::kPanel) {
    painter.setPen(kTitleColour);
    // Shrinking by one pixel keeps the right and bottom edges of the outline inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void FrameControl::resizeEvent(QResizeEvent*) {
  if (closeButton_ != nullptr) {
    // The button is a square of kTitleBarHeight minus 4, inset 2 pixels from the top and right
    // edges.
    closeButton_->setGeometry(width() - kTitleBarHeight + 2, 2, kTitleBarHeight - 4,
                              kTitleBarHeight - 4);
  }
}

QPixmap VelmoraIcon() {
  QPixmap icon(48, 48);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xd8, 0xdd, 0xe3), 7));
  painter.drawEllipse(QRectF(6, 6, 36, 36));
  painter.setPen(QPen(QColor(0x3b, 0x8e, 0xea), 7, Qt::SolidLine, Qt::FlatCap));
  // Qt measures angles in sixteenths of a degree. The arc starts at the top and runs 250 degrees
  // clockwise over the grey ring.
  painter.drawArc(QRectF(6, 6, 36, 36), 90 * 16, -250 * 16);
  painter.setPen(QPen(QColor(0x3b, 0x8e, 0xea), 4, Qt::SolidLine, Qt::RoundCap));
  // Two lines meeting at (24, 31) draw a V inside the ring.
  painter.drawLine(QPointF(17, 19), QPointF(24, 31));
  painter.drawLine(QPointF(24, 31), QPointF(31, 19));
  return icon;
}

}  // namespace velmora::window
