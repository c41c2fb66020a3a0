#pragma once

// A progress display that draws a bar, or, with a style of 10 or more, a ring: the style's low
// 16 bits are the start angle in degrees clockwise from 3 o'clock (270 is 12 o'clock), its high
// 16 bits the ring's thickness in percent of the control's size. The filled arc runs clockwise
// over (position - minimum) / (maximum - minimum) of the full circle.

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace velmora::window {

// The high word over the low word, as a style value packs them.
constexpr std::uint32_t PackWordPair(std::uint16_t low, std::uint16_t high) {
  return (static_cast<std::uint32_t>(high) << 16) | low;
}

// Starts at 12 o'clock, 15 % thick.
inline constexpr std::uint32_t RingProgressStyle = PackWordPair(270, 15);

class RingProgress : public QWidget {
  Q_OBJECT

 public:
  explicit RingProgress(QWidget* parent);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  void SetPosition(int position);
  std::uint32_t Style() const { return style_; }
  void SetStyle(std::uint32_t style);
  void SetColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double FilledFraction() const;

  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  std::uint32_t style_ = 0;
  QColor colour_{0x3b, 0x8e, 0xea};
};

}  // namespace velmora::window
