#include <QAbstractButton>

#include "state/globals.h"
#include "window/main_window.h"
#include "window/search.h"

namespace velmora::window {
namespace {

// The views that have no number to lie in a range: 字节数组, ASCII, UNICODE.
constexpr std::size_t kFirstTextView = 7;

void SetTextViewsEnabled(bool enabled) {
  for (std::size_t v = kFirstTextView; v <= state::ViewRadioTable.kSize; ++v) {
    if (QWidget* radio = state::ViewRadioTable.At(v)) radio->setEnabled(enabled);
  }
}

// Modes 1 to 3 compare one text: the maximum box has no use, every view has.
void ChooseSingleTextMode(MainWindow& window) {
  window.Find<QWidget>(kMaximumBox)->setEnabled(false);
  SetTextViewsEnabled(true);
}

}  // namespace

void OnEqualModeClick(MainWindow& window) {
  ChooseSingleTextMode(window);
}

void OnExcludeModeClick(MainWindow& window) {
  ChooseSingleTextMode(window);
}

void OnFuzzyModeClick(MainWindow& window) {
  ChooseSingleTextMode(window);
}

void OnBetweenModeClick(MainWindow& window) {
  window.Find<QWidget>(kMaximumBox)->setEnabled(true);
  SetTextViewsEnabled(false);
  for (std::size_t v = kFirstTextView; v <= state::ViewRadioTable.kSize; ++v) {
    auto* radio = qobject_cast<QAbstractButton*>(state::ViewRadioTable.At(v));
    if (radio && radio->isChecked()) {
      // Checking 单字节 unchecks the other views of the group.
      window.Find<QAbstractButton>(kViewRadios[0])->setChecked(true);
      return;
    }
  }
}

}  // namespace velmora::window
