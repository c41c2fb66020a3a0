/*
 * Publishes control texts into a versioned vector, which worker readers copy only when its version
 * has moved.
 */
#include "window/published_texts.h"

#include <QLineEdit>

#include "window/texts.h"

namespace velmora::window {

void PublishedTexts::Publish(std::size_t index, std::string text) {
  // An index past the count given at construction makes at() throw inside the lock, so no version
  // is counted.
  texts_.Update([&](std::vector<std::string>& texts) { texts.at(index) = std::move(text); });
}

PublishedTexts::Reader::Reader(const PublishedTexts& source) : source_(source) {
  Refresh();
}

void PublishedTexts::Reader::Refresh() {
  source_.texts_.CopyIfNewer(seen_, texts_);
}

void PublishEditText(QLineEdit& edit, PublishedTexts& texts, std::size_t index) {
  texts.Publish(index, FromDisplay(edit.text()));
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&texts, index](const QString& text) {
    texts.Publish(index, FromDisplay(text));
  });
}

}  // namespace velmora::window
