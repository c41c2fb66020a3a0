#pragma once

// Message boxes: shown on the window thread without holding it (the box is modal to the main
// window, and its answer comes back later), so a worker that waits for one never blocks a window
// thread that waits for the worker. Tests put a presenter of their own in place to record the
// boxes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace velmora::window {

// The texts of a box, GBK.
struct MessageBoxRequest {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // captions, left to right
};

// Shows a box over `parent`'s window, modal to it, and calls `answered` once with the number of the
// button chosen, from 1, or 0 when the box was closed another way. Window thread.
using MessageBoxPresenter = std::function<void(QWidget& parent, const MessageBoxRequest& request,
                                               std::function<void(int button)> answered)>;

// Puts a presenter in place of the current one and returns the one it replaced. Window thread.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// A warning: the title "警告:", the message and the one button 确认.
MessageBoxRequest WarningBox(std::string_view message);

// Shows the box and returns at once; `answered`, when given, gets the answer later. Window
// thread.
void ShowMessageBox(QWidget& parent, const MessageBoxRequest& request,
                    std::function<void(int button)> answered = {});

// From a worker: shows the box on the window thread and waits for its answer; 0 when the
// workers are being stopped and joined before one came.
int ShowMessageBoxFromWorker(QWidget& parent, MessageBoxRequest request);

}  // namespace velmora::window
