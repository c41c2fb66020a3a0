#include "window/run_focus.h"

namespace velmora::window {

void RunFocus::Enter(const QWidget& window, const std::function<void()>& toggle) {
  atStart_ = window.focusWidget();
  toggle();
  movedTo_ = window.focusWidget();
}

void RunFocus::Leave(const QWidget& window, const std::function<void()>& toggle) {
  QWidget* const beforeIdle = window.focusWidget();
  toggle();
  QWidget* const now = window.focusWidget();
  const bool chosenDuringRun = now != nullptr && now == beforeIdle && now != movedTo_;
  // A control that is gone, or disabled by now, takes no focus.
  if (!chosenDuringRun && atStart_ != nullptr) atStart_->setFocus(Qt::OtherFocusReason);
  atStart_ = nullptr;
  movedTo_ = nullptr;
}

}  // namespace velmora::window
