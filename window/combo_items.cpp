/*
 * Adapts QComboBox to 1-based item numbers. Each item's GBK bytes are kept as item data under
 * Qt::UserRole, the role addItem stores into, so item text reads back exactly as it was added.
 */
#include "window/combo_items.h"

#include "window/texts.h"

namespace velmora::window {
namespace {

constexpr int kGbkRole = Qt::UserRole;

}  // namespace

void ComboClear(QComboBox& combo) {
  combo.clear();
}

void ComboAddItem(QComboBox& combo, const std::string& gbk) {
  combo.addItem(ToDisplay(gbk), QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

std::string ComboItemText(const QComboBox& combo, int n) {
  if (n < 1 || n > combo.count()) return {};
  return combo.itemData(n - 1, kGbkRole).toByteArray().toStdString();
}

int ComboCurrentItem(const QComboBox& combo) {
  // currentIndex is -1 when no item is current, which becomes 0.
  return combo.currentIndex() + 1;
}

void ComboSetCurrentItem(QComboBox& combo, int n) {
  combo.setCurrentIndex(n >= 1 && n <= combo.count() ? n - 1 : -1);
}

void ComboDropDown(QComboBox& combo) {
  combo.showPopup();
}

}  // namespace velmora::window
