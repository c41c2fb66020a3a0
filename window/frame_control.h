#pragma once

// A window frame: the main window's title band (caption and icon, kept in step with the window
// title), or an embedded panel with a title bar of its own and a close button.

#include <QPixmap>
#include <QWidget>
#include <string>

class QToolButton;

namespace velmora::window {

class FrameControl : public QWidget {
  Q_OBJECT

 public:
  enum class Role { kWindowFrame, kPanel };
  static constexpr int kTitleBarHeight = 28;
  static constexpr int kCloseButton = 1;

  FrameControl(Role role, QWidget* parent);

  // The caption as the program keeps it (GBK); a window frame also shows it as the window title.
  void SetCaption(std::string gbk);
  const std::string& Caption() const { return caption_; }
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

  // Queues the frame message; frameMessage is emitted when the event loop dispatches it.
  void PostFrameMessage();

 signals:
  void frameMessage(int first, int second);
  // The left button went down on a title-bar button; 1 is the close button.
  void titleButtonPressed(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Role role_;
  std::string caption_;
  QPixmap picture_;
  QToolButton* closeButton_ = nullptr;
};

// The program's 48 x 48 icon.
QPixmap VelmoraIcon();

}  // namespace velmora::window
