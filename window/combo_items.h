#pragma once

// The combo-box operations the handlers use: items keep the GBK text they were added with, and
// items and the current item are numbered from 1 (0: none).

#include <QComboBox>
#include <string>

namespace velmora::window {

void ComboClear(QComboBox& combo);
void ComboAddItem(QComboBox& combo, const std::string& gbk);
// The text of item n; empty when there is no item n.
std::string ComboItemText(const QComboBox& combo, int n);
int ComboCurrentItem(const QComboBox& combo);
// Item n becomes current; with no item n nothing is current.
void ComboSetCurrentItem(QComboBox& combo, int n);
void ComboDropDown(QComboBox& combo);

}  // namespace velmora::window
