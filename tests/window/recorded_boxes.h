#pragma once

// Message boxes recorded instead of shown, for tests that look at what a box would say.

#include <functional>
#include <vector>

#include "window/message_boxes.h"

namespace velmora::window::testing {

// Replaces the message boxes while it lives: each request is kept and answered with its first
// button at once, or never when `answer` is false.
class RecordedBoxes {
 public:
  explicit RecordedBoxes(bool answer = true) {
    previous_ = SetMessageBoxPresenter(
        [this, answer](QWidget&, const MessageBoxRequest& request, std::function<void(int)> done) {
          requests.push_back(request);
          if (answer) done(1);
        });
  }
  ~RecordedBoxes() { SetMessageBoxPresenter(std::move(previous_)); }
  RecordedBoxes(const RecordedBoxes&) = delete;
  RecordedBoxes& operator=(const RecordedBoxes&) = delete;

  std::vector<MessageBoxRequest> requests;

 private:
  MessageBoxPresenter previous_;
};

}  // namespace velmora::window::testing
