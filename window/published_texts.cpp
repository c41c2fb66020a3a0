#include "window/published_texts.h"

#include <QLineEdit>

#include "window/texts.h"

namespace velmora::window {

void PublishedTexts::Publish(std::size_t index, std::string text) {
  std::lock_guard lock(mutex_);
  texts_.at(index) = std::move(text);
  version_.fetch_add(1, std::memory_order_release);
}

PublishedTexts::Reader::Reader(const PublishedTexts& source) : source_(source) {
  Refresh();
}

void PublishedTexts::Reader::Refresh() {
  if (source_.version_.load(std::memory_order_acquire) == seen_) return;
  std::lock_guard lock(source_.mutex_);
  seen_ = source_.version_.load(std::memory_order_relaxed);
  texts_ = source_.texts_;
}

void PublishEditText(QLineEdit& edit, PublishedTexts& texts, std::size_t index) {
  texts.Publish(index, FromDisplay(edit.text()));
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&texts, index](const QString& text) {
    texts.Publish(index, FromDisplay(text));
  });
}

}  // namespace velmora::window
