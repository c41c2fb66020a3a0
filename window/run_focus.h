#pragma once

// The keyboard focus across a job. The running state disables the start button that had the
// focus, and Qt moves the focus on to the next control, which may act on Space or Return (刷新
// lists the processes anew and chooses another target): so the focus goes back where it was
// once the job ends. Window thread.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace velmora::window {

class RunFocus {
 public:
  // Runs the toggle that enters the running state, noting where the focus was before it and
  // where the controls it disables have put it.
  void Enter(const QWidget& window, const std::function<void()>& toggle);
  // Runs the toggle that leaves the running state; then the focus goes back to the control that
  // had it when the job started, unless the user gave it during the run to a control that keeps
  // it.
  void Leave(const QWidget& window, const std::function<void()>& toggle);

 private:
  QPointer<QWidget> atStart_;
  QPointer<QWidget> movedTo_;
};

}  // namespace velmora::window
