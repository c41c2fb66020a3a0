/*
 * Reads the traversal's inputs from the controls into one TraversalInputs and republishes the
 * whole set whenever any of those controls changes, so the worker reads no widget. On the worker,
 * TraversalControlReader copies the published set only when it is newer than the last one it took,
 * and hands out its own copy.
 */
#include "window/traversal_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <string_view>

#include "window/combo_items.h"
#include "window/main_window.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

// The order matters: ReadTraversalControls takes sweep 1's count and step from slots 0 and 1, and
// sweep 2's from slots 2 and 3.
constexpr std::array<std::string_view, 4> kSweepEdits = {kCount1Box, kStep1Box, kCount2Box,
                                                         kStep2Box};
constexpr std::array<std::string_view, 2> kSweepChecks = {kSweep1Check, kSweep2Check};
constexpr std::array<std::string_view, 2> kLevelCombos = {kLevel1Combo, kLevel2Combo};

std::string EditText(const MainWindow& window, std::string_view name) {
  // Each text passes through FromDisplay, so the inputs hold GBK bytes.
  return FromDisplay(window.Find<QLineEdit>(name)->text());
}

bool Checked(const MainWindow& window, std::string_view name) {
  return window.Find<QCheckBox>(name)->isChecked();
}

int CurrentItem(const MainWindow& window, std::string_view name) {
  return ComboCurrentItem(*window.Find<QComboBox>(name));
}

}  // namespace

TraversalInputs ReadTraversalControls(const MainWindow& window) {
  TraversalInputs values;
  values.base = EditText(window, kBaseBox);
  for (std::size_t k = 0; k < kOffsetBoxes.size(); ++k) {
    values.offsets[k] = EditText(window, kOffsetBoxes[k]);
  }
  values.sweep1 = Checked(window, kSweepChecks[0]);
  values.level1 = CurrentItem(window, kLevelCombos[0]);
  values.count1 = EditText(window, kSweepEdits[0]);
  values.step1 = EditText(window, kSweepEdits[1]);
  values.sweep2 = Checked(window, kSweepChecks[1]);
  values.level2 = CurrentItem(window, kLevelCombos[1]);
  values.count2 = EditText(window, kSweepEdits[2]);
  values.step2 = EditText(window, kSweepEdits[3]);
  return values;
}

void KeepTraversalControlsPublished(MainWindow& window, PublishedTraversalControls& published) {
  const auto publish = [&window, &published] {
    // Each change rereads every control, not only the one that changed, so a published set comes
    // from one pass.
    published.Update([&](TraversalInputs& values) { values = ReadTraversalControls(window); });
  };
  QObject::connect(window.Find<QLineEdit>(kBaseBox), &QLineEdit::textChanged, &window, publish);
  for (std::string_view name : kOffsetBoxes) {
    QObject::connect(window.Find<QLineEdit>(name), &QLineEdit::textChanged, &window, publish);
  }
  for (std::string_view name : kSweepEdits) {
    QObject::connect(window.Find<QLineEdit>(name), &QLineEdit::textChanged, &window, publish);
  }
  for (std::string_view name : kSweepChecks) {
    QObject::connect(window.Find<QCheckBox>(name), &QCheckBox::toggled, &window, publish);
  }
  for (std::string_view name : kLevelCombos) {
    QObject::connect(window.Find<QComboBox>(name), &QComboBox::currentIndexChanged, &window,
                     publish);
  }
  // Publishes once before any edit, so a worker started straight away still finds values.
  publish();
}

TraversalControlReader::TraversalControlReader(const PublishedTraversalControls& published)
    : published_(published) {}

const TraversalInputs& TraversalControlReader::Read() {
  // When nothing newer has been published, values_ stays as it was last copied.
  published_.CopyIfNewer(seen_, values_);
  return values_;
}

std::string TraversalControlReader::OffsetBoxText(int level) {
  const TraversalInputs& values = Read();
  // A level outside 1 to kLevelCount gives an empty text; level 1 reads offsets[0].
  if (level < 1 || level > kLevelCount) return {};
  return values.offsets[static_cast<std::size_t>(level - 1)];
}

}  // namespace velmora::window
