/*
 * Paints a progress fraction as a bar filling the widget from the left, or as a clockwise arc,
 * depending on style_. Each setter stores its value and asks for a repaint, so all drawing happens
 * in paintEvent.
 */
#include "window/ring_progress.h"

#include <QPainter>
#include <algorithm>

namespace velmora::window {

RingProgress::RingProgress(QWidget* parent) : QWidget(parent) {
  // Draws no background, so the full ring behind shows wherever this one is not filled.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingProgress::SetPosition(int position) {
  position_ = position;
  update();
}

void RingProgress::SetStyle(std::uint32_t style) {
  style_ = style;
  update();
}

void RingProgress::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

double RingProgress::FilledFraction() const {
  // An empty or inverted range shows nothing rather than dividing by zero. Positions outside the
  // range are clamped, so 150 in 0..100 fills everything.
  if (maximum_ <= minimum_) return 0.0;
  const double fraction = static_cast<double>(position_ - minimum_) / (maximum_ - minimum_);
  return std::clamp(fraction, 0.0, 1.0);
}

void RingProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double fraction = FilledFraction();
  if (style_ < 10) {
    painter.fillRect(QRectF(0, 0, width() * fraction, height()), colour_);
    return;
  }
  const double side = std::min(width(), height());
  // With RingProgressStyle on a 200 by 100 widget: side 100 and thickness 15. The start is 270
  // degrees clockwise, giving -4320 sixteenths. Half filled gives a span of -2880, a clockwise
  // half turn.
  const double thickness = side * static_cast<double>(style_ >> 16) / 100.0;
  const double startClockwise = static_cast<double>(style_ & 0xFFFF);
  // Qt counts angles anticlockwise in sixteenths of a degree.
  const int start = static_cast<int>(-startClockwise * 16.0);
  const int span = static_cast<int>(-fraction * 360.0 * 16.0);
  if (span == 0) return;
  // The square is inset by half the pen width, because the stroke is centred on the arc; this
  // keeps it inside the centred square.
  const QRectF square((width() - side) / 2 + thickness / 2, (height() - side) / 2 + thickness / 2,
                      side - thickness, side - thickness);
  painter.setPen(QPen(colour_, thickness, Qt::SolidLine, Qt::FlatCap));
  painter.drawArc(square, start, span);
}

}  // namespace velmora::window
