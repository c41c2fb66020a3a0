#pragma once

// Texts of controls that a worker reads while the user may change them. The window thread
// publishes a control's text at every change; a worker's reader sees the latest published texts
// whenever it looks, without a round trip to the window thread, and copies them only when they
// have changed since it last looked.
//
//   PublishEditText(*box, window.Jobs().searchBoxes, 0);     // window thread, once
//   PublishedTexts::Reader boxes(window.Jobs().searchBoxes);  // worker
//   boxes.Refresh();  // one atomic load when nothing changed
//   Use(boxes.Text(0));

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "window/published_value.h"

class QLineEdit;

namespace velmora::window {

class PublishedTexts {
 public:
  explicit PublishedTexts(std::size_t count) : texts_(std::vector<std::string>(count)) {}

  void Publish(std::size_t index, std::string text);

  class Reader {
   public:
    explicit Reader(const PublishedTexts& source);
    // Takes the latest published texts when they have changed.
    void Refresh();
    const std::string& Text(std::size_t index) const { return texts_.at(index); }

   private:
    const PublishedTexts& source_;
    std::uint64_t seen_ = 0;
    std::vector<std::string> texts_;
  };

 private:
  PublishedValue<std::vector<std::string>> texts_;
};

// Publishes the edit box's text (as GBK) into texts[index] now and at every change. Window
// thread.
void PublishEditText(QLineEdit& edit, PublishedTexts& texts, std::size_t index);

}  // namespace velmora::window
